#include "notice/dialogs/statement_check_window.h"

#include "frame/wrapped_label.h"
#include "notice/charts/chart_painter.h"
#include "notice/dialogs/dialog_widgets.h"
#include "notice/dialogs/page_ribbon.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

namespace {

constexpr ColourValue NameBack = 0xFFFFA0;   // light cyan
constexpr ColourValue AmountBack = 0xE0FFFF; // light yellow
constexpr ColourValue Red = 0x0000FF;

struct GridPlace {
    const char* name;
    int page;
    const char* heading;
    int rows; // 0: as many as the model gives
    int nameWidth;
    int amountWidth;
    bool fixedUnit; // always thousand yen
    // Where the grid stands in its page's two columns (0 left, 1 right), and how many of the
    // page's rows it spans beside the grids of the other column.
    int row;
    int column;
    int rowSpan;
};

// Where each grid stands; the figures and their names come from the model.  Page 1 keeps the
// profit and loss on the left beside the three reports on the right; page 2 has its notes on the
// left beside the balance-sheet items, and the minus items of the appropriation left of its plus
// items.
constexpr GridPlace Places[] = {
    {"ssSisan", 0, "資産の部", 15, 1800, 1360, false, 0, 0, 1},
    {"ssFusai", 0, "負債・資本の部", 15, 1800, 1360, false, 0, 1, 1},
    {"ssTai2", 1, "貸借対照表", 0, 1800, 1360, false, 0, 0, 1},
    {"ssRieki", 1, "利益処分", 0, 1800, 1360, false, 0, 1, 1},
    {"ssSoneki", 1, "損益計算書", 0, 1800, 1360, false, 1, 0, 3},
    {"ssKanko", 1, "工事種類別完成工事高", 0, 1800, 1360, true, 1, 1, 1},
    {"ssKanGen", 1, "完成工事原価報告書", 0, 1800, 1360, false, 2, 1, 1},
    {"ssKenGen", 1, "兼業事業売上原価報告書", 0, 1800, 1360, false, 3, 1, 1},
    {"ssTai3", 2, "貸借対照表（+項目）", 9, 1700, 1260, false, 0, 1, 1},
    {"ssRieki2", 2, "利益処分+項目）", 0, 1700, 1260, false, 1, 1, 1},
    {"ssRieki3", 2, "利益処分（-項目）", 0, 2200, 1160, false, 1, 0, 1},
};

QLabel* verdictLabel(const StatementVerdict& verdict, const char* objectName, QWidget* parent) {
    QLabel* label = NewPlainLabel(verdict.text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    if (verdict.mismatch) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ToQColor(Red));
        label->setPalette(palette);
    }
    return label;
}

// One grid with its heading above and its unit caption below, or nullptr when the model has no
// figure for it.
QWidget* gridBlock(const GridPlace& place, const StatementCheckModel& model, QWidget* parent) {
    const QString name = QString::fromLatin1(place.name);
    std::vector<const StatementFigure*> figures;
    for (const StatementFigure& figure : model.figures)
        if (figure.grid == name)
            figures.push_back(&figure);
    if (figures.empty())
        return nullptr;
    int rows = place.rows;
    for (const StatementFigure* figure : figures)
        rows = std::max(rows, figure->row);

    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The two halves of the balance sheet are headed alike, without a box, under the page's
    // boxed heading.
    layout->addWidget(NewHeading(QString::fromUtf8(place.heading), block, place.page != 0));
    QTableWidget* table = NewDisplayTable(block, rows, 2);
    table->setObjectName(name);
    table->setColumnWidth(0, Px(*table, place.nameWidth));
    table->setColumnWidth(1, Px(*table, place.amountWidth));
    for (int r = 0; r < rows; ++r) {
        table->setRowHeight(r, Px(*table, 270));
        // Rows without an item stay empty in the grey of the grid's empty area.
        SetDisplayCell(*table, r, 0, {}, CellAlign::Left, Grey);
        SetDisplayCell(*table, r, 1, {}, CellAlign::Right, Grey);
    }
    for (const StatementFigure* figure : figures) {
        SetDisplayCell(*table, figure->row - 1, 0, figure->name, CellAlign::Left, NameBack);
        SetDisplayCell(*table, figure->row - 1, 1, figure->text, CellAlign::Right, AmountBack);
    }
    FitTableToContents(*table);
    layout->addWidget(table);
    QLabel* unit = NewPlainLabel(place.fixedUnit ? QStringLiteral("千円") : model.unitCaption, block);
    unit->setObjectName(name + QStringLiteral("Unit"));
    unit->setAlignment(Qt::AlignRight);
    layout->addWidget(unit);
    layout->addStretch();
    return block;
}

} // namespace

StatementCheckWindow::StatementCheckWindow(const StatementCheckModel& model, QWidget* parent)
    : QDialog(parent, CheckWindowFlags) {
    SetUpCheckWindow(*this, QStringLiteral("財務諸表(法人）の確認画面"));

    auto* pages = new QStackedWidget(this);
    QWidget* page[3];
    QGridLayout* grids[3];
    for (int p = 0; p < 3; ++p) {
        page[p] = new QWidget(pages);
        page[p]->setObjectName(QStringLiteral("picPage%1").arg(p));
        grids[p] = new QGridLayout;
        grids[p]->setHorizontalSpacing(Px(*this, 180));
        pages->addWidget(page[p]);
    }

    for (const GridPlace& place : Places)
        if (QWidget* block = gridBlock(place, model, page[place.page]))
            grids[place.page]->addWidget(block, place.row, place.column, place.rowSpan, 1, Qt::AlignTop);

    // Page 0: the balance sheet, its verdict below.
    auto* layout0 = new QVBoxLayout(page[0]);
    layout0->addWidget(NewHeading(QStringLiteral("貸借対照表"), page[0]));
    layout0->addLayout(grids[0]);
    layout0->addWidget(verdictLabel(model.assets, "verdictAssets", page[0]));
    layout0->addStretch();

    // Page 1: the statements and reports, four verdicts below.
    auto* layout1 = new QVBoxLayout(page[1]);
    layout1->addLayout(grids[1]);
    layout1->addWidget(verdictLabel(model.unappropriated, "verdictUnappropriated", page[1]));
    layout1->addWidget(verdictLabel(model.kojidaka, "verdictKojidaka", page[1]));
    layout1->addWidget(verdictLabel(model.kojiGenka, "verdictKojiGenka", page[1]));
    layout1->addWidget(verdictLabel(model.kengyoGenka, "verdictKengyoGenka", page[1]));
    layout1->addStretch();

    // Page 2: the two equity figures and the verdict, the items of the computation below.
    auto* layout2 = new QVBoxLayout(page[2]);
    QLabel* title = NewPlainLabel(QStringLiteral("自己資本額"), page[2]);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(11.25);
    title->setFont(bold);
    layout2->addWidget(title);
    auto* equity = new QGridLayout;
    const auto figureBox = [&](const QString& text, const char* objectName) {
        QLabel* label = NewPlainLabel(text, page[2]);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Box);
        // The box of the layout, wider for a figure that needs it: a figure is never cut.
        label->setFixedSize(std::max(Px(*this, 1305), label->sizeHint().width()), Px(*this, 300));
        return label;
    };
    equity->addWidget(NewHeading(QStringLiteral("経営事項審査申請書"), page[2]), 0, 0);
    equity->addWidget(figureBox(model.applicationEquity, "lblSJiko"), 0, 1);
    equity->addWidget(NewHeading(QStringLiteral("財務諸表"), page[2]), 1, 0);
    equity->addWidget(figureBox(model.statementEquity, "lblZJiko"), 1, 1);
    equity->addWidget(NewPlainLabel(QStringLiteral("千円"), page[2]), 0, 2, 2, 1);
    equity->setColumnStretch(3, 1);
    layout2->addLayout(equity);
    layout2->addWidget(verdictLabel(model.equity, "verdictEquity", page[2]));
    // The two notes stand left of the balance-sheet items.
    auto* notes = new QVBoxLayout;
    notes->setSpacing(Px(*this, 60));
    for (const QString& text :
         {QStringLiteral(
              "　経営事項審査申請書の自己資本額は、表示している年度の基準決算の自己資本額を用いています。"),
          QStringLiteral("　財務諸表から算出している自己資本額は、貸借対照表、利益処分の各科目を用いて計算し"
                         "ています。")}) {
        QLabel* note = new WrappedLabel(text, page[2]);
        notes->addWidget(note);
    }
    notes->addStretch();
    grids[2]->addLayout(notes, 0, 0);
    layout2->addLayout(grids[2]);
    layout2->addStretch();

    m_ribbon = new PageRibbon(
        {QStringLiteral("貸借対照表"), QStringLiteral("貸借･損益･その他"), QStringLiteral("自己資本額")},
        pages, this);
    connect(m_ribbon, &PageRibbon::closeClicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ribbon);
    layout->addWidget(pages);
    // The notes of page 2 wrap: the window is as high as its pages need at the width they get,
    // so that the last row of its grids is not cut off at the bottom.
    FixCheckWindowSize(*this);
}

QTableWidget* StatementCheckWindow::grid(const QString& name) const {
    return findChild<QTableWidget*>(name);
}

} // namespace nv
