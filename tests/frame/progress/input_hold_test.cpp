#include "frame/progress/input_hold.h"

#include "support/gui_app.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace nv;
using namespace Qt::Literals::StringLiterals;

namespace {

// While held, the user's keys reach only a modal window opened since (a message, the
// progress window); the program's own events pass, and a window that was modal when the hold began
// is held with the rest.
TEST(InputHoldTest, OnlyAModalWindowOpenedSinceTakesTheUsersInput) {
    test::guiApp();
    QWidget main;
    auto* field = new QLineEdit(&main);
    (new QVBoxLayout(&main))->addWidget(field);
    main.show();
    QDialog before(&main);
    auto* beforeField = new QLineEdit(&before);
    (new QVBoxLayout(&before))->addWidget(beforeField);
    before.setModal(true);
    before.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &before);

    std::optional<InputHold> hold(std::in_place);
    QTest::keyClicks(field, u"1"_s);
    QTest::keyClicks(beforeField, u"1"_s);
    EXPECT_EQ(field->text(), QString()) << "the main window took keys while held";
    EXPECT_EQ(beforeField->text(), QString()) << "the window modal before the hold took keys";

    // The program's own key press is not the user's.
    QKeyEvent own(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, u"2"_s);
    QApplication::sendEvent(field, &own);
    EXPECT_EQ(field->text(), u"2"_s);

    {
        QDialog message(&before);
        auto* messageField = new QLineEdit(&message);
        (new QVBoxLayout(&message))->addWidget(messageField);
        message.setModal(true);
        message.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &message);
        // The user types once the window is before them: once the window system made it active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
        QTest::keyClicks(messageField, u"3"_s);
        EXPECT_EQ(messageField->text(), u"3"_s) << "a message opened during the hold took no keys";
    }
    ASSERT_EQ(QApplication::activeModalWidget(), &before);
    QTest::keyClicks(field, u"3"_s);
    EXPECT_EQ(field->text(), u"2"_s) << "the main window took keys once the message was gone";

    hold.reset();
    QTest::keyClicks(beforeField, u"4"_s);
    EXPECT_EQ(beforeField->text(), u"4"_s) << "keys still held after the hold";
}

} // namespace
