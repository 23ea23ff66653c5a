// The messages of the full-automatic simulation's codes, met as the user meets them on the composed
// program: the depreciation code ticked by Space while its guard applies is refused with the guard's
// text and stays unticked; a run whose depreciation code keeps no combination says so once, while
// that code is on show, and the other codes still give their results; the caps of the codes' walks
// and the single simulations' question to show the cases say nothing in an unattended run.

#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"

#include "app/composed_program_test.h"
#include "frame/main/main_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int MessagesWaitMs = 10000;

// Records each message with the moment it came, and answers OK: whether the calculation window
// was up, and the code whose end the run was reporting (the ends come in list order, each code's
// messages with its end, over its calculation window).
class MomentRecorder final : public MessageService {
public:
    explicit MomentRecorder(OmakaseWindows& windows) : m_windows(windows) {}

    Answer show(const MessageRequest& request) override {
        const OmakaseStartDialog* dialog = m_windows.startDialog();
        QString ending;
        bool calculating = false;
        if (dialog != nullptr && dialog->codeOnShow() > 0) {
            calculating = dialog->calculationWindow() != nullptr && dialog->calculationWindow()->isVisible();
            const std::vector<QString> codes = dialog->checkedCodes();
            const auto reported = static_cast<std::size_t>(dialog->codeOnShow() - 1);
            if (reported < codes.size())
                ending = codes[reported];
        }
        shown.push_back(
            {request.text, request.icon, ending, calculating, m_windows.resultWindow() != nullptr});
        return Answer::OK;
    }

    struct Shown {
        QString text;
        MessageIcon icon;
        QString codeEnding;
        bool calculating;
        bool resultOpen;
    };
    std::vector<Shown> shown;

private:
    OmakaseWindows& m_windows;
};

class OmakaseMessagesTest : public test::ComposedProgramTest {
protected:
    OmakaseMessagesTest() {
        windows = main->findChild<OmakaseWindows*>();
        main->resize(1366, 768);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // The start dialog of the command, handed to `answer` once it is the window in front with the
    // keyboard in its list.
    void withStartDialog(const QString& id, const std::function<void(OmakaseStartDialog&)>& answer) {
        QTimer::singleShot(0, main.get(), [answer] {
            auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, MessagesWaitMs));
            dialog->list()->setFocus(Qt::TabFocusReason);
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        main->router().dispatch(id);
    }

    static int rowOf(const OmakaseStartDialog& dialog, const QString& code) {
        for (int i = 0; i < dialog.list()->count(); ++i)
            if (dialog.list()->item(i)->data(Qt::UserRole).toString() == code)
                return i;
        return -1;
    }

    OmakaseWindows* windows = nullptr;
};

// With the period's depreciation above the four cost items that carry it, the depreciation code is
// listed unticked without a word; Space on it gives the guard's five lines with the warning icon
// and leaves it unticked; Space on another code unticks and ticks it without a message.
TEST_F(OmakaseMessagesTest, SpaceOnTheGuardedDepreciationCodeIsRefusedWithTheGuardsText) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        auto& s = model.work.WorkSummary;
        s[siSyokyakuJisshi] =
            s[siKeihiRomu] + s[siHankanhi] + s[siSonotaEigyogaiHiyo] + s[siTokubetsuSonshitsu] + Decimal(1);
    });
    MomentRecorder moments(*windows);
    ScopedMessageService momentScope(&moments);
    withStartDialog(u"IDM_OMAKASE_ALL"_s, [&](OmakaseStartDialog& dialog) {
        EXPECT_TRUE(moments.shown.empty()) << "the list was filled with a message";
        QListWidget* list = dialog.list();
        const int g = rowOf(dialog, u"g0001"_s);
        ASSERT_GE(g, 0);
        EXPECT_EQ(list->item(g)->checkState(), Qt::Unchecked);
        list->setCurrentRow(g);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(g)->checkState(), Qt::Unchecked);
        ASSERT_EQ(moments.shown.size(), 1u);
        EXPECT_EQ(moments.shown[0].text,
                  u"減価償却実施額が下記の金額の合計を超えているためシミュレーションできません。\r\n"
                  u"・労務費・経費\r\n・販売費及び一般管理費\r\n・営業外費用費\r\n・特別損失"_s);
        EXPECT_EQ(moments.shown[0].icon, MessageIcon::Warning);

        const int d = rowOf(dialog, u"d0001"_s);
        list->setCurrentRow(d);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(d)->checkState(), Qt::Unchecked);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(d)->checkState(), Qt::Checked);
        EXPECT_EQ(moments.shown.size(), 1u);
    });
}

// X3's four codes by おまかせ (Alt+A): the depreciation code, whose every combination would raise
// the depreciation above fixed assets far below zero, says that no combination can be simulated,
// once, as it ends over the calculation window and before the result window; it leaves no result and the
// three other codes theirs.  The debt code's walk beyond its cap and the cases' question say nothing.
TEST_F(OmakaseMessagesTest, ACodeWithoutACombinationSaysSoOnceWhileItRunsAndTheOthersStillRun) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        auto& w = model.work.WorkSummary;
        w[siSyokyakuJisshi] = Decimal(1'600);
        w[siKeihiRomu] = Decimal(500);
        w[siHankanhi] = Decimal(10);
        w[siSonotaEigyogaiHiyo] = Decimal(500);
        w[siTokubetsuSonshitsu] = Decimal(590);
        w[siKoteiShisan] = Decimal(-1'000'000'000);
        // Debts that the automatic limits walk in many steps: beyond the cap of 10,000 cases.
        for (SummaryItem debt :
             {siTankiKariire, siShasaiChokiKariire, siMibaraiKaikake, siSonotaRyudoFusai, siSonotaKoteiFusai})
            w[debt] = Decimal(987'654);
    });
    MomentRecorder moments(*windows);
    ScopedMessageService momentScope(&moments);
    std::vector<QString> ticked;
    withStartDialog(u"IDM_OMAKASE_X3"_s, [&](OmakaseStartDialog& dialog) {
        ticked = dialog.checkedCodes();
        QTest::keyClick(dialog.list(), Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 120000)) << "the run did not end";
    });
    ASSERT_EQ(ticked, (std::vector<QString>{u"s1001"_s, u"s1002"_s, u"g0001"_s, u"d0001"_s}));
    ASSERT_EQ(moments.shown.size(), 1u) << moments.shown.back().text.toStdString();
    EXPECT_EQ(moments.shown[0].text, u"ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"_s);
    EXPECT_EQ(moments.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(moments.shown[0].codeEnding, u"g0001"_s);
    EXPECT_TRUE(moments.shown[0].calculating);
    EXPECT_FALSE(moments.shown[0].resultOpen);

    const OmakaseStartDialog* started = windows->startDialog();
    ASSERT_NE(started, nullptr);
    ASSERT_EQ(started->runs().size(), 4u);
    EXPECT_TRUE(started->runs()[0].ran);
    EXPECT_TRUE(started->runs()[1].ran);
    EXPECT_FALSE(started->runs()[2].ran);
    EXPECT_FALSE(started->runs()[2].rank.has_value());
    EXPECT_TRUE(started->runs()[3].ran);
    ASSERT_NE(started->runs()[3].state, nullptr);
    EXPECT_EQ(started->runs()[3].state->SaimuSimSet.Count, 10000) << "the debt code walked to its cap";
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->resultWindow() != nullptr; }, MessagesWaitMs));
}

// Debts that are all 0 leave the debt code a step of 0: it runs the unchanged data as its one case
// (rank 1) without a word.  The ticks by keys: 全解除 (Alt+R), then Space on the debt code.
TEST_F(OmakaseMessagesTest, ADebtCodeWithoutDebtsRunsTheUnchangedDataAloneWithoutAWord) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        auto& w = model.work.WorkSummary;
        for (SummaryItem debt :
             {siTankiKariire, siShasaiChokiKariire, siMibaraiKaikake, siSonotaRyudoFusai, siSonotaKoteiFusai})
            w[debt] = Decimal();
    });
    MomentRecorder moments(*windows);
    ScopedMessageService momentScope(&moments);
    std::vector<QString> ticked;
    withStartDialog(u"IDM_OMAKASE_X3"_s, [&](OmakaseStartDialog& dialog) {
        QTest::keyClick(dialog.list(), Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.checkedCodes().empty(); }, MessagesWaitMs));
        QListWidget* list = dialog.list();
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(rowOf(dialog, u"d0001"_s));
        QTest::keyClick(list, Qt::Key_Space);
        ticked = dialog.checkedCodes();
        QTest::keyClick(list, Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, MessagesWaitMs))
            << "the run did not end";
    });
    ASSERT_EQ(ticked, std::vector<QString>{u"d0001"_s});
    EXPECT_TRUE(moments.shown.empty()) << moments.shown.front().text.toStdString();
    const OmakaseStartDialog* started = windows->startDialog();
    ASSERT_NE(started, nullptr);
    ASSERT_EQ(started->runs().size(), 1u);
    EXPECT_TRUE(started->runs()[0].ran);
    EXPECT_EQ(started->runs()[0].rank, std::optional<std::int32_t>(1));
    ASSERT_NE(started->runs()[0].state, nullptr);
    EXPECT_EQ(started->runs()[0].state->SaimuSimSet.Count, 1);
}

} // namespace
