#include "app/composition_root.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "simulation/models/definition_files.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace automatic_last_items {

// The program as it starts, every window subsystem composed, with a copy of the sample company
// open; questions are answered OK.
struct Program : test::SampleMainWindow {
    Program() {
        SetSimFileFolder(test::GeneratedTablesFolder() + u"/SimFile/"_s);
        recorder.setDefaultAnswer(Answer::OK);
        ComposeWindows(*main);
        EXPECT_TRUE(openSampleInMain());
    }
    ~Program() {
        closeMain();
        SetSimFileFolder({});
    }
};

} // namespace automatic_last_items

using namespace automatic_last_items;

// Both lists of the reverse-calculation wizard carry the heading "シミュレーション名", as wide as
// the list less 400 twips.
TEST(LastPartItems, TheReverseWizardsListsAreHeadedSimulationName) {
    Program program;
    GyakusanWizard wizard(program.session, program.main.get());
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    wizard.next();
    wizard.targetEdit()->setText(u"800"_s);
    wizard.next();
    ASSERT_EQ(wizard.page(), 3);
    const auto expectHeading = [](QListWidget* list) {
        ASSERT_NE(list->parentWidget(), nullptr);
        const auto* heading = list->parentWidget()->findChild<QHeaderView*>();
        ASSERT_NE(heading, nullptr) << list->objectName().toStdString();
        EXPECT_TRUE(heading->isVisible());
        EXPECT_EQ(heading->model()->headerData(0, Qt::Horizontal).toString(), u"シミュレーション名"_s);
        EXPECT_EQ(heading->count(), 1);
        EXPECT_EQ(heading->sectionSize(0), list->width() - 27) << "400 twips less than the list";
        EXPECT_LE(heading->geometry().bottom(), list->geometry().top()) << "above the list";
    };
    expectHeading(wizard.catalogueList());
    wizard.next();
    ASSERT_EQ(wizard.page(), 4);
    expectHeading(wizard.priorityList());
}

// おまかせ with the completed-amount code ticked hides the start dialog while the trade chooser
// is up; a cancelled chooser brings it back, still modal, its ticks as they were.
TEST(LastPartItems, TheStartDialogIsHiddenWhileTheTradeChooserIsUp) {
    Program program;
    auto* windows = program.main->findChild<OmakaseWindows*>();
    ASSERT_NE(windows, nullptr);
    int choosers = 0;
    bool startShownUnderChooser = false;
    ScopedDialogRunner chooser([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<GyosyuSelDialog*>(&dialog), nullptr) << dialog.metaObject()->className();
        ++choosers;
        const OmakaseStartDialog* dialogUnder = windows->startDialog();
        startShownUnderChooser = dialogUnder != nullptr && dialogUnder->isVisible();
        return int(QDialog::Rejected);
    });
    QPointer<OmakaseStartDialog> start;
    std::vector<QString> ticks;
    std::vector<QString> after;
    bool back = false;
    bool stillModal = false;
    QTimer::singleShot(0, program.main.get(), [&] {
        auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        start = dialog;
        dialog->list()->item(3)->setCheckState(Qt::Unchecked);
        ticks = dialog->checkedCodes();
        dialog->runChecked();
        back = dialog->isVisible() && dialog->result() == 0;
        after = dialog->checkedCodes();
        // Once the click is over, the dialog is still the modal one the command waits on.
        QTimer::singleShot(0, program.main.get(), [&] {
            OmakaseStartDialog* shown = start.data();
            stillModal = shown != nullptr && QApplication::activeModalWidget() == shown;
            if (shown != nullptr)
                shown->reject();
        });
    });
    program.main->router().dispatch(u"IDM_OMAKASE_ALL"_s);
    QApplication::processEvents();
    EXPECT_EQ(choosers, 1);
    EXPECT_FALSE(startShownUnderChooser);
    EXPECT_TRUE(back);
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(after, ticks);
    EXPECT_EQ(windows->resultWindow(), nullptr);
}
