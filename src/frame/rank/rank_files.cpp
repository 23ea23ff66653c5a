/*
 * Lists the .rkd files of a folder and decides whether one may be opened, deleted or written,
 * asking and warning through message boxes. The open and save logic each hold a list of names read
 * on construction; open and remove accept only names from that list. Success in open or save
 * stores the name in LoadFileTitle and clears Canceled, while a refusal leaves both as they were.
 */
#include "frame/rank/rank_files.h"

#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace nv {

using namespace Qt::StringLiterals;

// Ignores case, so another spelling of the same name is caught too.
bool IsWorkingRankFileName(const QString& name) {
    return name.compare(QString::fromUtf16(WorkingRankFileName), Qt::CaseInsensitive) == 0;
}

QStringList ListRankFiles(const QString& folder) {
    QStringList names;
    const QDir dir(folder);
    // An empty path would make QDir look in the current directory, so it is answered with an empty
    // list.
    if (folder.isEmpty() || !dir.exists())
        return names;
    for (const QString& name : dir.entryList({u"*.rkd"_s}, QDir::Files, QDir::Name)) {
        if (!IsWorkingRankFileName(name))
            names << name;
    }
    return names;
}

RankFileOpenLogic::RankFileOpenLogic(QString folder) : m_folder(std::move(folder)) {
    refresh();
}

void RankFileOpenLogic::refresh() {
    m_names = ListRankFiles(m_folder);
}

bool RankFileOpenLogic::open(const QString& selected) {
    if (!m_names.contains(selected))
        return false;
    Canceled = false;
    LoadFileTitle = selected;
    return true;
}

bool RankFileOpenLogic::remove(const QString& selected) {
    if (!m_names.contains(selected))
        return false;
    if (selected == LoadFileTitle) {
        ShowMessage(selected + u"は、現在使われているため削除できません!"_s, MessageIcon::Critical);
        return false;
    }
    if (ShowMessage(selected + u"を削除します。よろしいですか？"_s, MessageIcon::Warning,
                    MessageButtons::OKCancel) != Answer::OK)
        return false;
    const QString path = QDir(m_folder).filePath(selected);
    // A file that has already vanished counts as removed. The refresh follows in either case, so
    // the names match the folder again.
    const bool removed = !QFile::exists(path) || QFile::remove(path);
    refresh();
    return removed;
}

RankFileSaveLogic::RankFileSaveLogic(QString folder) : m_folder(std::move(folder)) {
    refresh();
}

void RankFileSaveLogic::refresh() {
    m_names = ListRankFiles(m_folder);
}

QString RankFileSaveLogic::initialName() const {
    if (!LoadFileTitle.isEmpty())
        return LoadFileTitle;
    return m_names.isEmpty() ? QString() : m_names.front();
}

// Checks run from cheap to final: empty, forbidden character, reserved name, overwrite question,
// write. Outer blanks are dropped first, so a name of blanks only counts as empty.
bool RankFileSaveLogic::save(const QString& typed, const RankTables& tables) {
    QString name = typed.trimmed();
    if (name.isEmpty()) {
        ShowMessage(u"登録名を入力してください"_s, MessageIcon::Warning);
        return false;
    }
    static const QString forbidden = u"*?;:/\\|<>"_s;
    for (const QChar c : name) {
        if (forbidden.contains(c)) {
            ShowMessage(u"' "_s + c + u" 'は登録ファイル名で使用することはできません。"_s,
                        MessageIcon::Critical);
            return false;
        }
    }
    // "abc" becomes "abc.rkd", while "abc.RKD" stays as typed. This precedes the next test so that
    // the reserved name is recognised without its suffix too.
    if (name.right(4).toLower() != u".rkd"_s)
        name += u".rkd"_s;
    if (IsWorkingRankFileName(name)) {
        // The program's own working table lives under this name; a named copy must not replace it.
        ShowMessage(name + u" は、システムで使用しているため登録名に使用できません。"_s,
                    MessageIcon::Critical);
        return false;
    }
    const QString path = QDir(m_folder).filePath(name);
    if (PathExists(path) && ShowMessage(name + u" は既に存在します。\n上書きしますか?"_s,
                                        MessageIcon::Warning, MessageButtons::YesNo) != Answer::Yes)
        return false;
    // The folder may not exist yet on the first save.
    QDir().mkpath(m_folder);
    // A failed write has been reported by the writer; the dialog stays so the user can try again.
    if (!SaveRankFile(tables, path))
        return false;
    LoadFileTitle = name;
    Canceled = false;
    return true;
}

} // namespace nv
