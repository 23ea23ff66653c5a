// The frames of the maximised child windows as their layouts give them: the simulation input
// windows have no control box (the debt forgiveness's alone keeps it), so that while one is open
// the menu bar shows none of its buttons and nothing takes it out of its maximised state; the
// result windows, the full-automatic result, the data review and the notice keep their control
// box with the minimise and maximise buttons.  Each window is opened as the user opens it, then
// its frame and the corner of the menu bar are read.

#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComplex>

#include <gtest/gtest.h>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// What a layout gives a window's frame.
struct LayoutFrame {
    bool controlBox;
    bool minButton;
    bool maxButton;
};
constexpr LayoutFrame WithoutControlBox{false, false, false};
constexpr LayoutFrame WholeControlBox{true, true, true};

using MaximisedChildFramesProgram = test::ChildWindowProgram;

// The buttons a maximised child's frame offers, as the user meets them: the system menu's icon in
// the menu bar's left corner, the buttons in its right corner, and the entries of the system menu
// behind the icon.
struct ShownFrame {
    bool menuIcon = false;
    bool cornerButtons = false;
    int cornerWidth = 0;
    bool minimise = false;
    bool restore = false;
    bool close = false;
};

ShownFrame ReadShownFrame(QMainWindow& main, QMdiSubWindow& frame) {
    ShownFrame shown;
    QMenuBar* bar = main.menuBar();
    const QWidget* left = bar->cornerWidget(Qt::TopLeftCorner);
    const QWidget* right = bar->cornerWidget(Qt::TopRightCorner);
    shown.menuIcon = left != nullptr && left->isVisible();
    shown.cornerButtons = right != nullptr && right->isVisible();
    shown.cornerWidth = shown.cornerButtons ? right->width() : 0;
    // The frame's system menu holds, in this order, restore, move, size, minimise, maximise, stay
    // on top, a rule and close; the buttons of the corner are those of its entries shown.
    const QList<QAction*> entries =
        frame.systemMenu() != nullptr ? frame.systemMenu()->actions() : QList<QAction*>{};
    if (entries.size() == 8) {
        shown.restore = entries[0]->isVisible();
        shown.minimise = entries[3]->isVisible();
        shown.close = entries[7]->isVisible();
    }
    return shown;
}

// How wide the style draws the corner's buttons for a maximised window of `layout`: minimise,
// restore (where the window can be maximised again) and close.
int CornerWidthFor(const LayoutFrame& layout, const QWidget& area) {
    QStyleOptionComplex option;
    option.initFrom(&area);
    option.subControls = QStyle::SC_MdiCloseButton;
    if (layout.minButton)
        option.subControls |= QStyle::SC_MdiMinButton;
    if (layout.maxButton)
        option.subControls |= QStyle::SC_MdiNormalButton;
    return area.style()->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(48, 16), &area).width();
}

} // namespace

TEST(WindowLayouts, EveryMaximisedChildHasTheFrameItsLayoutGives) {
    using Program = MaximisedChildFramesProgram;
    struct Case {
        const char* window;
        std::function<QWidget*(Program&)> open;
        LayoutFrame layout;
    };
    const auto input = [](std::int32_t kind) { return [kind](Program& p) { return p.input(kind); }; };
    const auto result = [](std::int32_t kind) { return [kind](Program& p) { return p.result(kind); }; };
    const Case cases[] = {
        // The input windows.
        {"完成工事高 入力", input(SimKinds::Kojidaka), WithoutControlBox},
        {"貸借対照表 入力", input(SimKinds::Taisyaku), WithoutControlBox},
        {"損益計算書 入力", input(SimKinds::Soneki), WithoutControlBox},
        {"利益処分 入力", input(SimKinds::Rieki), WithoutControlBox},
        {"減価償却実施額 入力", input(SimKinds::Syokyaku), WithoutControlBox},
        {"未成・完成工事 入力", input(SimKinds::KojiSel), WithoutControlBox},
        {"その他の技術職員 入力", [](Program& p) -> QWidget* { return p.staffInput(); }, WithoutControlBox},
        {"職員数 入力", input(SimKinds::Syokuin), WithoutControlBox},
        {"固定資産売却 入力", input(SimKinds::Kotei), WithoutControlBox},
        {"売却固定資産選択 入力", input(SimKinds::KoteiSel), WithoutControlBox},
        {"債務免除 入力", input(SimKinds::Saimu), WholeControlBox},
        // The result windows.
        {"完成工事高 結果", result(SimKinds::Kojidaka), WholeControlBox},
        {"貸借対照表 結果", result(SimKinds::Taisyaku), WholeControlBox},
        {"損益計算書 結果", result(SimKinds::Soneki), WholeControlBox},
        {"利益処分 結果", result(SimKinds::Rieki), WholeControlBox},
        {"減価償却実施額 結果", result(SimKinds::Syokyaku), WholeControlBox},
        {"未成・完成工事 結果", result(SimKinds::KojiSel), WholeControlBox},
        {"その他の技術職員 結果", [](Program& p) -> QWidget* { return p.staffResult(); }, WholeControlBox},
        {"職員数 結果", result(SimKinds::Syokuin), WholeControlBox},
        {"固定資産売却 結果", result(SimKinds::Kotei), WholeControlBox},
        {"売却固定資産選択 結果", result(SimKinds::KoteiSel), WholeControlBox},
        {"債務免除 結果", result(SimKinds::Saimu), WholeControlBox},
        {"おまかせ 結果", [](Program& p) -> QWidget* { return p.fullAutomaticResult(); }, WholeControlBox},
        // The data review and the notice.
        {"データの確認・訂正",
         [](Program& p) { return p.byCommand(u"IDM_VIEWDATAKAKUNIN"_s, ChildKind::DataReview); },
         WholeControlBox},
        {"結果通知書", [](Program& p) { return p.byCommand(u"IDM_VIEWKEKKA"_s, ChildKind::ResultNotice); },
         WholeControlBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Program program;
        QWidget* window = c.open(program);
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        MainWindow& main = program.mainWindow();
        // Opened as its layout opens it: shown, maximised, the child in front.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible() && main.activeChild() == window; }));
        ASSERT_TRUE(frame->isMaximized());
        ASSERT_EQ(frame->geometry(), main.workspace()->viewport()->rect());

        const Qt::WindowFlags flags = frame->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.layout.controlBox);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.layout.controlBox);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.layout.controlBox && c.layout.minButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.layout.controlBox && c.layout.maxButton);

        const ShownFrame shown = ReadShownFrame(main, *frame);
        EXPECT_EQ(shown.menuIcon, c.layout.controlBox);
        EXPECT_EQ(shown.cornerButtons, c.layout.controlBox);
        EXPECT_EQ(shown.close, c.layout.controlBox);
        EXPECT_EQ(shown.minimise, c.layout.controlBox && c.layout.minButton);
        // Nothing restores a window whose layout gives it no control box.
        EXPECT_EQ(shown.restore, c.layout.controlBox && (c.layout.minButton || c.layout.maxButton));
        if (c.layout.controlBox && shown.cornerButtons) {
            EXPECT_EQ(shown.cornerWidth, CornerWidthFor(c.layout, *main.workspace()));
        }
    }
}

// An input window brought in front of the maximised notice again (as Ctrl+Tab brings it) shows
// none of the notice's buttons in the menu bar's corner: they would act on the notice behind it.
TEST(WindowLayouts, AnInputInFrontOfAMaximisedWindowShowsNoButtons) {
    MaximisedChildFramesProgram program;
    QWidget* input = program.input(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    auto* inputFrame = qobject_cast<QMdiSubWindow*>(input->parentWidget());
    ASSERT_NE(inputFrame, nullptr);
    QWidget* notice = program.byCommand(u"IDM_VIEWKEKKA"_s, ChildKind::ResultNotice);
    ASSERT_NE(notice, nullptr);
    MainWindow& main = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.activeChild() == notice; }));
    ASSERT_TRUE(notice->parentWidget()->isMaximized());
    ASSERT_TRUE(main.menuBar()->cornerWidget(Qt::TopRightCorner) != nullptr &&
                main.menuBar()->cornerWidget(Qt::TopRightCorner)->isVisible());

    main.activateChild(inputFrame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.activeChild() == input && inputFrame->isMaximized(); }));
    const ShownFrame shown = ReadShownFrame(main, *inputFrame);
    EXPECT_FALSE(shown.menuIcon);
    EXPECT_FALSE(shown.cornerButtons);

    // The notice in front again has its own buttons back.
    main.activateChild(qobject_cast<QMdiSubWindow*>(notice->parentWidget()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.activeChild() == notice; }));
    const QWidget* corner = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return corner != nullptr && corner->isVisible(); }));
}
