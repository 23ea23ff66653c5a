// Every splitter bar of the program's windows, dragged by the mouse to either end, stops exactly
// where its window's layout stops it: at its least room in twips past the window's edge, its tool
// bar or label strip, or below the strip above the grid, and before the window's far edge; or,
// where a pane needs more than that room, where the control the case names for that end stands at
// its least, for the reason the case gives: a control that can neither scroll nor go smaller, whole
// at its least size; or a list, a grid, a text or a scroll area, which scrolls all it holds, at its
// frame, its scroll bar across and its scroll bar along at the least length the style gives it.
// The bar's stop is compared with the layout's in pixels.
// At both ends both panes hold every control they show whole: none cut by the bar or by the edge
// of what holds it, none crushed below the size it needs, none overlapping another.  A control in a
// scrolling viewport counts as whole where the viewport shows it can be scrolled to.  On the
// sample company and on one with the largest figures.  The rank column's own splitter of the
// result notice stops where the dropped column will stand: at 1,575 twips, and at 300 twips or
// the column's widest figure, whichever is wider.

#include "automatic/windows/omakase_result_window.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "model/review_model.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/windows/result_window.h"
#include "notice/windows/split_handle.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "support/largest_figures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The composed program with every window a step away, for a plain test of the suite.
class SplitterProgram : public test::EveryChildWindow {
public:
    void TestBody() override {}
    using EveryChildWindow::closeAll;
    using EveryChildWindow::fullAutomaticResult;
    using EveryChildWindow::openInput;
    using EveryChildWindow::prepare;
    using EveryChildWindow::staffInput;
    using EveryChildWindow::staffResult;

    // Every figure at the largest its field holds.
    void enterLargestFigures() {
        session.applyUnmarked(
            [](ReviewModel& model, SimulationState&) { test::EnterLargestAmounts(model, 1); });
        session.recalculate();
        QApplication::processEvents();
    }
    // The notice, opened as the user opens it: the input checks that the largest figures raise
    // are answered with OK, as a user who wants the notice answers them.
    ResultWindow* notice() {
        const ScopedDialogRunner acceptChecks([](QDialog& dialog) {
            if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
                box->button(InputCheckDialogs::Ok)->click();
            return dialog.result();
        });
        main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
        return qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    }
};

// Where a room of the layout is measured from.
enum class From {
    Window,     // the window's own top or left edge
    ToolBar,    // the bottom of the window's tool bar
    LabelStrip, // the bottom of the strip of labels under the tool bar
    Grid,       // the top of the grid the first pane shows: the room below the strip above it
};

struct Room {
    double twips = 800;
    From from = From::Window;
};

// Why a control the case names holds a bar short of its layout's room.
enum class Why {
    // A list, a grid, a text or a scroll area scrolls what it holds, and stands at its least where
    // it has room only for its frame, its scroll bar across where one shows, and the longer of a
    // line of text and the least length the style gives its scroll bar along the bar.
    ScrollBar,
    // A control that can neither scroll nor go smaller (entries and buttons side by side) stands at
    // the least size it shows whole at.
    Whole,
};

// The control that holds one end of a bar: by its name, or its class where it has none (one of
// two where the page shows the one or the other by the data).
struct Held {
    QStringList control;
    Why why = Why::Whole;
};

// What the layout gives a bar: its rooms before it, and its room before the window's far edge.
// Where a pane holds a control that needs more than the room, the case names it and why: the bar
// stops where that control stands at its least.  An end that names none stops at the room.
struct Bar {
    std::vector<Room> before;
    double after = 800;
    std::optional<Held> heldBefore = {}; // in the first pane, at the top or left end
    std::optional<Held> heldAfter = {};  // in the last pane, at the bottom or right end
};

struct SplitterCase {
    std::string name;
    std::function<QWidget*(SplitterProgram&)> open;
    // The window's bars by the splitter's name.
    std::map<QString, Bar> bars;
};

// ---- what a pane shows whole ----

// The least size a control stands at without cutting what it shows: what it was given, else its
// own least (or its preferred size where it may not shrink).
QSize LeastSize(const QWidget* w) {
    const QSizePolicy policy = w->sizePolicy();
    const QSize hint = w->sizeHint();
    const QSize least = w->minimumSizeHint();
    const auto along = [](QSizePolicy::Policy p, int preferred, int smallest, int given) {
        if (given > 0)
            return given;
        if (p == QSizePolicy::Ignored)
            return 0;
        return (p & QSizePolicy::ShrinkFlag) ? std::max(0, smallest) : std::max(0, preferred);
    };
    return {along(policy.horizontalPolicy(), hint.width(), least.width(), w->minimumWidth()),
            along(policy.verticalPolicy(), hint.height(), least.height(), w->minimumHeight())};
}

// Whether `w` is a view that scrolls what it holds, or lies in one (its viewport, or a part of it
// such as a grid's frozen rows), or in a window of its own, within `pane`.  A view's scroll bar is
// what scrolls it: it never scrolls away, and needs its own least length.
bool Scrolls(const QWidget* w, const QWidget* pane) {
    if (qobject_cast<const QScrollBar*>(w) != nullptr)
        return false;
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QAbstractScrollArea*>(p) != nullptr)
            return true;
        if (p == pane)
            break;
    }
    return false;
}

// Whether `area` shows that what its viewport holds beyond its edges can be scrolled to.
QStringList ScrollFaults(const QAbstractScrollArea* area, const QString& name) {
    QSize content;
    if (const auto* scroll = qobject_cast<const QScrollArea*>(area); scroll != nullptr && scroll->widget())
        content = scroll->widget()->size();
    else if (const auto* table = qobject_cast<const QTableView*>(area))
        content = QSize(table->horizontalHeader()->length(), table->verticalHeader()->length());
    else if (const auto* list = qobject_cast<const QListView*>(area);
             list != nullptr && list->model() != nullptr) {
        const int rows = list->model()->rowCount();
        content = rows > 0 ? QSize(0, list->visualRect(list->model()->index(rows - 1, 0)).bottom() + 1 +
                                          list->verticalScrollBar()->value())
                           : QSize();
    } else if (const auto* text = qobject_cast<const QTextEdit*>(area))
        content = text->document()->size().toSize();
    QStringList faults;
    const QSize shown = area->viewport()->size();
    const auto scrollable = [](const QScrollBar* bar) { return bar->isVisible() && bar->maximum() > 0; };
    if (content.height() > shown.height() + 1 && !scrollable(area->verticalScrollBar()))
        faults << name + u": 縦に切れてスクロールできない"_s;
    if (content.width() > shown.width() + 1 && !scrollable(area->horizontalScrollBar()))
        faults << name + u": 横に切れてスクロールできない"_s;
    return faults;
}

QString Described(const QWidget* w) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
           (text.isEmpty() ? QString() : u" 「"_s + text.left(20) + u"」"_s);
}

// Whether `w` lies in the viewport of a scroll area inside `pane` (or of the pane itself), or is a
// part of a grid (its frozen rows and columns, its headings), which is checked as one control.
bool InViewport(const QWidget* w, const QWidget* pane) {
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area != nullptr && area->viewport() == p)
            return true;
        if (qobject_cast<const QAbstractItemView*>(p) != nullptr)
            return true;
        if (p == pane)
            break;
    }
    return false;
}

// Every control `pane` shows that is not whole, described.
QStringList CutControls(const QWidget* pane) {
    QStringList faults;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(pane))
        faults << ScrollFaults(area, Described(pane));
    const QRect paneRect = pane->rect();
    for (const QWidget* w : pane->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(pane) || InViewport(w, pane))
            continue;
        const QString name = Described(w);
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            faults << ScrollFaults(area, name);
        const QRect at(w->mapTo(pane, QPoint(0, 0)), w->size());
        if (w->width() <= 0 || w->height() <= 0) {
            faults << name + u": 見えない"_s;
            continue;
        }
        if (!paneRect.contains(at))
            faults << name + u": 枠で切れている"_s;
        for (const QWidget* holder = w->parentWidget(); holder != nullptr && holder != pane;
             holder = holder->parentWidget())
            if (!QRect(QPoint(0, 0), holder->size())
                     .contains(QRect(w->mapTo(holder, QPoint(0, 0)), w->size()))) {
                faults << name + u": "_s + Described(holder) + u" で切れている"_s;
                break;
            }
        const QSize least = LeastSize(w);
        if (w->width() < least.width() || w->height() < least.height())
            faults << name + u": つぶれている (%1x%2 < %3x%4)"_s.arg(w->width())
                                 .arg(w->height())
                                 .arg(least.width())
                                 .arg(least.height());
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label != nullptr && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
            faults << name + u": 文が切れている"_s;
        // Two controls side by side in one holder never stand over each other.
        for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other < w && other->isVisibleTo(pane) && !other->isWindow() &&
                other->geometry().intersects(w->geometry()) &&
                qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) == nullptr)
                faults << name + u": "_s + Described(other) + u" と重なっている"_s;
    }
    return faults;
}

// ---- dragging ----

int Along(const QSplitter* splitter, const QPoint& p) {
    return splitter->orientation() == Qt::Horizontal ? p.x() : p.y();
}

// Drags the bar of `splitter` with the left button as far as the mouse goes towards `direction`
// (-1 up or left, 1 down or right), as the user does.
void DragBar(QSplitter* splitter, int direction) {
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
    // The panes are laid out at the bar's new place.
    QApplication::processEvents();
    QApplication::processEvents();
}

// The far edge (bottom or right) in `window` of the control a room is measured from; -1 where
// the window shows none.
int RoomEdge(QWidget* window, QSplitter* splitter, From from) {
    const auto far = [&](const QWidget* w) {
        return w != nullptr && w->isVisible()
                   ? Along(splitter, w->mapTo(window, QPoint(0, 0))) +
                         (splitter->orientation() == Qt::Horizontal ? w->width() : w->height())
                   : -1;
    };
    switch (from) {
    case From::Window:
        return 0;
    case From::ToolBar:
        return far(window->findChild<QToolBar*>());
    case From::LabelStrip: {
        // The tool bar where the strip has nothing to say.
        const QLabel* strip = window->findChild<QLabel*>(u"lblMsg"_s);
        return strip != nullptr && strip->isVisible() ? far(strip) : far(window->findChild<QToolBar*>());
    }
    case From::Grid: {
        // The topmost grid the first pane shows.
        int top = -1;
        for (const QAbstractItemView* grid : splitter->widget(0)->findChildren<QAbstractItemView*>())
            if (qobject_cast<const QTableView*>(grid) != nullptr && grid->isVisible() &&
                qobject_cast<const QTableView*>(grid->parentWidget()) == nullptr) {
                const int y = Along(splitter, grid->mapTo(window, QPoint(0, 0)));
                top = top < 0 ? y : std::min(top, y);
            }
        return top;
    }
    }
    return -1;
}

std::vector<SplitterCase> Cases() {
    const auto input = [](std::int32_t kind) {
        return [kind](SplitterProgram& p) -> QWidget* { return p.openInput(kind); };
    };
    const auto prepared = [](std::int32_t kind) {
        return [kind](SplitterProgram& p) -> QWidget* { return p.prepare(kind); };
    };
    // What holds a bar back where the room is smaller than what a pane's controls need: the step
    // strip (its entry and buttons side by side), which can neither scroll nor go smaller; and a
    // list, a grid, a text or a scroll area, which scrolls all it holds but needs its frame, its
    // scroll bar across and the least length of its scroll bar along the bar: at 800 twips (53
    // pixels) a view has no room for them (54 pixels the scroll bar alone, by the style).
    const Held stepStrip{{u"picTani"_s}};
    const auto scrolled = [](const QString& view) { return Held{{view}, Why::ScrollBar}; };
    // The explanation under the settings and the per-trade inputs.
    const Held explanation = scrolled(u"rtbSetumei"_s);
    // The grid of limits (or the sale's list of assets) under the settings of the profit and loss
    // and the windows of its frame: 1,805 twips from the window's top (2,195 the appropriation),
    // and the grid 800 below the strip above it.
    const auto settings = [&](const QString& grid, double fromTop = 1805) {
        return Bar{{{fromTop, From::Window}, {800, From::Grid}}, 800, scrolled(grid), explanation};
    };
    // The depreciation and the debt forgiveness: 800 twips below the strip above their grid.
    const auto belowStrip = [&](const QString& grid) {
        return Bar{{{800, From::Grid}}, 800, scrolled(grid), explanation};
    };
    // A grid without a name of its own: the pane's one grid.
    const QString oneGrid = u"nv::GridView"_s;
    std::vector<SplitterCase> cases;
    // The list of definitions scrolls, and the profit and loss's groups turn from tabs into a
    // drop-down where the tabs no longer fit: the vertical bar goes to 800 twips from the window's
    // left, and to the step strip's least on the right.
    cases.push_back({"profit-and-loss input",
                     prepared(SimKinds::Soneki),
                     {{u"splitVertical"_s, {{{800, From::Window}}, 800, {}, stepStrip}},
                      {u"splitHorizontal"_s, settings(u"faLimits"_s)}}});
    cases.push_back({"balance-sheet input",
                     prepared(SimKinds::Taisyaku),
                     {{u"splitVertical"_s, {{{800, From::Window}}, 800, {}, stepStrip}},
                      {u"splitHorizontal"_s, settings(u"faLimits"_s)}}});
    cases.push_back({"appropriation input",
                     prepared(SimKinds::Rieki),
                     {{u"splitVertical"_s, {{{800, From::Window}}, 800, {}, stepStrip}},
                      {u"splitHorizontal"_s, settings(u"faLimits"_s, 2195)}}});
    cases.push_back(
        {"asset sale, page 1", input(SimKinds::Kotei), {{u"splitHorizontal"_s, settings(oneGrid)}}});
    cases.push_back(
        {"asset sale, page 2", prepared(SimKinds::Kotei), {{u"splitHorizontal"_s, settings(u"faLimits"_s)}}});
    cases.push_back(
        {"sale selection", prepared(SimKinds::KoteiSel), {{u"splitHorizontal"_s, settings(oneGrid)}}});
    cases.push_back(
        {"depreciation, page 1", input(SimKinds::Syokyaku), {{u"splitHorizontal"_s, belowStrip(oneGrid)}}});
    // The depreciation's second page shows its limits, or by the figures its own part in their
    // place, whose grid then holds the bar.
    cases.push_back(
        {"depreciation, page 2",
         prepared(SimKinds::Syokyaku),
         {{u"splitHorizontal"_s,
           {{{800, From::Grid}}, 800, Held{{oneGrid, u"faLimits"_s}, Why::ScrollBar}, explanation}}}});
    cases.push_back(
        {"debt forgiveness", prepared(SimKinds::Saimu), {{u"splitHorizontal"_s, belowStrip(u"faLimits"_s)}}});
    // The per-trade inputs: below the tool bar (900 twips the completed amounts); their pages
    // scroll in a viewport of their own, or in their grid.  The completed amounts' pages go to the
    // layout's 900 twips but the third, whose bar of steps stands above the grid.
    const Bar completed{{{900, From::ToolBar}}, 900};
    // The works choice, the employee count and the technical staff: 800 twips below the tool bar,
    // held by the viewport of their page or by their grid.
    const auto worksChoice = [&](const QString& view) {
        return Bar{{{800, From::ToolBar}}, 800, scrolled(view), explanation};
    };
    cases.push_back(
        {"completed-amount input, page 1", input(SimKinds::Kojidaka), {{u"splitHorizontal"_s, completed}}});
    cases.push_back({"completed-amount input, page 2",
                     [](SplitterProgram& p) -> QWidget* {
                         SimInputWindow* window = p.prepare(SimKinds::Kojidaka);
                         if (window != nullptr)
                             window->findChild<KojidakaPages*>()->goBack();
                         return window;
                     },
                     {{u"splitHorizontal"_s, completed}}});
    cases.push_back({"completed-amount input, page 3",
                     prepared(SimKinds::Kojidaka),
                     {{u"splitHorizontal"_s, {{{900, From::ToolBar}}, 900, scrolled(u"faKojidaka"_s)}}}});
    cases.push_back({"works choice, page 1",
                     input(SimKinds::KojiSel),
                     {{u"splitHorizontal"_s, worksChoice(u"vpBack"_s)}}});
    cases.push_back({"works choice, page 2",
                     prepared(SimKinds::KojiSel),
                     {{u"splitHorizontal"_s, worksChoice(u"faKojidaka"_s)}}});
    cases.push_back(
        {"employee count", prepared(SimKinds::Syokuin), {{u"splitHorizontal"_s, worksChoice(u"vpBack"_s)}}});
    cases.push_back({"technical-staff input",
                     [](SplitterProgram& p) -> QWidget* { return p.staffInput(); },
                     {{u"imgSplitter"_s, worksChoice(u"QScrollArea"_s)}}});
    cases.push_back(
        {"technical-staff result",
         [](SplitterProgram& p) -> QWidget* { return p.staffResult(); },
         {{u"imgSplitter"_s, {{{800, From::LabelStrip}}, 800, scrolled(u"faZ"_s), scrolled(u"faCode"_s)}}}});
    // The result's list of codes cuts each description with "…" rather than scrolling it across,
    // so that it goes down to its room; the trade chooser's strip stands whole on the right.
    cases.push_back(
        {"full-automatic result",
         [](SplitterProgram& p) -> QWidget* { return p.fullAutomaticResult(); },
         {{u"imgSplitter"_s, {{{800, From::Window}}, 800, std::nullopt, Held{{u"cboGyoshu"_s}}}}}});
    return cases;
}

// What a check of the table looks at once a bar stands at one of its ends.
enum class Look {
    Reach, // the bar went as far as the layout, or the named control, lets it
    Whole, // both panes hold every control whole
};

// Where the bar stands at the end it was dragged to, against where the layout stops it there: at
// its room, or, where the case names a control that holds it back, where that control stands at
// its least along the bar (never past the room), in pixels.
void CheckReach(QWidget* window, QSplitter* splitter, const Bar& bar, int direction) {
    const bool across = splitter->orientation() == Qt::Horizontal;
    const double dpi = across ? window->logicalDpiX() : window->logicalDpiY();
    const QSplitterHandle* handle = splitter->handle(splitter->count() - 1);
    const auto along = [across](const QSize& size) { return across ? size.width() : size.height(); };
    int at = 0;
    int limit = 0;
    if (direction < 0) {
        at = Along(splitter, handle->mapTo(window, QPoint(0, 0)));
        for (const Room& room : bar.before) {
            const int edge = RoomEdge(window, splitter, room.from);
            ASSERT_GE(edge, 0) << "the control the room is measured from is not shown";
            limit = std::max(limit, edge + TwipsToPixels(room.twips, dpi));
        }
    } else {
        at = Along(splitter, handle->mapTo(window, QPoint(handle->width(), handle->height())));
        limit = along(window->size()) - TwipsToPixels(bar.after, dpi);
    }
    const std::optional<Held>& held = direction < 0 ? bar.heldBefore : bar.heldAfter;
    const QWidget* pane = splitter->widget(direction < 0 ? 0 : splitter->count() - 1);
    // Where the layout stops the bar: its room, or, short of it, where the named control stands at
    // its least with the rest of its pane as it stands (the bar moves by what the control has
    // beyond its least).  A bar that passes its room, or stops short of where the layout stops it,
    // stands elsewhere.
    int expected = limit;
    QString reason = u"its room"_s;
    if (held.has_value()) {
        const auto named = [&held](const QWidget* w) {
            return held->control.contains(w->objectName()) ||
                   (w->objectName().isEmpty() &&
                    held->control.contains(QString::fromLatin1(w->metaObject()->className())));
        };
        QList<const QWidget*> shown;
        if (named(pane))
            shown << pane;
        for (const QWidget* w : pane->findChildren<QWidget*>())
            if (named(w) && w->isVisibleTo(pane))
                shown << w;
        ASSERT_EQ(shown.size(), 1) << held->control.join(u" or "_s).toStdString()
                                   << ": not one such control is shown in the pane";
        const QWidget* control = shown.front();
        int least = 0;
        if (held->why == Why::ScrollBar) {
            const auto* view = qobject_cast<const QAbstractScrollArea*>(control);
            ASSERT_NE(view, nullptr) << Described(control).toStdString() << " scrolls nothing";
            ASSERT_FALSE(control != pane && InViewport(view, pane))
                << Described(control).toStdString() << " scrolls with another view: it never holds a bar";
            const QScrollBar* alongBar = across ? view->horizontalScrollBar() : view->verticalScrollBar();
            const QScrollBar* acrossBar = across ? view->verticalScrollBar() : view->horizontalScrollBar();
            const int acrossExtent =
                acrossBar->isVisible() ? (across ? acrossBar->width() : acrossBar->height()) : 0;
            const int barLength = along(alongBar->sizeHint());
            least = 2 * view->frameWidth() + acrossExtent + std::max(view->fontMetrics().height(), barLength);
            reason =
                u"%1 at its least, %2 px: its frame %3, its scroll bar across %4 and the longer of a line %5 "
                u"and its scroll bar's least length %6"_s.arg(Described(control))
                    .arg(least)
                    .arg(2 * view->frameWidth())
                    .arg(acrossExtent)
                    .arg(view->fontMetrics().height())
                    .arg(barLength);
        } else {
            ASSERT_FALSE(Scrolls(control, pane))
                << Described(control).toStdString() << " scrolls what it holds: it never holds a bar";
            least = along(LeastSize(control));
            reason = u"%1 at its least, %2 px, whole"_s.arg(Described(control)).arg(least);
        }
        const int stop = at + direction * (along(control->size()) - least);
        expected = direction < 0 ? std::max(limit, stop) : std::min(limit, stop);
        if (expected == limit)
            reason = u"its room, before "_s + reason;
    }
    // Named in the message: the controls of the pane that stand at their least.
    QStringList least;
    if (along(pane->size()) == along(LeastSize(pane)))
        least << u"the pane "_s + Described(pane);
    for (const QWidget* w : pane->findChildren<QWidget*>())
        if (w->isVisibleTo(pane) && !w->isWindow() && !InViewport(w, pane) &&
            along(w->size()) == along(LeastSize(w)) && along(w->size()) > 0)
            least << Described(w) + u' ' + QString::number(along(w->size()));
    // The room in twips rounds to a pixel either way; a control's least is in pixels.
    const int tolerance = expected == limit ? 2 : 1;
    EXPECT_NEAR(at, expected, tolerance) << "the bar stops at " << at << " px, where the layout stops it at "
                                         << expected << " px (" << reason.toStdString() << ", " << limit
                                         << " px); at their least: " << least.join(u", "_s).toStdString();
}

// Every bar of the window `c` opens, dragged to both ends, looked at as `look` says.
void CheckBars(SplitterProgram& program, const SplitterCase& c, Look look) {
    SCOPED_TRACE(c.name);
    QWidget* window = c.open(program);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    QApplication::processEvents();
    int bars = 0;
    for (QSplitter* splitter : window->findChildren<QSplitter*>()) {
        if (splitter->count() < 2 || !splitter->handle(splitter->count() - 1)->isVisible())
            continue;
        SCOPED_TRACE(splitter->objectName().toStdString());
        const auto named = c.bars.find(splitter->objectName());
        ASSERT_NE(named, c.bars.end()) << "a bar the layout does not name";
        const Bar& bar = named->second;
        ++bars;
        const bool across = splitter->orientation() == Qt::Horizontal;
        const double dpi = across ? window->logicalDpiX() : window->logicalDpiY();
        QSplitterHandle* handle = splitter->handle(splitter->count() - 1);
        for (const int direction : {-1, 1}) {
            SCOPED_TRACE(direction < 0 ? "at the top or left end" : "at the bottom or right end");
            DragBar(splitter, direction);
            // With NV_SCREENSHOT_DIR set, a picture of the window at each end, to look at.
            if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
                !folder.isEmpty() && look == Look::Reach) {
                const QString picture = u"splitter-%1-%2-%3.png"_s
                                            .arg(QString::fromStdString(c.name), splitter->objectName(),
                                                 direction < 0 ? u"near"_s : u"far"_s)
                                            .replace(u' ', u'-')
                                            .remove(u',');
                window->grab().save(folder + u'/' + picture);
            }
            if (look == Look::Reach) {
                CheckReach(window, splitter, bar, direction);
                continue;
            }
            // Whatever holds the bar, it never passes the layout's room.
            if (direction < 0) {
                const int at = Along(splitter, handle->mapTo(window, QPoint(0, 0)));
                for (const Room& room : bar.before) {
                    const int edge = RoomEdge(window, splitter, room.from);
                    ASSERT_GE(edge, 0) << "the control the room is measured from is not shown";
                    EXPECT_GE(at, edge + TwipsToPixels(room.twips, dpi) - 1)
                        << "the bar passes the room of " << room.twips << " twips";
                }
            } else {
                const int at =
                    Along(splitter, handle->mapTo(window, QPoint(handle->width(), handle->height())));
                const int length = across ? window->width() : window->height();
                EXPECT_LE(at, length - TwipsToPixels(bar.after, dpi) + 1)
                    << "the bar passes the room before the far edge";
            }
            for (int i = 0; i < splitter->count(); ++i) {
                const QWidget* pane = splitter->widget(i);
                if (!pane->isVisible())
                    continue;
                EXPECT_EQ(CutControls(pane).join(u"\n"_s).toStdString(), std::string())
                    << "pane " << i << " at " << pane->width() << "x" << pane->height();
            }
        }
    }
    EXPECT_EQ(bars, static_cast<int>(c.bars.size())) << "a bar is missing or hidden";
}

// The rank columns' splitter of the result notice's pages 7 and 8: dragged to either end, the bar
// stops where the dropped column's edge will stand, and the column shows its figures whole
// (Look::Whole); the column goes to 1,575 twips and down to 300 twips or its widest figure with
// the cell's margins, whichever is wider, on both pages alike (Look::Reach).
void CheckRankSplitter(SplitterProgram& program, Look look) {
    ResultWindow* window = program.notice();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    for (const int page : {7, 8}) {
        SCOPED_TRACE("notice page " + std::to_string(page));
        window->showPage(page);
        QApplication::processEvents();
        ASSERT_EQ(window->page(), page);
        GridView* view = window->grid(page == 7 ? u"kojidaka"_s : u"gijyutu"_s);
        SplitHandle* handle = window->splitHandle();
        QWidget* bar = window->splitBar();
        ASSERT_TRUE(handle->isVisible());
        const GridModel* model = view->gridModel();
        const QFontMetrics metrics(view->font());
        // The widest figure of the column as this test measures it, and the widest line of its
        // own headings (a heading may keep a word of it unbroken, never more than its line).
        int widest = 0;
        int heading = 0;
        const std::vector<GridSpan> spans = model->spans();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, 5).data().toString();
            if (row >= model->headingRowCount()) {
                widest = std::max(widest, metrics.horizontalAdvance(text));
                continue;
            }
            const bool shared = std::any_of(spans.begin(), spans.end(), [row](const GridSpan& span) {
                return span.columnSpan > 1 && row >= span.row && row < span.row + span.rowSpan &&
                       5 >= span.column && 5 < span.column + span.columnSpan;
            });
            if (!shared)
                for (const QString& line : QString(text).replace(QChar::LineSeparator, u'\n').split(u'\n'))
                    heading = std::max(heading, metrics.horizontalAdvance(line));
        }
        const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int figure = widest + 2 * textMargin;
        const double dpi = view->logicalDpiX();
        for (const int direction : {-1, 1}) {
            SCOPED_TRACE(direction < 0 ? "at the left end" : "at the right end");
            const auto send = [&](QEvent::Type type, int x) {
                const QPointF local(x, 2);
                QMouseEvent event(type, local, handle->mapToGlobal(local), Qt::LeftButton,
                                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(handle, &event);
            };
            send(QEvent::MouseButtonPress, 1);
            ASSERT_TRUE(bar->isVisible());
            send(QEvent::MouseMove, direction * 3000);
            const int shownAt = bar->x();
            send(QEvent::MouseButtonRelease, direction * 3000);
            QApplication::processEvents();
            ASSERT_FALSE(bar->isVisible()) << "the drag did not end";
            if (look == Look::Reach) {
                // The layout's limit, or the figure where it is wider; the figure's width may
                // take the grid line and a pixel of rounding beyond this test's measure.
                const int limit = TwipsToPixels(direction < 0 ? 300 : 1575, dpi);
                const int least = std::max(limit, figure);
                EXPECT_GE(view->columnWidth(5), least - 1) << "the column passes its limit";
                EXPECT_LE(view->columnWidth(5),
                          std::max({limit + 1, figure + 3, heading + 2 * textMargin + 3}))
                    << "the column stops short of its limit (widest figure " << widest << " px, heading line "
                    << heading << " px)";
                continue;
            }
            int columnRight = view->x() + view->frameWidth();
            for (int column = 0; column <= 5; ++column)
                columnRight += view->columnWidth(column);
            EXPECT_NEAR(shownAt, columnRight, 1) << "the column does not end where the bar stood";
            // The figures of the column fit in it, with the cell's margins.
            for (int row = model->headingRowCount(); row < model->rowCount(); ++row) {
                const QString text = model->index(row, 5).data().toString();
                EXPECT_LE(metrics.horizontalAdvance(text) + 4, view->columnWidth(5)) << text.toStdString();
            }
            EXPECT_GE(view->columnWidth(5), TwipsToPixels(300, view->logicalDpiX()) - 1);
            EXPECT_LE(view->columnWidth(5), TwipsToPixels(1575, view->logicalDpiX()) + 1);
        }
    }
}

// The table over both companies, each window's bars looked at as `look` says.
void CheckEveryBar(Look look) {
    SplitterProgram program;
    const std::vector<SplitterCase> cases = Cases();
    for (const char* company : {"the sample company", "the largest figures"}) {
        SCOPED_TRACE(company);
        if (std::string(company) != "the sample company")
            program.enterLargestFigures();
        for (const SplitterCase& c : cases) {
            CheckBars(program, c, look);
            program.closeAll();
        }
        CheckRankSplitter(program, look);
        program.closeAll();
    }
}

} // namespace

TEST(WindowLayouts, EverySplitterReachesTheLimitsItsLayoutGives) {
    CheckEveryBar(Look::Reach);
}

TEST(WindowLayouts, EverySplitterKeepsEveryControlOfItsPanesWhole) {
    CheckEveryBar(Look::Whole);
}
