#include "automatic/windows/omakase_start_dialog.h"

#include "automatic/core/omakase_async_run.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/windows/omakase_icons.h"
#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/pressed_item.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/progress/input_hold.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "frame/shell_utils.h"
#include "frame/whole_rows.h"
#include "platform/message_service.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace nv {

namespace {

constexpr int CodeRole = Qt::UserRole;

int px(double twips, const QWidget* widget) {
    return TwipsToPixels(twips, widget->logicalDpiX());
}

// How often the calculation window shows the counts of the code on show.
constexpr int ProgressRefreshMs = 50;

} // namespace

OmakaseStartDialog::OmakaseStartDialog(Session& session, int target, KojidakaTradeChooser chooser,
                                       QWidget* parent)
    : QDialog(parent), m_session(session), m_target(target), m_chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("frmOmakase"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(target > 11 ? QStringLiteral("すべて")
                               : QStringLiteral("X%1").arg(target + 1) + OmakaseTargetName(target));
    setProperty(HelpContextProperty, HelpContext::Omakase);

    auto* label = new QLabel(
        QStringLiteral("シミュレーションを行う項目にチェックを付け、［おまかせ］をクリックしてください。"),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvMenu"));
    m_list->setIconSize(QSize(20, 20));
    FollowClicksOnCheckBoxes(*m_list);
    FollowChosenItemRule(*m_list);
    // The longest description whole, and never narrower than the list of old.
    int widest = 0;
    for (const SubSimListItem& item : OmakaseCheckList(OmakaseTargetAll, session.work().WorkSummary))
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(item.text));
    m_list->setMinimumWidth(std::max(px(5700, this), widest + 20 + 60));

    m_filling = true;
    for (const SubSimListItem& item : OmakaseCheckList(target, session.work().WorkSummary)) {
        auto* row = new QListWidgetItem(SubSimIcon(item.iconKey), item.text, m_list);
        row->setData(CodeRole, item.code);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
        m_ranks.push_back(QStringLiteral("0"));
    }
    m_filling = false;
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { onItemChanged(m_list->row(item)); });

    auto* run = new QPushButton(QStringLiteral("おまかせ(&A)"), this);
    run->setObjectName(QStringLiteral("cmdOK"));
    run->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdCancel"));
    auto* all = new QPushButton(QStringLiteral("全選択(&L)"), this);
    all->setObjectName(QStringLiteral("cmdSelectAll"));
    auto* none = new QPushButton(QStringLiteral("全解除(&R)"), this);
    none->setObjectName(QStringLiteral("cmdReleaseAll"));
    connect(run, &QPushButton::clicked, this, &OmakaseStartDialog::runChecked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &OmakaseStartDialog::selectAll);
    connect(none, &QPushButton::clicked, this, &OmakaseStartDialog::releaseAll);

    auto* side = new QVBoxLayout;
    side->addWidget(all);
    side->addWidget(none);
    side->addStretch(1);
    side->addWidget(run);
    side->addWidget(close);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(body, 1);
    // Tab follows the screen: from the list to the column at its right, top to bottom.
    QWidget::setTabOrder(m_list, all);
    QWidget::setTabOrder(all, none);
    QWidget::setTabOrder(none, run);
    QWidget::setTabOrder(run, close);
    // Whole rows, every one where the smallest screen has room.
    FitWholeRows(*this, *m_list);
    // A fixed frame: the window manager offers no border to drag, as for every fixed dialog whose
    // size its layout gives.
    setFixedSize(sizeHint());
}

std::vector<QString> OmakaseStartDialog::checkedCodes() const {
    std::vector<QString> codes;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            codes.push_back(m_list->item(i)->data(CodeRole).toString());
    return codes;
}

std::vector<QString> OmakaseStartDialog::checkedRankEntries() const {
    std::vector<QString> entries;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            entries.push_back(m_ranks[static_cast<std::size_t>(i)]);
    return entries;
}

void OmakaseStartDialog::onItemChanged(int row) {
    if (m_filling || row < 0)
        return;
    QListWidgetItem* item = m_list->item(row);
    if (item->checkState() != Qt::Checked)
        return;
    if (!MayTickSubSim(item->data(CodeRole).toString(), m_session.work().WorkSummary)) {
        const QSignalBlocker block(m_list);
        item->setCheckState(Qt::Unchecked);
    }
}

void OmakaseStartDialog::selectAll() {
    const QSignalBlocker block(m_list);
    const bool guard = SyokyakuGuardApplies(m_session.work().WorkSummary);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        const bool refused = guard && item->data(CodeRole).toString().startsWith(QLatin1Char('g'));
        item->setCheckState(refused ? Qt::Unchecked : Qt::Checked);
    }
}

void OmakaseStartDialog::releaseAll() {
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Unchecked);
}

void OmakaseStartDialog::runChecked() {
    const std::vector<QString> codes = checkedCodes();
    if (codes.empty()) {
        ShowMessage(QStringLiteral("シミュレーションが選択されていません"), MessageIcon::Critical);
        return;
    }
    OmakaseDriverSettings settings;
    const bool kojidaka = std::any_of(codes.begin(), codes.end(),
                                      [](const QString& code) { return code.startsWith(QLatin1Char('k')); });
    if (kojidaka) {
        // Out of sight while the trade chooser is up; a cancelled choice brings the dialog back as
        // it was, and its modal display goes on (hiding a dialog ends the display it is in).
        hide();
        const std::optional<std::vector<std::int16_t>> trades =
            m_chooser ? m_chooser(parentWidget() != nullptr ? parentWidget() : this) : std::nullopt;
        if (!trades || trades->empty()) {
            m_showAgain = true;
            show();
            activateWindow();
            return; // the dialog stays as it was; nothing runs
        }
        settings.kojidakaTrades = *trades;
    }
    hide();
    settings.parallelCodes = m_parallelCodes;
    m_runs = runWithWindow(codes, settings);
    // The rank entries of the codes that ran; a code that did not run keeps its entry.
    std::size_t k = 0;
    for (int i = 0; i < m_list->count() && k < m_runs.size(); ++i) {
        if (m_list->item(i)->checkState() != Qt::Checked)
            continue;
        if (m_runs[k].rank)
            m_ranks[static_cast<std::size_t>(i)] = QString::number(*m_runs[k].rank);
        ++k;
    }
    m_session.markSimRunDone();
    accept();
}

int OmakaseStartDialog::exec() {
    const QPointer<OmakaseStartDialog> self(this);
    int result = QDialog::Rejected;
    do {
        m_showAgain = false;
        result = QDialog::exec();
    } while (!self.isNull() && m_showAgain);
    return result;
}

void OmakaseStartDialog::done(int result) {
    m_showAgain = false;
    QDialog::done(result);
}

std::vector<OmakaseCodeRun> OmakaseStartDialog::runWithWindow(const std::vector<QString>& codes,
                                                              const OmakaseDriverSettings& settings) {
    OmakaseAsyncRun run(m_session.model(), m_session.simulation(), codes, m_session.settings().AppOptions,
                        settings);
    // The command's input is held until the result (or whatever the run ends in) is before the
    // user.
    const InputHold hold;
    SimulationProgressDialog window(0, parentWidget());
    m_calculation = &window;
    m_run = &run;
    const auto showCode = [&] {
        const std::size_t index = run.current();
        if (index >= codes.size())
            return;
        window.restart(run.progressOf(index).combinations);
        window.setCancelAsks(SubSimCancelAsks(codes[index]));
    };
    // Cancel stops the code on show, as its own calculation window would.
    std::size_t cancelled = codes.size();
    window.setCancelHandler([&] {
        cancelled = run.current();
        run.cancelCode(cancelled);
    });
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, &window, [&] {
        // A run that ended while the window was still being shown (placing it waits for the
        // window manager's frame, and a busy machine lets a short run end meanwhile) closed a
        // window that was not yet waiting: its end is taken here, where the window waits.
        if (run.isFinished()) {
            window.accept();
            return;
        }
        const OmakaseCodeProgress p = run.progressOf(run.current());
        if (p.combinations > 0 && window.countText().isEmpty())
            window.restart(p.combinations);
        if (cancelled != run.current())
            window.showProgress(p.walk);
    });
    connect(&run, &OmakaseAsyncRun::codeEnded, &window, [&](int index) {
        // A code's messages as it ends, in list order, over its calculation window.
        for (const MessageRequest& message : run.messagesOf(static_cast<std::size_t>(index)))
            ShowMessage(message);
        showCode();
    });
    connect(&run, &OmakaseAsyncRun::finished, &window, &QDialog::accept);
    showCode();
    refresh.start(ProgressRefreshMs);
    run.start();
    window.exec();
    m_calculation = nullptr;
    m_run = nullptr;
    return run.takeRuns();
}

std::vector<OmakaseCodeRun> OmakaseStartDialog::handOverRuns() {
    std::vector<OmakaseCodeRun> runs;
    runs.reserve(m_runs.size());
    for (OmakaseCodeRun& run : m_runs) {
        OmakaseCodeRun& out = runs.emplace_back();
        out.code = run.code;
        out.ran = run.ran;
        out.rank = run.rank;
        out.state = run.state;
        out.grid = std::exchange(run.grid, std::nullopt);
    }
    return runs;
}

int OmakaseStartDialog::codeOnShow() const {
    return m_run != nullptr ? static_cast<int>(m_run->current()) : -1;
}

} // namespace nv
