// The main window at 800×600, a small screen's size: the work area holds the simulation menu and
// the scores of the start and every other kind of child window, and each of them is within the
// reach of its scroll bars; a child made active (by Ctrl+Tab, or by the program) comes into view.

#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int SmallWaitMs = 5000;

using SmallMainWindowProgram = test::ChildWindowProgram;

QString NameOf(const QMdiSubWindow* child) {
    const QWidget* widget = child->widget();
    const QString title = widget != nullptr ? widget->windowTitle() : QString();
    return title.isEmpty() ? child->windowTitle() : title;
}

// As much of `child` as the work area can show is in view, its top left first.
bool InView(const QMdiArea& area, const QMdiSubWindow& child) {
    const QRect view(QPoint(0, 0), area.viewport()->size());
    const QRect frame = child.geometry();
    const QRect shown = frame.intersected(view);
    return shown.topLeft() == frame.topLeft() && shown.width() == std::min(frame.width(), view.width()) &&
           shown.height() == std::min(frame.height(), view.height());
}

// Where a child stands against the work area, for a failure's message.
std::string Where(const QMdiArea& area, const QMdiSubWindow& child) {
    const QRect frame = child.geometry();
    const QSize view = area.viewport()->size();
    return QStringLiteral("(%1,%2 %3×%4) in %5×%6, scroll %7/%8..%9 %10/%11..%12%13")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(view.width())
        .arg(view.height())
        .arg(area.horizontalScrollBar()->value())
        .arg(area.horizontalScrollBar()->minimum())
        .arg(area.horizontalScrollBar()->maximum())
        .arg(area.verticalScrollBar()->value())
        .arg(area.verticalScrollBar()->minimum())
        .arg(area.verticalScrollBar()->maximum())
        .arg(child.isMaximized() ? QStringLiteral(" maximised") : QString())
        .toStdString();
}

void ScrollTo(QMdiArea& area, bool horizontalEnd, bool verticalEnd) {
    QScrollBar* h = area.horizontalScrollBar();
    QScrollBar* v = area.verticalScrollBar();
    h->setValue(horizontalEnd ? h->maximum() : h->minimum());
    v->setValue(verticalEnd ? v->maximum() : v->minimum());
}

} // namespace

TEST(MainWindowSmall, EveryChildIsReachableAtEightHundredBySixHundred) {
    using Program = SmallMainWindowProgram;
    using Case = test::ChildWindowCase<Program>;
    const auto cases = test::EveryChildWindowCase<Program>();
    // The small screen leaves some child (or part of one) outside the work area as it stands:
    // where none is, nothing here would be checked.
    bool someChildOutOfView = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Program program;
        MainWindow& main = program.mainWindow();
        main.resize(800, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.size() == QSize(800, 600); }, SmallWaitMs));
        const QPointer<QWidget> window = c.open(program);
        ASSERT_FALSE(window.isNull()) << "the window did not open";
        QMdiArea& area = *main.workspace();
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.isEnabled() && main.activeChild() == window.data(); },
                                    SmallWaitMs))
            << "the window is not the active one";
        QCoreApplication::processEvents();
        const QRect view(QPoint(0, 0), area.viewport()->size());
        ASSERT_LE(view.width(), 800);

        QList<QMdiSubWindow*> children;
        for (QMdiSubWindow* child : area.subWindowList())
            if (child->isVisible() && !child->isMinimized())
                children << child;
        ASSERT_FALSE(children.isEmpty());
        for (const QMdiSubWindow* child : children)
            if (!view.contains(child->geometry()))
                someChildOutOfView = true;

        // Reachable by the scroll bars: at their start every child's left and top edge is in the
        // area or beyond to the right and below, at their end every right and bottom edge is in it
        // or beyond to the left and above; between the two, each edge passes through the view.
        // A maximised child in front is what the scroll bars reach.
        QList<QMdiSubWindow*> reached = children;
        if (QMdiSubWindow* front = area.activeSubWindow(); front != nullptr && front->isMaximized())
            reached = {front};
        ScrollTo(area, false, false);
        for (const QMdiSubWindow* child : reached) {
            SCOPED_TRACE(NameOf(child).toStdString());
            EXPECT_GE(child->geometry().left(), 0) << "its left part is out of reach";
            EXPECT_GE(child->geometry().top(), 0) << "its top is out of reach";
        }
        ScrollTo(area, true, true);
        for (const QMdiSubWindow* child : reached) {
            SCOPED_TRACE(NameOf(child).toStdString());
            EXPECT_LE(child->geometry().right(), view.right()) << "its right part is out of reach";
            EXPECT_LE(child->geometry().bottom(), view.bottom()) << "its bottom is out of reach";
        }

        // Once active, in view: by Ctrl+Tab, and by the program's own activation, each from
        // another child active and the scroll bars turned away from it.
        ASSERT_GE(children.size(), 2) << "the start's children stand beside every other";
        for (QMdiSubWindow* child : children) {
            SCOPED_TRACE(NameOf(child).toStdString());
            QMdiSubWindow* other = children.front() == child ? children.back() : children.front();
            // Active before another, so that Ctrl+Tab (pressed once: back to the window active
            // before) makes it active again; the scroll bars then turned away from it.
            const auto fromAnother = [&] {
                area.setActiveSubWindow(child);
                QCoreApplication::processEvents();
                area.setActiveSubWindow(other);
                QCoreApplication::processEvents();
                const QPoint middle = child->geometry().center();
                ScrollTo(area, middle.x() < view.width() / 2, middle.y() < view.height() / 2);
            };
            fromAnother();
            ASSERT_EQ(area.activeSubWindow(), other);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard for Ctrl+Tab";
            QTest::keySequence(focus, QKeySequence(Qt::CTRL | Qt::Key_Tab));
            ASSERT_TRUE(QTest::qWaitFor([&] { return area.activeSubWindow() == child; }, SmallWaitMs))
                << "Ctrl+Tab did not make it active again";
            EXPECT_TRUE(QTest::qWaitFor([&] { return InView(area, *child); }, SmallWaitMs))
                << "active by Ctrl+Tab and out of sight: " << Where(area, *child);
            fromAnother();
            area.setActiveSubWindow(child);
            ASSERT_EQ(area.activeSubWindow(), child);
            EXPECT_TRUE(QTest::qWaitFor([&] { return InView(area, *child); }, SmallWaitMs))
                << "made active and out of sight: " << Where(area, *child);
        }
    }
    EXPECT_TRUE(someChildOutOfView) << "every child stood whole in the work area: nothing was checked";
}
