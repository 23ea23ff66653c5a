// The tests' keyboard and mouse: keys and clicks given through the X server reach the window the
// server says has them, with the server's own time stamps, in the order given.

#include "desktop/desktop_program.h"
#include "desktop/display_input.h"

#include "support/gui_app.h"
#include "support/virtual_desktop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// Notes the time stamp of every typed key that reaches the line.
class StampNotes : public QObject {
public:
    std::vector<quint64> stamps;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held Shift is a key press of its own; only the typed keys count here.
        if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt)
            stamps.push_back(key->timestamp());
        return QObject::eventFilter(watched, event);
    }
};

TEST(DisplayInputTest, KeysAndClicksReachTheWindowTheServerGivesThemTo) {
    if (const QString why = test::StartVirtualDesktop(); !why.isEmpty())
        GTEST_SKIP() << "no virtual desktop: " << why.toStdString();
    test::guiApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit;
    auto* button = new QPushButton(QStringLiteral("押す"));
    layout->addWidget(line);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    line->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(line->hasFocus(), 5000);
    StampNotes notes;
    line->installEventFilter(&notes);

    test::DisplayInput input;
    ASSERT_EQ(input.failure(), QString());
    using Step = test::DisplayStep;
    input.send({Step::press(Qt::Key_1), Step::press(Qt::Key_2, Qt::NoModifier, 30),
                Step::press(Qt::Key_A, Qt::ShiftModifier)});
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("12A"), 5000);
    ASSERT_EQ(notes.stamps.size(), 3U);
    // The server's clock, not a made-up one: the second key came at least the pause after the first.
    EXPECT_GE(notes.stamps[1] - notes.stamps[0], 25U);

    // Played from a thread of its own while this one handles events.
    input.play({Step::click(button->mapToGlobal(button->rect().center()), 50)});
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, 5000);
    EXPECT_TRUE(input.finished());
    EXPECT_EQ(input.failure(), QString());
}

} // namespace
