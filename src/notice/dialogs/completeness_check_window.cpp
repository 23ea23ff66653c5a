/*
 * Builds a modal window with three stacked pages from a model that it reads in the constructor:
 * balance-sheet lines first, then one page each for the current and the fixed liability
 * allowances. allowancePage makes the latter two from the same code, with the heading and grid
 * name passed in. Each table is filled before FitTableToContents measures it, and the pages go
 * into the stack before PageRibbon is built over it, because the ribbon selects page 0 at once.
 * FixCheckWindowSize comes last, when the contents it measures are in place.
 */
#include "notice/dialogs/completeness_check_window.h"

#include "notice/dialogs/dialog_widgets.h"
#include "notice/dialogs/page_ribbon.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nv {

namespace {

// The low byte is red: 0xE0FFFF is red 0xFF, green 0xFF and blue 0xE0.
constexpr ColourValue AmountBack = 0xE0FFFF; // light yellow; a locked cell stays white

// The rows of page 0 that are headings of the balance sheet, with no amount of their own.
bool isHeadingRow(std::size_t row) {
    // Zero-based positions in model.balanceSheet, so a change to the order of the model's lines
    // has to be matched here. These rows get an unindented name and a white amount cell.
    return row == 0 || row == 2 || row == 5;
}

QWidget* allowancePage(const QString& part, const std::vector<AllowanceLine>& lines, const char* gridName,
                       const QString& unit, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QGridLayout(page);
    layout->addWidget(NewHeading(QStringLiteral("引当金"), page), 0, 0, 1, 1, Qt::AlignLeft);
    layout->addWidget(NewHeading(part, page, false), 1, 0, 1, 1, Qt::AlignLeft);
    layout->addWidget(NewPlainLabel(QStringLiteral("前期"), page), 2, 1, Qt::AlignLeft);
    layout->addWidget(NewPlainLabel(QStringLiteral("基準決算"), page), 2, 2, Qt::AlignLeft);

    const int rows = static_cast<int>(lines.size());
    QTableWidget* table = NewDisplayTable(page, rows, 2);
    table->setObjectName(QString::fromLatin1(gridName));
    for (int c = 0; c < 2; ++c)
        table->setColumnWidth(c, Px(*table, 1860));
    // The names are labels beside the table, not cells of it. Without spacing, and with each label
    // as high as a table row, they keep the pitch of the rows they name.
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    for (int r = 0; r < rows; ++r) {
        const AllowanceLine& line = lines[static_cast<std::size_t>(r)];
        table->setRowHeight(r, Px(*table, 305));
        // A line that is no allowance in a period is a locked white cell that holds nothing.
        const auto cell = [&](int column, const std::optional<QString>& amount) {
            // An amount that is present but empty still gets the yellow cell; white depends on the
            // optional having no value.
            SetDisplayCell(*table, r, column, amount.value_or(QString()), CellAlign::Right,
                           amount ? AmountBack : White);
        };
        cell(0, line.previous);
        cell(1, line.base);
        QLabel* name = NewPlainLabel(line.name, page);
        name->setFont(FixedGothicFont(name->font(), 9));
        name->setFixedHeight(Px(*table, 305));
        names->addWidget(name);
    }
    FitTableToContents(*table);
    layout->addLayout(names, 3, 0, Qt::AlignTop);
    layout->addWidget(table, 3, 1, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    QLabel* unitLabel = NewPlainLabel(unit, page);
    unitLabel->setObjectName(QString::fromLatin1(gridName) + QStringLiteral("Unit"));
    unitLabel->setFont(FixedGothicFont(unitLabel->font(), 9));
    layout->addWidget(unitLabel, 4, 2, Qt::AlignRight);
    // Row 5 and column 3 hold nothing and take up the spare space, which keeps the table at the
    // top left.
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

} // namespace

CompletenessCheckWindow::CompletenessCheckWindow(const CompletenessCheckModel& model, QWidget* parent)
    : QDialog(parent, CheckWindowFlags) {
    SetUpCheckWindow(*this, QStringLiteral("財務諸表の確認（法人）"));

    auto* pages = new QStackedWidget(this);

    // Page 0: the previous period's balance sheet lines, headings without an amount cell.
    auto* page0 = new QWidget(pages);
    auto* layout0 = new QGridLayout(page0);
    layout0->addWidget(NewHeading(QStringLiteral("貸借対照表（前年）"), page0), 0, 0, 1, 2, Qt::AlignLeft);
    const int rows = static_cast<int>(model.balanceSheet.size());
    QTableWidget* table = NewDisplayTable(page0, rows, 2);
    table->setObjectName(QStringLiteral("sprTData"));
    table->setColumnWidth(0, Px(*table, 2100));
    table->setColumnWidth(1, Px(*table, 1860));
    for (int r = 0; r < rows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        const auto& [name, amount] = model.balanceSheet[row];
        table->setRowHeight(r, Px(*table, 305));
        SetDisplayCell(*table, r, 0, isHeadingRow(row) ? name : QStringLiteral("　　") + name,
                       CellAlign::Left, White);
        // The item exists by now: SetDisplayCell has just created it.
        table->item(r, 0)->setFont(FixedGothicFont(table->font(), 9));
        SetDisplayCell(*table, r, 1, amount, CellAlign::Right, isHeadingRow(row) ? White : AmountBack);
    }
    FitTableToContents(*table);
    layout0->addWidget(table, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    QLabel* unit0 = NewPlainLabel(model.unitCaption, page0);
    unit0->setObjectName(QStringLiteral("sprTDataUnit"));
    layout0->addWidget(unit0, 2, 0, Qt::AlignRight);
    layout0->setRowStretch(3, 1);
    pages->addWidget(page0);

    pages->addWidget(
        allowancePage(QStringLiteral("流動負債"), model.current, "sprRData", model.unitCaption, pages));
    pages->addWidget(
        allowancePage(QStringLiteral("固定負債"), model.fixed, "sprKData", model.unitCaption, pages));

    // The captions follow the order in which the pages were added, since button i shows page i of
    // the stack.
    m_ribbon = new PageRibbon(
        {QStringLiteral("貸借対照表(前年)"), QStringLiteral("引当金１"), QStringLiteral("引当金２")}, pages,
        this);
    connect(m_ribbon, &PageRibbon::closeClicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ribbon);
    layout->addWidget(pages);
    FixCheckWindowSize(*this);
}

// Searches the whole tree of children by object name, and gives null when no table has that name.
QTableWidget* CompletenessCheckWindow::grid(const QString& name) const {
    return findChild<QTableWidget*>(name);
}

} // namespace nv
