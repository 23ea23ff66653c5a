/*
 * Exercises the checks on entered company data: finding problems, wording them, asking the user
 * about them, and building the two detailed check models. FindInputProblems sorts its findings
 * into a consistency list and a completeness list, the message functions turn such a list into
 * text, and ConfirmInputFindings walks through both lists with the user. BuildStatementCheck and
 * BuildCompletenessCheck supply the compared figures and cells. The data tests start from a
 * CheckCompany that yields no findings and then break or replace chosen values.
 */
#include "notice/pages/input_checks.h"

#include "model/score_fixtures.h"
#include "notice/check_company.h"

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using namespace test::check_texts;

// Statements that agree with each other and a previous period that was entered.
struct CheckCompany : test::CheckCompany {
    // Reads the company's present state at each call, so a test can change a value or a switch and
    // call it again.
    InputFindings find(bool simRunDone = false) const {
        return FindInputProblems(*data, *work, options, simRunDone);
    }
};

TEST(InputChecksTest, EachFindingAndItsSwitch) {
    // The option is a pointer to member, so one loop can turn off a different switch for each
    // case; null marks the case that has none. A case whose two lists are empty expects no
    // finding.
    struct Case {
        const char* what;
        std::function<void(CheckCompany&)> change;
        bool AppOptionsData::*option;
        QStringList consistency;
        QStringList completeness;
    };
    const std::vector<Case> cases{
        {"agreeing data", [](CheckCompany&) {}, nullptr, {}, {}},
        {"unappropriated profit",
         [](CheckCompany& c) { c.set(siRiekiMisyobun, "5001"); },
         &AppOptionsData::MiChk,
         {L513},
         {}},
        {"assets",
         [](CheckCompany& c) { c.set(siShisanGokei, "99999"); },
         &AppOptionsData::SiChk,
         {L514},
         {}},
        {"cost report",
         [](CheckCompany& c) { c.data->HojinZaimu[0].GenkaValue[6] = Tagged(QStringLiteral("80001")); },
         &AppOptionsData::GenChk,
         {L515},
         {}},
        {"side-business cost",
         [](CheckCompany& c) { c.data->HojinZaimu[0].KengyoValue[5] = Tagged(QStringLiteral("0")); },
         &AppOptionsData::KenChk,
         {L516},
         {}},
        {"per-trade total",
         [](CheckCompany& c) {
             // This total is compared with siKojidaka in the summary; the yen case below sets both
             // to 120000.4 and gets no finding.
             c.data->ShinsaRecord[0].Kojidaka(SlotTotal, 0) = Tagged(QStringLiteral("12000"));
         },
         &AppOptionsData::KojidakaChk,
         {L517},
         {}},
        {"equity",
         [](CheckCompany& c) { c.set(siJikiKurikoshi, "3000"); },
         &AppOptionsData::JikoChk,
         {L518},
         {}},
        {"previous fixed assets",
         [](CheckCompany& c) { c.data->HojinZaimu[1].BSValue[51] = Tagged(); },
         &AppOptionsData::KoteiChk,
         {},
         {L520}},
        {"previous liabilities and capital",
         [](CheckCompany& c) { c.data->HojinZaimu[1].BSValue[112] = Tagged(QStringLiteral("0")); },
         &AppOptionsData::FusaiChk,
         {},
         {L521}},
        {"previous allowances",
         [](CheckCompany& c) { c.data->HojinZaimu[1].BSValue[17] = Tagged(); },
         &AppOptionsData::HikiChk,
         {},
         {L522}},
        // Amounts entered in yen are fractions of thousands: 120,000.4 thousand agrees with itself.
        {"a per-trade total in yen",
         [](CheckCompany& c) {
             c.set(siKojidaka, "120000.4");
             c.data->ShinsaRecord[0].Kojidaka(SlotTotal, 0) = Tagged(QStringLiteral("120000.4"));
         },
         &AppOptionsData::KojidakaChk,
         {},
         {}},
    };
    for (const Case& k : cases) {
        // A new company for each case keeps one case's change from causing findings in the next.
        CheckCompany c;
        k.change(c);
        const InputFindings found = c.find();
        EXPECT_EQ(found.consistency, k.consistency) << k.what;
        EXPECT_EQ(found.completeness, k.completeness) << k.what;
        if (k.option != nullptr) {
            // The dot binds tighter than the pointer-to-member operator, so this reaches the
            // chosen field inside c.options. The data stays broken, which shows that the switch
            // alone removes the finding.
            c.options.*k.option = false;
            const InputFindings off = c.find();
            EXPECT_TRUE(off.consistency.isEmpty() && off.completeness.isEmpty()) << k.what << " switched off";
        }
    }
}

// With the previous period's cell 17 empty, L522 is avoided only by an allowance line that is both
// flagged and holds an amount other than zero.
TEST(InputChecksTest, AllowanceLinesCountWhenFlaggedAndEntered) {
    struct Case {
        const char* what;
        int flag;
        int cell;
        std::optional<const char*> value;
        bool finding;
    };
    // Flag and cell numbers don't differ by one fixed offset: flag 0 belongs to cell 67, flag 5 to
    // cell 73 and flag 15 to cell 87. A wrong pair would test a cell the flag doesn't govern.
    for (const Case& k :
         {Case{"flagged but empty", 0, 67, std::nullopt, true}, Case{"flagged, entered 0", 5, 73, "0", true},
          Case{"flagged, entered", 12, 80, "40", false}, Case{"fixed liability flagged", 15, 87, "40", false},
          Case{"entered but not flagged", 4, 72, "40", true}}) {
        CheckCompany c;
        // A filled cell 17 would satisfy the check by itself and hide the effect of the lines.
        c.data->HojinZaimu[1].BSValue[17] = Tagged();
        c.data->ZaimuLineFlags[1].fill(0);
        // Compared as std::string because k.what is a char pointer, and comparing it directly with
        // a literal would compare addresses.
        if (std::string(k.what) != "entered but not flagged")
            c.data->ZaimuLineFlags[1][static_cast<std::size_t>(k.flag)] = 1;
        if (k.value)
            c.data->HojinZaimu[1].BSValue[static_cast<std::size_t>(k.cell)] =
                Tagged(QString::fromUtf8(*k.value));
        EXPECT_EQ(c.find().completeness.contains(L522), k.finding) << k.what;
    }
}

TEST(InputChecksTest, AfterASimulationOnlyTheStatementTestsRun) {
    CheckCompany c;
    c.data->HojinZaimu[0].GenkaValue[6] = Tagged(QStringLiteral("1"));
    c.data->HojinZaimu[0].KengyoValue[5] = Tagged(QStringLiteral("1"));
    c.data->ShinsaRecord[0].Kojidaka(SlotTotal, 0) = Tagged(QStringLiteral("1"));
    c.set(siJikiKurikoshi, "1");
    c.set(siShisanGokei, "1");
    c.data->HojinZaimu[1].BSValue[51] = Tagged();
    // The run without a simulation proves that all five mismatches are present, so those absent
    // from the next result were skipped because of simRunDone. QStringList equality also fixes the
    // order of the findings.
    EXPECT_EQ(c.find(false).consistency, (QStringList{L514, L515, L516, L517, L518}));
    const InputFindings simulated = c.find(true);
    EXPECT_EQ(simulated.consistency, QStringList{L514});
    EXPECT_EQ(simulated.completeness, QStringList{L520});
}

TEST(InputChecksTest, MessagesOfTheCheckBox) {
    // The heading is followed by two carriage returns and each finding by one, the last included.
    EXPECT_EQ(CompletenessMessage({L520, L521}),
              QStringLiteral("下記データが入力されていない可能性があります。\r\r"
                             "[貸借対照表] 前期固定資産が入力されていません。\r"
                             "[貸借対照表] 前期負債資本が入力されていません。\r"));
    EXPECT_EQ(ConsistencyMessage({L514}),
              QStringLiteral("下記データが一致していません。\r\r") + L514 + u'\r');
}

// Answers the check box from a script and records what was shown.
class ScriptedDialogs : public InputCheckDialogs {
public:
    std::vector<Choice> answers;
    QStringList shown;

    Choice showCheckBox(const QString& message) override {
        // Keeps the text before the first carriage return, which is the heading, enough to tell
        // the two boxes apart.
        shown << message.section(u'\r', 0, 0);
        // at() throws once the script runs out, so a box shown more often than expected fails the
        // test.
        const Choice c = answers.at(next++);
        return c;
    }
    // Goes into the same list as the boxes, so the tests also see the order in which boxes and
    // details alternate.
    void showDetails(int list) override { shown << QStringLiteral("details %1").arg(list); }

private:
    std::size_t next = 0;
};

// Consistency findings are asked about first, then completeness findings, and an empty list shows
// no box. Details opens list 0 or 1 and then asks the same question again; Ok moves on, and Cancel
// ends with false at once.
TEST(ConfirmInputFindingsTest, TheConversationWithTheCheckBox) {
    const QString head1 = QStringLiteral("下記データが一致していません。");
    const QString head2 = QStringLiteral("下記データが入力されていない可能性があります。");
    using C = InputCheckDialogs::Choice;
    struct Case {
        const char* what;
        InputFindings findings;
        std::vector<C> answers;
        bool result;
        QStringList shown;
    };
    const InputFindings both{{L514}, {L520}};
    const std::vector<Case> cases{
        {"nothing found", {}, {}, true, {}},
        {"OK on both", both, {C::Ok, C::Ok}, true, {head1, head2}},
        {"details, then OK",
         both,
         {C::Details, C::Details, C::Ok, C::Ok},
         true,
         {head1, QStringLiteral("details 0"), head1, QStringLiteral("details 0"), head1, head2}},
        {"cancel on the first skips the second", both, {C::Cancel}, false, {head1}},
        {"cancel after the details of the second",
         both,
         {C::Ok, C::Details, C::Cancel},
         false,
         {head1, head2, QStringLiteral("details 1"), head2}},
        {"the second list alone", {{}, {L520, L521}}, {C::Ok}, true, {head2}},
    };
    for (const Case& k : cases) {
        ScriptedDialogs dialogs;
        dialogs.answers = k.answers;
        EXPECT_EQ(ConfirmInputFindings(k.findings, dialogs), k.result) << k.what;
        EXPECT_EQ(dialogs.shown, k.shown) << k.what;
    }
}

TEST(StatementCheckTest, AmountsInYenAgreeWithThemselves) {
    // Entered in yen: 120,000,400 yen is 120,000.4 thousand in the summary and in the per-trade
    // total; shown in yen, compared on one basis.
    CheckCompany c;
    c.data->YenMode = 2;
    c.set(siKojidaka, "120000.4");
    c.data->ShinsaRecord[0].Kojidaka(SlotTotal, 0) = Tagged(QStringLiteral("120000.4"));
    c.set(siKojiGenka, "80000.25");
    c.data->HojinZaimu[0].GenkaValue[6] = Tagged(QStringLiteral("80000.25"));
    // Shown in thousands (modes 0 and 1) the summary's figure is cut to 120,000; the comparison
    // still takes both figures alike.
    for (std::uint8_t mode : {0, 1}) {
        // The loop variable is eight bits wide and would print as a character, hence int{mode} in
        // the failure message.
        c.data->YenMode = mode;
        EXPECT_FALSE(BuildStatementCheck(*c.data, *c.work, false).kojidaka.mismatch) << int{mode};
    }
    c.data->YenMode = 2;
    StatementCheckModel model = BuildStatementCheck(*c.data, *c.work, false);
    EXPECT_FALSE(model.kojidaka.mismatch);
    EXPECT_EQ(model.kojidaka.text,
              QStringLiteral("･損益計算書と工事種類別完成工事高の完工高は一致しています。"));
    EXPECT_FALSE(model.kojiGenka.mismatch);
    EXPECT_FALSE(model.assets.mismatch);
    EXPECT_FALSE(model.unappropriated.mismatch);
    EXPECT_FALSE(model.equity.mismatch);
    EXPECT_EQ(model.unitCaption, QStringLiteral("円"));
    // Looks a figure up by grid name and row. The question mark for no match makes an absent
    // figure fail the comparison instead of passing for an empty cell.
    const auto figure = [&](const char* grid, int row) {
        for (const StatementFigure& f : model.figures)
            if (f.grid == QString::fromLatin1(grid) && f.row == row)
                return f.text;
        return QStringLiteral("?");
    };
    // 120000.4 thousand times 1000 gives 120,000,400, so the decimals survive in yen mode.
    EXPECT_EQ(figure("ssSoneki", 1), QStringLiteral("120,000,400"));
    EXPECT_EQ(figure("ssSisan", 15), QStringLiteral("100,000,000"));
    EXPECT_EQ(model.applicationEquity, QStringLiteral("24,000")) << "always thousand yen";

    // A real difference of one thousand turns the line red.
    c.set(siRiekiMisyobun, "5001");
    model = BuildStatementCheck(*c.data, *c.work, false);
    EXPECT_TRUE(model.unappropriated.mismatch);
    EXPECT_EQ(model.unappropriated.text,
              QStringLiteral("･貸借対照表と損益計算書と利益処分の当期未処分利益が一致していません!!"));

    // After a simulation the cost report and the equity always agree.
    c.data->HojinZaimu[0].GenkaValue[6] = Tagged(QStringLiteral("1"));
    c.set(siJikiKurikoshi, "1");
    model = BuildStatementCheck(*c.data, *c.work, true);
    EXPECT_FALSE(model.kojiGenka.mismatch);
    EXPECT_FALSE(model.equity.mismatch);
    // The same data without the simulation flag does mismatch, so the agreement above comes from
    // the flag and not from the figures.
    EXPECT_TRUE(BuildStatementCheck(*c.data, *c.work, false).equity.mismatch);
}

// Flags 0 to 12 fill the thirteen current lines and flag 13 is the first fixed one, so cell 74
// under flag 6 appears in current[6] and cell 85 under flag 13 in fixed[0].
TEST(CompletenessCheckTest, AllowanceCellsByTheFlagsOfEachPeriod) {
    CheckCompany c;
    c.data->ZaimuLineFlags[0].fill(0);
    c.data->ZaimuLineFlags[1].fill(0);
    c.data->ZaimuLineFlags[0][6] = 1; // base only
    c.data->ZaimuLineFlags[0][13] = 1;
    c.data->ZaimuLineFlags[1][13] = 1;
    c.data->HojinZaimu[0].BSValue[74] = Tagged(QStringLiteral("1234"));
    c.data->HojinZaimu[0].BSValue[85] = Tagged(QStringLiteral("0"));
    c.data->HojinZaimu[1].BSValue[85] = Tagged(QStringLiteral("50.9"));
    const CompletenessCheckModel model = BuildCompletenessCheck(*c.data);
    // The sizes are asserted first because the checks below index into both lists.
    ASSERT_EQ(model.current.size(), 13u);
    ASSERT_EQ(model.fixed.size(), 5u);
    // A line not flagged for a period has no value at all, unlike a flagged line holding 0, which
    // has a value that is an empty text.
    EXPECT_FALSE(model.current[6].previous.has_value()) << "no allowance in the previous period";
    EXPECT_EQ(model.current[6].base, QStringLiteral("1,234"));
    EXPECT_EQ(model.fixed[0].base, QString()) << "a flagged 0 shows an empty cell";
    // 50.9 is cut to 50, where rounding would give 51.
    EXPECT_EQ(model.fixed[0].previous, QStringLiteral("50"));
    EXPECT_EQ(model.balanceSheet[4].second, QStringLiteral("30,000"));
    EXPECT_EQ(model.balanceSheet[0].second, QString());
    EXPECT_EQ(model.unitCaption, QStringLiteral("千円"));
}

} // namespace
} // namespace nv
