/*
 * Runs the input check's dialog sequence without a user. A ScopedDialogRunner hands each dialog
 * that ShowInputCheckBox opens to a Script, which logs what was shown and answers message boxes
 * with its next act. The returned bool says whether the notice may open, and the log proves which
 * dialogs came and in what order. The last two tests leave the runner out and examine an
 * InputCheckBox directly.
 */
#include "notice/dialogs/input_check_dialogs.h"

#include "frame/options/dialog_runner.h"
#include "notice/check_company.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/statement_check_window.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace nv {
namespace {

using test::CheckCompany;
using Choice = InputCheckDialogs::Choice;
using namespace test::check_texts;

const QString Head1 = QStringLiteral("下記データが一致していません。");
const QString Head2 = QStringLiteral("下記データが入力されていない可能性があります。");

// What the label of the box shows: the head, an empty line, one line per finding.
QString shown(const QString& head, const QStringList& lines) {
    // With one finding the result is the head, "\n\n", the finding and a closing "\n". That last
    // line break is part of the expected label text.
    return head + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// How a script answers one box.
enum class Act { Ok, Cancel, Details, Escape, CloseBox };

// Answers every dialog with the next act of its script and records what each showed.
struct Script {
    std::deque<Act> acts;
    QStringList log; // "box: <label text>" or "window: <caption>"
    // Anything above 0 after a run means that fewer boxes appeared than the script expected.
    int remaining() const { return static_cast<int>(acts.size()); }

    int run(QDialog& dialog) {
        // Shown as the real runner would, so that Esc and the close box act as on screen.
        dialog.show();
        // The dynamic type decides the branch: an InputCheckBox takes an act, and any other dialog
        // is treated as a details window.
        if (auto* box = dynamic_cast<InputCheckBox*>(&dialog)) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("入力データのチェック"));
            EXPECT_EQ(box->messageLabel()->textFormat(), Qt::PlainText);
            log << QStringLiteral("box: ") + box->messageLabel()->text();
            // Rejecting here counts as キャンセル and ends the sequence, so an unexpected extra box
            // fails the test instead of leaving it without an answer.
            if (acts.empty()) {
                ADD_FAILURE() << "the box was shown more often than the script answers";
                box->reject();
                return box->result();
            }
            const Act act = acts.front();
            acts.pop_front();
            switch (act) {
            case Act::Ok:
                box->button(InputCheckDialogs::Ok)->click();
                break;
            case Act::Cancel:
                box->button(InputCheckDialogs::Cancel)->click();
                break;
            case Act::Details:
                box->button(InputCheckDialogs::Details)->click();
                break;
            case Act::Escape: {
                // Sent synchronously, so the box has handled the key before its result is read
                // below, and the event may live on the stack.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
                break;
            }
            case Act::CloseBox:
                box->close();
                break;
            }
            return box->result();
        }
        // Only the caption is recorded, which is enough to tell the two details windows apart.
        // Closing one leads back to the box it was opened from.
        log << QStringLiteral("window: ") + dialog.windowTitle();
        dialog.reject();
        return dialog.result();
    }
};

class InputCheckDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApp(); }
    bool confirm(const CheckCompany& c, Script& script, bool simRunDone = false) {
        // The runner is in force only until this function returns. It holds the script by
        // reference, so the caller can read the log and the remaining acts afterwards.
        ScopedDialogRunner runner([&script](QDialog& dialog) { return script.run(dialog); });
        return ShowInputCheckBox(nullptr, *c.data, *c.work, c.options, simRunDone);
    }
};

// Each case starts from a fresh agreeing company, so exactly the findings caused by its own change
// may appear, in the order listed.
TEST_F(InputCheckDialogsTest, TheBoxShowsTheExactTextsOfItsCases) {
    struct Case {
        const char* what;
        std::function<void(CheckCompany&)> change;
        QString text;
    };
    const std::vector<Case> cases{
        {"one consistency finding", [](CheckCompany& c) { c.set(siShisanGokei, "99999"); },
         shown(Head1, {L514})},
        {"every consistency finding",
         [](CheckCompany& c) {
             // Each line upsets one side of a different comparison by one, for example 80001 in
             // the summary against 80000 in the cost report. The equity of 1 stands against a
             // computed 24000.
             c.set(siRiekiMisyobun, "5001");
             c.set(siShisanGokei, "99999");
             c.set(siKojiGenka, "80001");
             c.set(siKengyoGenka, "3001");
             c.set(siKojidaka, "120001");
             c.data->ShinsaRecord[0].Base.Equity(0, 0) = Tagged(std::int32_t{1});
         },
         shown(Head1, {L513, L514, L515, L516, L517, L518})},
        {"previous fixed assets and liabilities missing",
         [](CheckCompany& c) {
             // "0" in a previous-period total is treated as not entered, so the two cells raise
             // one finding each and share a single box.
             c.data->HojinZaimu[1].BSValue[51] = Tagged(QStringLiteral("0"));
             c.data->HojinZaimu[1].BSValue[112] = Tagged(QStringLiteral("0"));
         },
         shown(Head2, {L520, L521})},
        {"previous allowances missing",
         [](CheckCompany& c) { c.data->HojinZaimu[1].BSValue[17] = Tagged(QStringLiteral("0")); },
         shown(Head2, {L522})},
    };
    for (const Case& k : cases) {
        CheckCompany c;
        k.change(c);
        // A single act allows a single box: a second one would be reported by the script. OK lets
        // the notice open although there are findings.
        Script script{{Act::Ok}, {}};
        EXPECT_TRUE(confirm(c, script)) << k.what;
        EXPECT_EQ(script.log, QStringList{QStringLiteral("box: ") + k.text}) << k.what;
    }
}

TEST_F(InputCheckDialogsTest, AgreeingDataOpensTheNoticeWithoutABox) {
    CheckCompany c;
    // An empty script turns any message box into a failure, and the empty log also rules out a
    // details window.
    Script script;
    EXPECT_TRUE(confirm(c, script));
    EXPECT_TRUE(script.log.isEmpty());
}

TEST_F(InputCheckDialogsTest, TheButtonsGiveTheAnswers) {
    // Both lists have findings: the consistency box first, then the completeness box.
    const auto both = [](CheckCompany& c) {
        c.set(siShisanGokei, "99999");
        c.data->HojinZaimu[1].BSValue[51] = Tagged(QStringLiteral("0"));
    };
    const QString box1 = QStringLiteral("box: ") + shown(Head1, {L514});
    const QString box2 = QStringLiteral("box: ") + shown(Head2, {L520});
    const QString details1 = QStringLiteral("window: 財務諸表(法人）の確認画面");
    const QString details2 = QStringLiteral("window: 財務諸表の確認（法人）");
    struct Case {
        const char* what;
        std::deque<Act> acts;
        bool opens;
        QStringList log;
    };
    // In the last case five acts produce eight log entries, because each of the three 確認 answers
    // adds a details window: box1, details1, box1, details1, box1 answered OK, then box2,
    // details2, box2 answered OK.
    const std::vector<Case> cases{
        {"OK on both", {Act::Ok, Act::Ok}, true, {box1, box2}},
        {"キャンセル on the first skips the second", {Act::Cancel}, false, {box1}},
        {"Esc counts as キャンセル", {Act::Escape}, false, {box1}},
        {"the close box counts as キャンセル", {Act::CloseBox}, false, {box1}},
        {"キャンセル on the second", {Act::Ok, Act::Cancel}, false, {box1, box2}},
        {"確認 shows the details, then the same box again, any number of times",
         {Act::Details, Act::Details, Act::Ok, Act::Details, Act::Ok},
         true,
         {box1, details1, box1, details1, box1, box2, details2, box2}},
    };
    for (const Case& k : cases) {
        CheckCompany c;
        both(c);
        Script script{k.acts, {}};
        EXPECT_EQ(confirm(c, script), k.opens) << k.what;
        EXPECT_EQ(script.log, k.log) << k.what;
        // Catches a sequence that ends early, before all the planned answers were asked for.
        EXPECT_EQ(script.remaining(), 0) << k.what;
    }
}

// Compares the shortest and the longest consistency message. Geometry is read only after show()
// and a round of events, once the layout has been applied.
TEST_F(InputCheckDialogsTest, TheBoxGrowsDownwardWithItsFindingsAndKeepsItsButtonsBelow) {
    InputCheckBox one(shown(Head1, {L514}));
    InputCheckBox six(shown(Head1, {L513, L514, L515, L516, L517, L518}));
    for (InputCheckBox* box : {&one, &six}) {
        box->show();
        QApplication::processEvents();
        const int labelBottom = box->messageLabel()->geometry().bottom();
        const int top = box->button(InputCheckDialogs::Ok)->y();
        EXPECT_GT(top, labelBottom);
        for (Choice c : {InputCheckDialogs::Cancel, InputCheckDialogs::Details})
            EXPECT_EQ(box->button(c)->y(), top) << "one row of buttons";
        EXPECT_GT(box->height() - box->button(InputCheckDialogs::Ok)->geometry().bottom(), 0);
    }
    EXPECT_EQ(one.width(), six.width()) << "the box grows downward only";
    // Six findings take five more lines than one. Asking for more than three line heights proves
    // the growth without depending on exact spacing.
    EXPECT_GT(six.height(), one.height() + 3 * one.messageLabel()->fontMetrics().height());
    EXPECT_EQ(one.button(InputCheckDialogs::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(one.button(InputCheckDialogs::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(one.button(InputCheckDialogs::Details)->text(), QStringLiteral("確認(&C)..."));
}

TEST_F(InputCheckDialogsTest, AMessageIsShownAsPlainText) {
    // The tags must appear literally, and the carriage return must come out as a line feed.
    InputCheckBox box(QStringLiteral("<b>太字</b>\r"));
    EXPECT_EQ(box.messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.messageLabel()->text(), QStringLiteral("<b>太字</b>\n"));
    // The choice is read before any button was pressed, so this is the initial value. It has to be
    // the answer that does not open the notice.
    EXPECT_EQ(box.choice(), InputCheckDialogs::Cancel) << "no answer given counts as キャンセル";
}

} // namespace
} // namespace nv
