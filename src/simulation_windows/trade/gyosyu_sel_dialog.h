#pragma once

// The trade chooser ("業種の選択"): the trades of the completed-amount part of a full-automatic
// run, up to five of the applied trades in priority order.  Opening it clears trades chosen
// before new data came and puts the cost ratios back to the current ones; OK writes the choice,
// each trade at its current amount with step 0.

#include <QDialog>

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

} // namespace nv
