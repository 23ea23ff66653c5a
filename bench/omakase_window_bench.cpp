// The full-automatic simulation "all" end to end on the sample company, offscreen: the command,
// the start dialog's おまかせ, every code run, the result window opened with its first grid
// filled and its first row previewed (asked for: under 3 s).

#include "app/composition_root.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

void BM_OmakaseEndToEnd(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "nv_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance() == nullptr)
        new QApplication(argc, argv);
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
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.tdf"));
    QFile::copy(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), path);
    if (!main->mnuFileOpen_Click(path)) {
        state.SkipWithError("the sample company could not be opened");
        return;
    }
    auto* windows = main->findChild<OmakaseWindows*>();
    for (auto _ : state) {
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(QStringLiteral("IDM_OMAKASE_ALL"));
        OmakaseResultWindow* result = windows->resultWindow();
        if (result == nullptr) {
            state.SkipWithError("the result window did not open");
            break;
        }
        state.PauseTiming();
        result->closeWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    messages.setDefaultAnswer(Answer::No);
    main.reset();
}
BENCHMARK(BM_OmakaseEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
