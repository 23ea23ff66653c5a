/*
 * Looks up the function named by an environment variable among those registered earlier and runs
 * it.
 */
#include "support/child_role.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <map>
#include <string>

namespace nv::test {

namespace {
std::map<std::string, std::function<int()>>& ChildRoles() {
    // Built on first use, so registering during static initialisation works whatever order the
    // source files start in.
    static std::map<std::string, std::function<int()>> roles;
    return roles;
}
} // namespace

bool RegisterChildRole(const char* name, std::function<int()> role) {
    ChildRoles()[name] = std::move(role);
    return true;
}

int RunChildRole() {
    const QByteArray name = qgetenv(ChildRoleVariable);
    // Unset and empty both give -1: no role was asked for.
    if (name.isEmpty())
        return -1;
    const auto found = ChildRoles().find(name.toStdString());
    if (found == ChildRoles().end()) {
        std::fprintf(stderr, "no child role %s in this test program\n", name.constData());
        return 2;
    }
    return found->second();
}

} // namespace nv::test
