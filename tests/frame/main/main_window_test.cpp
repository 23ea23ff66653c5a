#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/program_hand_over.h"
#include "frame/main/program_host.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "support/sample_company.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolBar>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <future>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Answers the file choosers from queues; an empty queue is a cancelled dialog.
class ScriptedChoosers : public FileChoosers, public SessionDialogs {
public:
    QString chooseOpenFile(bool, const QString&) override { return next(open); }
    QString chooseSaveFile(const QString&) override { return next(save); }
    QString chooseHistoryFile(const QString&) override { return next(history); }
    std::deque<QString> open, save, history;

private:
    static QString next(std::deque<QString>& queue) {
        if (queue.empty())
            return {};
        QString path = queue.front();
        queue.pop_front();
        return path;
    }
};

// A data-review stand-in: a paged child with the clipboard.
class ReviewDouble : public QWidget, public ClipboardCommands, public PageCommands {
public:
    void fncPaste() override { ++pastes; }
    void ChangePage(int move) override { moves << move; }
    int pastes = 0;
    QList<int> moves;
};

// A child that says what it can and tells when that changes.
class CapableChild : public QWidget,
                     public PrintAvailability,
                     public StatusTexts,
                     public PreviewCommand,
                     public DirectPrint {
    Q_OBJECT

public:
    bool canPrint() const override { return printable; }
    void print() override { ++prints; }
    void preview() override { ++previews; }
    std::array<QString, 2> statusTexts() const override { return texts; }
    void change(bool print, const QString& text) {
        printable = print;
        texts = {text, QString()};
        emit capabilitiesChanged();
    }
    bool printable = true;
    std::array<QString, 2> texts;
    int prints = 0;
    int previews = 0;

signals:
    void capabilitiesChanged();
};

// The main window with nothing open; the file choosers answer as a test scripts them.
class MainWindowTest : public testing::Test, protected test::SampleMainWindow {
protected:
    MainWindowTest() {
        session.setDialogs(&choosers);
        window->setFileChoosers(&choosers);
    }
    // The window goes before the choosers it was given.
    ~MainWindowTest() override { closeMain(); }

    bool enabled(const QString& id) { return window->tools().action(id)->isEnabled(); }

    ScriptedChoosers choosers;
    // The window under test.
    std::unique_ptr<MainWindow>& window = main;
};

// The texts a label has each time it is painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel& label) : m_label(label) { label.installEventFilter(this); }
    ~PaintedTexts() override { m_label.removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_label && event->type() == QEvent::Paint)
            texts << m_label.text();
        return false;
    }

private:
    QLabel& m_label;
};

} // namespace

TEST_F(MainWindowTest, HasTheFullMenuBarToolBarAndStatusBar) {
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{u"ファイル(&F)"_s, u"編集(&E)"_s, u"表示(&V)"_s, u"シミュレーション(&S)"_s,
                                   u"ツール(&T)"_s, u"ヘルプ(&H)"_s}));
    QToolBar* bar = window->tools().toolBar();
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("標準"));
    EXPECT_EQ(bar->actions().size(), 14);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    window->tools().action(u"IDM_TOOLBARSTRING"_s)->trigger();
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(bar->actions().first()->iconText(), QStringLiteral("開く"));
    window->tools().action(u"IDM_TOOLBAR"_s)->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(window->tools().action(u"IDM_FILEOPEN"_s)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_NE(window->tools().menu(u"IDM_POPUP2"_s), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Taliso2006経審ﾉﾙｳﾞｪｽﾀ"));
}

TEST_F(MainWindowTest, LoadWithoutAFileOffersTheDialogAndEndsWithNothingOpen) {
    window->load({});
    EXPECT_TRUE(window->isReady());
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(enabled(u"IDM_FILEOPEN"_s));
    EXPECT_FALSE(enabled(u"IDM_FILESAVE"_s));
    EXPECT_FALSE(enabled(u"IDM_SIMULATION"_s));
    EXPECT_EQ(window->simulationMenu(), nullptr);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(MainWindowTest, AnAutomationStartOpensNothing) {
    window->load(test::SampleCompanyPath(), true);
    EXPECT_TRUE(window->isReady());
    EXPECT_FALSE(session.isOpen());
}

TEST_F(MainWindowTest, OpeningTheSampleShowsTheMenuTheCaptionAndTheMenuState) {
    ASSERT_TRUE(tablesLoaded);
    window->load(test::SampleCompanyPath());
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Taliso2006経審ﾉﾙｳﾞｪｽﾀ - sample-company.tdf"));
    ASSERT_NE(window->simulationMenu(), nullptr);
    EXPECT_EQ(KindOf(window->childOfKind(ChildKind::Menu)), ChildKind::Menu);
    EXPECT_TRUE(window->tools().action(u"IDM_SIMMENU"_s)->isChecked());
    EXPECT_TRUE(enabled(u"IDM_FILESAVE"_s));
    EXPECT_TRUE(enabled(u"IDM_SIMULATION"_s));
    EXPECT_FALSE(enabled(u"IDM_FILEREOPEN"_s));
    EXPECT_FALSE(enabled(u"IDM_SIMULATION1"_s)); // its window is not there yet
    // The load empties the panels, and the menu it leaves in front then shows its hint.
    EXPECT_EQ(window->statusText(1), QStringLiteral("シミュレーションボタンをクリックしてください。"));
    EXPECT_EQ(window->statusText(2), QString());
    window->showSimulationMenu();
    EXPECT_EQ(window->statusText(1), QStringLiteral("シミュレーションボタンをクリックしてください。"));
    ScoreView* scores = window->scoreView();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->companyText(), QStringLiteral("株式会社みなと建設工業"));
    const QAbstractItemModel* grid = scores->gridModel();
    ASSERT_EQ(grid->rowCount(), 4);
    for (int row = 0; row < grid->rowCount(); ++row)
        EXPECT_GT(grid->index(row, grid->columnCount() - 1).data().toString().toInt(), 0) << row;
    EXPECT_EQ(window->activeChild(), window->simulationMenu());
    QAction* recent = window->tools().action(u"IDM_FILERECENT1"_s);
    EXPECT_TRUE(recent->isVisible());
    EXPECT_TRUE(recent->text().endsWith(QStringLiteral("sample-company.tdf")));
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(MainWindowTest, ARefusedFileLeavesTheOpenDataAndItsMenu) {
    ASSERT_TRUE(tablesLoaded);
    window->load(test::SampleCompanyPath());
    const QString text = work.filePath(QStringLiteral("notes.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    EXPECT_FALSE(window->mnuFileOpen_Click(text));
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.endsWith(QStringLiteral("はTalisoデータファイルではありません。")));
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("sample-company.tdf")));
}

TEST_F(MainWindowTest, ARefusedFileWithNothingOpenLeavesTheToolsOfNoData) {
    window->load({});
    const QString foreign = work.filePath(QStringLiteral("foreign.tdf"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a company file at all");
    }
    EXPECT_FALSE(window->mnuFileOpen_Click(foreign));
    EXPECT_GE(recorder.count(), 1u);
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(enabled(u"IDM_FILEOPEN"_s));
    EXPECT_FALSE(enabled(u"IDM_FILESAVE"_s));
}

TEST_F(MainWindowTest, SaveAsThenRecentFilesThenRestoreEndToEnd) {
    ASSERT_TRUE(tablesLoaded);
    const QString company = copySample(QStringLiteral("company.tdf"));
    window->load(company);
    ASSERT_TRUE(session.isOpen());

    // A company file is never written: save asks for a simulation file's name.
    const QString saved = work.filePath(QStringLiteral("plan"));
    choosers.save.push_back(saved);
    window->tools().action(u"IDM_FILESAVE"_s)->trigger();
    const QString tsf = saved + QStringLiteral(".tsf");
    ASSERT_TRUE(QFile::exists(tsf));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - plan.tsf")));
    EXPECT_TRUE(window->tools().action(u"IDM_FILERECENT1"_s)->text().endsWith(QStringLiteral("plan.tsf")));
    EXPECT_TRUE(window->tools().action(u"IDM_FILERECENT2"_s)->text().endsWith(QStringLiteral("company.tdf")));

    // The company file again from the recent list: the question whether to end the simulation.
    recorder.queueAnswer(Answer::OK);
    window->tools().action(u"IDM_FILERECENT2"_s)->trigger();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - company.tdf")));
    EXPECT_TRUE(window->tools().action(u"IDM_FILERECENT1"_s)->text().endsWith(QStringLiteral("company.tdf")));

    // A change makes the data dirty; the menu offers the restore, which drops it.
    session.applyCase([](ReviewModel&, SimulationState&) {});
    ASSERT_TRUE(session.isDirty());
    window->showSimulationMenu();
    EXPECT_TRUE(enabled(u"IDM_FILEREOPEN"_s));
    recorder.queueAnswer(Answer::OK);
    window->tools().action(u"IDM_FILEREOPEN"_s)->trigger();
    EXPECT_FALSE(session.isDirty());
    EXPECT_NE(window->simulationMenu(), nullptr);
}

// Save As names the window after the new file, also while a child window fills the workspace
// (its title is then shown beside the program's).
TEST_F(MainWindowTest, SaveAsNamesTheWindowAfterTheNewFile) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(copySample(QStringLiteral("company.tdf")));
    ASSERT_TRUE(session.isOpen());
    auto* notice = new QWidget;
    notice->setWindowTitle(QStringLiteral("結果通知書"));
    QMdiSubWindow* frame = window->addChild(notice, ChildKind::ResultNotice, 0);
    frame->showMaximized();
    QApplication::processEvents();

    choosers.save.push_back(work.filePath(QStringLiteral("renamed")));
    window->tools().action(u"IDM_FILESAVEAS"_s)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral(" - renamed.tsf")))
        << window->windowTitle().toStdString();
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("company.tdf")))
        << window->windowTitle().toStdString();

    frame->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - renamed.tsf")))
        << window->windowTitle().toStdString();

    // Saved again under another name while the child fills the workspace, then the child closes.
    frame->showMaximized();
    QApplication::processEvents();
    choosers.save.push_back(work.filePath(QStringLiteral("again")));
    window->tools().action(u"IDM_FILESAVEAS"_s)->trigger();
    QApplication::processEvents();
    frame->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - again.tsf")))
        << window->windowTitle().toStdString();
}

// The scores open where every column shows, P included: beside the simulation menu where the
// workspace is wide enough, else below it, else at the workspace's right edge.
TEST_F(MainWindowTest, TheScoresShowAllTheirColumnsInTheWorkspace) {
    ASSERT_TRUE(tablesLoaded);
    for (const QSize size : {QSize(1024, 720), QSize(1280, 980), QSize(1366, 700), QSize(1800, 900)}) {
        window->resize(size);
        window->show();
        window->load(test::SampleCompanyPath());
        QApplication::processEvents();
        ScoreView* scores = window->scoreView();
        ASSERT_NE(scores, nullptr);
        const QWidget* frame = scores->parentWidget();
        const QRect area = window->workspace()->viewport()->rect();
        EXPECT_TRUE(area.contains(frame->geometry())) << size.width();
        const GridView* view = scores->view();
        const int lastColumn = view->model()->columnCount() - 1;
        EXPECT_LE(view->columnViewportPosition(lastColumn) + view->columnWidth(lastColumn),
                  view->viewport()->width())
            << size.width() << ": P is cut off";
        for (int column = 0; column <= lastColumn; ++column)
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QString text = view->model()->index(row, column).data().toString();
                EXPECT_LE(view->fontMetrics().horizontalAdvance(text), view->columnWidth(column))
                    << text.toStdString();
            }
        if (size.width() >= 1800) {
            EXPECT_GE(frame->x(), window->simulationMenu()->parentWidget()->geometry().right()) << "beside";
        }
    }
}

// The scores' maximise button, pressed where the user presses it in their title bar: the window
// fills the workspace, in front of the simulation menu, and its table grows with it; restored
// from its system menu, it stands where it stood.
TEST_F(MainWindowTest, TheScoresMaximisedFillTheWorkspaceWithTheirTable) {
    ASSERT_TRUE(tablesLoaded);
    window->resize(1366, 768);
    window->show();
    window->load(test::SampleCompanyPath());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ScoreView* scores = window->scoreView();
    ASSERT_NE(scores, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(scores->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QWidget* menu = window->simulationMenu()->parentWidget();
    QApplication::processEvents();
    const QRect placed = frame->geometry();
    const QSize table = scores->view()->size();
    const QWidget* viewport = window->workspace()->viewport();
    ASSERT_LT(placed.width(), viewport->width());

    // The title bar as the style lays it out, the frame's border around it.
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = frame->windowState();
    const int border = 4;
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame);
    bar.rect = QRect(border, border, frame->width() - 2 * border, height - border);
    const QRect button =
        frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarMaxButton, frame);
    ASSERT_TRUE(button.isValid());
    // The pointer comes over the title bar to the button first: the frame presses the button it
    // hovers.  (From elsewhere: a pointer left on the button by an earlier case would not move.)
    QTest::mouseMove(frame, frame->rect().center());
    QTest::mouseMove(frame, button.center());
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, button.center());

    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMaximized(); }));
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry(), viewport->rect());
    EXPECT_GT(scores->view()->width(), table.width());
    EXPECT_GT(scores->view()->height(), table.height());
    // In front: where the menu stands, the user sees the scores.
    const QWidget* seen = viewport->childAt(menu->geometry().center());
    EXPECT_TRUE(seen != nullptr && (seen == frame || frame->isAncestorOf(seen)));

    // Restore, the first entry of the frame's system menu (the button in the menu bar's corner).
    const QList<QAction*> entries = frame->systemMenu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    entries.front()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isMaximized(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == placed; })) << "not back in its place";
}

// The frame alone draws on the sample company.  (The README's picture is taken of the composed
// program by the window tests: here no subsystem offers its commands.)
TEST_F(MainWindowTest, TheMainWindowOnTheSampleCompany) {
    ASSERT_TRUE(tablesLoaded);
    window->resize(1280, 1024);
    window->show();
    window->load(test::SampleCompanyPath());
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
}

TEST_F(MainWindowTest, AFailedSaveOnCloseKeepsTheWindowAndTheChanges) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(copySample(QStringLiteral("dirty.tdf")));
    session.applyCase([](ReviewModel&, SimulationState&) {});
    // End the simulation: OK; save the changes: Yes; the save dialog is cancelled.
    recorder.queueAnswers({Answer::OK, Answer::Yes});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(session.isDirty());
}

TEST_F(MainWindowTest, ClosingWithNothingOpenAsksNothing) {
    window->show();
    window->load({});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(MainWindowTest, ChildWindowsAnnounceTheirStateAndHandBackTheMenuStateWhenTheyGo) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    auto* review = new ReviewDouble;
    QMdiSubWindow* sub = window->addChild(review, ChildKind::DataReview, ToolState::DataReview);
    sub->show();
    window->workspace()->setActiveSubWindow(sub);
    EXPECT_EQ(window->tools().states().state(), ToolState::DataReview);
    EXPECT_TRUE(enabled(u"IDM_PAGEMOVE"_s));
    EXPECT_FALSE(enabled(u"IDM_SIMULATION"_s));

    window->SetPageStatus(1, 1);
    EXPECT_EQ(window->statusText(1), QStringLiteral("1ページ/1ページ"));
    for (const QString& id : {u"IDM_PAGETOP"_s, u"IDM_PAGEBACK"_s, u"IDM_PAGENEXT"_s, u"IDM_PAGELAST"_s})
        EXPECT_FALSE(enabled(id)) << id.toStdString();
    window->SetPageStatus(3, 3);
    EXPECT_TRUE(enabled(u"IDM_PAGETOP"_s));
    EXPECT_TRUE(enabled(u"IDM_PAGEBACK"_s));
    EXPECT_FALSE(enabled(u"IDM_PAGENEXT"_s));
    EXPECT_FALSE(enabled(u"IDM_PAGELAST"_s));
    window->SetPageStatus(1, 5);
    EXPECT_FALSE(enabled(u"IDM_PAGEBACK"_s));
    EXPECT_TRUE(enabled(u"IDM_PAGENEXT"_s));
    window->tools().action(u"IDM_PAGENEXT"_s)->trigger();
    EXPECT_EQ(review->moves, QList<int>{2});

    window->closeChild(review);
    EXPECT_EQ(window->tools().states().state(), ToolState::SimMenu);
}

// The window starts as large as the screen's free area: without a window manager a request to
// maximise does nothing, and the window would stay smaller than the screen.
TEST_F(MainWindowTest, TheWindowStartsOverTheWholeScreen) {
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

namespace {

// A child window titled `title`, opened and brought forward as the program's own children are.
QMdiSubWindow* OpenChild(MainWindow& window, const QString& title) {
    auto* child = new QWidget;
    child->setWindowTitle(title);
    QMdiSubWindow* frame = window.addChild(child, QString(), ToolState::SimMenu);
    frame->show();
    window.activateChild(frame);
    return frame;
}

} // namespace

// A child brought forward remembers the child it was opened from; closed while active, it hands
// the activation back to that one (the result window to apply from, the data review), not to
// whichever child the workspace picks.  A child closed in the background moves nothing.  Each
// activation leaves the status texts to the child that becomes active: none of the child before.
TEST_F(MainWindowTest, AClosedChildGoesBackToItsOpenerAndEveryActivationClearsTheTexts) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMdiArea* area = window->workspace();
    const auto open = [&](const QString& title) { return OpenChild(*window, title); };
    QMdiSubWindow* result = open(u"result"_s);
    // The result's own text, written when it becomes active.
    const QMetaObject::Connection texts =
        QObject::connect(area, &QMdiArea::subWindowActivated, result, [this, result](QMdiSubWindow* active) {
            if (active == result)
                window->setStatusText(1, u"選択行の内容で結果通知書が表示されます。"_s);
        });
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->simulationMenu()->parentWidget()));
    window->activateChild(result);
    EXPECT_EQ(window->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
    window->statusBar()->showMessage(u"審査結果を表示します"_s);

    QMdiSubWindow* notice = open(u"notice"_s);
    EXPECT_EQ(area->activeSubWindow(), notice);
    EXPECT_EQ(window->statusText(1), QString()) << "the result's text over the notice";
    EXPECT_EQ(window->statusBar()->currentMessage(), QString()) << "a tool's tip left standing";
    // The user clicks another child and back on the notice: the workspace would go back to the
    // child active last, the notice goes back to the result it was opened from.
    QMdiSubWindow* other = open(u"other"_s);
    area->setActiveSubWindow(notice);
    window->closeChild(notice->widget());
    QApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), result);

    QMdiSubWindow* second = open(u"second notice"_s);
    window->activateChild(result);
    window->closeChild(second->widget());
    QApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), result) << "closed in the background";

    QMdiSubWindow* third = open(u"third"_s);
    third->close(); // the close box: deleted at the next turn of the event loop
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->activeSubWindow(), result);
    EXPECT_EQ(window->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
    QObject::disconnect(texts);
    window->closeChild(other->widget());
}

// A child brought forward while the main window is not active waits to become active until the
// window has the focus again; closed before that, it still hands the front to its opener, and the
// opener is the child that becomes active with the focus, not the closed one.  The closed child's
// frame is destroyed while it still waits: its going brings the opener forward, and nothing may
// read the half-destroyed frame as a sub-window then (the sanitizer build checks every such cast).
TEST_F(MainWindowTest, AChildClosedWhileItWaitsToBecomeActiveHandsTheFrontToItsOpener) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    // Another window holds the focus, so every child brought forward waits for it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(window->isActiveWindow());
    QMdiArea* area = window->workspace();
    const auto open = [&](const QString& title) { return OpenChild(*window, title); };
    QMdiSubWindow* opener = open(u"opener"_s);
    QMdiSubWindow* closing = open(u"closing"_s);
    ASSERT_EQ(area->currentSubWindow(), closing)
        << "the child brought forward is the workspace's current one";
    ASSERT_FALSE(window->isActiveWindow()) << "the child still waits for the focus";
    const QPointer<QMdiSubWindow> gone = closing;
    window->closeChild(closing->widget());
    ASSERT_TRUE(gone.isNull());
    EXPECT_EQ(area->currentSubWindow(), opener);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() == opener; }, 5000))
        << "the opener becomes active with the focus";
    window->closeChild(opener->widget());
}

TEST_F(MainWindowTest, EditShortcutsWorkInTheDataReviewWhereTheEditTitleIsOff) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* review = new ReviewDouble;
    QMdiSubWindow* sub = window->addChild(review, ChildKind::DataReview, ToolState::DataReview);
    sub->show();
    window->workspace()->setActiveSubWindow(sub);
    window->EnableTool(u"IDM_PASTE"_s, true);
    EXPECT_TRUE(enabled(u"IDM_EDIT"_s)); // the menu opens on the entries that are on
    QTest::keyClick(review, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(review->pastes, 1);
    window->EnableTool(u"IDM_PASTE"_s, false);
    QTest::keyClick(review, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(review->pastes, 1);
}

namespace {

// The program around its main window as a start by hand builds it: the start-up (without the
// lock, the update check and the splash) and the one-program name on the local socket, whose
// hand-overs go the program's own way to the window.
struct HandOverProgram {
    explicit HandOverProgram(const StartRequest& request)
        : host(hooks(), SessionPaths{test::GeneratedTablesFolder()}),
          name(QStringLiteral("nvtest-") + QUuid::createUuid().toString(QUuid::Id128).left(12)),
          instance(name, false) {
        claimed = instance.claim();
        new ProgramHandOver(instance, host, false);
        host.setStartRequest(request);
        started = host.start();
    }
    ~HandOverProgram() {
        if (MainWindow* window = host.mainWindow())
            delete window;
    }
    static StartupHooks hooks() {
        StartupHooks h;
        h.passwordLock = [](const AppSettings&) { return true; };
        h.updateCheck = [] { return false; };
        return h;
    }
    // A later start of the same user, on a thread of its own as in a process of its own: it
    // offers `path` and waits for the outcome.
    std::future<SingleInstance::HandOver> secondStart(const QString& path) const {
        return std::async(std::launch::async, [name = name, path] {
            SingleInstance second(name, false);
            return second.claim() ? SingleInstance::HandOver::NotTaken : second.offer(path);
        });
    }

    ProgramHost host;
    QString name;
    SingleInstance instance;
    bool claimed = false;
    bool started = false;
};

bool Answered(const std::future<SingleInstance::HandOver>& outcome) {
    return QTest::qWaitFor(
        [&] { return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
}

} // namespace

TEST_F(MainWindowTest, ASecondStartHandsItsFileToTheRunningWindow) {
    ASSERT_TRUE(tablesLoaded);
    // Up with nothing open (a start for a client opens no file of its own).
    HandOverProgram program({QString(), true});
    ASSERT_TRUE(program.claimed);
    ASSERT_TRUE(program.started);
    MainWindow* shown = program.host.mainWindow();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(program.host.session()->isOpen());
    const QString sample = copySample(QStringLiteral("sample-company.tdf"));
    std::future<SingleInstance::HandOver> handed = program.secondStart(sample);
    ASSERT_TRUE(Answered(handed)) << "the second start got no answer";
    EXPECT_EQ(handed.get(), SingleInstance::HandOver::Opened);
    EXPECT_EQ(program.host.session()->document().DataFileName, sample);
    EXPECT_TRUE(shown->windowTitle().endsWith(QStringLiteral(" - sample-company.tdf")));
}

TEST_F(MainWindowTest, AHandOverNeverReadsOverChangedDataWithoutAsking) {
    ASSERT_TRUE(tablesLoaded);
    const QString mine = copySample(QStringLiteral("mine.tdf"));
    HandOverProgram program({mine, false});
    ASSERT_TRUE(program.started);
    MainWindow* shown = program.host.mainWindow();
    ASSERT_NE(shown, nullptr);
    Session& opened = *program.host.session();
    ASSERT_EQ(opened.document().DataFileName, mine);
    opened.applyCase([](ReviewModel&, SimulationState&) {});
    ASSERT_TRUE(opened.isDirty());
    recorder.clear();
    recorder.queueAnswer(Answer::Cancel); // u"end the current simulation?"_s - no
    std::future<SingleInstance::HandOver> handed = program.secondStart(test::SampleCompanyPath());
    ASSERT_TRUE(Answered(handed)) << "the second start got no answer";
    EXPECT_GT(recorder.count(), 0u) << "nothing was asked";
    // The second start learns that its file was not opened.
    EXPECT_EQ(handed.get(), SingleInstance::HandOver::Declined);
    EXPECT_TRUE(opened.isDirty());
    EXPECT_TRUE(shown->windowTitle().endsWith(QStringLiteral(" - mine.tdf")));
}

TEST_F(MainWindowTest, TheRuleEditionSwitchGoesThroughTheSession) {
    ASSERT_TRUE(tablesLoaded);
    window->load(test::SampleCompanyPath());
    SimulationMenu* menu = window->simulationMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->editionButton(1)->isChecked());
    // The scores beside the menu follow at once: P of 土木一式 under each edition's rules.
    const GridModel* scores = window->scoreView()->gridModel();
    ASSERT_EQ(scores->cellText(0, 1), u"土木一式"_s);
    EXPECT_EQ(scores->cellText(0, 7), u"873"_s);
    QSignalSpy reloads(&session, &Session::tablesChanged);
    menu->editionButton(0)->click();
    EXPECT_EQ(session.useTables2006(), 0);
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_TRUE(menu->editionButton(0)->isChecked());
    EXPECT_EQ(scores->cellText(0, 7), u"862"_s);
    menu->editionButton(1)->click();
    EXPECT_EQ(session.useTables2006(), 1);
    EXPECT_EQ(scores->cellText(0, 7), u"873"_s);
}

TEST_F(MainWindowTest, TheMenuButtonsWaitForTheirWindows) {
    ASSERT_TRUE(tablesLoaded);
    window->load(test::SampleCompanyPath());
    SimulationMenu* menu = window->simulationMenu();
    ASSERT_NE(menu, nullptr);
    for (int i : {0, 4, 10, 12})
        EXPECT_FALSE(menu->simButton(i)->isEnabled()) << i;
    EXPECT_FALSE(menu->taxButton()->isEnabled());
    int started = -1;
    window->router().registerService(Service::Simulation(4), [&](int index) { started = index; });
    EXPECT_TRUE(menu->simButton(4)->isEnabled());
    EXPECT_TRUE(enabled(u"IDM_SIMULATION5"_s));
    menu->simButton(4)->click();
    EXPECT_EQ(started, 4);
}

TEST_F(MainWindowTest, TheReverseCalculationNeedsAnAppliedTrade) {
    window->load({});
    // Nothing open: no trade applied for.
    SimulationMenu menu(session, *window);
    int runs = 0;
    window->router().registerService(Service::Reverse, [&](int) { ++runs; });
    menu.sscmdRevSim_Click();
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().title, QStringLiteral("申請業種が設定されていません"));
    EXPECT_TRUE(recorder.last().text.startsWith(
        QStringLiteral("申請業種が一つも設定されていないため逆算シミュレーションを行えません。\r\n")));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(SimulationMenuCommand(12), u"IDM_OMAKASE_ALL"_s);
    EXPECT_EQ(SimulationMenuCommand(9), u"IDM_SIMULATION10"_s);
}

// The tools and texts follow the active child's answers, at its activation and whenever it says
// they changed; a child behind it changes nothing.  A simulation result (state 8) has its preview
// while it can print, never the direct print: neither the menu entry nor Ctrl+P prints it.
TEST_F(MainWindowTest, TheActiveChildsCapabilitiesDecideItsToolsAndTexts) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* front = new CapableChild;
    front->texts = {u"前"_s, u"1/3件"_s};
    auto* back = new CapableChild;
    back->printable = false;
    back->texts = {u"後"_s, QString()};
    QMdiSubWindow* backFrame = window->addChild(back, ChildKind::SimResult, ToolState::SimResult);
    backFrame->show();
    window->activateChild(backFrame);
    EXPECT_FALSE(enabled(u"IDM_PRINT"_s));
    EXPECT_EQ(window->statusText(1), u"後"_s);
    QMdiSubWindow* frontFrame = window->addChild(front, ChildKind::SimResult, ToolState::SimResult);
    frontFrame->show();
    window->activateChild(frontFrame);
    ASSERT_EQ(window->activeChild(), front);
    EXPECT_FALSE(enabled(u"IDM_PRINT"_s)) << "a simulation result prints through its preview";
    EXPECT_TRUE(enabled(u"IDM_PREVIEW"_s));
    EXPECT_EQ(window->statusText(1), u"前"_s);
    EXPECT_EQ(window->statusText(2), u"1/3件"_s);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    window->router().dispatch(u"IDM_PRINT"_s);
    EXPECT_EQ(front->prints, 0);
    window->tools().action(u"IDM_PREVIEW"_s)->trigger();
    EXPECT_EQ(front->previews, 1);

    back->change(true, u"後の変更"_s);
    EXPECT_EQ(window->statusText(1), u"前"_s);
    EXPECT_TRUE(enabled(u"IDM_PREVIEW"_s));
    back->change(false, u"後の変更"_s);
    EXPECT_TRUE(enabled(u"IDM_PREVIEW"_s)) << "the child behind switches nothing";

    front->change(false, u"前の変更"_s);
    EXPECT_FALSE(enabled(u"IDM_PRINT"_s));
    EXPECT_FALSE(enabled(u"IDM_PREVIEW"_s));
    EXPECT_EQ(window->statusText(1), u"前の変更"_s);
    EXPECT_EQ(window->statusText(2), QString());
    EXPECT_EQ(window->tools().states().state(), ToolState::SimResult);

    window->activateChild(backFrame);
    EXPECT_EQ(window->statusText(1), u"後の変更"_s);
    window->closeChild(front);
    window->closeChild(back);
}

// A child that keeps the GUI thread busy tells the frame its new status texts, and the frame shows
// and paints them at once, before the event loop is back; a child behind the one in front changes
// nothing.
TEST_F(MainWindowTest, ABusyChildsStatusTextsArePaintedAtOnce) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* back = new CapableChild;
    back->texts = {u"後"_s, QString()};
    auto* front = new CapableChild;
    front->texts = {u"前"_s, QString()};
    QMdiSubWindow* backFrame = window->addChild(back, ChildKind::SimResult, ToolState::SimResult);
    backFrame->show();
    window->activateChild(backFrame);
    QMdiSubWindow* frontFrame = window->addChild(front, ChildKind::SimResult, ToolState::SimResult);
    frontFrame->show();
    window->activateChild(frontFrame);
    ASSERT_EQ(window->activeChild(), front);
    const QList<QLabel*> panels = window->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(panels.size(), 2);
    QApplication::processEvents(); // the paints that wait for the event loop, done before we watch
    PaintedTexts painted(*panels[1]);

    front->texts = {u"前"_s, u"10/40件"_s};
    window->showStatusTextsNow(front);
    EXPECT_EQ(window->statusText(2), u"10/40件"_s);
    EXPECT_EQ(painted.texts, QStringList{u"10/40件"_s}) << "painted before the event loop is back";

    back->texts = {u"後"_s, u"20/40件"_s};
    window->showStatusTextsNow(back);
    EXPECT_EQ(window->statusText(2), u"10/40件"_s) << "the child behind changes nothing";
    EXPECT_EQ(painted.texts, QStringList{u"10/40件"_s});
    window->closeChild(front);
    window->closeChild(back);
}

// The scores beside the menu belong to it: whichever of the two is active, the restore is on
// exactly while the data has changed, one state for the File menu's entry and the tool-bar button.
TEST_F(MainWindowTest, TheScoresOfferTheRestoreAsTheMenuDoes) {
    ASSERT_TRUE(tablesLoaded);
    window->show();
    window->load(test::SampleCompanyPath());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QAction* restore = window->tools().action(u"IDM_FILEREOPEN"_s);
    ASSERT_TRUE(window->tools().menu(u"IDM_FILE"_s)->actions().contains(restore));
    QWidget* button = window->tools().toolBar()->widgetForAction(restore);
    ASSERT_NE(button, nullptr);
    QWidget* menuView = window->simulationMenu();
    QWidget* scoresView = window->scoreView();
    ASSERT_TRUE(menuView != nullptr && scoresView != nullptr);
    auto* menu = qobject_cast<QMdiSubWindow*>(menuView->parentWidget());
    auto* scores = qobject_cast<QMdiSubWindow*>(scoresView->parentWidget());
    ASSERT_TRUE(menu != nullptr && scores != nullptr);
    for (const bool changed : {false, true}) {
        if (changed)
            session.applyCase([](ReviewModel&, SimulationState&) {});
        for (QMdiSubWindow* frame : {scores, menu, scores}) {
            window->activateChild(frame);
            ASSERT_EQ(window->workspace()->activeSubWindow(), frame);
            const char* which = frame == menu ? "menu" : "scores";
            EXPECT_EQ(restore->isEnabled(), changed) << which;
            EXPECT_EQ(button->isEnabled(), changed) << which;
        }
    }
}

// A kept result offers the restore until the tools are worked out again.
TEST_F(MainWindowTest, TheRestoreOfferLastsUntilTheNextToolState) {
    ASSERT_TRUE(tablesLoaded);
    window->load(test::SampleCompanyPath());
    window->SetToolState(ToolState::SimResult);
    EXPECT_FALSE(enabled(u"IDM_FILEREOPEN"_s));
    window->offerRestore();
    EXPECT_TRUE(enabled(u"IDM_FILEREOPEN"_s));
    window->SetToolState(ToolState::ResultNotice);
    EXPECT_FALSE(enabled(u"IDM_FILEREOPEN"_s));
}

#include "main_window_test.moc"
