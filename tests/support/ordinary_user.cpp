#include "support/ordinary_user.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nv::test {

namespace {

// The raw calls: they change the calling thread only, where a library's wrapper may change every
// thread of the process.
bool getCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

constexpr unsigned PastPermissions = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);

} // namespace

ScopedOrdinaryUser::ScopedOrdinaryUser() {
    __user_cap_data_struct data[2]{};
    if (!getCapabilities(data))
        return;
    static_assert(CAP_DAC_OVERRIDE < 32 && CAP_DAC_READ_SEARCH < 32);
    if ((data[0].effective & PastPermissions) == 0) {
        // Permissions hold already (an ordinary user).
        m_active = true;
        return;
    }
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    data[0].effective &= ~PastPermissions;
    m_active = m_restore = setCapabilities(data);
}

ScopedOrdinaryUser::~ScopedOrdinaryUser() {
    if (!m_restore)
        return;
    __user_cap_data_struct data[2]{};
    if (!getCapabilities(data))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    setCapabilities(data);
}

} // namespace nv::test
