// The data review window on a virtual screen with a window manager, with the program's own message
// boxes: the window opened from the View menu by its letters takes typed figures at once, and an
// entry that is no number gets one real message box, after which the entry is still open as typed
// (the box takes the focus from the cell's editor, which offscreen tests cannot show).

#include "desktop/desktop_program.h"

#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int EntryWaitMs = 10000;

class DataReviewEntryTest : public test::DesktopProgramTest {
protected:
    static QLineEdit* editorOf(GridView* grid) {
        auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return focus != nullptr && grid->isAncestorOf(focus) ? focus : nullptr;
    }
    static void keys(const QKeySequence& sequence) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keySequence(target, sequence);
    }
};

TEST_F(DataReviewEntryTest, OpenedFromTheMenuItTakesFiguresAndRefusesNoNumberWithOneBox) {
    // 表示(V) → データ確認・訂正(D), then the figure typed straight away.
    keys(QKeySequence(Qt::ALT | Qt::Key_V));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, EntryWaitMs));
    keys(QKeySequence(Qt::Key_D));
    DataReviewWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window = main->findChild<DataReviewService*>()->window();
            const QWidget* focus = QApplication::focusWidget();
            return window != nullptr && focus != nullptr && window->isAncestorOf(focus);
        },
        EntryWaitMs));
    const QString fault = settlesActiveInFront(frameOf(window));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    GridView* grid = window->statementGrid();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    const QModelIndex first = grid->model()->index(window->statementModelRow(FirstFigureRow(1)), scCurrent);
    EXPECT_EQ(grid->currentIndex(), first);
    const QString before = first.data().toString();
    keys(QKeySequence(Qt::Key_1));
    ASSERT_NE(editorOf(grid), nullptr) << "the digit did not open the figure";
    QTest::keyClicks(editorOf(grid), u"2-3"_s);

    // Enter on 12-3: the box once, answered OK; then the entry is open again as typed.
    watcher->clear();
    watcher->queueAnswer(QMessageBox::Ok);
    keys(QKeySequence(Qt::Key_Return));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QLineEdit* editor = editorOf(grid);
            return !watcher->seen().empty() && editor != nullptr && editor->text() == u"12-3"_s &&
                   QApplication::activeModalWidget() == nullptr;
        },
        EntryWaitMs));
    QTest::qWait(200); // a second box would come within the events of a moment
    int refusals = 0;
    for (const test::DialogWatcher::Seen& seen : watcher->seen())
        refusals += seen.text == u"数値を入力して下さい。"_s ? 1 : 0;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(watcher->seen().size(), 1u);
    EXPECT_EQ(grid->currentIndex(), first);
    EXPECT_FALSE(session->isDirty());

    // Corrected, it is stored.
    QLineEdit* editor = editorOf(grid);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"123"_s);
    keys(QKeySequence(Qt::Key_Return));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.data().toString() == u"123"_s; }, EntryWaitMs))
        << first.data().toString().toStdString() << " (was " << before.toStdString() << ")";
    EXPECT_TRUE(session->isDirty());
}

} // namespace
