// The options in a window smaller than their pages: Tab from the tabs walks through every control
// of each tab's page and back to the tabs, and each control that takes the focus is scrolled
// into view, as it is wherever the program scrolls a page.

#include "frame/options/options_dialog.h"
#include "support/gui_app.h"
#include "support/keyboard_reach.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

TEST(OptionsKeyboardReach, TabReachesEveryControlOfEveryTabAndShowsIt) {
    test::guiApp();
    QTemporaryDir folder;
    AppSettings settings;
    settings.AppOptions.DataPath = folder.path() + u'/';
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    OptionsDialog dialog(settings, review, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Smaller than the pages: they scroll.
    dialog.setMinimumSize(0, 0);
    dialog.resize(dialog.minimumSizeHint().width(), 260);
    int scrolled = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        ASSERT_NE(area, nullptr);
        if (area->verticalScrollBar()->maximum() > 0)
            ++scrolled;
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->tabBar()->hasFocus(); }));
        const std::set<QWidget*> expected = test::TabControlsOf(area->widget());
        std::set<QWidget*> reached;
        bool back = false;
        for (int step = 0; step < 200 && !back; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            back = focus == tabs->tabBar();
            if (expected.count(focus) != 0) {
                reached.insert(focus);
                EXPECT_TRUE(test::ShownInItsScrollArea(focus))
                    << focus->metaObject()->className() << " " << focus->objectName().toStdString()
                    << " out of view";
            }
        }
        EXPECT_TRUE(back) << "Tab never comes back to the tabs";
        for (QWidget* control : expected)
            EXPECT_EQ(reached.count(control), 1u) << control->metaObject()->className() << " "
                                                  << control->objectName().toStdString() << " never reached";
    }
    EXPECT_GT(scrolled, 0) << "no page scrolls: the test shows nothing";
    dialog.reject();
}

} // namespace
} // namespace nv
