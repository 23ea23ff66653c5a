#pragma once

// The trade chooser ("業種の選択"): the trades of the completed-amount part of a full-automatic
// run, up to five of the applied trades in priority order.  Its chosen list starts empty at every
// opening.  Opening it clears trades chosen before new data came and puts the cost ratios back to
// the current ones; OK writes the choice, each trade at its current amount with step 0.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

class Session;
class TradeLists;

class GyosyuSelDialog : public QDialog {
    Q_OBJECT

public:
    explicit GyosyuSelDialog(Session& session, QWidget* parent = nullptr);

    TradeLists* tradeLists() const { return m_lists; }
    // OK: false (the dialog stays) while no trade is chosen.
    bool confirm();

private:
    Session& m_session;
    TradeLists* m_lists = nullptr;
};

// The full-automatic run's question: the chooser shown modally (through the dialog runner); the
// chosen trades' codes in priority order after OK, nullopt after Cancel or the close box.
std::optional<std::vector<std::int16_t>> AskKojidakaTrades(Session& session, QWidget* parent);

} // namespace nv
