#include "frame/progress/simulation_progress_dialog.h"

#include "frame/form_helpers.h"
#include "frame/progress/gui_thread_messages.h"
#include "frame/progress/input_hold.h"
#include "frame/progress/progress_frame.h"
#include "platform/message_service.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace nv {

SimulationProgressDialog::SimulationProgressDialog(std::int64_t comboCount, QWidget* parent)
    : QDialog(parent), m_comboCount(comboCount), m_status(new QLabel(this)), m_count(new QLabel(this)),
      m_bar(new QProgressBar(this)), m_cancelButton(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setWindowTitle(QStringLiteral("計算しています..."));
    setModal(true);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_count->setObjectName(QStringLiteral("lblSearchCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_bar->setObjectName(QStringLiteral("pbarSearchCount"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setDefault(true);
    m_cancelButton->setAutoDefault(true);
    QWidget* body = UseProgressFrame(*this);
    for (QWidget* part : std::initializer_list<QWidget*>{m_status, m_count, m_bar, m_cancelButton})
        part->setParent(body);
    auto* layout = new QGridLayout(body);
    layout->addWidget(m_status, 0, 0);
    layout->addWidget(m_count, 0, 1);
    layout->addWidget(m_bar, 1, 0, 1, 2);
    layout->addWidget(m_cancelButton, 2, 1, Qt::AlignRight);
    layout->setColumnMinimumWidth(0, 240);
    connect(m_cancelButton, &QPushButton::clicked, this, &SimulationProgressDialog::requestCancel);
    m_status->setText(EnumerationStatusText(0));
}

ProgressSink SimulationProgressDialog::progressSink() {
    return [this](const EnumerationProgress& p) {
        showProgress(p);
        serveEvents();
    };
}

void SimulationProgressDialog::showProgress(const EnumerationProgress& p) {
    m_status->setText(EnumerationStatusText(p.kept));
    // The running count shows whole thousands, as it always has.
    m_count->setText(SearchCountText(p.searched / 1000 * 1000, m_comboCount));
    if (m_comboCount > 0)
        m_bar->setValue(static_cast<int>(std::min<std::int64_t>(100, p.searched * 100 / m_comboCount)));
}

void SimulationProgressDialog::restart(std::int64_t comboCount) {
    m_comboCount = comboCount;
    m_cancel.reset();
    m_status->setText(EnumerationStatusText(0));
    m_count->clear();
    m_bar->setValue(0);
}

void SimulationProgressDialog::showWalkDone(const EnumerationResult& walk) {
    showWalkEnd(walk);
    serveEvents();
}

void SimulationProgressDialog::showWalkEnd(const EnumerationResult& walk) {
    m_status->setText(EnumerationStatusText(walk.kept));
    m_count->setText(SearchCountText(walk.searched, m_comboCount));
    m_bar->setValue(100);
}

void SimulationProgressDialog::showSorting() {
    m_status->setText(m_sortingStatus.isEmpty() ? SortingStatusText() : m_sortingStatus);
    serveEvents();
}

RunSettings SimulationProgressDialog::runSettings(int variant, bool automaticMode) {
    RunSettings s;
    s.variant = variant;
    s.automaticMode = automaticMode;
    s.cancel = &m_cancel;
    s.progress = progressSink();
    s.walkDone = [this, automaticMode](const EnumerationResult& walk) {
        showWalkDone(walk);
        // The messages after the walk (no case, the cap, "表示しますか？") open over the window
        // they are about, not stacked on this one; it comes back for the scoring.
        if (!automaticMode)
            hide();
    };
    s.beforeScoring = [this] {
        if (!isVisible())
            show();
        showSorting();
    };
    return s;
}

RunVerdict
SimulationProgressDialog::runOnWorker(int variant, const std::function<RunVerdict(const RunSettings&)>& run,
                                      const std::function<void(const EnumerationResult&)>& walkDone) {
    // The window shows only once the run has lasted a moment: a run over sooner flashes no window,
    // and a modal window shown and hidden again within moments races the window manager's
    // hand-back of the focus (the window under it can keep the display's focus while Qt counts no
    // window active, its shortcuts dead until a click).  Until it shows, the user's input waits as
    // it would under the window, and the busy cursor says so.
    const InputHold hold;
    SetWorkUnderWay(*this, true);
    const auto over = qScopeGuard([this] { SetWorkUnderWay(*this, false); });
    std::optional<Hourglass> busy(std::in_place);
    QTimer moment;
    moment.setSingleShot(true);
    moment.setInterval(m_showDelay);
    connect(&moment, &QTimer::timeout, this, [this, &busy] {
        busy.reset();
        setModal(true);
        show();
    });
    const auto wanted = [this, &moment, &busy] {
        if (!isVisible() && !moment.isActive()) {
            if (!busy)
                busy.emplace();
            moment.start();
        }
    };

    RunSettings s;
    s.variant = variant;
    s.cancel = &m_cancel;
    // The window's texts change on the GUI thread only.
    const auto onGui = [this](std::function<void()> show) {
        QMetaObject::invokeMethod(this, std::move(show), Qt::QueuedConnection);
    };
    s.progress = [onGui, this](const EnumerationProgress& p) { onGui([this, p] { showProgress(p); }); };
    const auto walkEnded = std::make_shared<bool>(false);
    s.walkDone = [onGui, this, walkDone, walkEnded](const EnumerationResult& walk) {
        if (walkDone)
            walkDone(walk);
        const EnumerationProgress end{walk.searched, walk.kept};
        onGui([this, end, walkEnded] {
            showProgress(end);
            m_count->setText(SearchCountText(end.searched, m_comboCount));
            m_bar->setValue(100);
            *walkEnded = true;
        });
    };
    // Scoring that follows a message gets its moment anew.
    s.beforeScoring = [onGui, this, wanted] {
        onGui([this, wanted] {
            wanted();
            m_status->setText(m_sortingStatus.isEmpty() ? SortingStatusText() : m_sortingStatus);
        });
    };
    s.status = [onGui, this](const QString& text) { onGui([this, text] { m_status->setText(text); }); };

    RunVerdict verdict = RunVerdict::Declined;
    QEventLoop loop;
    // The messages after the walk (no case, the cap, "表示しますか？") open over the window they
    // are about, not stacked on this one, which steps aside for them and comes back for the
    // scoring.  No window of the run's may show over a message.
    GuiThreadMessages messages(this, [this, walkEnded, &moment, &busy] {
        moment.stop();
        busy.reset();
        if (*walkEnded)
            hide();
    });
    // A thread of the run's own, not one of Qt's global pool: Qt's raster painter splits its fills
    // over that pool and waits for them, so a run there that waits for an answer on the GUI thread
    // would never get it where the pool has a single thread (a one-CPU machine).
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        {
            const ScopedThreadMessageService scope(&messages);
            verdict = run(s);
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    worker->start();
    wanted();
    loop.exec();
    worker->wait();
    return verdict;
}

QString SimulationProgressDialog::statusText() const {
    return m_status->text();
}

QString SimulationProgressDialog::countText() const {
    return m_count->text();
}

int SimulationProgressDialog::progressValue() const {
    return m_bar->value();
}

void SimulationProgressDialog::requestCancel() {
    if (m_cancel.isCancelled())
        return;
    if (!m_cancelAsks || ShowMessage(QStringLiteral("まだ計算は終了していません。キャンセルしますか？"),
                                     MessageIcon::Warning, MessageButtons::OKCancel) == Answer::OK) {
        m_cancel.cancel();
        if (m_cancelHandler)
            m_cancelHandler();
    }
}

void SimulationProgressDialog::reject() {
    // Esc presses Cancel; the window itself closes only when the run ends.
    requestCancel();
}

void SimulationProgressDialog::serveEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace nv
