#include "frame/update/update_commands.h"

#include "frame/update/update_interval_dialog.h"
#include "frame/update/update_runner.h"
#include "frame/update/update_schedule.h"
#include "platform/app_info.h"
#include "platform/message_service.h"

#include <QPointer>
#include <QWidget>

namespace nv {

namespace {

QString UpdateFolder() {
    return GetWorkPath() + QStringLiteral("update");
}

bool RunAndReport(std::function<bool()> closeMainWindow) {
    UpdateRun run;
    run.updater = ConfiguredUpdater();
    run.folder = UpdateFolder();
    run.closeMainWindow = std::move(closeMainWindow);
    const UpdateOutcome outcome = RunUpdate(run);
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
