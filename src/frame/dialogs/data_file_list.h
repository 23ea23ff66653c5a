#pragma once

#include "files/file_listing.h"

#include <QString>

#include <vector>

namespace nv {

// The file list that the open and save dialogs share, apart from their widgets: the folder it
// lists, its entries, the one sort direction of all columns, and deleting a listed file.
class DataFileList {
public:
    explicit DataFileList(ListingPurpose purpose) : m_purpose(purpose) {}

    // Lists the folder that `dataPath` names, or the fallback folder when it does not exist
    // (see ListingFolder).  Returns the folder listed (without a trailing "/").
    QString fill(const QString& dataPath);

    const QString& folder() const { return m_folder; }
    const std::vector<DataFileEntry>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The full path of entry `index`; "" when there is none.
    QString pathOf(int index) const;

    // A click on a column header: the direction shared by all columns turns, then the list sorts
    // by `column` as text.
    void sortByColumn(int column);
    bool ascending() const { return m_ascending; }

    // Asks whether entry `index` may be deleted; on OK deletes its file (a failure is not
    // reported) and removes the entry.  True when the entry was removed.
    bool deleteEntry(int index);

private:
    ListingPurpose m_purpose;
    QString m_folder;
    std::vector<DataFileEntry> m_entries;
    bool m_ascending = true; // the list is filled in ascending order of file names
};

namespace FileDialogTexts {
QString NothingSelected();                       // "ファイルが選択されていません。…"
QString DeleteQuestion(const QString& fileName); // "<name>を削除します。よろしいですか？"
QString Unreadable();                            // the tip over a file whose contents cannot be read
} // namespace FileDialogTexts

} // namespace nv
