#include "simulation_windows/trade/gyosyu_sel_dialog.h"

#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "frame/wrapped_label.h"
#include "platform/message_service.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv {

GyosyuSelDialog::GyosyuSelDialog(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setWindowTitle(QStringLiteral("業種の選択"));
    setObjectName(QStringLiteral("frmGyosyuSel"));
    session.editSimulation([&session](SimulationState& state) {
        HonourKojidakaGyosyuReset(state);
        // A full-automatic run spreads amount changes by the current cost ratios.
        state.KojidakaSimSet.RatioMode = 0;
        SetKojidakaCostRatio(state.KojidakaSimSet, session.work());
    });

    // The chosen list starts empty at every opening: the trades are asked afresh for each run,
    // and every applied trade stands in the applied list, whatever an earlier run or the
    // completed-amount input chose.
    m_lists = new TradeLists(
        TradeChoice(AppliedTradeCodes(session.data())),
        [&session](std::size_t position) {
            session.editSimulation([position](SimulationState& state) {
                RemoveKojidakaPosition(state.KojidakaSimSet, position);
            });
        },
        this);
    auto* note =
        new WrappedLabel(QStringLiteral("完成工事高シミュレーションを行う場合、業種を選択する必要があります。"
                                        "審査対象業種リストから業種を選択し、［>］をクリックしてください。"),
                         this);
    auto* buttons = new QDialogButtonBox(this);
    // Enter gives the choice, from the lists too; the letter reaches OK from anywhere.
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_lists, 1);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (confirm())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_lists->choice().applied().empty())
        ShowMessage(
            QStringLiteral(
                "ドルメキアで設定して下さい。\n申請業種を設定しないとこのシミュレーションは行えません。"),
            MessageIcon::Warning);
}

bool GyosyuSelDialog::confirm() {
    const std::vector<std::int16_t>& codes = m_lists->choice().chosen();
    if (codes.empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return false;
    }
    m_session.editSimulation(
        [&](SimulationState& state) { ChooseKojidakaTrades(state.KojidakaSimSet, codes, m_session.work()); });
    return true;
}

std::optional<std::vector<std::int16_t>> AskKojidakaTrades(Session& session, QWidget* parent) {
    GyosyuSelDialog dialog(session, parent);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::int16_t> codes = dialog.tradeLists()->choice().chosen();
    if (codes.empty())
        return std::nullopt;
    return codes;
}

} // namespace nv
