// A simulation's input window opened and closed without a run changes nothing of the user's data:
// the program then ends without asking to save the company file.

#include "simulation_windows/every_child_window.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The composed program on the sample, driven as the user drives it.
class OpenedInputsProgram final : public test::EveryChildWindow {
public:
    void TestBody() override {}

    // Opens the window of the シミュレーション menu's entry `letter` by its keys, looks through
    // its pages by 次へ (Alt+N) and closes it by Ctrl+F4; false when it did not open or did not
    // close.
    bool openAndClose(Qt::Key letter) {
        QWidget* opened = openBySimulationMenuKeys(letter);
        if (opened == nullptr)
            return false;
        const QPointer<QWidget> window(opened);
        for (int page = 0; page < 3; ++page) {
            pressWhereTheKeyboardIs(Qt::Key_N, Qt::AltModifier);
            QApplication::processEvents();
        }
        pressWhereTheKeyboardIs(Qt::Key_F4, Qt::ControlModifier);
        return QTest::qWaitFor(
            [&] {
                const QWidget* w = window.data();
                return w == nullptr || !w->isVisible();
            },
            MenuKeysWaitMs);
    }
    // The reverse calculation's wizard, a dialog of its own, opened by its keys and left by Esc.
    bool openAndLeaveTheWizard() {
        bool shown = false;
        main->showSimulationMenu();
        pressWhereTheKeyboardIs(Qt::Key_S, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, MenuKeysWaitMs))
            return false;
        QTimer::singleShot(0, main.get(), [&shown] {
            if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                                MenuKeysWaitMs)) {
                shown = true;
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            }
        });
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_G);
        return QTest::qWaitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; },
                               MenuKeysWaitMs);
    }
    bool changed() const { return session.isDirty(); }
    // 終了 by Alt+F and X, every question answered No: the questions it asked.
    QStringList questionsOfTheEnd() {
        recorder.clear();
        recorder.setDefaultAnswer(Answer::No);
        main->activateWindow();
        pressWhereTheKeyboardIs(Qt::Key_F, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, MenuKeysWaitMs))
            return {u"no file menu"_s};
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
        QStringList texts;
        if (!QTest::qWaitFor([&] { return !main->isVisible(); }, MenuKeysWaitMs))
            texts << u"the program did not end"_s;
        for (const MessageRequest& r : recorder.requests())
            texts << r.text;
        return texts;
    }
};

} // namespace

TEST(OpenedInputs, OpeningAnInputWithoutARunLeavesTheDataUnchanged) {
    // Each entry of the シミュレーション menu by its letter, one after the other in one session.
    const std::pair<const char*, Qt::Key> entries[] = {
        {"1 完成工事高", Qt::Key_1},        {"2 貸借対照表", Qt::Key_2}, {"3 損益計算書", Qt::Key_3},
        {"4 利益処分", Qt::Key_4},          {"5 減価償却費", Qt::Key_5}, {"6 未成・完成工事選択", Qt::Key_6},
        {"7 技術職員", Qt::Key_7},          {"8 職員数", Qt::Key_8},     {"9 固定資産売却", Qt::Key_9},
        {"10 売却固定資産選択", Qt::Key_0}, {"11 債務免除", Qt::Key_M},
    };
    OpenedInputsProgram program;
    ASSERT_FALSE(program.changed());
    for (const auto& [name, letter] : entries) {
        SCOPED_TRACE(name);
        // Twice, as a user looks at one input and comes back to it.
        ASSERT_TRUE(program.openAndClose(letter));
        ASSERT_TRUE(program.openAndClose(letter));
        EXPECT_FALSE(program.changed());
    }
    {
        SCOPED_TRACE("逆算シミュレーション");
        ASSERT_TRUE(program.openAndLeaveTheWizard());
        EXPECT_FALSE(program.changed());
    }
    // 終了 asks nothing about the company file.
    const QStringList questions = program.questionsOfTheEnd();
    EXPECT_FALSE(questions.contains(u"the program did not end"_s));
    for (const QString& question : questions)
        EXPECT_FALSE(question.contains(u"変更を保存しますか"_s)) << question.toStdString();
}

namespace {

// The works choice with two works entered and saved, so that nothing is changed yet.
class OpenedWorksProgram final : public test::EveryChildWindow {
public:
    void TestBody() override {}

    bool savedWithWorks() {
        if (prepareKojiSel() == nullptr)
            return false;
        closeAll();
        return session.saveAs(work.filePath(u"works.tsf"_s)) && !session.isDirty();
    }
    // The works page by the keys: 次へ, then the cursor through the works' amounts (each opens for
    // an entry as it is reached) and out again, then Ctrl+F4.
    bool lookThroughTheWorksAndClose() {
        QWidget* opened = openBySimulationMenuKeys(Qt::Key_6);
        if (opened == nullptr)
            return false;
        const QPointer<QWidget> window(opened);
        pressWhereTheKeyboardIs(Qt::Key_N, Qt::AltModifier);
        auto* pages = opened->findChild<KojiSelPages*>();
        if (pages == nullptr)
            return false;
        // As a click on the first work's trade.
        pages->grid()->setFocus(Qt::MouseFocusReason);
        pages->grid()->setCurrentIndex(pages->gridModel()->index(1, 2));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
            pressWhereTheKeyboardIs(key);
        pressWhereTheKeyboardIs(Qt::Key_F4, Qt::ControlModifier);
        return QTest::qWaitFor(
            [&] {
                const QWidget* w = window.data();
                return w == nullptr || !w->isVisible();
            },
            MenuKeysWaitMs);
    }
    bool changed() const { return session.isDirty(); }
};

} // namespace

TEST(OpenedInputs, AWorkLookedAtAndLeftAsItWasChangesNothing) {
    OpenedWorksProgram program;
    ASSERT_TRUE(program.savedWithWorks());
    ASSERT_TRUE(program.lookThroughTheWorksAndClose());
    EXPECT_FALSE(program.changed());
}
