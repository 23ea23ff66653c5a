#pragma once

#include <QString>

#include <array>

namespace nv {

// The four most recently used files of the File menu, most recent first.  Stored in the
// settings section "Recentfile" as the values "1" to "4".
class RecentFiles {
public:
    static constexpr int Count = 4;

    // The path of entry `index` (0..3); "" for an empty entry or an index out of range.
    QString path(int index) const;
    // The menu caption of entry `index`: "&" + (index + 1) + " " + path, with every "&" of the
    // path doubled so that the menu shows the path as it is ("S&K建設.tdf", not "SK建設.tdf" with
    // an underlined K).
    QString caption(int index) const;
    // Moves `path` to the top as a full path (a relative one is taken from the current folder): an
    // entry of the same path (letter case ignored) moves up, else the last entry drops out.
    void add(const QString& path);

    bool load();
    bool save() const;

    friend bool operator==(const RecentFiles&, const RecentFiles&) = default;

private:
    std::array<QString, Count> m_paths;
};

} // namespace nv
