// Speed of a drag of the rank column's splitter on the result notice's page 8, offscreen, on the
// sample company in the composed program: the press, 60 moves of the bar across the column's
// whole range (past both of its ends), each drawn as the event loop draws it between a user's
// moves, and the release back where it began, so that each drag starts from the same width.  A
// move only places the bar; it must follow the pointer without lag.

#include "app/composition_root.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/windows/result_window.h"
#include "notice/windows/split_handle.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPointF>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;

// A press, a move or a release of the left button at x pixels of the handle.
void SendToHandle(QWidget* handle, QEvent::Type type, int x) {
    const QPointF at(x, 2);
    QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &event);
}

void BM_NoticeSplitterDrag(benchmark::State& state) {
    test::installIsolatedEnvironment();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    messages.setDefaultAnswer(Answer::OK);
    Session session(nullptr, SessionPaths{test::GeneratedTablesFolder()});
    session.loadSettings();
    if (!session.loadTables()) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    auto main = std::make_unique<MainWindow>(session);
    ComposeWindows(*main);
    main->resize(1366, 768);
    main->show();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.tdf"));
    QFile::copy(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), path);
    if (!main->mnuFileOpen_Click(path)) {
        state.SkipWithError("the sample company could not be opened");
        return;
    }
    QApplication::processEvents();
    // The input checks of the notice: OK, as the user who wants the notice answers them.
    const ScopedDialogRunner acceptChecks([](QDialog& dialog) {
        if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
            box->button(InputCheckDialogs::Ok)->click();
        return dialog.result();
    });
    main->tools().action(QStringLiteral("IDM_VIEWKEKKA"))->trigger();
    auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    if (notice == nullptr) {
        state.SkipWithError("the notice did not open");
        return;
    }
    notice->showPage(8);
    QApplication::processEvents();
    SplitHandle* handle = notice->splitHandle();
    if (notice->page() != 8 || !handle->isVisible()) {
        state.SkipWithError("page 8's splitter is not shown");
        return;
    }
    constexpr int Moves = 60;
    for (auto _ : state) {
        SendToHandle(handle, QEvent::MouseButtonPress, 1);
        if (!notice->splitBar()->isVisible()) {
            state.SkipWithError("the press did not start a drag");
            break;
        }
        // From far left of the column's floor to far right of its limit, and back to the start.
        for (int i = 0; i < Moves; ++i) {
            const int x = -300 + (i < Moves / 2 ? i : Moves - i) * 20;
            SendToHandle(handle, QEvent::MouseMove, x);
            // As between a user's moves: the bar is drawn where it went.
            QApplication::processEvents();
        }
        SendToHandle(handle, QEvent::MouseButtonRelease, 1);
        benchmark::DoNotOptimize(notice->splitBar()->x());
    }
    if (notice->splitBar()->isVisible())
        state.SkipWithError("the drag did not end");
    // What is still asked as the window goes: No, as no save question may outlive the run.
    messages.setDefaultAnswer(Answer::No);
    main.reset();
}
BENCHMARK(BM_NoticeSplitterDrag)->Unit(benchmark::kMillisecond);

} // namespace
