/*
 * Turns a typed or proposed name into the path a simulation file is saved under. ProposedSaveName
 * supplies the starting text, and ConfirmSaveName later runs the checks in order, building the
 * path with SaveTargetPath and stopping at the first refusal. Nothing is written here and no state
 * is kept between calls.
 */
#include "frame/dialogs/save_name.h"

#include "platform/file_utils.h"
#include "platform/message_service.h"

using namespace Qt::StringLiterals;

namespace nv {

QString ProposedSaveName(const QString& dataFileName) {
    QString path = dataFileName;
    if (path.endsWith(u".tsf"_s, Qt::CaseInsensitive)) {
        // kept as it is
    } else if (path.endsWith(u".tdf"_s, Qt::CaseInsensitive)) {
        // Cutting three characters leaves the dot in place, so "Firm.TDF" becomes "Firm." and then
        // "Firm.tsf".
        path = path.left(path.size() - 3) + u"tsf"_s;
    } else {
        path += u".tsf"_s;
    }
    return GetFileName(path);
}

std::optional<QChar> ForbiddenNameChar(const QString& name) {
    static const QString forbidden = u"*?;:/\\|<>"_s;
    // The order of the name decides, not that of the list: "a?b*" gives '?'.
    for (QChar c : name) {
        if (forbidden.contains(c))
            return c;
    }
    return std::nullopt;
}

QString SaveTargetPath(const QString& folder, const QString& name) {
    QString path = AddBackslash(folder) + name;
    // Unlike the proposal, a typed "Plan.tdf" is not converted but becomes "Plan.tdf.tsf".
    if (!path.right(4).toLower().endsWith(u".tsf"_s))
        path += u".tsf"_s;
    return path;
}

std::optional<QString> ConfirmSaveName(const QString& folder, const QString& name) {
    if (name.isEmpty()) {
        ShowMessage(SaveDialogTexts::EmptyName(), MessageIcon::Warning, MessageButtons::OK, {},
                    SaveDialogTexts::EmptyNameTitle());
        return std::nullopt;
    }
    // Must come before the path is built, since a separator in the name would point into another
    // folder.
    if (const std::optional<QChar> c = ForbiddenNameChar(name)) {
        ShowMessage(SaveDialogTexts::ForbiddenChar(*c), MessageIcon::Critical);
        return std::nullopt;
    }
    const QString path = SaveTargetPath(folder, name);
    // Refused here, in the words of the name typed, rather than by the save that would fail.
    if (FileNameTooLong(folder, GetFileName(path))) {
        ShowMessage(FileNameTooLongMessage(folder, GetFileName(path)), MessageIcon::Warning,
                    MessageButtons::OK, {}, SaveDialogTexts::Caption());
        return std::nullopt;
    }
    if (PathExists(path)) {
        const Answer answer = ShowMessage(SaveDialogTexts::OverwriteQuestion(path), MessageIcon::Warning,
                                          MessageButtons::YesNo, {}, SaveDialogTexts::Caption());
        // Any answer but Yes leaves the existing file alone.
        if (answer != Answer::Yes)
            return std::nullopt;
    }
    return path;
}

namespace SaveDialogTexts {
QString Caption() {
    return u"シミュレーション結果ファイルを保存"_s;
}
QString EmptyName() {
    return u"ファイル名を入力してください。"_s;
}
QString EmptyNameTitle() {
    return u"ファイル保存"_s;
}
QString ForbiddenChar(QChar c) {
    return u"' "_s + c + u" 'はファイル名で使用することはできません。"_s;
}
QString OverwriteQuestion(const QString& path) {
    return path + u" ファイルは既に存在します。\r\n上書きしますか?"_s;
}
} // namespace SaveDialogTexts

} // namespace nv
