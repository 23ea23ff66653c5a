#include "frame/main/file_choosers.h"

#include "frame/dialogs/common_file_dialog.h"
#include "frame/dialogs/file_dialogs.h"

#include <QTimer>

namespace nv {

QString ProgramFileDialogs::chooseOpenFile(bool ownDialog, const QString& folder) {
    QString start = folder;
    if (ownDialog) {
        AppSettings settings = m_session.settings();
        const FileChoice choice = ShowOpenFileDialog(m_owner, settings);
        keepDataFolder(settings);
        if (choice.Canceled)
            return {};
        if (!choice.SelectFile.isEmpty())
            return choice.SelectFile;
        // An empty choice is the dialog's browse button: the common dialog follows, in the folder
        // the dialog showed last (the user may just have changed it).
        start = settings.AppOptions.DataPath;
    }
    return ChooseFileToOpen(
        m_owner, QStringLiteral("ファイルを開く"), start,
        QStringLiteral(
            "Taliso計算データファイル(*.tdf);;Talisoシミュレーションファイル(*.tsf);;全てのファイル(*)"));
}

QString ProgramFileDialogs::chooseSaveFile(const QString& currentPath) {
    AppSettings settings = m_session.settings();
    const FileChoice choice = ShowSaveFileDialog(m_owner, settings, currentPath);
    keepDataFolder(settings);
    return choice.Canceled ? QString() : choice.SelectFile;
}

QString ProgramFileDialogs::chooseHistoryFile(const QString& proposal) {
    return ChooseFileToSave(m_owner, QStringLiteral("履歴の保存"), proposal,
                            QStringLiteral("テキストファイル(*.txt)"), QStringLiteral("txt"));
}

void ProgramFileDialogs::keepDataFolder(const AppSettings& changed) {
    const AppOptionsData& before = m_session.settings().AppOptions;
    if (changed.AppOptions.DataPath == before.DataPath && changed.AppOptions.OpenDlg == before.OpenDlg)
        return;
    // Handed back once the file command that asked has finished with the session.
    QTimer::singleShot(
        0, &m_session,
        [session = &m_session, path = changed.AppOptions.DataPath, own = changed.AppOptions.OpenDlg] {
            AppSettings settings = session->settings();
            settings.AppOptions.DataPath = path;
            settings.AppOptions.OpenDlg = own;
            session->applySettings(settings);
        });
}

} // namespace nv
