#pragma once

// The name rules of the save dialog, apart from its widgets.

#include <QChar>
#include <QString>

#include <optional>

namespace nv {

// The name the save dialog proposes for the open data file `dataFileName`: a simulation file's
// name unchanged, a company file's with "tsf" in place of "tdf", any other with ".tsf" appended
// (letter case ignored).  Only the file-name part, without the folder.
QString ProposedSaveName(const QString& dataFileName);

// The first character of `name` that cannot stand in a file name (* ? ; : / \ | < >), if any.
std::optional<QChar> ForbiddenNameChar(const QString& name);

// The full path to save under: the folder, "/" and the entered name, with ".tsf" appended unless
// the name already ends in it (letter case ignored).
QString SaveTargetPath(const QString& folder, const QString& name);

// Checks the entered name as the Save button does, asking through the message service: an empty
// name, a forbidden character or a name longer than the folder takes (with ".tsf") is refused with
// its message, and an existing file or folder of the target's path needs the user's Yes to be
// overwritten.  The path to save under, or nothing
// when the dialog stays open.
std::optional<QString> ConfirmSaveName(const QString& folder, const QString& name);

namespace SaveDialogTexts {
QString Caption();              // "シミュレーション結果ファイルを保存"
QString EmptyName();            // "ファイル名を入力してください。"
QString EmptyNameTitle();       // "ファイル保存"
QString ForbiddenChar(QChar c); // "' * 'はファイル名で使用することはできません。"
QString OverwriteQuestion(const QString& p); // "<path> ファイルは既に存在します。\r\n上書きしますか?"
} // namespace SaveDialogTexts

} // namespace nv
