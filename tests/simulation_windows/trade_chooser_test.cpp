// The trade chooser of a full-automatic run, shown for real and answered with clicks on its buttons:
// whatever was chosen before (in the completed-amount input or at an earlier run), it opens with
// every applied trade in the applied list and nothing chosen.

#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/window_keys.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class TradeChooserTest : public test::SampleSimulationWindows {
protected:
    static QStringList texts(const QListWidget* list) {
        QStringList shown;
        for (int r = 0; r < list->count(); ++r)
            shown << list->item(r)->text();
        return shown;
    }
    static void click(QWidget* parent, const char* name) {
        auto* button = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // What the chooser showed when it opened, and whether it warned that no trade is applied.
    struct Opening {
        QStringList applied;
        QStringList chosen;
        bool warnedNoTrade = false;
    };
    // The full-automatic run's question, with the user clicking ">" `picks` times and then OK
    // (Cancel when `picks` is 0).
    std::optional<std::vector<std::int16_t>> ask(int picks, Opening& opening) {
        const std::size_t messagesBefore = recorder.requests().size();
        ScopedDialogRunner runner([&](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto* chooser = qobject_cast<GyosyuSelDialog*>(&dialog);
            EXPECT_NE(chooser, nullptr);
            if (chooser == nullptr)
                return int(QDialog::Rejected);
            opening.applied = texts(chooser->tradeLists()->appliedList());
            opening.chosen = texts(chooser->tradeLists()->chosenList());
            for (std::size_t i = messagesBefore; i < recorder.requests().size(); ++i)
                opening.warnedNoTrade |=
                    recorder.requests()[i].text.startsWith(u"ドルメキアで設定して下さい。"_s);
            for (int i = 0; i < picks; ++i)
                click(chooser, "cmdGyosyuSel0");
            click(chooser, picks > 0 ? "cmdOK" : "cmdCancel");
            return dialog.result();
        });
        return AskKojidakaTrades(session, main.get());
    }
};

} // namespace

TEST_F(TradeChooserTest, TheChosenListStartsEmptyAtEveryOpening) {
    const std::vector<std::int16_t> applied = AppliedTradeCodes(session.data());
    ASSERT_GE(applied.size(), 2u) << "the sample applies for at least two trades";
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));

    // A completed-amount run that chose every applied trade (up to five), each at its amount.
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    ASSERT_NE(pages, nullptr);
    const std::size_t all = std::min(applied.size(), TradeChoice::MaxChosen);
    for (std::size_t i = 0; i < all; ++i)
        click(pages, "cmdGyosyuSel0");
    next(input);
    next(input);
    ASSERT_TRUE(input->StartSimulation());
    ASSERT_NE(windows->resultWindow(), nullptr);
    windows->resultWindow()->closeWindow();
    QApplication::processEvents();
    ASSERT_EQ(sim().KojidakaSimSet.GyosyuCount, std::int16_t(all))
        << "the run's choice stays in the settings";

    // The full-automatic run opens with every applied trade to choose from and none chosen.
    Opening first;
    const auto one = ask(1, first);
    EXPECT_FALSE(first.warnedNoTrade);
    EXPECT_EQ(first.applied.size(), qsizetype(applied.size()));
    EXPECT_TRUE(first.chosen.isEmpty()) << first.chosen.join(u", "_s).toStdString();
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, std::vector<std::int16_t>{applied.front()});
    EXPECT_EQ(sim().KojidakaSimSet.GyosyuCount, 1);

    // The run after it: the one trade chosen then is offered again, not chosen; Cancel asks nothing.
    Opening second;
    EXPECT_FALSE(ask(0, second).has_value());
    EXPECT_FALSE(second.warnedNoTrade);
    EXPECT_EQ(second.applied, first.applied);
    EXPECT_TRUE(second.chosen.isEmpty()) << second.chosen.join(u", "_s).toStdString();
}

namespace {

// Where Tab takes the keys from the focus, `steps` times: the names of the controls it comes to.
QStringList TabWalk(int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (from == nullptr)
            break;
        QTest::keyClick(from, Qt::Key_Tab);
        if (!QTest::qWaitFor([from] { return QApplication::focusWidget() != from; }, 5000))
            break;
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

// The keys follow the layout, left to right: from the applied list Tab comes to ">" and "<" beside
// it, then to the chosen list and the arrows that order it, and in the chooser on to OK and
// キャンセル.  Once Tab went from one list straight to the other, and ">" came only after it.
// The chooser of a full-automatic run and the technical staff's trade page alike; the chooser
// opens with the keys in the applied list, and its OK has a letter and takes Enter.
TEST_F(TradeChooserTest, TabFollowsTheLayoutFromTheListToItsButtonsToTheOtherList) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const QStringList lists{u"cmdGyosyuSel0"_s, u"cmdGyosyuSel1"_s, u"lstSimGyosyu"_s, u"cmdMove0"_s,
                            u"cmdMove1"_s};

    QString first;
    QStringList walked;
    QString okText;
    bool okByEnter = false;
    {
        ScopedDialogRunner runner([&](QDialog& dialog) {
            dialog.show();
            if (!test::TakesTheKeys(&dialog))
                return int(QDialog::Rejected);
            first = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                           : QString();
            walked = TabWalk(static_cast<int>(lists.size()) + 2);
            auto* ok = dialog.findChild<QPushButton*>(u"cmdOK"_s);
            if (ok == nullptr)
                return int(QDialog::Rejected);
            okText = ok->text();
            // Enter from the applied list presses OK, which asks for a trade first.
            const std::size_t before = recorder.requests().size();
            auto* applied = dialog.findChild<QWidget*>(u"lstSinsaGyosyu"_s);
            applied->setFocus();
            QTest::keyClick(applied, Qt::Key_Return);
            okByEnter = recorder.requests().size() == before + 1 &&
                        recorder.requests().back().text == u"業種を選択して下さい。"_s;
            dialog.reject();
            return dialog.result();
        });
        static_cast<void>(AskKojidakaTrades(session, main.get()));
    }
    EXPECT_EQ(first.toStdString(), "lstSinsaGyosyu") << "the chooser opens with the keys in the applied list";
    const QStringList toTheButtons = lists + QStringList{u"cmdOK"_s, u"cmdCancel"_s};
    EXPECT_EQ(walked, toTheButtons) << walked.join(u", "_s).toStdString();
    EXPECT_EQ(QKeySequence::mnemonic(okText), QKeySequence(Qt::ALT | Qt::Key_O)) << okText.toStdString();
    EXPECT_TRUE(okByEnter);

    // The technical staff's trade page.
    main->router().dispatch(u"IDM_SIMULATION7"_s);
    auto* staff = main->findChild<GijyutuWindows*>();
    ASSERT_NE(staff, nullptr);
    GijyutuSimWindow* input = staff->inputWindow();
    ASSERT_NE(input, nullptr);
    input->tradeList()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == input->tradeList(); }, 5000));
    const QStringList staffWalk = TabWalk(static_cast<int>(lists.size()));
    EXPECT_EQ(staffWalk, lists) << staffWalk.join(u", "_s).toStdString();
}
