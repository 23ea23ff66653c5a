#include "frame/main/tool_windows.h"

#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/options/options_dialog.h"
#include "frame/password/password_windows.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/session/session.h"
#include "frame/splash/splash_window.h"
#include "frame/update/update_commands.h"

#include <QDate>

#include <functional>

namespace nv {

void RankEditTarget::fncCut() {
    m_editor.fncCut();
}
void RankEditTarget::fncCopyDat() {
    m_editor.fncCopyDat();
}
void RankEditTarget::fncPaste() {
    m_editor.fncPaste();
}
void RankEditTarget::fncDelete() {
    m_editor.fncDelete();
}
void RankEditTarget::AddRow() {
    m_editor.AddRow();
}
void RankEditTarget::InsertRow() {
    m_editor.InsertRow();
}
void RankEditTarget::DeleteRow() {
    m_editor.DeleteRow();
}

bool RunOptionsCommand(Session& session, QWidget* parent) {
    AppSettings settings = session.settings();
    const int period = session.data().CurPeriod;
    // The calculation methods travel with the company data; the dialog edits a copy, which
    // reaches the data only through the Session.
    ShinsaData review = session.data().ShinsaRecord[std::size_t(period)];
    const PrintItemSources sources{session.data().KihonInfo.CompanyName[0], session.data().KihonInfo.Dates[1],
                                   QDate::currentDate()};
    bool methodsChanged = false;
    const bool confirmed = ShowOptionsDialog(settings, review, sources, &methodsChanged, parent);
    // Cancel has put back what the dialog wrote early, but the limits set in the limit dialogs
    // stay: the settings are taken either way.
    session.applySettings(settings);
    if (confirmed && methodsChanged && session.isOpen())
        session.applyCase([&review, period](ReviewModel& model, SimulationState&) {
            model.data->ShinsaRecord[std::size_t(period)] = review;
        });
    return confirmed;
}

void RunRankEditorCommand(MainWindow& window) {
    Session& session = window.session();
    RankTables tables = session.model().ranks;
    AppSettings settings = session.settings();
    {
        RankEditorWindow editor(tables, settings.AppOptions, &window);
        editor.enableTool = [&window](const QString& tool, bool enabled) {
            window.EnableTool(tool, enabled);
        };
        QObject::connect(&editor, &RankEditorWindow::popupRequested, &window,
                         [&window](const QPoint& position) {
                             window.ShowPopupMenu(QStringLiteral("IDM_POPUP1"), position);
                         });
        RankEditTarget target(editor);
        window.router().setEditTarget(&target);
        RunDialog(editor);
        window.router().setEditTarget(nullptr);
    }
    // The editor's Cancel has put the table back as it was; OK leaves the edited one.
    session.setRankTables(tables);
    session.applySettings(settings);
    // The editor switched pop-up and row tools of its own.
    window.putBackToolState();
}

void RunPasswordCommand(Session& session, QWidget* parent) {
    AppSettings settings = session.settings();
    SetPasswordWindow dialog(settings, parent);
    if (RunDialog(dialog) == QDialog::Accepted)
        session.applySettings(settings);
}

void RegisterToolWindows(MainWindow& window) {
    CommandRouter& router = window.router();
    // Closing any of these windows puts back the tool state of the window under it.
    const auto tool = [&window](std::function<void()> run) {
        return [&window, run = std::move(run)](int) {
            run();
            window.putBackToolState();
        };
    };
    router.registerService(Service::Options,
                           tool([&window] { RunOptionsCommand(window.session(), &window); }));
    router.registerService(Service::Rank, [&window](int) { RunRankEditorCommand(window); });
    router.registerService(Service::Password,
                           tool([&window] { RunPasswordCommand(window.session(), &window); }));
    router.registerService(Service::Version, tool([&window] {
                               ShowVersionWindow(&window, window.session().model().tables.Provisional);
                           }));
    router.registerService(
        Service::Update, [&window](int) { RunUpdateCommand(&window, [&window] { return window.close(); }); });
    router.registerService(Service::UpdateSetting, tool([&window] { ShowUpdateIntervalCommand(&window); }));
}

} // namespace nv
