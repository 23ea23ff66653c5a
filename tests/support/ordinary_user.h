#pragma once

// File permissions as an ordinary user meets them, for as long as the object lives, on the thread
// that made it: a file of mode 000 cannot be opened and a folder without write permission takes no
// new names.  Tests may run as the administrator, who passes every permission; the thread then
// sets aside its power to do so (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) and takes it back at
// the end.  Such powers belong to each thread: other threads keep theirs.

namespace nv::test {

class ScopedOrdinaryUser {
public:
    ScopedOrdinaryUser();
    ~ScopedOrdinaryUser();
    ScopedOrdinaryUser(const ScopedOrdinaryUser&) = delete;
    ScopedOrdinaryUser& operator=(const ScopedOrdinaryUser&) = delete;

    // Whether permissions now hold for this thread; a test asserts it before relying on it.
    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_restore = false;
    unsigned m_effective[2] = {0, 0};
};

} // namespace nv::test
