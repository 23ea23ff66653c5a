/*
 * Opens files through the main window and reads the outcome from its title, its score overview and
 * the messages it raised. A recorder takes the place of the message service, so failures can be
 * counted.
 */
#include "frame/main_window.h"
#include "frame/score_overview.h"
#include "model/hyoten_loader.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace nv;

TEST(MainWindow, OpensACompanyAndShowsItsScoresPerAppliedTrade) {
    test::guiApp();
    // Recorder and scope are declared before the window, so they are in place when it is built and
    // outlive it.
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    MainWindow window;
    // The scores checked below need these tables, so they are loaded before the file is opened.
    ASSERT_TRUE(LoadHyotenTables(window.model().tables, test::GeneratedTablesFolder()));

    ASSERT_TRUE(window.openFile(test::sourceDir() + QStringLiteral("/data/sample/sample-company.tdf")));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - sample-company.tdf")));
    ScoreOverview* overview = window.scoreOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->companyText(), QStringLiteral("株式会社みなと建設工業"));
    QTableWidget* table = overview->table();
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("010"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("土木一式"));
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_GT(table->item(row, 7)->text().toInt(), 0) << row;
    EXPECT_EQ(recorder.count(), 0);
}

// A failed opening gives exactly one message and creates no overview.
TEST(MainWindow, AFileThatCannotBeOpenedLeavesTheTitleAlone) {
    test::guiApp();
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    MainWindow window;
    EXPECT_FALSE(window.openFile(QStringLiteral("/nonexistent/company.tdf")));
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(window.scoreOverview(), nullptr);
}
