// The whole task by the keyboard alone, as a new user does it under a window manager (openbox on a
// virtual screen): open the sample with Ctrl+O, run the balance-sheet, completed-amount and
// employee-count simulations by their keys, apply a case, turn the notice's eight pages, preview a
// report and save its PDF, change an options tab and close every window.  No mouse event is sent.
// At each step the window in front is the active one, the title bar names it, and the scores
// change only when a case is applied.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/dialogs/file_open_dialog.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "notice/windows/result_window.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int TaskWaitMs = 20000;

class KeyboardOnlyTask : public test::DesktopProgramTest {
protected:
    // The keys go where the user's keys go, once a window of the program has the keyboard.
    static void press(const QKeySequence& keys) {
        ASSERT_TRUE(test::PressAsTheUser(keys, TaskWaitMs)) << "no window takes the keys";
    }

    // The rules edition and the P of every trade.
    QString scores() const {
        QStringList p;
        for (const auto score : session->scores().PScore)
            p << QString::number(score);
        return u"edition %1, P %2"_s.arg(session->useTables2006()).arg(p.join(u' '));
    }

    // `child` is active in front with the keyboard in it, and the title bar names it.
    QString inFront(QWidget* child) {
        const QString fault = settlesActiveInFront(frameOf(child));
        if (!fault.isEmpty())
            return fault;
        if (!QTest::qWaitFor([&] { return child->isAncestorOf(QApplication::focusWidget()); }, TaskWaitMs))
            return u"the keyboard is not in 「"_s + child->windowTitle() + u"」"_s;
        const QMdiSubWindow* frame = frameOf(child);
        if (frame->isMaximized() && !main->windowTitle().contains(frame->windowTitle()))
            return u"the title bar reads 「"_s + main->windowTitle() + u"」"_s;
        return {};
    }

    SimulationWindows* windows() const { return main->findChild<SimulationWindows*>(); }

    // A simulation of the menu by its number: Alt+S, the number, Enter where the number is not
    // the entry's alone.
    SimInputWindow* openByMenu(const QKeySequence& number, bool enter) {
        press(QKeySequence(Qt::ALT | Qt::Key_S));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, TaskWaitMs))
            return nullptr;
        press(number);
        if (enter)
            press(QKeySequence(Qt::Key_Return));
        SimInputWindow* input = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                input = windows()->inputWindow();
                return input != nullptr && main->activeChild() == input &&
                       input->isAncestorOf(QApplication::focusWidget());
            },
            TaskWaitMs);
        return input;
    }

    // The result of `input`'s おまかせ (Alt+A), once it stands in front.
    SimResultWindow* automaticResult(SimInputWindow* input) {
        if (input == nullptr)
            return nullptr;
        EXPECT_TRUE(input->findChild<QAction*>(u"auto"_s)->isEnabled()) << "おまかせ is off";
        press(QKeySequence(Qt::ALT | Qt::Key_A));
        SimResultWindow* result = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                result = windows()->resultWindow();
                return result != nullptr && main->isEnabled() && main->activeChild() == result;
            },
            TaskWaitMs);
        return result;
    }
};

TEST_F(KeyboardOnlyTask, TheWholeTaskByKeys) {
    // The sample in the data folder that the program's own open dialog lists.
    AppSettings settings = session->settings();
    settings.AppOptions.DataPath = work.path() + u"/"_s;
    settings.AppOptions.OpenDlg = true;
    session->applySettings(settings);

    // Ctrl+O: the question whether to end the work on the open data, then the sample from the list.
    watcher->queueAnswer(QMessageBox::Ok);
    watcher->setHandler([](QWidget* dialog) {
        if (qobject_cast<FileOpenDialog*>(dialog) == nullptr)
            return false;
        QTest::keySequence(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                           QKeySequence(Qt::ALT | Qt::Key_O));
        return true;
    });
    const QString sample = scores();
    press(QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->simulationMenu() != nullptr; }, TaskWaitMs));
    auto* menu = qobject_cast<SimulationMenu*>(main->simulationMenu());
    ASSERT_NE(menu, nullptr);
    QString fault = inFront(menu);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    watcher->setHandler({});
    // The menu's focus is on a simulation button: an arrow key there changes no score.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* focus = QApplication::focusWidget();
            return qobject_cast<const QPushButton*>(focus) != nullptr && menu->isAncestorOf(focus);
        },
        TaskWaitMs))
        << "the focus is on "
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className()
                                                   : "nothing");
    press(QKeySequence(Qt::Key_Down));
    EXPECT_EQ(scores().toStdString(), sample.toStdString());

    // A result in front closed by Alt+C, its question answered No, then its input window the same
    // way: both gone, the data as it was.
    const auto closeWithoutApplying = [&](SimResultWindow* shown) {
        QString faultHere = inFront(shown);
        ASSERT_TRUE(faultHere.isEmpty()) << faultHere.toStdString();
        watcher->queueAnswer(QMessageBox::No);
        press(QKeySequence(Qt::ALT | Qt::Key_C));
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows()->resultWindow() == nullptr; }, TaskWaitMs));
        // Back in the input window: closed too.
        if (SimInputWindow* back = windows()->inputWindow()) {
            faultHere = inFront(back);
            EXPECT_TRUE(faultHere.isEmpty()) << faultHere.toStdString();
            press(QKeySequence(Qt::ALT | Qt::Key_C));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows()->inputWindow() == nullptr; }, TaskWaitMs));
    };

    // The balance sheet (the menu's 2) by おまかせ, closed without applying.
    SimInputWindow* input = openByMenu(QKeySequence(Qt::Key_2), false);
    ASSERT_NE(input, nullptr);
    fault = inFront(input);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    // The second sub-simulation of the list, which has automatic limits.
    press(QKeySequence(Qt::Key_Down));
    SimResultWindow* result = automaticResult(input);
    ASSERT_NE(result, nullptr);
    closeWithoutApplying(result);
    if (HasFatalFailure())
        return;
    fault = inFront(menu);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(scores().toStdString(), sample.toStdString()) << "a closed result changed the scores";

    // The completed amount (the menu's 1): the first applied trade chosen by its list's key and the
    // > button, then おまかせ; closed without applying.
    input = openByMenu(QKeySequence(Qt::Key_1), false);
    ASSERT_NE(input, nullptr);
    fault = inFront(input);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    press(QKeySequence(Qt::ALT | Qt::Key_T));
    const auto focusName = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    };
    for (int tab = 0; tab < 4 && focusName() != u"cmdGyosyuSel0"_s; ++tab)
        press(QKeySequence(Qt::Key_Tab));
    ASSERT_EQ(focusName(), u"cmdGyosyuSel0"_s) << "Tab never reached >";
    press(QKeySequence(Qt::Key_Space));
    result = automaticResult(input);
    ASSERT_NE(result, nullptr);
    closeWithoutApplying(result);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(scores().toStdString(), sample.toStdString()) << "a closed result changed the scores";

    // The employee count (the menu's 8) by おまかせ; its first case applied by 適用 (Alt+A).
    input = openByMenu(QKeySequence(Qt::Key_8), false);
    ASSERT_NE(input, nullptr);
    result = automaticResult(input);
    ASSERT_NE(result, nullptr);
    fault = inFront(result);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    // The report of the result previewed and saved as a PDF: Alt+F, V, then Ctrl+S in the preview.
    const QString pdf = work.filePath(u"employees.pdf"_s);
    watcher->setHandler([&pdf](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return false;
        QWidget* field = files->focusWidget();
        if (field == nullptr)
            return false;
        QTest::keySequence(field, QKeySequence(QKeySequence::SelectAll));
        QTest::keyClicks(field, pdf);
        QTest::keyClick(field, Qt::Key_Return);
        return true;
    });
    press(QKeySequence(Qt::ALT | Qt::Key_F));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, TaskWaitMs));
    press(QKeySequence(Qt::Key_V));
    PreviewWindow* preview = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            preview = qobject_cast<PreviewWindow*>(QApplication::activeWindow());
            return preview != nullptr;
        },
        TaskWaitMs));
    const QPointer<PreviewWindow> shown(preview);
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf) && QFile(pdf).size() > 0; }, TaskWaitMs));
    watcher->setHandler({});
    QProcess text;
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    if (text.waitForFinished(TaskWaitMs)) {
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(u"職員数"_s))
            << "the PDF does not read as the employee-count report";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown.data(); }, TaskWaitMs));
    press(QKeySequence(Qt::Key_Escape));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* window = shown.data();
            return window == nullptr || !window->isVisible();
        },
        TaskWaitMs));
    fault = inFront(result);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();

    watcher->queueAnswer(QMessageBox::Ok);
    watcher->queueAnswer(QMessageBox::Yes);
    press(QKeySequence(Qt::ALT | Qt::Key_A));
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows()->resultWindow() == nullptr; }, TaskWaitMs));
    fault = inFront(menu);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    const QString applied = scores();
    EXPECT_NE(applied, sample) << "適用 changed no score";
    // After 適用 the menu's focus is on a simulation button again: an arrow key changes nothing.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* focus = QApplication::focusWidget();
            return qobject_cast<const QPushButton*>(focus) != nullptr && menu->isAncestorOf(focus);
        },
        TaskWaitMs))
        << "the focus is on "
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className()
                                                   : "nothing");
    press(QKeySequence(Qt::Key_Down));
    press(QKeySequence(Qt::Key_Up));
    EXPECT_EQ(scores().toStdString(), applied.toStdString());

    // The notice by 表示 → 審査結果 (Alt+V, R), its eight pages by Ctrl+PgDn.
    press(QKeySequence(Qt::ALT | Qt::Key_V));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, TaskWaitMs));
    press(QKeySequence(Qt::Key_R));
    ResultWindow* notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            notice = qobject_cast<ResultWindow*>(main->activeChild());
            return notice != nullptr;
        },
        TaskWaitMs));
    fault = inFront(notice);
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    for (int page = 2; page <= 8; ++page) {
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice->page() == page; }, TaskWaitMs)) << "page " << page;
        fault = inFront(notice);
        EXPECT_TRUE(fault.isEmpty()) << "page " << page << ": " << fault.toStdString();
        if (page != 4)
            continue;
        // Page 4: Tab into the comparison, an arrow key to the next column (which adopts nothing),
        // Enter adopts it; back by the other arrow and Enter again.
        QWidget* hikaku = notice->grid(u"hikaku"_s);
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != hikaku; ++tab)
            press(QKeySequence(Qt::Key_Tab));
        ASSERT_EQ(QApplication::focusWidget(), hikaku) << "Tab never reaches page 4's grid";
        const int adopted = notice->pages().comparison.currentColumn;
        const bool left = adopted == 8;
        press(QKeySequence(left ? Qt::Key_Left : Qt::Key_Right));
        EXPECT_EQ(notice->pages().comparison.currentColumn, adopted) << "an arrow key adopted a column";
        press(QKeySequence(Qt::Key_Return));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return notice->pages().comparison.currentColumn == (left ? adopted - 1 : adopted + 1); },
            TaskWaitMs))
            << "Enter adopted no column";
        press(QKeySequence(left ? Qt::Key_Right : Qt::Key_Left));
        press(QKeySequence(Qt::Key_Return));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return notice->pages().comparison.currentColumn == adopted; }, TaskWaitMs));
        EXPECT_EQ(scores().toStdString(), applied.toStdString());
    }
    EXPECT_EQ(scores().toStdString(), applied.toStdString());

    // Options by ツール → オプション (Alt+T, O): the next tab by Ctrl+Tab, then closed by Esc.
    watcher->setHandler([](QWidget* dialog) {
        auto* tabs = dialog->findChild<QTabWidget*>();
        if (tabs == nullptr)
            return false;
        const int before = tabs->currentIndex();
        QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Tab,
                        Qt::ControlModifier);
        EXPECT_NE(tabs->currentIndex(), before) << "Ctrl+Tab left the options tab";
        QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        return true;
    });
    press(QKeySequence(Qt::ALT | Qt::Key_T));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, TaskWaitMs));
    press(QKeySequence(Qt::Key_O));
    fault = inFront(notice);
    EXPECT_TRUE(fault.isEmpty()) << "after the options: " << fault.toStdString();
    watcher->setHandler({});
    EXPECT_EQ(scores().toStdString(), applied.toStdString());

    // Every window closed by Ctrl+F4: the notice, the scores, the menu.
    const auto shownChildren = [&] {
        int visible = 0;
        for (const QMdiSubWindow* child : main->workspace()->subWindowList())
            visible += child->isVisible() ? 1 : 0;
        return visible;
    };
    for (int left = 0; left < 4 && shownChildren() > 0; ++left) {
        const int before = shownChildren();
        press(QKeySequence(Qt::CTRL | Qt::Key_F4));
        // The next child is looked at once the one closed has gone, however long that takes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownChildren() < before; }, TaskWaitMs))
            << "Ctrl+F4 closed no window";
        if (QMdiSubWindow* active = main->workspace()->activeSubWindow()) {
            fault = inFront(active->widget());
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QMdiSubWindow* child : main->workspace()->subWindowList())
                if (child->isVisible())
                    return false;
            return true;
        },
        TaskWaitMs))
        << "a window is still open";
}

} // namespace
