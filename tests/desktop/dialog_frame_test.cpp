// The frames the window manager (openbox on a virtual screen) gives the program's dialogs: a fixed
// dialog offers only its close button, never minimise (which would take the main window with it
// into an empty screen) nor maximise, while the main window keeps both.  A dialog whose layout
// fixes its border cannot be resized, and one whose layout gives it no control box asks for no
// close button (openbox gives it one all the same, which then acts as the dialog's キャンセル).
// Read from the window manager's own state of each window, as the user meets it in the frame.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/fixed_dialog_frame.h"
#include "frame/main/main_window.h"
#include "frame/options/options_dialog.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/session/session.h"
#include "model/scores.h"
#include "notice/dialogs/input_check_dialogs.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/pages/notice_data.h"
#include "platform/message_service.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

const QString ActionMinimise = u"_NET_WM_ACTION_MINIMIZE"_s;
const QString ActionMaximiseAcross = u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s;
const QString ActionMaximiseDown = u"_NET_WM_ACTION_MAXIMIZE_VERT"_s;
const QString ActionClose = u"_NET_WM_ACTION_CLOSE"_s;
const QString ActionResize = u"_NET_WM_ACTION_RESIZE"_s;

class DialogFrameTest : public test::DesktopProgramTest {
protected:
    // Each dialog as the window manager framed it once it was on the screen and focused.
    struct Framed {
        QString className;
        bool fixed = false;
        bool asksForClose = false;
        QStringList actions;
        QString focus; // the class of the widget with the keyboard, when it lies inside the dialog
    };

    void SetUp() override {
        test::DesktopProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A dialog is looked at once placed and focused, then answered as usual; the options let
        // a limit dialog open over them first.
        watcher->setHandler([this](QWidget* dialog) {
            // The keyboard is inside the dialog that opened, on one of its inputs or buttons, so that
            // Tab walks inside it and no key reaches a window behind it.
            const QWidget* focus = QApplication::focusWidget();
            const bool inside = focus != nullptr && focus != dialog && dialog->isAncestorOf(focus);
            framed.push_back({QString::fromLatin1(dialog->metaObject()->className()), IsFixedDialog(dialog),
                              test::AsksForCloseButton(dialog), test::AllowedActions(dialog),
                              inside ? QString::fromLatin1(focus->metaObject()->className()) : QString()});
            if (auto* options = qobject_cast<OptionsDialog*>(dialog)) {
                QTimer::singleShot(0, options, [options] {
                    options->taiList()->setCurrentRow(0);
                    options->openLimitDialog(true);
                    options->reject();
                });
                return true;
            }
            return false;
        });
    }

    void showTableDialog(bool x1) {
        const ReviewModel& model = session->model();
        WorkingData copy = model.work;
        const ScoreContext context{*model.data, copy, model.tables, model.options};
        const NoticeData notice{context, model.scores, session->settings().AppOptions};
        if (x1)
            ShowX1TableDialog(main.get(), notice, 0, u"1,000"_s);
        else
            ShowZTableDialog(main.get(), notice, 0, u"10"_s);
    }

    std::vector<Framed> framed;
};

TEST_F(DialogFrameTest, EveryFixedDialogOffersOnlyItsCloseButtonAndTheMainWindowKeepsItsOwn) {
    // The main window: minimise and maximise stay.
    const QStringList mainActions = test::AllowedActions(main.get());
    EXPECT_TRUE(mainActions.contains(ActionMinimise)) << mainActions.join(u' ').toStdString();
    EXPECT_TRUE(mainActions.contains(ActionMaximiseAcross)) << mainActions.join(u' ').toStdString();

    // The border a layout gives: fixed (a fixed single or dialog border) or sizable; where the
    // layout says nothing, not judged.
    enum class Border { Fixed, Unsaid };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<QString> dialogs; // the classes it shows, in order
        Border border = Border::Unsaid;
        bool controlBox = true;
    };
    const auto checkWindow = [this](int list) {
        WidgetInputCheckDialogs checks(main.get(), session->data(), session->work(), false);
        checks.showDetails(list);
    };
    const std::vector<Case> cases = {
        {"X1 table", [this] { showTableDialog(true); }, {u"nv::TableDialog"_s}, Border::Fixed},
        {"Z table", [this] { showTableDialog(false); }, {u"nv::TableDialog"_s}, Border::Fixed},
        {"page setup", [this] { main->router().dispatch(u"IDM_PAGESETTING"_s); }, {u"nv::PageSetupDialog"_s}},
        {"options and a limit dialog",
         [this] { main->router().dispatch(u"IDM_OPTION"_s); },
         {u"nv::OptionsDialog"_s, u"nv::LimitDialog"_s}},
        {"tax", [this] { main->router().dispatch(u"IDM_SETZEI"_s); }, {u"nv::TaxDialog"_s}},
        {"message box",
         [] { ShowMessage(u"現在表示しているシミュレーション結果を閉じて下さい。"_s, MessageIcon::Warning); },
         {u"QMessageBox"_s},
         Border::Fixed},
        {"trade chooser", [this] { AskKojidakaTrades(*session, main.get()); }, {u"nv::GyosyuSelDialog"_s}},
        {"input check box",
         [this] {
             WidgetInputCheckDialogs checks(main.get(), session->data(), session->work(), false);
             checks.showCheckBox(u"入力内容を確認してください。"_s);
         },
         {u"nv::InputCheckBox"_s},
         Border::Fixed},
        {"statement consistency check",
         [&] { checkWindow(0); },
         {u"nv::StatementCheckWindow"_s},
         Border::Fixed},
        {"previous-period completeness check",
         [&] { checkWindow(1); },
         {u"nv::CompletenessCheckWindow"_s},
         Border::Fixed},
        {"rank editor",
         [this] { main->router().dispatch(u"IDM_SETRANK"_s); },
         {u"nv::RankEditorWindow"_s},
         Border::Fixed,
         false},
        {"full-automatic start",
         [this] { main->router().dispatch(u"IDM_OMAKASE_X1"_s); },
         {u"nv::OmakaseStartDialog"_s},
         Border::Fixed},
        {"update interval",
         [this] { main->router().dispatch(u"IDM_UPDATESETTING"_s); },
         {u"nv::UpdateIntervalDialog"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framed.clear();
        watcher->clear();
        c.open();
        QTest::qWait(50);
        // The frame takes nothing from the keyboard: each dialog had the focus once it was up.
        for (const test::DialogWatcher::Seen& seen : watcher->seen())
            EXPECT_TRUE(seen.focused) << seen.className.toStdString();
        std::vector<QString> shown;
        for (const Framed& f : framed)
            shown.push_back(f.className);
        EXPECT_EQ(shown, c.dialogs);
        for (const Framed& f : framed) {
            SCOPED_TRACE(f.className.toStdString());
            EXPECT_TRUE(f.fixed) << "asks for a minimise or maximise button";
            EXPECT_FALSE(f.focus.isEmpty()) << "opened without the keyboard inside it";
            const std::string actions = f.actions.join(u' ').toStdString();
            // Openbox gives every frame its close button, asked for or not.
            EXPECT_TRUE(f.actions.contains(ActionClose)) << actions;
            EXPECT_EQ(f.asksForClose, c.controlBox);
            EXPECT_FALSE(f.actions.contains(ActionMinimise)) << actions;
            EXPECT_FALSE(f.actions.contains(ActionMaximiseAcross)) << actions;
            EXPECT_FALSE(f.actions.contains(ActionMaximiseDown)) << actions;
            if (c.border == Border::Fixed) {
                EXPECT_FALSE(f.actions.contains(ActionResize)) << actions;
            }
        }
    }
}

} // namespace
