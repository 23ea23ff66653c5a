/*
 * Opens data files through OpenDataFile and checks the state it leaves in the model, the
 * simulation and the document, together with the messages it shows. The score tables are loaded
 * before each test, then a file is opened, and CalcAllScores works out the remaining scores from
 * the model. One test sends the sample through SaveTsfFile and back to compare both sets of
 * results.
 */
#include "files/open_data.h"
#include "files/simulation_file.h"
#include "model/hyoten_loader.h"
#include "model/score_engine.h"
#include "platform/app_info.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;

namespace {

class OpenData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadHyotenTables(model.tables, test::GeneratedTablesFolder())); }

    static QString sample() { return test::sourceDir() + QStringLiteral("/data/sample/sample-company.tdf"); }

    RecordingMessageService recorder;
    // Holds the recorder's address, so it is declared after it: members are destroyed in reverse
    // order, and the recorder outlives this scope.
    ScopedMessageService scope{&recorder};
    ReviewModel model;
    std::unique_ptr<SimulationState> simulation = std::make_unique<SimulationState>();
    OpenDocument document;
};

} // namespace

TEST_F(OpenData, SampleCompanyGetsAPForEveryAppliedTrade) {
    ASSERT_TRUE(OpenDataFile(sample(), model, *simulation, document));
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_EQ(document.OpenKind, OpenKindCompany);
    EXPECT_EQ(document.DataFileName, sample());
    EXPECT_EQ(model.work.WorkSummary[siKojidaka], Decimal(1200000));
    // This score is already there after opening, before CalcAllScores has run.
    EXPECT_GT(model.scores.YScore, 0);

    CalcAllScores(model.context(), model.scores);
    int applied = 0;
    for (std::size_t slot = 0; slot < TradeCount; ++slot) {
        if (model.data->ShinsaRecord[0].Base.AppliedTrade[slot] != 0) {
            ++applied;
            EXPECT_GT(model.scores.PScore[slot], 0) << slot;
            EXPECT_GT(model.scores.X1Score[slot], 0) << slot;
        }
    }
    // Without this count, a file with no applied trade would pass the loop with nothing checked.
    EXPECT_EQ(applied, 4);
    EXPECT_GT(model.scores.ZScore[0], 0);
    EXPECT_GT(model.scores.X2Score, 0);
    EXPECT_GT(model.scores.WScore, 0);
}

TEST_F(OpenData, SavedAndReopenedSimulationFileGivesTheSameScores) {
    ASSERT_TRUE(OpenDataFile(sample(), model, *simulation, document));
    CalcAllScores(model.context(), model.scores);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("sample.tsf"));
    ASSERT_TRUE(SaveTsfFile(saved, *model.data, model.work, model.ZeigakuSheet, *simulation,
                            document.RirekiFile, document.FileVersion, document.TsfTrailer));

    // A separate model, simulation and document, so that equal results can only come from the
    // saved file.
    ReviewModel reopened;
    ASSERT_TRUE(LoadHyotenTables(reopened.tables, test::GeneratedTablesFolder()));
    auto otherSimulation = std::make_unique<SimulationState>();
    OpenDocument otherDocument;
    ASSERT_TRUE(OpenDataFile(saved, reopened, *otherSimulation, otherDocument));
    EXPECT_EQ(otherDocument.OpenKind, OpenKindSimulation);
    EXPECT_TRUE(otherSimulation->SimRunDone);
    // Compared before the scores are calculated again: the summaries come from opening the file
    // alone.
    EXPECT_EQ(reopened.work.WorkSummary, model.work.WorkSummary);
    EXPECT_EQ(reopened.work.Summary, model.work.Summary);
    CalcAllScores(reopened.context(), reopened.scores);
    EXPECT_EQ(reopened.scores.PScore, model.scores.PScore);
    EXPECT_EQ(reopened.scores.YScore, model.scores.YScore);
}

TEST_F(OpenData, RefusalsLeaveTheOpenDataAndSayWhy) {
    ASSERT_TRUE(OpenDataFile(sample(), model, *simulation, document));
    const QString name = model.data->KihonInfo.CompanyName[0];

    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    // The file was never created, yet the message is about its kind, so the extension is judged
    // before the file is looked up.
    EXPECT_FALSE(OpenDataFile(text, model, *simulation, document));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, text + QStringLiteral("はTalisoデータファイルではありません。"));

    const QString broken = dir.filePath(QStringLiteral("broken.tdf"));
    QFile original(sample());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 5000 bytes keep the version header and cut off the data after it, so this refusal
    // comes later than the one for the extension.
    file.write(original.readAll().left(5000));
    file.close();
    EXPECT_FALSE(OpenDataFile(broken, model, *simulation, document));
    EXPECT_EQ(recorder.count(), 2);
    // The failed load resets the kind of the open document, while the company data of the sample
    // stays in the model.
    EXPECT_EQ(document.OpenKind, OpenKindNone);
    EXPECT_EQ(model.data->KihonInfo.CompanyName[0], name);
}

TEST_F(OpenData, OpeningDeletesTheSimulationLog) {
    QFile log(GetWorkPath() + SimulationLogFileName());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("x");
    log.close();
    ASSERT_TRUE(OpenDataFile(sample(), model, *simulation, document));
    EXPECT_FALSE(QFile::exists(log.fileName()));
}
