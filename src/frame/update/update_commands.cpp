#include "frame/update/update_commands.h"

#include "frame/update/update_interval_dialog.h"
#include "frame/update/update_runner.h"
#include "frame/update/update_schedule.h"
#include "platform/app_info.h"
#include "platform/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

namespace nv {

namespace {

QString UpdateFolder() {
    return GetWorkPath() + QStringLiteral("update");
}

// Whether the updater named in the settings is there at all: a path that exists, or a program
// name found on the search path.
bool UpdaterPresent(const QString& updater) {
    const QString name = updater.trimmed();
    if (name.isEmpty())
        return false;
    if (QFileInfo(name).isAbsolute() || name.contains(u'/'))
        return QFileInfo::exists(name);
    return !QStandardPaths::findExecutable(name).isEmpty();
}

bool RunAndReport(std::function<bool()> closeMainWindow) {
    UpdateRun run;
    run.updater = ConfiguredUpdater();
    run.folder = UpdateFolder();
    run.closeMainWindow = std::move(closeMainWindow);
    const UpdateOutcome outcome = RunUpdate(run);
    // An updater that is not there simply leaves the program as it is; one that is there but
    // cannot run, or a download folder that cannot be made, is a fault the user must hear of
    // rather than a check that seemed to find nothing.
    if (outcome == UpdateOutcome::UpdaterFailed && UpdaterPresent(run.updater)) {
        ShowMessage(QStringLiteral("アップデートの確認プログラムを起動できませんでした。") +
                        QStringLiteral("\r\n") + QDir::toNativeSeparators(run.updater),
                    MessageIcon::Warning);
    }
    if (outcome == UpdateOutcome::FolderFailed) {
        ShowMessage(QStringLiteral("アップデートファイルを保存するフォルダを作成できませんでした。") +
                        QStringLiteral("\r\n") + QDir::toNativeSeparators(run.folder),
                    MessageIcon::Warning);
    }
    if (outcome == UpdateOutcome::NotVerified) {
        ShowMessage(QStringLiteral("ダウンロードされたアップデートファイルの署名を確認できませんでした。") +
                        QStringLiteral("\r\n") +
                        QStringLiteral("安全のため、このアップデートファイルは実行しません。"),
                    MessageIcon::Warning);
    }
    return outcome == UpdateOutcome::Started;
}

} // namespace

bool RunStartupUpdateCheck(QDate today) {
    UpdateQuestions questions;
    questions.ask = [] {
        return ShowMessage(
                   QStringLiteral("システムの最新のアップデートファイルが公開されているか確認しますか？"
                                  "確認にはお使いのパソコンがインターネットに接続されている必要があります。"),
                   MessageIcon::Information, MessageButtons::OKCancel) == Answer::OK;
    };
    questions.showInterval = [today] {
        UpdateIntervalDialog dialog(nullptr, [today] { return today; });
        dialog.exec();
    };
    if (!IsUpdateDue(today, questions))
        return false;
    return RunAndReport({});
}

bool RunUpdateCommand(QWidget* mainWindow, std::function<bool()> closeMainWindow) {
    if (ConfiguredUpdater().isEmpty()) {
        ShowMessage(QStringLiteral(
                        "このシステムのアップデートは、お使いのシステムのパッケージ管理から行ってください。"),
                    MessageIcon::Information);
        return false;
    }
    // The window may be gone once it has been closed for the installer.
    QPointer<QWidget> owner(mainWindow);
    if (owner)
        owner->setEnabled(false);
    // The updater has ended by the time the window is asked to close; its close questions need
    // it enabled again.
    auto close = [owner, closeMainWindow = std::move(closeMainWindow)] {
        if (owner)
            owner->setEnabled(true);
        return closeMainWindow ? closeMainWindow() : true;
    };
    const bool started = RunAndReport(close);
    if (owner)
        owner->setEnabled(true);
    return started;
}

void ShowUpdateIntervalCommand(QWidget* parent) {
    UpdateIntervalDialog dialog(parent);
    dialog.setDiscliption(UpdateIntervalMenuLead());
    dialog.exec();
}

} // namespace nv
