#pragma once

// A settings folder that cannot be written, for as long as the object lives: the folder is moved
// aside and a regular file takes its name, so that nothing can be created under it.  Unlike
// permission bits this holds for an administrator too (tests may run as root).  The folder comes
// back as it was when the object goes.

#include <QString>

namespace nv::test {

class ScopedUnwritableSettings {
public:
    ScopedUnwritableSettings();
    ~ScopedUnwritableSettings();
    ScopedUnwritableSettings(const ScopedUnwritableSettings&) = delete;
    ScopedUnwritableSettings& operator=(const ScopedUnwritableSettings&) = delete;

    // Whether the folder was blocked; a test asserts it before relying on it.
    bool blocked() const { return m_blocked; }
    // The folder that cannot be written.
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_aside;
    bool m_hadFolder = false;
    bool m_blocked = false;
};

} // namespace nv::test
