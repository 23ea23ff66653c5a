// What the user types while a calculation starts is held and then dropped: the run's first
// moment passes with the keys taking no effect, and keys the display delivers only once the
// question after the walk is up (or the result window after the run) were given before that
// window opened, so they do not act in it.  Keys typed on the question itself do.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/message_box_service.h"
#include "platform/message_service.h"
#include "simulation/core/simulation_records.h"
#include "simulation/financial/family_common.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRectF>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int HoldWaitMs = 20000;

// Milliseconds of the system's monotonic clock, the clock the display stamps the user's keys with.
quint64 DisplayClockNow() {
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
}

// A key the user gave at `stamp`, as the display delivers it to the widget with the keyboard.
void DeliverKey(Qt::Key key, const QString& text, quint64 stamp) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return;
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(focus, &event);
    }
}
void DeliverFiveFiveTab(quint64 stamp) {
    DeliverKey(Qt::Key_5, u"5"_s, stamp);
    DeliverKey(Qt::Key_5, u"5"_s, stamp);
    DeliverKey(Qt::Key_Tab, QString(), stamp);
}

// Every text of a grid, to tell whether a key reached it.
QStringList GridTexts(const QAbstractItemModel& model) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.index(r, c).data().toString();
    return texts;
}

class InputHold : public nv::test::EveryChildWindow {
protected:
    InputHold() { windows->setShowProgress(true); }
};

// On the profit-and-loss input, おまかせ and then 「5 5 Tab」 at once: the keys given in the run's
// first moment are held; those that arrive only once 「…表示しますか？」 is up leave its focus on
// OK; those that arrive after the run leave the result window as it opened.  Neither the limits
// nor the company's data take a figure.
TEST_F(InputHold, KeysTypedInARunsFirstMomentNeverReachTheQuestionAfterIt) {
    // The program's own message boxes, so that the question takes keys as the user's does.
    nv::MessageBoxService boxes;
    const nv::ScopedMessageService realBoxes(&boxes);
    nv::SimInputWindow* input = openInput(nv::SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->automaticEnabled());
    input->grid()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->grid()->hasFocus(); }, HoldWaitMs))
        << "the input's grid never took the keyboard";
    const nv::CompanyData dataBefore = *session.model().data;

    // The question as it opened, and what the keys given before it did to it.
    struct AtTheQuestion {
        bool reached = false;
        QString text;
        bool focusOnDefault = false;       // as it opened
        bool focusStillOnDefault = false;  // after the keys given before it
        bool limitsKept = false;           // the input's grid after them
        bool focusMovedByFreshTab = false; // a Tab given once it is up
    } question;
    quint64 runStart = 0;
    // The run's first moment: the keys come at once, stamped as the user gave them.
    QTimer::singleShot(0, input, [&] { DeliverFiveFiveTab(runStart); });
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, input, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isActiveWindow() || QApplication::focusWidget() == nullptr ||
            !box->isAncestorOf(QApplication::focusWidget()))
            return;
        watch.stop();
        question.reached = true;
        question.text = box->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        question.focusOnDefault = ok != nullptr && QApplication::focusWidget() == ok;
        const QStringList limits = GridTexts(*input->gridModel());
        // The keys of the run's start that the display delivers only now.
        DeliverFiveFiveTab(runStart);
        question.focusStillOnDefault = ok != nullptr && QApplication::focusWidget() == ok;
        question.limitsKept = GridTexts(*input->gridModel()) == limits;
        // A key given on the question itself acts there.
        DeliverKey(Qt::Key_Tab, QString(), DisplayClockNow() + 1);
        question.focusMovedByFreshTab = QApplication::focusWidget() != ok;
        if (ok != nullptr)
            ok->click();
        else
            box->reject();
    });
    watch.start();
    runStart = DisplayClockNow();
    input->startAutomatic();
    watch.stop();

    ASSERT_TRUE(question.reached) << "no question came after the walk";
    EXPECT_TRUE(question.text.contains(u"表示しますか？"_s)) << question.text.toStdString();
    ASSERT_TRUE(question.focusOnDefault) << "the question did not open with its focus on OK";
    EXPECT_TRUE(question.focusStillOnDefault)
        << "a key typed in the run's first moment moved the question's focus";
    EXPECT_TRUE(question.limitsKept) << "a key typed in the run's first moment changed a limit";
    EXPECT_TRUE(question.focusMovedByFreshTab) << "a Tab typed on the question did not act there";

    // The result window opened after the run: the keys of the run's start, late again, leave it
    // as it opened.
    nv::SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr) << "OK on the question showed no result";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::focusWidget() != nullptr &&
                   result->isAncestorOf(QApplication::focusWidget());
        },
        HoldWaitMs))
        << "the result window never took the keyboard";
    QWidget* resultFocus = QApplication::focusWidget();
    const QStringList cases = GridTexts(*result->gridModel());
    const QModelIndex current = result->grid()->currentIndex();
    // The working figures as the result window shows its chosen case.
    const auto previewed = session.work().WorkSummary;
    DeliverFiveFiveTab(runStart);
    EXPECT_EQ(QApplication::focusWidget(), resultFocus)
        << "a key typed in the run's first moment moved the focus";
    EXPECT_EQ(result->grid()->currentIndex(), current);
    EXPECT_EQ(GridTexts(*result->gridModel()), cases);

    EXPECT_TRUE(*session.model().data == dataBefore)
        << "a key typed in the run's first moment reached the data";
    EXPECT_TRUE(session.work().WorkSummary == previewed)
        << "a key typed in the run's first moment chose a case";
    closeAll();
}

} // namespace

namespace {

// A click the user gave at `stamp` on `button`, as the display delivers it.
void DeliverClick(QWidget* button, quint64 stamp) {
    const QPointF at = QRectF(button->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(button, &event);
    }
}

} // namespace

// A window manager that holds a click back a moment (openbox raises the window first) lets a key
// given just after the click on 結果 reach the limit grid before the click, and takes the keyboard
// from the entry the key opened, which stores it.  The run still walks the limits as they stood at
// the click, and they are back at them.
TEST_F(InputHold, AFigureTypedJustAfterAClickOnResultThatCameBeforeItCountsInNoRun) {
    nv::SimInputWindow* input = prepare(nv::SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    input->grid()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->grid()->hasFocus(); }, HoldWaitMs))
        << "the input's grid never took the keyboard";
    // 完成工事高's lower limit, at its current amount.
    const QModelIndex lowerLimit = input->gridModel()->index(2, 1);
    input->grid()->setCurrentIndex(lowerLimit);
    const auto lower = [&input] {
        return nv::RecordAmount(input->sheet().lower(1)).toString().toStdString();
    };
    const std::string lowerAtTheClick = lower();
    ASSERT_EQ(lowerAtTheClick, nv::RecordAmount(input->sheet().current(1)).toString().toStdString());

    const quint64 clickedAt = DisplayClockNow();
    DeliverKey(Qt::Key_5, u"5"_s, clickedAt + 1);
    auto* entry = qobject_cast<QLineEdit*>(input->grid()->indexWidget(lowerLimit));
    ASSERT_NE(entry, nullptr) << "the key opened no entry";
    EXPECT_EQ(entry->text(), u"5"_s);
    ASSERT_TRUE(input->grid()->storeOpenEntry());
    ASSERT_NE(lower(), lowerAtTheClick) << "the key typed no limit";
    QWidget* result = input->toolBar()->widgetForAction(tool(input, "simkekka"));
    ASSERT_NE(result, nullptr);
    DeliverClick(result, clickedAt);
    ASSERT_NE(windows->resultWindow(), nullptr) << "the click started no run";
    EXPECT_EQ(lower(), lowerAtTheClick) << "the figure typed after the click stayed in the limits";
    const std::int64_t searched = input->searchedCount();
    closeAll();

    // The same run without the key.
    input = prepare(nv::SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->StartSimulation());
    EXPECT_EQ(searched, input->searchedCount()) << "the click's run walked other cases";
    closeAll();
}
