/*
 * Builds the widgets that stand above a result grid and hands them back as plain pointers for the
 * caller to fill and update. BuildResultHead lays out a four-column grid on a new strip, makes its
 * texts with ResultLabel and ScoreEditionText, and leaves the optional trade row to addTradeRow.
 * Qt's parent links own the widgets, so the pointers in ResultHead last only as long as the strip.
 */
#include "frame/results/result_chrome.h"

#include "frame/wrapped_label.h"
#include "model/string_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

namespace nv {

QToolBar* NewResultToolBar(const QString& objectName, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(objectName);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return bar;
}

QLabel* ResultLabel(const QString& text, QWidget* parent, bool bold) {
    auto* label = new QLabel(text, parent);
    // Without this, QLabel guesses the format and could render text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The argument is an offset into the string table: 0 loads string 40100 and 1 loads 40101, so it
// must match an entry there.
QString ScoreEditionText(int useTables2006) {
    return QStringLiteral("※") + LoadResString(40100 + useTables2006) +
           QStringLiteral("の経審に従って評点を計算しています");
}

namespace {

// Needs head.strip and head.grid to be set already. The list is left empty for the caller to fill.
void addTradeRow(ResultHead& head, int row) {
    QWidget* strip = head.strip;
    auto* line = new QHBoxLayout;
    line->addWidget(ResultLabel(QStringLiteral("業種名："), strip));
    head.trades = new QComboBox(strip);
    head.trades->setObjectName(QStringLiteral("cboGyoshu"));
    head.trades->setMinimumContentsLength(12);
    // The box grows to its longest trade name whenever the trades are filled in, and no layout
    // squeezes it below that.
    head.trades->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    head.trades->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(head.trades);
    auto* hint = ResultLabel(QStringLiteral("(P点を表示したい業種を選択してください）"), strip, true);
    hint->setStyleSheet(QStringLiteral("color: #008000"));
    line->addWidget(hint);
    line->addStretch(1);
    head.tradeRow = line;
    head.grid->addLayout(line, row, 0, 1, 4);
}

} // namespace

ResultHead BuildResultHead(const ResultHeadSpec& spec, QWidget* parent) {
    ResultHead head;
    head.strip = new QWidget(parent);
    head.grid = new QGridLayout(head.strip);
    head.msg = ResultLabel(QStringLiteral("現在値：無し"), head.strip, true);
    head.msg->setObjectName(spec.msgName);
    head.gyo = ResultLabel(QStringLiteral("現在選択：無し"), head.strip, true);
    head.gyo->setObjectName(spec.gyoName);
    head.grid->addWidget(head.msg, 0, 0);
    head.grid->addWidget(ResultLabel(spec.formula, head.strip), 0, 1);
    head.grid->addWidget(head.gyo, 0, 2);
    QLabel* notes =
        spec.wrapNotes ? new WrappedLabel(spec.notes, head.strip) : ResultLabel(spec.notes, head.strip);
    head.grid->addWidget(notes, 1, 0, 1, 4);
    head.edition = ResultLabel(ScoreEditionText(spec.useTables2006), head.strip, true);
    head.grid->addWidget(head.edition, 2, 0, 1, 4);
    // Without trades, head.trades and head.tradeRow stay null, so callers must test them before
    // use.
    if (spec.trades)
        addTradeRow(head, 3);
    // Column 3 holds no widget of its own in row 0, so it takes the spare width and the three
    // labels there stay together at the left.
    head.grid->setColumnStretch(3, 1);
    return head;
}

} // namespace nv
