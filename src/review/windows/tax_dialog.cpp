/*
 * Lets the user work on the tax sheet held in the session's model, beside two grids, amount boxes
 * and option buttons. An entry is applied straight to that model through change(), which runs the
 * caller's step with its recalculation and then refills the widgets from the sheet by refresh().
 * The two dates are the exception: they stay in their boxes until OK. The constructor builds the
 * widgets, normalizes the sheet in openSheet() and only then takes the snapshot that Cancel
 * restores. Once m_closed is set, change() ignores late entries, so OK and Cancel both set it
 * before the dialog is hidden.
 */
#include "review/windows/tax_dialog.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_topics.h"
#include "frame/numeric_field_keys.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "review/pages/statement_page.h"
#include "review/pages/tax_entry_rules.h"
#include "review/pages/tax_grid_cells.h"
#include "review/windows/tax_sub_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace nv {

namespace {

const QColor LightYellow(255, 255, 192);

// The fraction is cut off, not rounded: 1234.9 is formatted as 1234.
QString Whole(const Tagged& value) {
    return FormatAmount(NumDec(value).truncated());
}

// "#,###": a zero shows empty.
QString WholeOrEmpty(const Tagged& value) {
    // The zero test looks at the truncated value, so that 0.4 shows empty as well and not as a
    // lone 0.
    const Decimal d = NumDec(value).truncated();
    return d.isZero() ? QString() : FormatAmount(d);
}

QLabel* YellowLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label does not paint its own background by default; without this the yellow set in the
    // palette would not be seen.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, LightYellow);
    label->setPalette(p);
    label->setMinimumWidth(120);
    label->setFixedHeight(24);
    return label;
}

// A box of the dialog on getting the focus, by a click as well: an amount box drops its
// separators ("#": 0 shows empty) and takes up to 10 characters while it is edited (every box
// then offers its whole text, as every entry box of a dialog does).  On leaving, the amount box is shown
// formatted again (by `reformat`, after the box has reported its entry).
class BoxFocus : public QObject {
public:
    // The filter is a child of its box and is deleted with it, so callers need not keep the
    // pointer. `reformat` is called only where `amount` is set; a box without amount handling may
    // therefore pass nullptr.
    BoxFocus(QLineEdit* box, bool amount, std::function<void()> reformat)
        : QObject(box), m_box(box), m_amount(amount), m_reformat(std::move(reformat)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (m_amount) {
                // The value must be read before the limit is lowered: setMaxLength cuts a longer
                // text at once, and "123,456,789" with its 11 characters would lose its last
                // digit.
                const Decimal value = NumDec(QStringView(m_box->text())).truncated();
                m_box->setMaxLength(10);
                m_box->setText(value.isZero() ? QString() : value.toString());
            }
        } else if (event->type() == QEvent::FocusOut && m_amount) {
            // The limit has to make room for the separators before the formatted text comes back:
            // ten digits with three commas, as in "1,234,567,890", are 13 characters.
            m_box->setMaxLength(13);
            // The filter sees the event before the box does, and the box emits editingFinished
            // only while handling it. A direct call would overwrite the typed text before
            // leaveBox() could read it, so the call is queued. With the filter as context object,
            // it is dropped if the box has been deleted meanwhile.
            QMetaObject::invokeMethod(
                this, [this] { m_reformat(); }, Qt::QueuedConnection);
        }
        // The base class returns false, so the box still gets its focus event; returning true here
        // would keep it from reporting its entry.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
    bool m_amount;
    std::function<void()> m_reformat;
};

// What box `i` shows when it does not have the focus: the months "#", the depreciation limit and
// the three adjustments "#,###", the capital reserve "#,##0".
QString BoxText(const ZeigakuSheetData& sheet, int i) {
    // The index is the position in m_numbers and is the same one leaveBox() switches on; the two
    // must be changed together. An index above 4 falls to the capital reserve.
    switch (i) {
    case 0:
        return sheet.Months == 0 ? QString() : QString::number(sheet.Months);
    case 1:
        return WholeOrEmpty(sheet.DepreciationYen);
    case 2:
        return WholeOrEmpty(sheet.KenminZeiCalc[1]);
    case 3:
        return WholeOrEmpty(sheet.SiminZeiCalc[1]);
    case 4:
        return WholeOrEmpty(sheet.JigyoZeiCalc[1]);
    default:
        return Whole(sheet.CapitalAdjust);
    }
}

// The three cells of one row of the income grid, by reference so that a caller can also write
// them. A row outside 0..3 yields the taxable income, so the rows here have to match the five
// labels starting at resource 43013.
std::array<Tagged, 3>& IncomeCells(ZeigakuSheetData& sheet, int row) {
    switch (row) {
    case 0:
        return sheet.NetProfit;
    case 1:
        return sheet.TaxAddition;
    case 2:
        return sheet.TaxDeduction;
    case 3:
        return sheet.TaxDeduction2;
    default:
        return sheet.TaxableIncome;
    }
}

QString TaxGridHeading(int c) {
    switch (c) {
    case 0:
        return LoadResString(43000);
    case 1:
        return LoadResString(43001);
    case 2:
        return QStringLiteral("税額加算額");
    default:
        // Column 2 has its text in the code and uses up no resource number, so the later columns
        // count on from 43002: column 3 gives 43002, column 5 gives 43004. The row labels of the
        // tax grid follow from 43005.
        return LoadResString(43002 + c - 3);
    }
}

} // namespace

TaxDialog::TaxDialog(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setWindowTitle(QStringLiteral("税額の計算"));
    auto* layout = new QVBoxLayout(this);
    // The top fields come first because they create every box of m_numbers, three of which are
    // only placed later by buildRightColumn(). The keys need both grids and the family buttons,
    // and openSheet() ends in refresh(), which touches nearly every widget; both must therefore
    // come after the building.
    layout->addLayout(buildTopFields());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildIncomeGrid(), 2);
    middle->addLayout(buildRightColumn(), 1);
    layout->addLayout(middle);
    layout->addWidget(buildTaxGrid());
    QDialogButtonBox* buttons = TaxDialogButtons(this, HelpContext::Tax);
    layout->addWidget(buttons);
    installKeys(buttons);
    openSheet();
    m_snapshot = m_session.takeSnapshot();
}

// Tax period, months, depreciation limit, capital and capital reserve, and the class of the
// enterprise tax.
QLayout* TaxDialog::buildTopFields() {
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("課税期間"), this), 0, 0);
    for (int i = 0; i < 2; ++i) {
        m_dates[static_cast<std::size_t>(i)] = new QLineEdit(this);
        m_dates[static_cast<std::size_t>(i)]->setMaxLength(12);
        connect(m_dates[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
                [this, i] { leaveDate(i); });
        new BoxFocus(m_dates[static_cast<std::size_t>(i)], false, nullptr);
    }
    top->addWidget(m_dates[0], 0, 1);
    top->addWidget(new QLabel(QStringLiteral("～"), this), 0, 2);
    top->addWidget(m_dates[1], 0, 3);
    top->addWidget(new QLabel(QStringLiteral("（例：H16/01/01）"), this), 0, 4);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(i == 0 ? 2 : 13);
        connect(box, &QLineEdit::editingFinished, this, [this, i] { leaveBox(i); });
        // The call arrives late, so the focus may be back in the box by then, and formatting would
        // disturb the new entry; after closing it must not run either. The text comes from the
        // sheet, so the box shows what was stored and not what was typed. For the months (index 0)
        // the reformatting is never called.
        new BoxFocus(box, i != 0, [this, box, i] {
            if (!m_closed && !box->hasFocus())
                box->setText(BoxText(m_session.model().ZeigakuSheet, i));
        });
        m_numbers[static_cast<std::size_t>(i)] = box;
    }
    // The months never go above 12: a larger number typed becomes 12 at once.
    connect(m_numbers[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited reports only the user's typing and not setText, so the replacement does not
        // call this again. Typing 1 and then 3 leaves 12 in the box.
        if (NumText(text) > 12)
            m_numbers[0]->setText(QStringLiteral("12"));
    });
    top->addWidget(new QLabel(QStringLiteral("月数"), this), 1, 0);
    top->addWidget(m_numbers[0], 1, 1);
    top->addWidget(new QLabel(QStringLiteral("ヶ月"), this), 1, 2);
    top->addWidget(new QLabel(QStringLiteral("法人税法上の償却限度額"), this), 2, 0);
    top->addWidget(m_numbers[1], 2, 1);
    m_capital = YellowLabel(this);
    top->addWidget(new QLabel(QStringLiteral("資本金"), this), 3, 0);
    top->addWidget(m_capital, 3, 1);
    top->addWidget(new QLabel(QStringLiteral("資本積立金額"), this), 4, 0);
    top->addWidget(m_numbers[5], 4, 1);
    top->addWidget(buildClassBox(), 1, 3, 4, 2);
    return top;
}

QWidget* TaxDialog::buildClassBox() {
    auto* classBox = new QGroupBox(QStringLiteral("事業税の区分"), this);
    auto* classLayout = new QVBoxLayout(classBox);
    auto* classGroup = new QButtonGroup(this);
    m_class[0] = new QRadioButton(QStringLiteral("一般法人"), classBox);
    m_class[1] = new QRadioButton(QStringLiteral("外形標準課税適用法人"), classBox);
    for (QRadioButton* b : m_class) {
        classGroup->addButton(b);
        classLayout->addWidget(b);
        // The handlers hang on clicked, which setChecked does not emit; refresh() can set the
        // buttons without starting another change.
        connect(b, &QRadioButton::clicked, this, &TaxDialog::onClass);
    }
    m_flatRate = new QCheckBox(QStringLiteral("軽減税率不適用法人"), classBox);
    connect(m_flatRate, &QCheckBox::clicked, this, &TaxDialog::onClass);
    classLayout->addWidget(m_flatRate);
    classLayout->addWidget(
        new QLabel(QStringLiteral("（軽減税率不適用法人の場合のみチェックをつけます）"), classBox));
    m_addedValue = new QPushButton(QStringLiteral("付加価値設定..."), classBox);
    connect(m_addedValue, &QPushButton::clicked, this, &TaxDialog::openAddedValue);
    classLayout->addWidget(m_addedValue);
    return classBox;
}

// The income table.
QWidget* TaxDialog::buildIncomeGrid() {
    m_incomeModel = new GridModel(this);
    std::vector<ColumnSpec> income;
    income.push_back(TextColumn(
        QString(), [](int r) { return LoadResString(43013 + r); }, 1950));
    // The label column comes first, so value column c of the sheet is column c + 1 of the grid.
    for (int c = 0; c < 3; ++c)
        income.push_back(incomeColumn(c));
    m_incomeModel->setColumns(std::move(income));
    m_incomeModel->setHeadingRows({{QStringLiteral("（単位 ： 円）"), LoadResString(43010),
                                    LoadResString(43011), LoadResString(43012)}});
    m_incomeModel->setFixedColumns(1);
    m_incomeModel->setDataRowCount(5);
    m_incomeView = new GridView(this);
    m_incomeView->setObjectName(QStringLiteral("faSyotoku"));
    m_incomeView->setGridModel(m_incomeModel);
    // Room for the heading and the five data rows at 30 pixels each: 6 * 30 + 4 = 184.
    m_incomeView->setMinimumHeight(6 * 30 + 4);
    m_incomeView->setMinimumWidth(4 * 130 + 6);
    return m_incomeView;
}

// The callbacks read the sheet each time they are asked and keep no copy, so refreshing the model
// is enough to show new results. They hold `this`; the model is a child of the dialog and does not
// outlive it.
ColumnSpec TaxDialog::incomeColumn(int c) {
    ColumnSpec spec = NumberColumn(
        LoadResString(43010 + c),
        [this, c](int r) -> QString {
            // This cell never shows a value, only the hint pointing to the cell on its left; the
            // colors below make it grey for the same reason.
            if (r == irLossDeduction && c == icRetained)
                return QStringLiteral("←控除可能額入力");
            // IncomeCells() only takes a changeable sheet. The cast is there for reading: writes
            // have to go through change(), or the recalculation and the refresh would be missed.
            ZeigakuSheetData& sheet = const_cast<ZeigakuSheetData&>(m_session.model().ZeigakuSheet);
            const Tagged& v = IncomeCells(sheet, r)[static_cast<std::size_t>(c)];
            // A negative taxable income shows 0; the sheet keeps it.
            if (r == irTaxable && NumDec(v).isNegative())
                return QStringLiteral("0");
            return Whole(v);
        },
        1950);
    // A text that is no number returns false before anything is touched. Otherwise the entry is
    // put into the sheet first and the whole sheet is calculated after it, in one step, so that
    // the refresh shows entry and totals together.
    spec.setText = [this, c](int r, const QString& text) {
        const std::optional<Decimal> v = ParseEntryText(text);
        if (!v)
            return false;
        change([&](ReviewModel& model) {
            ApplyIncomeEntry(model.ZeigakuSheet, r, c, *v);
            CalcZeigakuAll(model.ZeigakuSheet, model.taxRates, model.work);
        });
        return true;
    };
    spec.editable = [c](int r) { return IsIncomeCellEditable(r, c); };
    spec.colors = [c](int r) {
        CellColors colors;
        if (r == irLossDeduction && c == icRetained)
            colors.background = QColor(0xF0, 0xF0, 0xF0);
        else if (!IsIncomeCellEditable(r, c))
            colors.background = LightYellow;
        return colors;
    };
    return spec;
}

// The rates, the adjustments and the family company's retained tax.
QLayout* TaxDialog::buildRightColumn() {
    auto* right = new QVBoxLayout;
    m_rates = new QPushButton(QStringLiteral("税率設定..."), this);
    connect(m_rates, &QPushButton::clicked, this, &TaxDialog::openRates);
    right->addWidget(m_rates);
    const QString adjust[3] = {QStringLiteral("都道府県民税 加減額"), QStringLiteral("市町村民税 加減額"),
                               QStringLiteral("事業税 加減額")};
    auto* adjustGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        adjustGrid->addWidget(new QLabel(adjust[i], this), i, 0);
        // Boxes 2 to 4 are the adjustments, in the order prefecture, municipality, enterprise tax;
        // the captions above and the cases of leaveBox() rely on this order.
        adjustGrid->addWidget(m_numbers[static_cast<std::size_t>(2 + i)], i, 1);
    }
    right->addLayout(adjustGrid);
    right->addWidget(buildFamilyBox());
    return right;
}

QWidget* TaxDialog::buildFamilyBox() {
    auto* familyBox = new QGroupBox(this);
    auto* familyLayout = new QGridLayout(familyBox);
    // Radio buttons with the same parent exclude one another by default. The two groups keep the
    // pairs apart, so that choosing a retained-tax option does not clear the family option.
    auto* familyGroup = new QButtonGroup(this);
    auto* retainedGroup = new QButtonGroup(this);
    m_family[0] = new QRadioButton(QStringLiteral("同族会社"), familyBox);
    m_family[1] = new QRadioButton(QStringLiteral("非同族会社（留保金課税なし）"), familyBox);
    m_retained[0] = new QRadioButton(QStringLiteral("留保金課税あり"), familyBox);
    m_retained[1] = new QRadioButton(QStringLiteral("留保金課税なし"), familyBox);
    for (int i = 0; i < 2; ++i) {
        familyGroup->addButton(m_family[static_cast<std::size_t>(i)]);
        retainedGroup->addButton(m_retained[static_cast<std::size_t>(i)]);
        connect(m_family[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, &TaxDialog::onFamily);
        connect(m_retained[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                &TaxDialog::onRetained);
    }
    familyLayout->addWidget(m_family[0], 0, 0);
    familyLayout->addWidget(m_retained[0], 0, 1);
    familyLayout->addWidget(m_retained[1], 1, 1);
    familyLayout->addWidget(m_family[1], 2, 0, 1, 2);
    m_details = new QPushButton(QStringLiteral("留保課税..."), familyBox);
    connect(m_details, &QPushButton::clicked, this, &TaxDialog::openDetails);
    familyLayout->addWidget(m_details, 3, 0);
    m_retainedTax = YellowLabel(familyBox);
    familyLayout->addWidget(new QLabel(QStringLiteral("留保税額"), familyBox), 4, 0);
    familyLayout->addWidget(m_retainedTax, 4, 1);
    return familyBox;
}

// The tax grid.
QWidget* TaxDialog::buildTaxGrid() {
    m_taxModel = new GridModel(this);
    std::vector<ColumnSpec> taxes;
    taxes.push_back(TextColumn(
        QString(), [](int r) { return LoadResString(43005 + r); }, 1320));
    for (int c = 0; c < TaxGridColumns; ++c)
        taxes.push_back(taxColumn(c));
    m_taxModel->setColumns(std::move(taxes));
    QStringList taxHeads{QStringLiteral("（単位 ： 円）")};
    for (int c = 0; c < TaxGridColumns; ++c)
        taxHeads << TaxGridHeading(c);
    m_taxModel->setHeadingRows({taxHeads});
    m_taxModel->setFixedColumns(1);
    m_taxModel->setDataRowCount(TaxGridRows);
    m_taxView = new GridView(this);
    m_taxView->setObjectName(QStringLiteral("faData"));
    m_taxView->setGridModel(m_taxModel);
    m_taxView->setMinimumHeight(5 * 30 + 4);
    return m_taxView;
}

// A value column of the tax grid, built like incomeColumn(). The table below holds six widths, so
// `c` has to stay within 0..5; another column needs a width here and a heading in
// TaxGridHeading().
ColumnSpec TaxDialog::taxColumn(int c) {
    // "留保税額・均等割" on one line.
    const int widths[6] = {1500, 1050, 1050, 1560, 1500, 1500};
    ColumnSpec spec = NumberColumn(
        TaxGridHeading(c),
        [this, c](int r) -> QString {
            const ZeigakuSheetData& sheet = m_session.model().ZeigakuSheet;
            // The retained tax of the first row is worked out from the sheet by the same function
            // that fills the label in the family box, so both show the same figure.
            if (r == 0 && c == 3)
                return Whole(TaxGridRetainedTax(sheet));
            // A null pointer means that the sheet has no value for this position; the cell then
            // stays empty, which differs from a stored 0.
            const Tagged* cell = TaxGridCell(sheet, r, c);
            return cell != nullptr ? Whole(*cell) : QString();
        },
        widths[c]);
    spec.setText = [this, c](int r, const QString& text) {
        const std::optional<Decimal> v = ParseEntryText(text);
        if (!v)
            return false;
        change([&](ReviewModel& model) {
            // For a position without a cell nothing is stored, and only the recalculation runs.
            if (Tagged* cell = TaxGridCell(model.ZeigakuSheet, r, c))
                *cell = Tagged(*v);
            CalcZeigakuAll(model.ZeigakuSheet, model.taxRates, model.work);
        });
        return true;
    };
    spec.editable = [c](int r) { return IsTaxGridCellEditable(r, c); };
    spec.colors = [this, c](int r) {
        CellColors colors;
        // This must name the same cells that the text callback fills, including the calculated one
        // at row 0, column 3; a cell missing here would show its figure on the grey of an unused
        // cell.
        const bool shows = TaxGridCell(m_session.model().ZeigakuSheet, r, c) != nullptr || (r == 0 && c == 3);
        if (!shows)
            colors.background = QColor(0xF0, 0xF0, 0xF0);
        else if (!IsTaxGridCellEditable(r, c))
            colors.background = LightYellow;
        return colors;
    };
    return spec;
}

void TaxDialog::installKeys(QDialogButtonBox* buttons) {
    installBoxKeys();
    // The income grid is left for the first adjustment, the tax grid for OK; both are entered on
    // the retained part (or the credit) of their first row.
    const int incomeTop = m_incomeModel->headingRowCount();
    // Rows and columns here are those of the grid model: the first row after the headings, and
    // column 2, which is value column 1 because the labels take column 0.
    InstallTaxGridKeys(m_incomeView, incomeTop, 2, m_numbers[2]);
    InstallTaxGridKeys(m_taxView, m_taxModel->headingRowCount(), 2, buttons->button(QDialogButtonBox::Ok));
}

void TaxDialog::openSheet() {
    // Opening: the class shown as stored (any value outside 0..2 is class 3), a non-family
    // company without the retained tax, the class chosen from the capital; then the copy that
    // Cancel goes back to, so that the class chosen here survives a Cancel.
    change([](ReviewModel& model) {
        ZeigakuSheetData& sheet = model.ZeigakuSheet;
        sheet.JigyoMode = ShownTaxClass(sheet.JigyoMode);
        if (sheet.Dozoku == 0)
            sheet.RyuhoKazei = 0;
        // The calculation runs only if the capital leads to another class; otherwise the stored
        // results are shown as they were.
        const std::int32_t preselected = PreselectedTaxClass(sheet.JigyoMode, model.work);
        if (preselected != sheet.JigyoMode) {
            sheet.JigyoMode = preselected;
            CalcZeigaku(sheet, model.taxRates, model.work);
        }
    });
    // refresh() does not touch the dates, so they are filled once here, and a typed date survives
    // the recalculations caused by other entries.
    for (int i = 0; i < 2; ++i)
        m_dates[static_cast<std::size_t>(i)]->setText(
            EraDateField(m_session.data().KihonInfo.Dates[static_cast<std::size_t>(i)]));
}

TaxDialog::~TaxDialog() = default;

QString TaxDialog::capitalText() const {
    return m_capital->text();
}

QString TaxDialog::retainedTaxText() const {
    return m_retainedTax->text();
}

void TaxDialog::change(const std::function<void(ReviewModel&)>& step) {
    // Closing hides the dialog, and the box that loses the focus then reports its entry: after
    // OK or Cancel nothing more reaches the sheet.
    if (m_closed)
        return;
    // The step works on the session's own model and not on a copy, so other readers of the session
    // see it at once. It does not mark the data changed; that is left to accept(), while reject()
    // takes the steps back.
    m_session.applyUnmarked([&](ReviewModel& model, SimulationState&) { step(model); });
    refresh();
}

// Refills the widgets from the sheet, except the date boxes. While m_refreshing is set, leaveBox()
// and the option handlers return at once, so a signal raised by the filling cannot write
// half-updated widgets back into the sheet.
void TaxDialog::refresh() {
    m_refreshing = true;
    const ZeigakuSheetData& sheet = m_session.model().ZeigakuSheet;
    const WorkingData& work = m_session.work();
    // The working value is multiplied by 1000 before it is shown: 10,000 becomes 10,000,000.
    m_capital->setText(FormatAmount((Decimal(1000) * work.WorkSummary[siShihonkin]).truncated()));
    for (int i = 0; i < 6; ++i)
        m_numbers[static_cast<std::size_t>(i)]->setText(BoxText(sheet, i));
    const std::int32_t taxClass = ShownTaxClass(sheet.JigyoMode);
    m_class[IsSizeBasedClass(taxClass) ? 1 : 0]->setChecked(true);
    m_flatRate->setChecked(IsFlatRateClass(taxClass));
    m_addedValue->setEnabled(IsSizeBasedClass(taxClass));
    const bool family = sheet.Dozoku != 0;
    // Checking one button of an exclusive group releases the other, so it is enough to set the one
    // that applies.
    m_family[family ? 0 : 1]->setChecked(true);
    m_retained[sheet.RyuhoKazei != 0 ? 0 : 1]->setChecked(true);
    m_retained[0]->setEnabled(family);
    m_retained[1]->setEnabled(family);
    m_details->setEnabled(family);
    m_retainedTax->setText(Whole(TaxGridRetainedTax(sheet)));
    m_incomeModel->refresh();
    m_taxModel->refresh();
    m_refreshing = false;
}

void TaxDialog::leaveBox(int index) {
    if (m_refreshing)
        return;
    // The entry is read before change(), because its refresh rewrites every number box. The months
    // are clamped from the text itself, the other boxes use the parsed value.
    const QString text = m_numbers[static_cast<std::size_t>(index)]->text();
    const Decimal value = NumDec(QStringView(text));
    // The boxes need different calculations: the months run CalcZeigakuInput, the depreciation
    // limit runs CalcZeigakuAll as an entry in a grid does, and the adjustments and the capital
    // reserve run CalcZeigaku. A new box has to choose the one that covers what depends on it.
    change([&](ReviewModel& model) {
        ZeigakuSheetData& sheet = model.ZeigakuSheet;
        switch (index) {
        case 0:
            sheet.Months = ClampMonths(text);
            CalcZeigakuInput(sheet, model.taxRates, model.work);
            break;
        case 1:
            ApplyDepreciationLimit(sheet, value, model.work.WorkSummary[siSyokyakuJisshi]);
            CalcZeigakuAll(sheet, model.taxRates, model.work);
            break;
        default:
            if (index == 2)
                sheet.KenminZeiCalc[1] = Tagged(value);
            else if (index == 3)
                sheet.SiminZeiCalc[1] = Tagged(value);
            else if (index == 4)
                sheet.JigyoZeiCalc[1] = Tagged(value);
            else
                sheet.CapitalAdjust = Tagged(value);
            CalcZeigaku(sheet, model.taxRates, model.work);
            break;
        }
    });
}

// Only the text of the box changes here; the session gets the dates in accept().
void TaxDialog::leaveDate(int index) {
    QLineEdit* box = m_dates[static_cast<std::size_t>(index)];
    // A valid date shows in the era form; anything else empties the box.
    box->setText(EraDateField(box->text()));
}

void TaxDialog::onClass() {
    if (m_refreshing)
        return;
    // The class depends on the radio buttons and the check box together, so both are read
    // whichever was clicked. refresh() then splits the stored class into the same controls again.
    const std::int32_t taxClass = TaxClassOf(m_class[1]->isChecked(), m_flatRate->isChecked());
    change([&](ReviewModel& model) {
        model.ZeigakuSheet.JigyoMode = taxClass;
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    });
}

void TaxDialog::onFamily() {
    if (m_refreshing)
        return;
    const bool family = m_family[0]->isChecked();
    // A non-family company never keeps the retained tax. Going from family with retained tax to
    // non-family stores 0 and 0, and the refresh checks the "none" button; going back to family
    // then stores -1 and 0, so the retained tax has to be chosen again.
    const bool retained = family && m_retained[0]->isChecked();
    change([&](ReviewModel& model) {
        model.ZeigakuSheet.Dozoku = family ? -1 : 0;
        model.ZeigakuSheet.RyuhoKazei = retained ? -1 : 0;
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    });
    // The simulation file's trailer flag goes back to 0, without marking the data changed.
    m_session.resetTsfTrailer();
}

void TaxDialog::onRetained() {
    if (m_refreshing)
        return;
    const bool retained = m_retained[0]->isChecked();
    change([&](ReviewModel& model) {
        // Set flags are stored as -1, cleared ones as 0; the readers in this dialog test against 0
        // and not for a particular set value.
        model.ZeigakuSheet.RyuhoKazei = retained ? -1 : 0;
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    });
}

void TaxDialog::openRates() {
    TaxRatesDialog dialog(m_session.model().taxRates, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The new rates enter the model only after OK in the rates dialog, and even then only for this
    // session: accept() writes them to the settings, and Cancel of this dialog takes them back
    // with the snapshot.
    const TaxRates rates = dialog.rates();
    change([&](ReviewModel& model) {
        model.taxRates = rates;
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    });
}

void TaxDialog::openDetails() {
    RetainedTaxDialog dialog(m_session, this);
    // The result is not looked at: the dialog is given the session itself, so the sheet is
    // calculated and shown again however it was closed.
    RunDialog(dialog);
    change([](ReviewModel& model) { CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work); });
}

void TaxDialog::openAddedValue() {
    AddedValueDialog dialog(m_session.model().ZeigakuSheet.FukaValue, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const std::array<Tagged, 4> values = dialog.values();
    change([&](ReviewModel& model) {
        // The four values are replaced together and only after OK; Cancel in the sub-dialog leaves
        // the sheet alone and saves the recalculation.
        model.ZeigakuSheet.FukaValue = values;
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    });
}

void TaxDialog::installBoxKeys() {
    // Enter and the cursor keys walk the boxes (dates, months, depreciation limit, capital
    // reserve, then the income grid; the three adjustments, then the family option), only while
    // no accepted key is down: the Enter that confirms a composition stays in its box.
    const auto walk = [](QLineEdit* box, NumericFieldKeys::Options options, QWidget* previous,
                         QWidget* next) {
        options.arrows = true;
        new NumericFieldKeys(box, options, [previous, next](int direction) {
            // A missing neighbour is allowed: the first date box has none before it, and moving
            // back from there leaves the focus where it is.
            if (QWidget* to = direction > 0 ? next : previous)
                to->setFocus(Qt::TabFocusReason);
        });
    };
    NumericFieldKeys::Options date;
    date.any = true;
    date.deleteLowers = true;
    NumericFieldKeys::Options digits;
    // Only the capital reserve and the three adjustments take a minus sign; the months and the
    // depreciation limit are entered as plain digits.
    NumericFieldKeys::Options signedDigits;
    signedDigits.minus = true;
    const auto n = [this](int i) { return m_numbers[static_cast<std::size_t>(i)]; };
    walk(m_dates[0], date, nullptr, m_dates[1]);
    walk(m_dates[1], date, m_dates[0], n(0));
    walk(n(0), digits, m_dates[1], n(1));
    walk(n(1), digits, n(0), n(5));
    // The walk follows the layout and not the index: box 5, the capital reserve, comes between box
    // 1 and the income grid, and boxes 2 to 4 follow the grid.
    walk(n(5), signedDigits, n(1), m_incomeView);
    walk(n(2), signedDigits, m_incomeView, n(3));
    walk(n(3), signedDigits, n(2), n(4));
    walk(n(4), signedDigits, n(3), m_family[0]);
}

void TaxDialog::accept() {
    if (m_closed)
        return;
    // Set before anything else, so that a second OK does nothing and a box losing the focus while
    // the dialog hides cannot change the sheet after it was accepted.
    m_closed = true;
    std::array<QString, 2> dates;
    // The boxes are converted once more here, because a date may still be in its typed form if its
    // box has not reported the end of editing.
    for (int i = 0; i < 2; ++i)
        dates[static_cast<std::size_t>(i)] = EraDateField(m_dates[static_cast<std::size_t>(i)]->text());
    // OK keeps everything and marks the data changed; the valid dates become the tax period.
    m_session.applyCase([&](ReviewModel& model, SimulationState&) {
        for (std::size_t i = 0; i < 2; ++i) {
            // Each date is judged by itself: an empty or invalid one leaves the stored date in
            // place, even if the other is replaced.
            if (!dates[i].isEmpty())
                model.data->KihonInfo.Dates[i] = dates[i];
        }
    });
    // The rates are a setting of the program: they are kept for the next start too.
    if (!(m_session.model().taxRates == m_snapshot->taxRates)) {
        // Starts from the current settings and replaces only the rates, so that the other settings
        // are passed on unchanged. This runs only if the rates differ from those in the snapshot.
        AppSettings settings = m_session.settings();
        for (int i = 0; i < TaxRateCount; ++i)
            settings.TaxRates[static_cast<std::size_t>(i)] =
                TaxRateText(m_session.model().taxRates.at(i).toString());
        m_session.applySettings(settings);
    }
    QDialog::accept();
}

void TaxDialog::reject() {
    // Already closed by OK or Cancel: only the base class is called. A restore here would undo
    // what OK has just kept.
    if (m_closed) {
        QDialog::reject();
        return;
    }
    m_closed = true;
    // Hidden first, so that an entry still open in a box is reported (and ignored) before the
    // restore: Cancel, Escape and the close box leave everything as it was when the dialog opened.
    QDialog::reject();
    // The snapshot holds the tax rates as well, so rates changed through the rates dialog go back
    // together with the sheet.
    m_session.restoreSnapshot(*m_snapshot);
}

} // namespace nv
