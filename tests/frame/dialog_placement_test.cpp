#include "frame/form_helpers.h"
#include "frame/help/help_window.h"
#include "frame/options/limit_dialog.h"
#include "frame/options/options_dialog.h"
#include "frame/password/password_windows.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/printer_settings.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/splash/splash_window.h"
#include "frame/update/update_interval_dialog.h"
#include "frame/window_manager_frame.h"
#include "model/rank_tables.h"
#include "model/review_records.h"
#include "settings/app_settings.h"
#include "support/dialog_placement_check.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(PlacedFrame, CentresOnTheOwnerAndStaysWhollyOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    struct Case {
        const char* name;
        QRect frame;
        QRect owner;
        bool centre;
        QRect placed;
    };
    const Case cases[] = {
        {"centred on the owner", QRect(0, 0, 200, 100), QRect(100, 100, 400, 300), true,
         QRect(200, 200, 200, 100)},
        {"centred on the screen without an owner", QRect(0, 0, 200, 100), QRect(), true,
         QRect(300, 250, 200, 100)},
        {"an owner near the edge: kept on the screen", QRect(0, 0, 300, 200), QRect(650, 500, 100, 80), true,
         QRect(500, 400, 300, 200)},
        {"larger than the screen: shrunk to it", QRect(0, 0, 900, 700), QRect(0, 0, 400, 300), true,
         QRect(0, 0, 800, 600)},
        {"its own position kept", QRect(40, 30, 200, 100), QRect(100, 100, 400, 300), false,
         QRect(40, 30, 200, 100)},
        {"its own position, brought back onto the screen", QRect(700, -20, 200, 100), QRect(), false,
         QRect(600, 0, 200, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacedFrame(c.frame, c.owner, screen, c.centre), c.placed) << c.name;
    // A screen that does not start at the origin (a second monitor, a panel at the top).
    EXPECT_EQ(PlacedFrame(QRect(0, 0, 100, 100), QRect(), QRect(1000, 40, 400, 300), true),
              QRect(1150, 140, 100, 100));
}

TEST_F(DialogPlacementTest, EveryDialogLiesOnTheScreenCentredOnItsOwner) {
    ShinsaData review{};
    RankTables tables;
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> dialogs = {
        {"options",
         [&] { return std::make_unique<OptionsDialog>(settings, review, PrintItemSources{}, &owner); }},
        {"password", [&] { return std::make_unique<SetPasswordWindow>(settings, &owner); }},
        {"login", [&] { return std::make_unique<LoginWindow>(settings.PasswordInfo, &owner); }},
        {"rank editor",
         [&] { return std::make_unique<RankEditorWindow>(tables, settings.AppOptions, &owner); }},
        {"rank file open",
         [&] { return std::make_unique<RankFileOpenDialog>(folder.path(), QString(), &owner); }},
        {"rank file save",
         [&] { return std::make_unique<RankFileSaveDialog>(folder.path(), QString(), tables, &owner); }},
        {"limits",
         [&] { return std::make_unique<LimitDialog>(settings.AppOptions, LimitKind::Tai, 0, &owner); }},
        {"update interval", [&] { return std::make_unique<UpdateIntervalDialog>(&owner); }},
        {"version", [&] { return std::make_unique<SplashWindow>(&owner, u"1.0"_s); }},
        {"help",
         [&] { return std::make_unique<HelpWindow>(test::sourceDir() + u"/help/manual.md"_s, &owner); }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QWidget> dialog = make();
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        check(name, *dialog);
    }
}

TEST(UpperThirdFrame, CentredAcrossAndAThirdOfTheFreeHeightDown) {
    struct Case {
        QSize frame;
        QRect available;
        QRect placed;
    };
    const Case cases[] = {
        {QSize(480, 300), QRect(0, 0, 1366, 768), QRect(443, 156, 480, 300)},
        {QSize(480, 300), QRect(0, 40, 800, 560), QRect(160, 126, 480, 300)}, // a panel at the top
        {QSize(480, 300), QRect(1366, 0, 1024, 768), QRect(1638, 156, 480, 300)},
        {QSize(900, 700), QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}, // larger: shrunk to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperThirdFrame(c.frame, c.available), c.placed)
            << c.frame.width() << " in " << c.available.x();
}

// The page setup is 7,200 twips wide and opens centred across its owner's screen, a third of the
// free height down, wherever its owner stands.
TEST_F(DialogPlacementTest, ThePageSetupOpensAThirdOfTheFreeHeightDownTheScreen) {
    owner.setGeometry(20, 30, 300, 200);
    PrintDialogState printState;
    PrintMarginsData margins;
    PageSetupDialog dialog(printState, margins, &owner);
    dialog.show();
    QApplication::processEvents();
    const QRect screen = owner.screen()->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    EXPECT_GE(dialog.width(), 7200 * dialog.logicalDpiX() / 1440);
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_LE(std::abs(frame.left() - (screen.left() + (screen.width() - frame.width()) / 2)), 1)
        << frame.left();
    EXPECT_LE(std::abs(frame.top() - (screen.top() + (screen.height() - frame.height()) / 3)), 1)
        << frame.top();
    dialog.close();
}

// Where no window manager runs (the offscreen platform, and a bare X server when the run names
// one: ctest runs this test on both) nothing frames a window: a placed window waits for no frame,
// stands centred on its owner at once, to the pixel, and is never placed again.
TEST_F(DialogPlacementTest, WithoutAWindowManagerAPlacedWindowWaitsForNoFrame) {
    const bool bareServer = qEnvironmentVariableIsSet(test::BareXServerVariable);
    if (bareServer && QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "no bare X server: Xvfb is not installed (scripts/setup installs it)";
    const int placedAgain = WindowsPlacedAfterFraming();
    QDialog dialog(&owner);
    dialog.resize(201, 101);
    dialog.show();
    EXPECT_FALSE(WindowManagerDrawsFrames());
    EXPECT_FALSE(WhenFramedByWindowManager(&dialog, [] {}));
    EXPECT_FALSE(AskWindowManagerFrame(&dialog).has_value());
    // Where the display server has the window once it is mapped (offscreen: where Qt has it).
    std::optional<QRect> stands;
    const bool shown = QTest::qWaitFor([&] {
        stands = ClientGeometryOnScreen(&dialog);
        return stands.has_value() || !bareServer;
    });
    ASSERT_TRUE(shown) << "the dialog was never mapped";
    const QRect placed = stands.value_or(dialog.geometry());
    EXPECT_FALSE(WindowManagerFrame(&dialog).has_value());
    // A bare X server draws no frame; the offscreen platform keeps a fixed border of its own.
    const QRect frame = FrameOnScreen(&dialog);
    if (bareServer) {
        EXPECT_EQ(frame, placed) << "a frame where none is drawn";
    }
    const QRect around = FrameOnScreen(&owner);
    EXPECT_LE(std::abs(2 * (frame.left() - around.left()) + frame.width() - around.width()), 1)
        << frame.left() << " in " << around.left() << " " << around.width();
    EXPECT_LE(std::abs(2 * (frame.top() - around.top()) + frame.height() - around.height()), 1)
        << frame.top() << " in " << around.top() << " " << around.height();
    QTest::qWait(100);
    EXPECT_EQ(dialog.geometry(), placed);
    EXPECT_EQ(WindowsPlacedAfterFraming(), placedAgain);
    dialog.close();
}

// Larger than the screen, the options dialog shrinks to it and its pages scroll.
TEST_F(DialogPlacementTest, TheOptionsDialogShrinksToASmallScreen) {
    ShinsaData review{};
    OptionsDialog dialog(settings, review, PrintItemSources{}, &owner);
    const QSize natural = dialog.sizeHint();
    check("options", dialog);
    const QRect screen = owner.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    EXPECT_TRUE(natural.height() > screen.height() || dialog.height() >= natural.height() - 1);
}

} // namespace
} // namespace nv
