// The Session as the windows use it, headless: opening, closing, saving, restoring and the
// settings that reach the calculation.  Fixture files are the committed sample company (written
// by the test byte builder) and files of the byte builders.
#include "files/company_file_loader.h"
#include "files/simulation_file.h"
#include "frame/session/session.h"
#include "frame/session/session_messages.h"
#include "model/best_effort.h"
#include "model/hyoten_loader.h"
#include "model/open_preparation.h"
#include "model/score_engine.h"
#include "model/summary.h"
#include "model/trade_slots.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/ordinary_user.h"
#include "support/rank_bytes.h"
#include "support/sample_company.h"
#include "support/sample_session.h"
#include "support/tdf_builder.h"
#include "support/test_environment.h"
#include "support/tsf_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Answers the two file choosers as a script says.
class ScriptedDialogs final : public SessionDialogs {
public:
    QString saveFile;
    QString historyFile;
    int saveAsked = 0;
    int historyAsked = 0;
    QString historyProposal;

    QString chooseSaveFile(const QString&) override {
        ++saveAsked;
        return saveFile;
    }
    QString chooseHistoryFile(const QString& proposal) override {
        ++historyAsked;
        historyProposal = proposal;
        return historyFile;
    }
};

// A Session on the scoring tables whose file choosers a test scripts; a test opens the sample.
class SessionTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        session.setDialogs(&dialogs);
        ASSERT_TRUE(session.loadTables());
        messages.setDefaultAnswer(Answer::OK);
    }
    void TearDown() override { QFile::remove(GetWorkPath() + SimulationLogFileName()); }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opens a copy of the sample company, as the open command leaves it (the tests here see what
    // the open alone prepares), and checks that no question stood in the way.
    void openSample() {
        messages.clear();
        ASSERT_EQ(session.openFile(copySample()), OpenOutcome::Opened);
        ASSERT_EQ(messages.count(), 0U) << messages.last().text.toStdString();
    }
    void makeDirty() {
        session.applyCase([](ReviewModel& model, SimulationState&) {
            model.work.WorkSummary[siKojidaka] = Decimal(1300000);
        });
    }

    ScriptedDialogs dialogs;
};

} // namespace

// ---- Opening ----

// A file opened from the command line by its bare name and again through the dialog by its full
// path is one entry of the File menu, which opens it from any folder.
TEST_F(SessionTest, OneFileIsOneRecentEntryHoweverItWasNamed) {
    const QString path = copySample(u"会社.tdf"_s);
    const QString other = copySample(u"other.tdf"_s);
    ASSERT_EQ(session.openFile(other), OpenOutcome::Opened);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const OpenOutcome byName = session.openFile(u"会社.tdf"_s);
    QDir::setCurrent(before);
    ASSERT_EQ(byName, OpenOutcome::Opened);
    ASSERT_EQ(session.openFile(path), OpenOutcome::Opened);
    EXPECT_EQ(session.recentFiles().path(0), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(session.recentFiles().path(1), QFileInfo(other).absoluteFilePath());
    EXPECT_EQ(session.recentFiles().path(2), QString()) << "one file listed twice";
    EXPECT_EQ(session.openRecentFile(1), OpenOutcome::Opened) << "opened from another folder";
}

TEST_F(SessionTest, OpeningTheSampleCompanyPreparesItsDataAndScores) {
    QSignalSpy reset(&session, &Session::dataReset);
    QSignalSpy document(&session, &Session::documentChanged);
    const QString path = copySample(u"SAMPLE.TDF"_s);
    ASSERT_EQ(session.openFile(path), OpenOutcome::Opened);
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(session.document().OpenKind, OpenKindCompany);
    EXPECT_EQ(session.document().DataFileName, path);
    EXPECT_EQ(session.caption(), ProgramTitle() + u" - SAMPLE.TDF"_s);
    EXPECT_EQ(session.recentFiles().path(0), path);
    EXPECT_FALSE(session.isDirty());
    EXPECT_FALSE(session.simulation().SimRunDone);
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1200000));
    EXPECT_GT(session.scores().YScore, 0);
    EXPECT_EQ(session.data().PeriodInfo[0].CompanyForm, 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_GE(document.count(), 1);
}

// Every applied trade of the sample gets its scores once the result window recomputes them.
TEST_F(SessionTest, SampleCompanyGetsAPForEveryAppliedTrade) {
    openSample();
    session.recalculate();
    int applied = 0;
    for (std::size_t slot = 0; slot < TradeCount; ++slot) {
        if (session.data().ShinsaRecord[0].Base.AppliedTrade[slot] != 0) {
            ++applied;
            EXPECT_GT(session.scores().PScore[slot], 0) << slot;
            EXPECT_GT(session.scores().X1Score[slot], 0) << slot;
        }
    }
    EXPECT_EQ(applied, 4);
    EXPECT_GT(session.scores().ZScore[0], 0);
    EXPECT_GT(session.scores().X2Score, 0);
    EXPECT_GT(session.scores().WScore, 0);
}

// The log of the data that was open goes with it; a refused file leaves it for the open data.
TEST_F(SessionTest, OpeningDeletesTheSimulationLogOfTheDataBefore) {
    const QString log = GetWorkPath() + SimulationLogFileName();
    auto writeLog = [&log] {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    writeLog();
    openSample();
    EXPECT_FALSE(QFileInfo::exists(log));
    writeLog();
    EXPECT_EQ(session.openFile(write(u"bad.tdf"_s, "bad")), OpenOutcome::Refused);
    EXPECT_TRUE(QFileInfo::exists(log));
}

// A refused file is refused before the open data is closed: no question, nothing changes.
TEST_F(SessionTest, RefusedFileLeavesTheOpenDataAsItWas) {
    openSample();
    makeDirty();
    const QString open = session.document().DataFileName;

    test::tdf::Builder newer;
    test::tdf::FileShape newerShape;
    newerShape.minor = 4; // 9.4: a newer system
    const QByteArray newerBytes = test::tdf::BuildCompanyFile(newer, newerShape);
    QByteArray truncated = read(test::SampleCompanyPath());
    truncated.truncate(truncated.size() / 2);
    test::tdf::Builder renamed;

    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    const QString text = write(u"notes.txt"_s, "text");
    const QString newerPath = write(u"newer.tdf"_s, newerBytes);
    const QString damaged = write(u"damaged.tdf"_s, truncated);
    const QString companyRenamed = write(u"company.tsf"_s, read(test::SampleCompanyPath()));
    const QString simRenamed =
        write(u"sim.tdf"_s, test::tsf::BuildSimulationFile(renamed, test::tsf::TsfShape{}));
    const Case cases[] = {
        {"not a data file", text, text + u"はTalisoデータファイルではありません。"_s},
        {"newer system", newerPath, FileMessages::NewerSystem()},
        {"damaged", damaged, {}},
        {"company file renamed .tsf", companyRenamed,
         u"'"_s + companyRenamed + u"' はシミュレーション結果ファイルではありません。"_s},
        {"simulation file renamed .tdf", simRenamed,
         u"'"_s + simRenamed + u"' はセラヴィットファイルではありません。"_s},
        {"missing", dir.filePath(u"gone.tsf"_s), dir.filePath(u"gone.tsf"_s) + u"が見つかりません。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QSignalSpy closing(&session, &Session::dataClosing);
        EXPECT_EQ(session.openFile(c.path), OpenOutcome::Refused);
        ASSERT_EQ(messages.count(), 1U); // the refusal only: no "end the simulation?" question
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.last().text, c.message);
        }
        EXPECT_EQ(closing.count(), 0);
        EXPECT_EQ(session.document().DataFileName, open);
        EXPECT_EQ(session.document().OpenKind, OpenKindCompany);
        EXPECT_TRUE(session.isDirty());
        EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1300000));
        EXPECT_EQ(session.recentFiles().path(0), open);
    }
}

// Records a simulation file does not store never carry over from the company open before.
TEST_F(SessionTest, SimulationFileStartsFromAFreshDataModel) {
    openSample();
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.data->ShinZaimuTexts[3][5] = u"前の会社"_s;
        model.data->ShinZaimuFlags[2] = 7;
        model.work.Summary(siKojidaka, 1) = Decimal(999);
    });
    messages.setDefaultAnswer(Answer::No); // do not save the changed sample
    test::tdf::Builder b;
    b.set(u"CurPeriod"_s, test::tdf::Value::u8(0));
    const QString tsf = write(u"other.tsf"_s, test::tsf::BuildSimulationFile(b, test::tsf::TsfShape{}));

    auto fresh = std::make_unique<CompanyData>();
    InitAllData(*fresh);
    ASSERT_EQ(session.openFile(tsf), OpenOutcome::Opened);
    EXPECT_EQ(session.document().OpenKind, OpenKindSimulation);
    EXPECT_TRUE(session.simulation().SimRunDone);
    EXPECT_EQ(session.data().ShinZaimuTexts, fresh->ShinZaimuTexts);
    EXPECT_EQ(session.data().ShinZaimuFlags, fresh->ShinZaimuFlags);
    EXPECT_EQ(session.data().NewItems21, fresh->NewItems21);
}

TEST_F(SessionTest, OpeningOverOpenDataAsksAndMayBeCancelled) {
    openSample();
    makeDirty();
    const QString other = copySample(u"other.tdf"_s);

    // "End the simulation?" Cancel: nothing happens.
    messages.clear();
    messages.queueAnswer(Answer::Cancel);
    EXPECT_EQ(session.openFile(other), OpenOutcome::Cancelled);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"現在のシミュレーションを終了しますか？"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    EXPECT_TRUE(session.isDirty());

    // OK, then "save the changes?" Cancel: nothing happens either.
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Cancel});
    EXPECT_EQ(session.openFile(other), OpenOutcome::Cancelled);
    ASSERT_EQ(messages.count(), 2U);
    EXPECT_EQ(messages.last().text, SessionMessages::SaveChanges(u"sample.tdf"_s));
    EXPECT_TRUE(
        messages.last().text.startsWith(u"sample.tdfは変更されています。\r\n変更を保存しますか？\r\n\r\n"_s));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNoCancel);

    // OK, No: the other file opens and the changes are dropped.
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::No});
    EXPECT_EQ(session.openFile(other), OpenOutcome::Opened);
    EXPECT_EQ(session.document().DataFileName, other);
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1200000));
}

// ---- Closing ----

TEST_F(SessionTest, YesWithAFailedOrCancelledSaveKeepsTheDataOpen) {
    openSample();
    makeDirty();
    // The data was a company file: saving asks for a name; the user cancels.
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Yes});
    dialogs.saveFile.clear();
    EXPECT_FALSE(session.requestClose());
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(session.isDirty());

    // A name in a folder that does not exist: the save fails, the data stays.
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Yes});
    dialogs.saveFile = dir.filePath(u"no-such-folder/x.tsf"_s);
    EXPECT_FALSE(session.closeData());
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(session.isDirty());
    EXPECT_FALSE(QFileInfo::exists(dialogs.saveFile));

    // Yes with a good name: saved, then closed.
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Yes});
    dialogs.saveFile = dir.filePath(u"saved"_s);
    QSignalSpy closing(&session, &Session::dataClosing);
    EXPECT_TRUE(session.closeData());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"saved.tsf"_s)));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(session.caption(), ProgramTitle());
    WorkingData fresh;
    InitWorkData(fresh);
    EXPECT_EQ(session.work().WorkSummary, fresh.WorkSummary);
}

TEST_F(SessionTest, CloseRequestSavesTheSettingsAndTheRankTableInTheWorkFolder) {
    QFile::remove(WorkingRankFilePath());
    // Nothing open: no question at all.
    EXPECT_TRUE(session.requestClose());
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_TRUE(QFileInfo(WorkingRankFilePath()).isFile());
    EXPECT_TRUE(WorkingRankFilePath().startsWith(GetWorkPath()));

    // Unchanged data: only "end the simulation?".
    openSample();
    messages.clear();
    EXPECT_TRUE(session.requestClose());
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"現在のシミュレーションを終了しますか？"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), dir.filePath(u"sample.tdf"_s));
}

// A working rank table with one row that no rank file holds (a symbol of 300 bytes): the 28
// sound tables in it are the user's.  Start-up renames it beside its name and says where; the
// exit then writes the tables at the name without losing it.  One that cannot be renamed is not
// written over at all.
TEST_F(SessionTest, AWorkingRankTableThatCannotBeReadOutlivesTheExit) {
    test::RankBytes bytes;
    for (int t = 0; t < RankTableCount; ++t)
        bytes.table({{t == 5 ? QByteArray(300, 'B') : QByteArray("A"), 0, 700 + t}});
    const QString path = WorkingRankFilePath();
    const QString damaged =
        u"格付ファイル KvoQkRank.rkd が壊れているため読み込めません。格付表は変更されていません。"_s;
    const auto writeWorkingTable = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.bytes), bytes.bytes.size());
    };

    ASSERT_NO_FATAL_FAILURE(writeWorkingTable());
    messages.clear();
    EXPECT_TRUE(session.loadTables());
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text,
              damaged + u"\nこのファイルは "_s + path + u".破損 に名前を変えて残しました。"_s);
    openSample();
    EXPECT_TRUE(session.requestClose());
    EXPECT_EQ(read(path + u".破損"_s), bytes.bytes);
    RankTables saved;
    EXPECT_TRUE(LoadRankFile(saved, path)) << "the exit writes the tables in use";
    EXPECT_TRUE(saved == session.model().ranks);

    // The rank folder takes no changes: the file stays at its name, and the exit leaves it alone.
    ASSERT_NO_FATAL_FAILURE(writeWorkingTable());
    const QString folder = RankFolderPath();
    const auto permissions = QFileInfo(folder).permissions();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    messages.clear();
    {
        test::ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        EXPECT_TRUE(session.loadTables());
    }
    ASSERT_TRUE(QFile::setPermissions(folder, permissions));
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_TRUE(messages.last().text.startsWith(damaged + u'\n')) << messages.last().text.toStdString();
    EXPECT_TRUE(session.requestClose());
    EXPECT_EQ(read(path), bytes.bytes);
    EXPECT_FALSE(QFileInfo::exists(path + u".破損2"_s));
}

// A folder or a pipe in the working rank table's place is set aside as a table that cannot be
// read: one message at start-up names where it went, the exit writes the tables at the name
// without a second message, and the pipe stays a pipe.
TEST_F(SessionTest, AFolderOrPipeInTheWorkingRankTablesPlaceIsSetAside) {
    const QString path = WorkingRankFilePath();
    const QString aside = path + u".破損"_s;
    const struct {
        const char* what;
        std::function<bool()> make;
        std::function<bool()> stillThere;
    } cases[] = {
        {"a folder", [&] { return QDir().mkpath(path + u"/inside"_s); },
         [&] { return QFileInfo(aside).isDir() && QFileInfo::exists(aside + u"/inside"_s); }},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         [&] {
             struct stat status {};
             return ::lstat(QFile::encodeName(aside).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        messages.clear();
        EXPECT_TRUE(session.loadTables());
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text,
                  u"格付ファイル KvoQkRank.rkd は通常のファイルではないため読み込めません。\n"
                  u"このファイルは "_s +
                      aside + u" に名前を変えて残しました。"_s);
        EXPECT_TRUE(c.stillThere());
        messages.clear();
        EXPECT_TRUE(session.requestClose());
        EXPECT_EQ(messages.count(), 0U) << "no second message at the exit";
        EXPECT_TRUE(c.stillThere()) << "what was set aside is left alone";
        RankTables saved;
        EXPECT_TRUE(LoadRankFile(saved, path)) << "the exit writes the tables at the name";
        EXPECT_TRUE(saved == session.model().ranks);
        QDir(aside).removeRecursively();
        QFile::remove(aside);
        QFile::remove(path);
    }
}

// ---- Saving ----

TEST_F(SessionTest, SaveAsWritesASimulationFileThatOpensWithTheSameScores) {
    openSample();
    makeDirty();
    session.recalculate();
    const Scores before = session.scores();

    // A company data file is never written: save asks for a name.
    dialogs.saveFile = dir.filePath(u"work.TSF"_s);
    ASSERT_TRUE(session.save());
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_EQ(session.document().DataFileName, dialogs.saveFile); // capitals keep their name
    EXPECT_EQ(session.document().OpenKind, OpenKindSimulation);
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.recentFiles().path(0), dialogs.saveFile);
    EXPECT_EQ(read(test::SampleCompanyPath()), read(dir.filePath(u"sample.tdf"_s)));

    // Save again goes to the same file without asking.
    ASSERT_TRUE(session.save());
    EXPECT_EQ(dialogs.saveAsked, 1);

    // Save as a name without extension appends it.
    ASSERT_TRUE(session.saveAs(dir.filePath(u"copy"_s)));
    EXPECT_EQ(dialogs.saveAsked, 2);

    messages.setDefaultAnswer(Answer::OK);
    ASSERT_EQ(session.openFile(dir.filePath(u"work.TSF"_s)), OpenOutcome::Opened);
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1300000));
    session.recalculate();
    EXPECT_EQ(session.scores().PScore, before.PScore);
    EXPECT_EQ(session.scores().YScore, before.YScore);
}

TEST_F(SessionTest, FailedSaveLeavesTheOldFile) {
    openSample();
    const QString target = dir.filePath(u"kept.tsf"_s);
    ASSERT_TRUE(session.saveAs(target));
    const QByteArray old = read(target);
    // A text longer than the file can store: the new file cannot be written.
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.data->KihonInfo.PeriodName = QString(40000, QChar(u'漢'));
    });
    messages.clear();
    EXPECT_FALSE(session.saveAs(target));
    EXPECT_EQ(messages.count(), 1U);
    EXPECT_EQ(read(target), old);
    EXPECT_TRUE(session.isDirty());
    EXPECT_EQ(session.document().DataFileName, target);
}

TEST_F(SessionTest, SaveOffersTheHistoryWhenSimulationsWereApplied) {
    openSample();
    session.editSimulation([](SimulationState& state) { state.SimHistoryExists = true; });
    {
        QFile log(GetWorkPath() + SimulationLogFileName());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("case 1\r\n");
    }
    messages.clear();
    messages.queueAnswer(Answer::Yes);
    dialogs.historyFile = dir.filePath(u"history.txt"_s);
    ASSERT_TRUE(session.saveAs(dir.filePath(u"with-history.tsf"_s)));
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"ここまでのシミュレーションの履歴をテキストファイルに保存しますか？"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.historyProposal, dir.filePath(u"sample.txt"_s));
    EXPECT_TRUE(read(dialogs.historyFile).startsWith("Taliso2006\r\nQK52\r\n"));
    // The history names the file open before the save.
    EXPECT_TRUE(read(dialogs.historyFile).contains(dir.filePath(u"sample.tdf"_s).toUtf8()));
    EXPECT_EQ(session.document().RirekiFile, dialogs.historyFile);

    // No: no history chooser.
    messages.clear();
    messages.queueAnswer(Answer::No);
    ASSERT_TRUE(session.saveAs(dir.filePath(u"without.tsf"_s)));
    EXPECT_EQ(dialogs.historyAsked, 1);
}

// ---- Restoring ----

TEST_F(SessionTest, RestoreReadsTheFileAgainAndKeepsTheAddedValueFigures) {
    openSample();
    makeDirty();
    session.applyCase(
        [](ReviewModel& model, SimulationState&) { model.ZeigakuSheet.FukaValue[2] = Decimal(4321); });
    messages.clear();
    ASSERT_TRUE(session.restore());
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"シミュレーションで変更されたデータを元に戻します。よろしいですか？"_s);
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1200000));
    EXPECT_EQ(session.model().ZeigakuSheet.FukaValue[2], Tagged(Decimal(4321)));
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.document().OpenKind, OpenKindCompany);
}

TEST_F(SessionTest, RestoreOfASimulationFileGoesBackToWhatWasSaved) {
    openSample();
    makeDirty();
    ASSERT_TRUE(session.saveAs(dir.filePath(u"saved.tsf"_s)));
    session.applyCase([](ReviewModel& model, SimulationState& simulation) {
        model.work.WorkSummary[siKojidaka] = Decimal(1500000);
        model.ZeigakuSheet.FukaValue[0] = Decimal(77);
        simulation.SimRunDone = true;
    });
    QSignalSpy closing(&session, &Session::dataClosing);
    messages.clear();
    ASSERT_TRUE(session.restore());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1300000));
    EXPECT_EQ(session.model().ZeigakuSheet.FukaValue[0], Tagged(Decimal(77)));
    EXPECT_EQ(session.document().OpenKind, OpenKindSimulation);
    EXPECT_TRUE(session.simulation().SimRunDone); // kept as it was
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.caption(), ProgramTitle() + u" - saved.tsf"_s);
}

// Every change of the simulation state goes through a method of the Session and is announced
// once; none of them marks the data changed.  The opening of a result window names its kind, a
// later opening without one (the full-automatic result) keeps it.
TEST_F(SessionTest, SimulationChangesAreAnnouncedOnceAndLeaveTheDataUnchanged) {
    openSample();
    using S = SimulationState;
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool(const S&)> holds;
    };
    const Case cases[] = {
        {"result opened", [this] { session.setResultOpen(true, SimKinds::Saimu); },
         [](const S& s) { return s.SimKekkaOpen && s.SimKind == SimKinds::Saimu; }},
        {"another result opened without a kind", [this] { session.setResultOpen(true); },
         [](const S& s) { return s.SimKekkaOpen && s.SimKind == SimKinds::Saimu; }},
        {"result closed", [this] { session.setResultOpen(false); },
         [](const S& s) { return !s.SimKekkaOpen && s.SimKind == SimKinds::Saimu; }},
        {"run made", [this] { session.markSimRunDone(); }, [](const S& s) { return s.SimRunDone; }},
        {"full-automatic on", [this] { session.setOmakaseRunning(true); },
         [](const S& s) { return s.OmakaseRunning && !s.GyakusanRunning; }},
        {"full-automatic off", [this] { session.setOmakaseRunning(false); },
         [](const S& s) { return !s.OmakaseRunning; }},
        {"reverse on", [this] { session.setGyakusanRunning(true); },
         [](const S& s) { return s.GyakusanRunning && !s.OmakaseRunning; }},
        {"reverse off", [this] { session.setGyakusanRunning(false); },
         [](const S& s) { return !s.GyakusanRunning; }},
        {"a family's setting edited",
         [this] { session.editSimulation([](S& s) { s.SaimuBookNonOperating = 1; }); },
         [](const S& s) { return s.SaimuBookNonOperating == 1; }},
        {"an entry through the access of a sheet",
         [this] { session.simulationAccess().edit([](S& s) { s.KojidakaGyosyuReset = false; }); },
         [](const S& s) { return !s.KojidakaGyosyuReset; }},
    };
    ASSERT_FALSE(session.isDirty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(&session, &Session::simulationChanged);
        QSignalSpy document(&session, &Session::documentChanged);
        c.change();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(c.holds(session.simulation()));
        EXPECT_FALSE(session.isDirty());
        EXPECT_EQ(document.count(), 0);
    }
}

TEST_F(SessionTest, RestoreRefusalsChangeNothing) {
    openSample();
    makeDirty();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const QString path = dir.filePath(u"sample.tdf"_s);
    const Case cases[] = {
        {"result window open", [this] { session.setResultOpen(true); },
         u"現在表示しているシミュレーション結果を閉じて下さい。"_s},
        {"file moved",
         [this, path] {
             session.setResultOpen(false);
             QFile::rename(path, path + u".moved"_s);
         },
         u"以下のファイルが見つかりません。データは元に戻せませんでした。\r\n"_s + path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        messages.clear();
        EXPECT_FALSE(session.restore());
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_TRUE(session.isDirty());
        EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1300000));
    }
    // The file replaced by a damaged one: the refusal, and the data stays.
    write(u"sample.tdf"_s, "broken");
    messages.clear();
    EXPECT_FALSE(session.restore());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(1300000));
    EXPECT_TRUE(session.isOpen());
}

// ---- Recent files and the judge program ----

TEST_F(SessionTest, RecentFileThatIsGoneSaysSo) {
    openSample();
    const QString gone = copySample(u"gone.tdf"_s);
    messages.setDefaultAnswer(Answer::OK);
    ASSERT_EQ(session.openFile(gone), OpenOutcome::Opened);
    QFile::remove(gone);
    messages.clear();
    EXPECT_EQ(session.openRecentFile(0), OpenOutcome::Refused);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"ファイルが見つかりません。"_s);
    EXPECT_EQ(session.openRecentFile(3), OpenOutcome::Cancelled); // an empty entry
    // The second entry is the sample: it opens.
    messages.clear();
    EXPECT_EQ(session.openRecentFile(1), OpenOutcome::Opened);
    EXPECT_EQ(session.document().DataFileName, dir.filePath(u"sample.tdf"_s));
}

TEST_F(SessionTest, JudgeSaysTheProgramIsMissingAndWritesNoFile) {
    openSample();
    const QStringList before = QDir(GetWorkPath()).entryList(QDir::Files);
    messages.clear();
    session.judge();
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, SessionMessages::JudgeNotInstalled());
    EXPECT_EQ(QDir(GetWorkPath()).entryList(QDir::Files), before);
    EXPECT_FALSE(QFileInfo::exists(GetAppPath() + u"qk52tmp.tsf"_s));
}

// ---- Settings and tables ----

// The calculation options of the settings used to stop short of the score engine.
TEST_F(SessionTest, CalculationOptionsReachTheScores) {
    AppSettings settings;
    LoadSettings(settings);
    settings.AppOptions.Fraction = {0, 0};
    settings.AppOptions.KankoCalc = 1;
    settings.AppOptions.SaleFlg = 1;
    ASSERT_TRUE(SaveOptions(settings));

    Session started(nullptr, SessionPaths{test::GeneratedTablesFolder()});
    started.loadSettings();
    ASSERT_TRUE(started.loadTables());
    EXPECT_EQ(started.model().options.Fraction, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(started.model().options.KankoCalc, 1);
    EXPECT_EQ(started.model().options.SaleFlg, 1);
    ASSERT_EQ(started.openFile(copySample(u"options.tdf"_s)), OpenOutcome::Opened);
    // Total sales above completed construction plus side business, so that the sales option
    // tells in Y.
    started.applyCase([](ReviewModel& model, SimulationState&) {
        model.work.WorkSummary[siUriage] = StepNumber(model.work.WorkSummary[siKojidaka]) +
                                           StepNumber(model.work.WorkSummary[siKengyoUriage]) +
                                           Decimal(800000);
    });

    // The same data scored by the engine with these options, and with the defaults.
    auto scored = [&started](const CalcOptions& options) {
        ReviewModel model;
        model.tables = started.model().tables;
        model.options = options;
        *model.data = started.data();
        model.work = started.work();
        model.ZeigakuSheet = started.model().ZeigakuSheet;
        CalcAllScores(model.context(), model.scores);
        return model.scores;
    };
    const Scores withOptions = scored(started.model().options);
    const Scores withDefaults = scored(CalcOptions{});
    EXPECT_EQ(started.scores().PScore, withOptions.PScore);
    EXPECT_EQ(started.scores().YScore, withOptions.YScore);
    EXPECT_EQ(started.scores().X1Score, withOptions.X1Score);
    EXPECT_TRUE(withOptions.PScore != withDefaults.PScore || withOptions.YScore != withDefaults.YScore)
        << "the sample does not tell the options apart";

    // Applied later (the options dialog): the scores follow at once.
    QSignalSpy scores(&started, &Session::scoresChanged);
    AppSettings defaults = started.settings();
    defaults.AppOptions.Fraction = {1, 1};
    defaults.AppOptions.KankoCalc = 0;
    defaults.AppOptions.SaleFlg = 0;
    started.applySettings(defaults);
    EXPECT_EQ(scores.count(), 1);
    EXPECT_EQ(started.scores().PScore, withDefaults.PScore);
    EXPECT_EQ(started.scores().YScore, withDefaults.YScore);
}

TEST_F(SessionTest, TaxRatesOfTheSettingsReachTheTaxCalculation) {
    AppSettings settings = session.settings();
    settings.TaxRates[TaxRateIndex::HojinZei0] = u"12.5"_s;
    session.applySettings(settings);
    EXPECT_EQ(session.model().taxRates, TaxRatesFromTexts(settings.TaxRates));
}

TEST_F(SessionTest, EditionSwitchReloadsTheScoringTables) {
    QSignalSpy tables(&session, &Session::tablesChanged);
    const ScoringTables tables2006 = session.model().tables;
    ASSERT_TRUE(session.switchEdition(0));
    EXPECT_EQ(session.useTables2006(), 0);
    EXPECT_NE(session.model().tables, tables2006);
    ASSERT_TRUE(session.switchEdition(1));
    EXPECT_EQ(session.model().tables, tables2006);
    EXPECT_EQ(tables.count(), 2);

    // A folder without tables: the edition in use stays whole.
    Session bare(nullptr, SessionPaths{dir.path()});
    messages.clear();
    EXPECT_FALSE(bare.switchEdition(0));
    EXPECT_EQ(bare.useTables2006(), Tables2006);
}
