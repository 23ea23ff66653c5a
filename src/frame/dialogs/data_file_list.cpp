/*
 * Holds a folder's entries and one sort direction: a fill replaces them all, and later calls
 * address entries by position in the current order, so an index kept across a sort or delete may
 * name another file.
 */
#include "frame/dialogs/data_file_list.h"

#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace nv {

QString DataFileList::fill(const QString& dataPath) {
    m_folder = ListingFolder(dataPath);
    m_entries = ListDataFiles(m_folder, m_purpose);
    m_ascending = true;
    return m_folder;
}

QString DataFileList::pathOf(int index) const {
    if (index < 0 || index >= count())
        return {};
    return AddBackslash(m_folder) + m_entries[static_cast<std::size_t>(index)].fileName;
}

void DataFileList::sortByColumn(int column) {
    // The turn ignores which column was clicked: a fill leaves the flag true, so the first click
    // sorts descending and the second, even on another column, ascending.
    m_ascending = !m_ascending;
    SortDataFiles(m_entries, column, m_ascending);
}

bool DataFileList::deleteEntry(int index) {
    if (index < 0 || index >= count())
        return false;
    const QString name = m_entries[static_cast<std::size_t>(index)].fileName;
    const Answer answer = ShowMessage(FileDialogTexts::DeleteQuestion(name), MessageIcon::Warning,
                                      MessageButtons::OKCancel, Answer::Cancel);
    if (answer != Answer::OK)
        return false;
    // The path is built before the erase, since pathOf reads the entry at this index.
    QFile::remove(pathOf(index));
    m_entries.erase(m_entries.begin() + index);
    return true;
}

namespace FileDialogTexts {
QString NothingSelected() {
    return u"ファイルが選択されていません。開くファイルを選択してください。"_s;
}
QString DeleteQuestion(const QString& fileName) {
    return fileName + u"を削除します。よろしいですか？"_s;
}
QString Unreadable() {
    return u"このファイルの内容を読み込めません。ファイルが壊れている可能性があります。"_s;
}
} // namespace FileDialogTexts

} // namespace nv
