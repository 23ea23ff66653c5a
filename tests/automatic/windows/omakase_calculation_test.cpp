// The full-automatic run with its calculation window, offscreen: the codes run on worker threads
// while the GUI thread paints and takes Cancel; a code cancelled in its calculation window ends at
// once without a result, the codes before and after it still give theirs, and the data stays as
// it was.  The automation interface answers "busy" at once while the run is on.
#include "automatic/windows/omakase_windows.h"

#include "automatic/windows/slow_omakase_code.h"

#include "automatic/core/omakase_async_run.h"

#include "app/automation_program.h"
#include "app/composed_program_test.h"
#include "app/composition_root.h"
#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "support/gui_app.h"
#include "support/sample_company.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using test::MakeTheDepreciationCodeSlow;

class OmakaseCalculationTest : public test::ComposedProgramTest {
protected:
    OmakaseCalculationTest() { windows = main->findChild<OmakaseWindows*>(); }
    OmakaseWindows* windows = nullptr;
};

TEST_F(OmakaseCalculationTest, CancellingTheSecondOfThreeCodesEndsItAtOnceAndTheOthersStillRun) {
    MakeTheDepreciationCodeSlow(session);
    const WorkingData before = session.work();
    const ZeigakuSheetData sheet = session.model().ZeigakuSheet;

    std::vector<QString> ticked;
    bool nextOnShow = false; // the code after the cancelled one came on show
    bool painted = false;
    // The codes' ends as the run reports them from the slow code on, and how far the slow code
    // had walked when its end came.
    std::vector<int> ended;
    std::int64_t cancelledWalked = -1;
    std::int64_t cancelledCombinations = -1;
    QTimer::singleShot(0, main.get(), [&] {
        auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::TickOmakaseCodes(*dialog, {u"t0007"_s, u"g0001"_s, u"d0001"_s});
        ticked = dialog->checkedCodes();
        dialog->setParallelCodes(1);
        // Once the slow code has walked a while: Cancel in its calculation window.
        auto* watch = new QTimer(dialog);
        bool cancelled = false;
        QElapsedTimer onShow;
        QObject::connect(watch, &QTimer::timeout, [&, dialog, watch, cancelled, onShow]() mutable {
            if (cancelled) {
                if (dialog->codeOnShow() != 1) {
                    nextOnShow = true;
                    watch->stop();
                }
                return;
            }
            SimulationProgressDialog* window = dialog->calculationWindow();
            if (window == nullptr || dialog->codeOnShow() != 1) // not yet walking the slow code
                return;
            if (!onShow.isValid()) {
                onShow.start();
                const OmakaseAsyncRun* run = dialog->asyncRun();
                QObject::connect(run, &OmakaseAsyncRun::codeEnded, watch, [&, run](int index) {
                    ended.push_back(index);
                    if (index == 1) {
                        const OmakaseCodeProgress walked = run->progressOf(1);
                        cancelledWalked = walked.walk.searched;
                        cancelledCombinations = walked.combinations;
                    }
                });
            }
            if (onShow.elapsed() < 300)
                return;
            // The window repaints while the code walks on another thread.
            window->repaint();
            painted = true;
            cancelled = true;
            window->requestCancel();
        });
        watch->start(5);
        dialog->runChecked();
    });
    main->router().dispatch(u"IDM_OMAKASE_ALL"_s);

    ASSERT_EQ(ticked, (std::vector<QString>{u"t0007"_s, u"g0001"_s, u"d0001"_s}));
    EXPECT_TRUE(painted);
    EXPECT_TRUE(nextOnShow);
    // The cancelled code ended before the next one did, and ended where the cancel found it, far
    // short of its walk; the next code then ran whole.
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_GT(cancelledCombinations, 1'000'000'000);
    EXPECT_GE(cancelledWalked, 0);
    EXPECT_LT(cancelledWalked, cancelledCombinations / 2) << "the cancelled code walked on";
    OmakaseResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    const OmakaseStartDialog* started = windows->startDialog();
    ASSERT_NE(started, nullptr);
    ASSERT_EQ(started->runs().size(), 3u);
    EXPECT_TRUE(started->runs()[0].ran);
    EXPECT_FALSE(started->runs()[1].ran);
    EXPECT_FALSE(started->runs()[1].rank.has_value());
    EXPECT_TRUE(started->runs()[2].ran);
    EXPECT_EQ(result->codeList()->count(), 3);
    EXPECT_EQ(started->checkedRankEntries().size(), 3u);
    // The window shows the first case of the first code; the base is as before the run.
    session.endPreview();
    EXPECT_TRUE(session.work() == before);
    EXPECT_TRUE(session.model().ZeigakuSheet == sheet);
    result->closeWindow();
    QApplication::processEvents();
    EXPECT_TRUE(session.work() == before);
}

class OmakaseCalculationBusTest : public test::SampleAutomationTest {};

TEST_F(OmakaseCalculationBusTest, TheAutomationInterfaceAnswersBusyAtOnceWhileTheCodesRun) {
    MakeTheDepreciationCodeSlow(main->session());

    QDBusMessage during;
    qint64 answeredIn = -1;
    QTimer::singleShot(0, main, [&] {
        auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::TickOmakaseCodes(*dialog, {u"g0001"_s});
        auto* watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, [&, dialog, watch] {
            SimulationProgressDialog* window = dialog->calculationWindow();
            if (window == nullptr || dialog->codeOnShow() != 0)
                return;
            watch->stop();
            QElapsedTimer timer;
            timer.start();
            during = program.call(u"KvoLoadFile"_s, {folder.filePath(u"sample-company.tdf"_s)});
            answeredIn = timer.elapsed();
            window->requestCancel();
        });
        watch->start(5);
        dialog->runChecked();
    });
    main->router().dispatch(u"IDM_OMAKASE_ALL"_s);

    EXPECT_EQ(during.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(during.errorName(), automation::ErrorBusy.toString());
    EXPECT_GE(answeredIn, 0);
    EXPECT_LT(answeredIn, 1000);
    if (auto* result = main->findChild<OmakaseWindows*>()->resultWindow())
        result->closeWindow();
    QApplication::processEvents();
}

} // namespace
