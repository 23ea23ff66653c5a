// The main window as the program composes it, on the sample company: every simulation-menu button
// whose command has a window is lit, the tax settings included.  (The README's picture of it is
// taken on a screen with a window manager, by the desktop tests.)

#include "app/composition_root.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "support/sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

class ComposedMainWindowTest : public testing::Test, protected test::SampleMainWindow {};

TEST_F(ComposedMainWindowTest, TheSimulationMenuOnTheSampleCompanyLightsEveryComposedCommand) {
    ASSERT_TRUE(tablesLoaded);
    ComposeWindows(*main);
    // The small laptop screen the program must fit.
    main->resize(1366, 768);
    main->show();
    main->load(copySample());
    QApplication::processEvents();

    auto* menu = main->findChild<SimulationMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->taxButton()->isEnabled());
    EXPECT_TRUE(menu->rankButton()->isEnabled());
    // The seven single-item financial simulations at least; every button follows its command.
    for (int index : {1, 2, 3, 4, 8, 9, 10})
        EXPECT_TRUE(menu->simButton(index)->isEnabled()) << index;
    for (int index = 0; index <= 12; ++index) {
        const QString command = SimulationMenuCommand(index);
        if (command.isEmpty() || menu->simButton(index) == nullptr)
            continue;
        EXPECT_EQ(menu->simButton(index)->isEnabled(), main->router().isAvailable(command))
            << command.toStdString();
    }

    const QImage image = main->grab().toImage();
    ASSERT_FALSE(image.isNull());
}
