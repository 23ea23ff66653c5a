// The full-automatic simulation "all" end to end on the sample company, offscreen, as a user
// meets it: the command, the start dialog's おまかせ, the trade chooser answered with the first
// applied trades, every code run while the calculation window shows, and the result window shown
// with its first grid filled, its first row previewed and painted (asked for: under 0.5 s at a
// load of 8).  Its settings and work folder are a fresh temporary installation, never the user's.
// The counter "peak_MB" is the process's peak resident memory after the runs, "open_MB" its
// resident memory with the company open before the first run.

#include "app/composition_root.h"
#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

// Counts the paint events a widget gets.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++painted;
        return QObject::eventFilter(watched, event);
    }
    int painted = 0;
};

// The process's resident memory now, from /proc.
double ResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_OmakaseEndToEnd(benchmark::State& state) {
    test::installIsolatedEnvironment();
    static int argc = 1;
    static char name[] = "nv_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr)
        new QApplication(argc, argv);
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    // The cap message and every other notice of the run: OK.
    messages.setDefaultAnswer(Answer::OK);
    // The trade chooser: the first applied trades, at most five.
    ScopedDialogRunner chooser([](QDialog& dialog) {
        auto* trades = qobject_cast<GyosyuSelDialog*>(&dialog);
        if (trades == nullptr)
            return int(QDialog::Rejected);
        QListWidget* applied = trades->tradeLists()->appliedList();
        applied->clearSelection();
        for (int i = 0; i < 5 && i < applied->count(); ++i)
            applied->item(i)->setSelected(true);
        trades->tradeLists()->chooseSelected();
        return trades->confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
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
    auto* windows = main->findChild<OmakaseWindows*>();
    // What the program holds with the company open, before any run: the rest of the peak is the run's.
    state.counters["open_MB"] = ResidentMegabytes();
    int codes = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, main.get(), [&codes] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
                codes = static_cast<int>(dialog->checkedCodes().size());
                dialog->runChecked();
            }
        });
        main->router().dispatch(QStringLiteral("IDM_OMAKASE_ALL"));
        OmakaseResultWindow* result = windows->resultWindow();
        if (result == nullptr) {
            state.SkipWithError("the result window did not open");
            break;
        }
        // Until the window's grid has been painted.
        PaintWatch watch;
        result->grid()->viewport()->installEventFilter(&watch);
        // A paint is due: asked for again in case the window's own came before the watch.
        result->grid()->viewport()->update();
        QElapsedTimer waited;
        waited.start();
        while (watch.painted == 0 && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        result->grid()->viewport()->removeEventFilter(&watch);
        if (watch.painted == 0 || result->codeList()->count() != codes || codes != 28) {
            state.SkipWithError("the result window did not show every code painted");
            break;
        }
        state.PauseTiming();
        result->closeWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMegabytes();
    messages.setDefaultAnswer(Answer::No);
    main.reset();
}
BENCHMARK(BM_OmakaseEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
