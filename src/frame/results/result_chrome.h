#pragma once

// The parts every result window is made of: its tool bar of pictures over captions, and the head
// strip above the result grid (the rank of the unchanged data, the score formula, the selected
// row's rank, the notes, the scoring edition and the trade whose P the grid shows).

#include <QString>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolBar;
class QWidget;

namespace nv {

// A result window's tool bar, pictures over captions.
QToolBar* NewResultToolBar(const QString& objectName, QWidget* parent);

// A label that shows its text as it stands.
QLabel* ResultLabel(const QString& text, QWidget* parent, bool bold = false);

// "※… の経審に従って評点を計算しています" for the scoring tables in use.
QString ScoreEditionText(int useTables2006);

struct ResultHeadSpec {
    QString formula;
    QString notes;
    bool wrapNotes = true;
    int useTables2006 = 0;
    // The trade row ("業種名：" with its list and hint).
    bool trades = true;
    QString msgName = QStringLiteral("lblMsg");
    QString gyoName = QStringLiteral("lblGyo");
};

struct ResultHead {
    QWidget* strip = nullptr;
    QGridLayout* grid = nullptr; // row 0: msg, formula, gyo, column 3 free; rows 1-3 taken
    QLabel* msg = nullptr;       // "現在値：…"
    QLabel* gyo = nullptr;       // "現在選択：…"
    QLabel* edition = nullptr;
    QComboBox* trades = nullptr;     // null without the trade row
    QHBoxLayout* tradeRow = nullptr; // the trade row's caption, list and hint
};

ResultHead BuildResultHead(const ResultHeadSpec& spec, QWidget* parent);

} // namespace nv
