// Every splitter bar of the program's windows goes, dragged by the mouse, exactly as far as its
// window's layout lets it: a least room in twips past the window's edge, its tool bar or its step
// strip on one side, and before the window's far edge on the other, whatever the panes' controls
// would like.  The bars used to stop hundreds of pixels short where the panes' contents were wide
// or tall.

#include "automatic/windows/omakase_result_window.h"
#include "frame/grid/column_widths.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The composed program with every window a step away, for a plain test of the suite.
class SplitterLimitsProgram : public test::EveryChildWindow {
public:
    void TestBody() override {}
    using EveryChildWindow::closeAll;
    using EveryChildWindow::fullAutomaticResult;
    using EveryChildWindow::openInput;
    using EveryChildWindow::prepare;
    using EveryChildWindow::staffInput;
    using EveryChildWindow::staffResult;
};

// Where a room is measured from: the window's near edge, the bottom of its tool bar or of its
// step strip.
enum class SplitterLimitsFrom { Window, ToolBar, StepStrip };

struct SplitterLimitsRoom {
    double before = 800;
    SplitterLimitsFrom from = SplitterLimitsFrom::Window;
    double after = 800;
};

struct SplitterLimitsCase {
    std::string name;
    std::function<QWidget*(SplitterLimitsProgram&)> open;
    // The bar between side-by-side panes, and the bar between panes one above the other.
    std::optional<SplitterLimitsRoom> across;
    std::optional<SplitterLimitsRoom> down;
};

// Drags the bar of `splitter` with the left button as far as the mouse goes towards `direction`
// (-1 up or left, 1 down or right); the place in `window` of the bar's edge on that side after
// the release.
int SplitterLimitsDrag(QSplitter* splitter, QWidget* window, int direction) {
    QSplitterHandle* bar = splitter->handle(splitter->count() - 1);
    const bool across = splitter->orientation() == Qt::Horizontal;
    const QPoint start = bar->rect().center();
    const QPoint end = start + (across ? QPoint(direction * 4000, 0) : QPoint(0, direction * 4000));
    QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, bar->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    QApplication::processEvents();
    const QPoint at = bar->mapTo(window, direction < 0 ? QPoint(0, 0) : QPoint(bar->width(), bar->height()));
    return across ? at.x() : at.y();
}

} // namespace

TEST(WindowLayouts, EverySplitterReachesTheLimitsItsLayoutGives) {
    using From = SplitterLimitsFrom;
    const SplitterLimitsRoom sides{800, From::Window, 800};
    std::vector<SplitterLimitsCase> cases;
    const auto input = [](std::int32_t kind) {
        return [kind](SplitterLimitsProgram& p) -> QWidget* { return p.prepare(kind); };
    };
    // The profit and loss and the windows that follow its frame; the windows without a list of
    // sub-simulations have no bar beside it.
    for (const std::int32_t kind : {SimKinds::Soneki, SimKinds::Taisyaku})
        cases.push_back(
            {"input of kind " + std::to_string(kind), input(kind), sides, {{1805, From::Window, 800}}});
    for (const std::int32_t kind : {SimKinds::Kotei, SimKinds::KoteiSel})
        cases.push_back({"input of kind " + std::to_string(kind),
                         input(kind),
                         std::nullopt,
                         {{1805, From::Window, 800}}});
    cases.push_back({"appropriation input", input(SimKinds::Rieki), sides, {{2195, From::Window, 800}}});
    for (const std::int32_t kind : {SimKinds::Syokyaku, SimKinds::Saimu})
        cases.push_back({"input of kind " + std::to_string(kind),
                         input(kind),
                         std::nullopt,
                         {{800, From::StepStrip, 800}}});
    cases.push_back(
        {"completed-amount input", input(SimKinds::Kojidaka), std::nullopt, {{900, From::ToolBar, 900}}});
    for (const std::int32_t kind : {SimKinds::KojiSel, SimKinds::Syokuin})
        cases.push_back({"input of kind " + std::to_string(kind),
                         input(kind),
                         std::nullopt,
                         {{800, From::ToolBar, 800}}});
    cases.push_back({"technical-staff input",
                     [](SplitterLimitsProgram& p) -> QWidget* { return p.staffInput(); },
                     std::nullopt,
                     {{800, From::ToolBar, 800}}});
    cases.push_back({"technical-staff result",
                     [](SplitterLimitsProgram& p) -> QWidget* { return p.staffResult(); },
                     std::nullopt,
                     {{800, From::ToolBar, 800}}});
    cases.push_back({"full-automatic result",
                     [](SplitterLimitsProgram& p) -> QWidget* { return p.fullAutomaticResult(); }, sides,
                     std::nullopt});

    SplitterLimitsProgram program;
    for (const SplitterLimitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open(program);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        int bars = 0;
        for (QSplitter* splitter : window->findChildren<QSplitter*>()) {
            if (splitter->count() < 2 || !splitter->handle(splitter->count() - 1)->isVisible())
                continue;
            const bool across = splitter->orientation() == Qt::Horizontal;
            SCOPED_TRACE(across ? "the bar between side-by-side panes"
                                : "the bar between panes one above the other");
            const std::optional<SplitterLimitsRoom>& room = across ? c.across : c.down;
            ASSERT_TRUE(room.has_value()) << "a bar the layout does not name";
            ++bars;
            const double dpi = across ? window->logicalDpiX() : window->logicalDpiY();
            int near = 0;
            if (room->from != From::Window) {
                const QWidget* edge = room->from == From::ToolBar
                                          ? static_cast<QWidget*>(window->findChild<QToolBar*>())
                                          : window->findChild<QWidget*>(u"picTani"_s);
                ASSERT_NE(edge, nullptr);
                ASSERT_TRUE(edge->isVisible());
                near =
                    (across ? edge->mapTo(window, QPoint(0, 0)).x() : edge->mapTo(window, QPoint(0, 0)).y()) +
                    (across ? edge->width() : edge->height());
            }
            const int length = across ? window->width() : window->height();
            const int least = near + TwipsToPixels(room->before, dpi);
            const int most = length - TwipsToPixels(room->after, dpi);
            EXPECT_NEAR(SplitterLimitsDrag(splitter, window, -1), least, 2) << "towards the top or left";
            EXPECT_NEAR(SplitterLimitsDrag(splitter, window, 1), most, 2) << "towards the bottom or right";
            // Both panes keep their room, as the user reads them.
            const QList<int> sizes = splitter->sizes();
            EXPECT_GT(sizes.front(), 0);
            EXPECT_GT(sizes.back(), 0);
        }
        EXPECT_EQ(bars, int(c.across.has_value()) + int(c.down.has_value())) << "a bar is missing or hidden";
        program.closeAll();
    }
}
