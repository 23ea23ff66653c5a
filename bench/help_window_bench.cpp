// The help's first opening as the user meets it: the manual read, laid out and its first screen
// painted (asked for: under 0.5 s).  Each iteration opens a new window on the real manual, with
// its pictures beside it, at its top or at its last section, and waits for the first paint of the
// page.

#include "frame/help/help_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};

void BM_HelpFirstPaint(benchmark::State& state) {
    const QString manual = QStringLiteral(NV_SOURCE_DIR "/help/manual.md");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new HelpWindow(manual);
        FirstPaint watch;
        window->browser()->viewport()->installEventFilter(&watch);
        // From the top (F1 on the main window) or at a section far down (F1 on a notice page).
        window->showTopic(state.range(0) == 0 ? QString() : QStringLiteral("このプログラムでできないこと"));
        window->show();
        while (!watch.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window->browser()->viewport()->removeEventFilter(&watch);
        delete window;
    }
}
BENCHMARK(BM_HelpFirstPaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
