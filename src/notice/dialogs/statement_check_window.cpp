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
};

// Where each grid stands; the figures and their names come from the model.
constexpr GridPlace Places[] = {
    {"ssSisan", 0, "資産の部", 15, 1800, 1360, false},
    {"ssFusai", 0, "負債・資本の部", 15, 1800, 1360, false},
    {"ssTai2", 1, "貸借対照表", 0, 1800, 1360, false},
    {"ssRieki", 1, "利益処分", 0, 1800, 1360, false},
    {"ssSoneki", 1, "損益計算書", 0, 1800, 1360, false},
    {"ssKanko", 1, "工事種類別完成工事高", 0, 1800, 1360, true},
    {"ssKanGen", 1, "完成工事原価報告書", 0, 1800, 1360, false},
    {"ssKenGen", 1, "兼業事業売上原価報告書", 0, 1800, 1360, false},
    {"ssTai3", 2, "貸借対照表（+項目）", 9, 1700, 1260, false},
    {"ssRieki2", 2, "利益処分+項目）", 0, 1700, 1260, false},
    {"ssRieki3", 2, "利益処分（-項目）", 0, 2200, 1160, false},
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
    layout->addWidget(NewHeading(QString::fromUtf8(place.heading), block));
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

    int placed[3] = {0, 0, 0};
    for (const GridPlace& place : Places)
        if (QWidget* block = gridBlock(place, model, page[place.page])) {
            const int n = placed[place.page]++;
            grids[place.page]->addWidget(block, n / 2, n % 2, Qt::AlignTop);
        }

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
    for (const QString& text :
         {QStringLiteral(
              "　経営事項審査申請書の自己資本額は、表示している年度の基準決算の自己資本額を用いています。"),
          QStringLiteral("　財務諸表から算出している自己資本額は、貸借対照表、利益処分の各科目を用いて計算し"
                         "ています。")}) {
        QLabel* note = new WrappedLabel(text, page[2]);
        layout2->addWidget(note);
    }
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
    // (Measured as it will be shown: polished, with the fonts of its headings.)
    ensurePolished();
    layout->activate();
    const int width = sizeHint().width();
    setMinimumSize(width, std::max(sizeHint().height(), layout->totalHeightForWidth(width)));
}

QTableWidget* StatementCheckWindow::grid(const QString& name) const {
    return findChild<QTableWidget*>(name);
}

} // namespace nv
