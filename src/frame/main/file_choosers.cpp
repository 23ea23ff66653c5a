#include "frame/main/file_choosers.h"

#include "platform/file_utils.h"

#include <QFileDialog>

namespace nv {

QString CommonFileDialogs::chooseOpenFile(bool ownDialog, const QString& folder) {
    (void)ownDialog; // the program's own open dialog takes over here once it is available
    return QFileDialog::getOpenFileName(
        m_owner, QStringLiteral("ファイルを開く"), folder,
        QStringLiteral(
            "Taliso計算データファイル(*.tdf);;Talisoシミュレーションファイル(*.tsf);;全てのファイル(*)"));
}

QString CommonFileDialogs::chooseSaveFile(const QString& currentPath) {
    QString proposal = currentPath;
    if (proposal.endsWith(QStringLiteral(".tdf"), Qt::CaseInsensitive))
        proposal = proposal.left(proposal.size() - 4) + QStringLiteral(".tsf");
    return QFileDialog::getSaveFileName(m_owner, QStringLiteral("名前を付けて保存"), proposal,
                                        QStringLiteral("Talisoシミュレーションファイル(*.tsf)"));
}

QString CommonFileDialogs::chooseHistoryFile(const QString& proposal) {
    QFileDialog dialog(m_owner, QStringLiteral("履歴の保存"), GetParentPath(proposal),
                       QStringLiteral("テキストファイル(*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(GetFileName(proposal));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

} // namespace nv
