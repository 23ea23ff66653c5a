#pragma once

// The two trade lists of the completed-amount input's first page and of the trade chooser: the
// applied trades ("審査対象業種") and the trades to simulate in priority order, with ">" and "<"
// between them and the arrows that move a chosen trade up or down.

#include "frame/trade_font.h"
#include "simulation/models/trade_input.h"

#include <QFont>
#include <QWidget>

#include <functional>

class QListWidget;
class QVBoxLayout;

namespace nv {

// Draws every entry of a trade list, or of a trade drop-down and its pop-up, in TradeFont (the
// trade texts' one font).
void UseOneTradeFont(QWidget* widget);

// The arrows that move the current entry of a priority list up ("cmdMove0") and down ("cmdMove1"),
// centred in a column of their own; `move` is told -1 or 1.
QVBoxLayout* PriorityMoveArrows(QWidget* parent, std::function<void(int)> move);

// The keys walk the two trade lists as they are laid out, left to right: the applied list, ">" and
// "<" beside it, the chosen list, then the arrows that order it.
void OrderTradeChoiceKeys(QWidget* applied, QWidget* into, QWidget* back, QWidget* chosen, QWidget* up,
                          QWidget* down);

class TradeLists : public QWidget {
    Q_OBJECT

public:
    // `unchosen` is told each chosen position a "<" leaves, from the last to the first.
    TradeLists(TradeChoice choice, std::function<void(std::size_t)> unchosen, QWidget* parent = nullptr);

    const TradeChoice& choice() const { return m_choice; }
    QListWidget* appliedList() const { return m_applied; }
    QListWidget* chosenList() const { return m_chosen; }

    void chooseSelected();   // ">"
    void unchooseSelected(); // "<"
    void moveCurrent(int direction);

signals:
    void chosenChanged();

private:
    void showLists();

    TradeChoice m_choice;
    std::function<void(std::size_t)> m_unchosen;
    QListWidget* m_applied = nullptr;
    QListWidget* m_chosen = nullptr;
};

} // namespace nv
