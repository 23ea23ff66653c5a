// The scoring tables that come with the program carry provisional values: while they are in use,
// the scores at a glance, the result notice on screen and on paper and the version window say so
// in one line; tables the user built from the official values carry no such line.

#include "app/composition_root.h"
#include "frame/help/help_window.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/print/print_document.h"
#include "frame/print/recording_device.h"
#include "frame/print/recording_text.h"
#include "frame/session/session.h"
#include "frame/splash/splash_window.h"
#include "model/bundled_tables.h"
#include "model/hyoten_loader.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/print/notice_print.h"
#include "notice/windows/result_window.h"
#include "support/gui_app.h"
#include "support/no_session_dialogs.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

const QString Note = u"暫定の評点テーブルで計算しています"_s;

// The notice's refresh is queued, and its tool bar lays out its items once more after that.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

// A copy of the bundled tables of both editions in `folder`, changed by `change`.
void WriteChangedTables(const QString& folder, const std::function<void(QByteArray&)>& change) {
    for (const int edition : {Tables2006, Tables2003}) {
        const QString name = HyotenFileName(edition);
        QFile bundled(test::GeneratedTablesFolder() + u'/' + name);
        ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
        QByteArray bytes = bundled.readAll();
        change(bytes);
        QFile user(folder + u'/' + name);
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        ASSERT_EQ(user.write(bytes), bytes.size());
    }
}

// One score of the X2 table changed, as a user who entered an official value has it: the same
// format, other bytes.
void ChangeOneScore(QByteArray& bytes) {
    // The score (16 bits) of the X2 table's first row, after the X1 table's rows.
    const qsizetype score = qsizetype{X1TableRows} * X1TableRowBytes + 1 + 4;
    ASSERT_GT(bytes.size(), score + 2);
    bytes[score] = char(bytes[score] + 1);
}

void WriteUserTables(const QString& folder) {
    WriteChangedTables(folder, [](QByteArray& bytes) { ChangeOneScore(bytes); });
}

TEST(ProvisionalTables, TheBundledFilesAreKnownByTheirBytesAndAUsersFileIsNot) {
    QTemporaryDir user;
    ASSERT_NO_FATAL_FAILURE(WriteUserTables(user.path()));
    for (const int edition : {Tables2006, Tables2003}) {
        SCOPED_TRACE(edition);
        ScoringTables bundled;
        bundled.UseTables2006 = edition;
        ASSERT_TRUE(LoadHyotenTables(bundled, test::GeneratedTablesFolder()));
        EXPECT_TRUE(bundled.Provisional);
        ScoringTables own = bundled;
        ASSERT_TRUE(LoadHyotenTables(own, user.path()));
        EXPECT_FALSE(own.Provisional) << "a user's tables, read after the bundled ones";
        ASSERT_TRUE(LoadHyotenTables(own, test::GeneratedTablesFolder()));
        EXPECT_TRUE(own.Provisional) << "and the bundled ones again";
    }
}

// The tables are known by the bytes they are read from: bytes after the last row, which change no
// score, neither hide the line nor keep a user's tables from being their own.
TEST(ProvisionalTables, BytesAfterTheLastRowChangeNothingOfTheLine) {
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> change;
        bool provisional;
    };
    const Case cases[] = {
        {"one byte appended", [](QByteArray& bytes) { bytes.append('\0'); }, true},
        {"a tail left by a longer file", [](QByteArray& bytes) { bytes.append(QByteArray(4096, 'x')); },
         true},
        {"a user's score, one byte appended",
         [](QByteArray& bytes) {
             ChangeOneScore(bytes);
             bytes.append('\0');
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_NO_FATAL_FAILURE(WriteChangedTables(folder.path(), c.change));
        for (const int edition : {Tables2006, Tables2003}) {
            SCOPED_TRACE(edition);
            ScoringTables tables;
            tables.UseTables2006 = edition;
            ASSERT_TRUE(LoadHyotenTables(tables, folder.path()));
            EXPECT_EQ(tables.Provisional, c.provisional);
        }
    }
}

// The program as it starts on the tables of `folder`, the sample company opened and its notice
// shown.
struct Program {
    explicit Program(const QString& folder) : session(nullptr, SessionPaths{folder}) {
        test::guiApp();
        session.setDialogs(&choosers);
        messages.setDefaultAnswer(Answer::OK);
        loaded = session.loadTables();
        main = std::make_unique<MainWindow>(session);
        ComposeWindows(*main);
        // The size of the smallest screen the program is used on, where the notice's tool bar
        // holds the rules and the line.
        main->resize(1366, 768);
        main->show();
        const QString path = dir.filePath(u"sample.tdf"_s);
        opened = loaded && QFile::copy(test::SampleCompanyPath(), path) && main->mnuFileOpen_Click(path);
        if (opened) {
            main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
            notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
            settle();
        }
    }
    ~Program() {
        messages.setDefaultAnswer(Answer::No);
        main.reset();
    }

    // The texts that page `page` of the notice prints.
    QStringList printedTexts(int page) const {
        const auto data =
            BuildNoticePrintData(*session.model().data, session.model().scores, session.model().tables,
                                 session.settings(), notice->pages(), NoticeViewState{}, QDate(2025, 6, 30));
        const auto source = MakeNoticePageSource(page, data);
        QStringList texts;
        for (const RecordedItem& item :
             RecordSourcePage(*source, 1, MarginsFromHundredthsMm(1270, 1270, 1270, 1270)))
            if (item.kind == RecordedItem::Kind::Text)
                texts << item.text;
        return texts;
    }

    // Whether the version window says that the tables are provisional.
    bool versionWindowSaysSo() {
        bool said = false;
        bool shown = false;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            if (auto* window = qobject_cast<SplashWindow*>(&dialog)) {
                shown = true;
                said = window->provisionalLabel()->isVisibleTo(window) &&
                       window->provisionalLabel()->text() == Note;
            }
            return int(QDialog::Accepted);
        });
        main->tools().action(u"IDM_APPVERSION"_s)->trigger();
        EXPECT_TRUE(shown);
        return said;
    }

    QTemporaryDir dir;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    test::NoSessionDialogs choosers;
    // The input check before the notice, should it ask, is answered OK.
    ScopedDialogRunner acceptChecks{[](QDialog& dialog) {
        if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
            box->button(InputCheckDialogs::Ok)->click();
        return dialog.result();
    }};
    Session session;
    std::unique_ptr<MainWindow> main;
    ResultWindow* notice = nullptr;
    bool loaded = false;
    bool opened = false;
};

TEST(ProvisionalTables, EveryPlaceThatShowsScoresSaysSoWhileTheBundledTablesAreInUse) {
    QTemporaryDir user;
    ASSERT_NO_FATAL_FAILURE(WriteUserTables(user.path()));
    struct Case {
        const char* name;
        QString folder;
        bool provisional;
    };
    for (const Case& c :
         {Case{"bundled", test::GeneratedTablesFolder(), true}, Case{"user's", user.path(), false}}) {
        SCOPED_TRACE(c.name);
        Program program(c.folder);
        ASSERT_TRUE(program.opened);
        ASSERT_NE(program.notice, nullptr);

        const ScoreView* scores = program.main->scoreView();
        ASSERT_NE(scores, nullptr);
        EXPECT_EQ(scores->provisionalNote()->isVisibleTo(scores), c.provisional);
        EXPECT_EQ(scores->provisionalNote()->text(), Note);

        // On screen, beside the rules in force, whatever page is shown.
        for (const int page : {1, 5}) {
            program.notice->showPage(page);
            settle();
            EXPECT_EQ(program.notice->provisionalNote()->isVisible(), c.provisional) << page;
            EXPECT_EQ(program.notice->provisionalNote()->text(), c.provisional ? Note : QString()) << page;
        }
        // On paper, on the official form and on the other pages alike.
        for (int page = 1; page <= 8; ++page)
            EXPECT_EQ(program.printedTexts(page).contains(u"※"_s + Note), c.provisional) << "page " << page;

        EXPECT_EQ(program.versionWindowSaysSo(), c.provisional);
    }
}

// The edition switched in the simulation menu reads the other file: the line follows the tables in
// use, not those the program started with.
TEST(ProvisionalTables, TheLineFollowsTheEditionSwitchedTo) {
    QTemporaryDir user;
    ASSERT_NO_FATAL_FAILURE(WriteUserTables(user.path()));
    // The 2003 rules' file of the bundled ones beside the user's 2006 file.
    ASSERT_TRUE(QFile::remove(user.filePath(HyotenFileName(Tables2003))));
    ASSERT_TRUE(QFile::copy(test::GeneratedTablesFolder() + u'/' + HyotenFileName(Tables2003),
                            user.filePath(HyotenFileName(Tables2003))));
    Program program(user.path());
    ASSERT_TRUE(program.opened);
    const ScoreView* scores = program.main->scoreView();
    EXPECT_FALSE(scores->provisionalNote()->isVisibleTo(scores));
    ASSERT_TRUE(program.session.switchEdition(Tables2003));
    settle();
    EXPECT_TRUE(scores->provisionalNote()->isVisibleTo(scores));
    EXPECT_TRUE(program.notice->provisionalNote()->isVisible());
    ASSERT_TRUE(program.session.switchEdition(Tables2006));
    settle();
    EXPECT_FALSE(scores->provisionalNote()->isVisibleTo(scores));
    EXPECT_FALSE(program.notice->provisionalNote()->isVisible());
}

// The line tells an accountant what it means and what to do: its tip on each screen says that the
// scores are not for an application until the official tables are in, and names the manual's
// section; a click on the notice's line opens that section.
TEST(ProvisionalTables, TheLineSaysWhatItMeansAndLeadsToTheManual) {
    SetHelpFolder(test::sourceDir());
    Program program(test::GeneratedTablesFolder());
    ASSERT_TRUE(program.opened);
    ASSERT_NE(program.notice, nullptr);
    settle();
    const auto says = [](const QString& tip) {
        return tip.contains(u"申請"_s) && tip.contains(u"公式の評点テーブル"_s) &&
               tip.contains(u"「評点テーブル」"_s);
    };
    EXPECT_TRUE(says(program.main->scoreView()->provisionalNote()->toolTip()))
        << program.main->scoreView()->provisionalNote()->toolTip().toStdString();
    QLabel* line = program.notice->provisionalNote();
    EXPECT_TRUE(says(line->toolTip())) << line->toolTip().toStdString();
    QString versionTip;
    {
        ScopedDialogRunner runner([&](QDialog& dialog) {
            if (auto* window = qobject_cast<SplashWindow*>(&dialog))
                versionTip = window->provisionalLabel()->toolTip();
            return int(QDialog::Accepted);
        });
        program.main->tools().action(u"IDM_APPVERSION"_s)->trigger();
    }
    EXPECT_TRUE(says(versionTip)) << versionTip.toStdString();

    QTest::mouseClick(line, Qt::LeftButton);
    HelpWindow* help = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<HelpWindow*>(widget); shown != nullptr && shown->isVisible())
                    help = shown;
            return help != nullptr && !help->headingInView().isEmpty();
        },
        3000));
    EXPECT_EQ(help->headingInView(), u"評点テーブル"_s);
    help->close();
    SetHelpFolder({});
}

} // namespace
} // namespace nv
