#include "review/windows/tax_sub_dialogs.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/numeric_field_keys.h"
#include "frame/session/session.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "review/pages/statement_page.h"
#include "review/pages/tax_entry_rules.h"
#include "review/pages/tax_grid_cells.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace nv {

namespace {

const QColor LightYellow(255, 255, 192);

// The least widths of the details' two grids: their columns as laid out.
constexpr int LeftGridWidth = 5850 / 15 + 6;
constexpr int RightGridWidth = 3240 / 15 + 30;

QString Amount(const Tagged& value) {
    return FormatAmount(NumDec(value).truncated());
}

QDialogButtonBox* OkCancel(QDialog* dialog, int helpContext = 0) {
    return TaxDialogButtons(dialog, helpContext);
}

// A rate box takes four characters; a rate stored with more decimals is still shown whole.
void ShowRate(QLineEdit* box, const QString& text) {
    box->setMaxLength(std::max<int>(4, static_cast<int>(text.size())));
    box->setText(text);
}

// As soon as a typed key is released, a rate above the highest one becomes "99.9" (Backspace,
// Delete and the keys that move between the boxes leave the text alone).  Like every entry box of
// a dialog, the box offers its whole text when it is entered (InstallWholeTextOnEntry).
class RateCeiling : public QObject {
public:
    explicit RateCeiling(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Up:
            case Qt::Key_Down:
                break;
            default:
                if (const std::optional<Decimal> typed = ParseNumberText(m_box->text());
                    typed && *typed > RateFromText(m_box->text()) && !typed->isNegative())
                    m_box->setText(QStringLiteral("99.9"));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
};

// An amount box of the added-value dialog: whole amounts without a sign (the amounts are net
// amounts that stop at zero), so no minus sign is typed or pasted; on getting the focus it drops
// its separators (0 shows an empty box), whose whole text the dialog then offers.
class AmountBox : public QObject {
public:
    explicit AmountBox(QLineEdit* box) : QObject(box), m_box(box) {
        NumericFieldKeys::Options keys;
        keys.point = true;
        new NumericFieldKeys(box, keys, nullptr);
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), box));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const std::optional<Decimal> value = ParseNumberText(m_box->text());
            m_box->setText(!value || value->isZero() ? QString() : value->toString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
};

// A group of rates stands under a bold heading, a little larger than the rates' captions.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    return label;
}

} // namespace

QDialogButtonBox* TaxDialogButtons(QDialog* dialog, int helpContext) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (helpContext != 0) {
        // The manual, at this dialog's section; F1 asks for it as the button does.
        QPushButton* button = buttons->addButton(QDialogButtonBox::Help);
        button->setText(QStringLiteral("ヘルプ(&H)"));
        button->setObjectName(QStringLiteral("cmdHelp"));
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [dialog, helpContext] { ShowHelp(dialog, helpContext); });
        auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
        QObject::connect(helpKey, &QShortcut::activated, button, &QPushButton::click);
    }
    return buttons;
}

void InstallTaxGridKeys(GridView* view, int firstRow, int firstColumn, QWidget* leave) {
    view->setItemDelegate(new GridEntryDelegate(
        [](const QModelIndex& index) {
            GridEntryRule rule;
            rule.allowed = QStringLiteral("0-9\\-");
            rule.maxLength = 13;
            // The entry starts from the figure without its separators.
            rule.startText = index.data(Qt::EditRole).toString().remove(QLatin1Char(','));
            return rule;
        },
        view));
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view] { SetIMEMode(view, 2); });
    InstallGridKeys(
        view, [](const QModelIndex& at) { return NextEditableCell(at); },
        [view, firstRow, firstColumn] { return view->model()->index(firstRow, firstColumn); }, leave);
}

// ---- Tax rates ----

TaxRatesDialog::TaxRatesDialog(const TaxRates& rates, QWidget* parent) : QDialog(parent), m_rates(rates) {
    setWindowTitle(QStringLiteral("税率の設定"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    struct Place {
        int index;
        QString group;
        QString caption;
    };
    const std::vector<Place> places{
        {0, QStringLiteral("法人税"), QStringLiteral("資本金　１億円超")},
        {1, {}, QStringLiteral("資本金　１億円以下　課税所得　年８００万円以下")},
        {2, {}, QStringLiteral("資本金　１億円以下　課税所得　年８００万円超")},
        {3, QStringLiteral("都道府県民税"), QStringLiteral("都道府県民税")},
        {4, QStringLiteral("市町村民税"), QStringLiteral("市町村民税")},
        {5, QStringLiteral("事業税"), QStringLiteral("一般法人　課税所得　年４００万円以下")},
        {6, {}, QStringLiteral("一般法人　課税所得　４００万円超８００万円以下")},
        {7, {}, QStringLiteral("一般法人　課税所得　年８００万円超")},
        {8, {}, QStringLiteral("一般法人　軽減税率不適用法人の場合")},
        {9, {}, QStringLiteral("外形標準課税適用法人　所得割　課税所得　年４００万円以下")},
        {10, {}, QStringLiteral("外形標準課税適用法人　所得割　課税所得　４００万円超８００万円以下")},
        {11, {}, QStringLiteral("外形標準課税適用法人　所得割　課税所得　年８００万円超")},
        {14, {}, QStringLiteral("外形標準課税適用法人　所得割　軽減税率不適用法人の場合")},
        {12, {}, QStringLiteral("外形標準課税適用法人　付加価値割")},
        {13, {}, QStringLiteral("外形標準課税適用法人　資本額割")},
    };
    int line = 0;
    for (const Place& p : places) {
        if (!p.group.isEmpty())
            grid->addWidget(Heading(p.group, this), line++, 0, 1, 3);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtNumZeiritu%1").arg(p.index));
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(70);
        // The corporation and inhabitant rates open with one decimal; the rate itself stays as
        // stored until the user types into its box.
        const auto at = static_cast<std::size_t>(p.index);
        m_opening[at] = p.index < 5 ? RateOpeningText(rates.at(p.index)) : RateText(rates.at(p.index));
        ShowRate(box, m_opening[at]);
        connect(box, &QLineEdit::textEdited, this, [this, at] { m_typed[at] = true; });
        new RateCeiling(box);
        // Leaving a box clamps its rate to 0..99.9.
        connect(box, &QLineEdit::editingFinished, box,
                [box] { ShowRate(box, RateText(RateFromText(box->text()))); });
        m_boxes[static_cast<std::size_t>(p.index)] = box;
        grid->addWidget(new QLabel(QStringLiteral("　") + p.caption, this), line, 0);
        grid->addWidget(box, line, 1);
        grid->addWidget(new QLabel(QStringLiteral("％"), this), line++, 2);
    }
    layout->addLayout(grid);
    QDialogButtonBox* buttons = OkCancel(this);
    layout->addWidget(buttons);
    // Digits and a decimal point; Enter and the cursor keys walk the rates in their order, the
    // last on to OK, while no accepted key is down.
    NumericFieldKeys::Options rate;
    rate.point = true;
    rate.arrows = true;
    rate.deleteLowers = true;
    for (int i = 0; i < TaxRateCount; ++i) {
        QWidget* previous = i > 0 ? m_boxes[static_cast<std::size_t>(i - 1)] : nullptr;
        QWidget* next = i + 1 < TaxRateCount ? static_cast<QWidget*>(m_boxes[static_cast<std::size_t>(i + 1)])
                                             : buttons->button(QDialogButtonBox::Ok);
        new NumericFieldKeys(m_boxes[static_cast<std::size_t>(i)], rate, [previous, next](int direction) {
            if (QWidget* to = direction > 0 ? next : previous)
                to->setFocus(Qt::TabFocusReason);
        });
    }
}

TaxRates TaxRatesDialog::rates() const {
    TaxRates rates = m_rates;
    for (int i = 0; i < TaxRateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool changed = m_typed[at] || m_boxes[at]->text() != m_opening[at];
        rates.at(i) = changed ? RateFromText(m_boxes[at]->text()) : RateFromText(RateText(m_rates.at(i)));
    }
    return rates;
}

// ---- Retained-earnings details ----

RetainedTaxDialog::RetainedTaxDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setWindowTitle(QStringLiteral("留保金額に対する税額の計算に関する明細"));
    m_saved = session.model().ZeigakuSheet.RyuhoTable;
    const auto sheet = [this]() -> const ZeigakuSheetData& { return m_session.model().ZeigakuSheet; };
    const auto positive = [](const Tagged& v) {
        const Decimal d = NumDec(v);
        return d.isNegative() ? QStringLiteral("0") : FormatAmount(d.truncated());
    };

    // Left grid: rows 0..15; value index row - 2 from row 2 on.
    m_leftModel = new GridModel(this);
    ColumnSpec leftLabel = TextColumn(
        QString(), [](int r) { return r == 13 ? QString() : LoadResString(43020 + r); }, 4000);
    leftLabel.colors = [](int r) {
        return CellColors{QColor(), r == 7 || r == 15 ? QColor(Qt::red) : QColor()};
    };
    ColumnSpec leftValue = NumberColumn(
        QString(),
        [sheet, positive](int r) -> QString {
            if (r == 0)
                return positive(sheet().TaxableIncome[1]);
            if (r == 1)
                return Amount(sheet().HojinZeiCalc[0]);
            return Amount(sheet().RyuhoTable[static_cast<std::size_t>(r - 2)]);
        },
        1850);
    leftValue.setText = [this](int r, const QString& text) { return enter(r - 2, text); };
    leftValue.editable = [](int r) { return r >= 2 && IsRyuhoEntry(r - 2); };
    leftValue.colors = [](int r) {
        return CellColors{r >= 2 && IsRyuhoEntry(r - 2) ? QColor() : LightYellow, QColor()};
    };
    m_leftModel->setColumns({leftLabel, leftValue});
    m_leftModel->setHeadingRows({{QStringLiteral("単位：円"), QStringLiteral("単位：円")}});
    m_leftModel->setDataRowCount(16);
    m_left = new GridView(this);
    m_left->setGridModel(m_leftModel);

    m_rightModel = new GridModel(this);
    ColumnSpec rightLabel = TextColumn(
        QString(), [](int r) { return LoadResString(43040 + r); }, 1290);
    rightLabel.colors = [](int r) { return CellColors{QColor(), r >= 4 ? QColor(Qt::red) : QColor()}; };
    ColumnSpec rightValue = NumberColumn(
        QString(),
        [sheet, positive](int r) -> QString {
            if (r == 0)
                return positive(sheet().TaxableIncome[0]);
            return Amount(sheet().RyuhoTable[static_cast<std::size_t>(r + 13)]);
        },
        1950);
    rightValue.setText = [this](int r, const QString& text) { return enter(r + 13, text); };
    rightValue.editable = [](int r) { return r >= 1 && IsRyuhoEntry(r + 13); };
    rightValue.colors = [](int r) {
        return CellColors{r >= 1 && IsRyuhoEntry(r + 13) ? QColor() : LightYellow, QColor()};
    };
    m_rightModel->setColumns({rightLabel, rightValue});
    m_rightModel->setHeadingRows({{QStringLiteral("単位：円"), QStringLiteral("単位：円")}});
    m_rightModel->setDataRowCount(6);
    m_right = new GridView(this);
    m_right->setGridModel(m_rightModel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_left, 0, 0, 2, 1);
    layout->addWidget(m_right, 0, 1);
    auto* results = new QGridLayout;
    const QString captions[3] = {QStringLiteral("留保控除額"), QStringLiteral("課税留保金額"),
                                 QStringLiteral("留保金額に対する税額")};
    for (int i = 0; i < 3; ++i) {
        results->addWidget(new QLabel(captions[i], this), i, 0);
        m_results[static_cast<std::size_t>(i)] = new QLabel(this);
        m_results[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_results[static_cast<std::size_t>(i)]->setAutoFillBackground(true);
        QPalette p = m_results[static_cast<std::size_t>(i)]->palette();
        p.setColor(QPalette::Window, LightYellow);
        m_results[static_cast<std::size_t>(i)]->setPalette(p);
        m_results[static_cast<std::size_t>(i)]->setMinimumWidth(140);
        results->addWidget(m_results[static_cast<std::size_t>(i)], i, 1);
        results->addWidget(new QLabel(QStringLiteral("円"), this), i, 2);
    }
    layout->addLayout(results, 1, 1);
    layout->addWidget(OkCancel(this, HelpContext::RetainedTax), 2, 0, 1, 2);
    m_left->setMinimumSize(LeftGridWidth, 17 * 30 + 6);
    // Enter walks the entry rows, over the computed ones, on to the right grid and then to OK;
    // each grid is entered on its first entry row.
    QPushButton* ok = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    InstallTaxGridKeys(m_left, m_leftModel->headingRowCount() + 2, 1, m_right);
    InstallTaxGridKeys(m_right, m_rightModel->headingRowCount() + 1, 1, ok);
    // The dialog opens in the left grid: its cursor stands on the first entry row then too, as
    // when the grid is entered by Tab, and not on the heading above the figures.
    m_left->setCurrentIndex(m_leftModel->index(m_leftModel->headingRowCount() + 2, 1));
    m_right->setCurrentIndex(m_rightModel->index(m_rightModel->headingRowCount() + 1, 1));
    m_right->setMinimumSize(RightGridWidth, 7 * 26);
    refresh();
}

bool RetainedTaxDialog::enter(int index, const QString& text) {
    const std::optional<Decimal> value = ParseEntryText(text);
    if (!value || !IsRyuhoEntry(index))
        return false;
    m_session.applyUnmarked([&](ReviewModel& model, SimulationState&) {
        model.ZeigakuSheet.RyuhoTable[static_cast<std::size_t>(index)] = Tagged(*value);
        CalcRyuhoZei(model.ZeigakuSheet, model.work, Decimal(), Decimal());
    });
    refresh();
    return true;
}

QString RetainedTaxDialog::resultText(int label) const {
    return m_results.at(static_cast<std::size_t>(label))->text();
}

void RetainedTaxDialog::refresh() {
    m_leftModel->refresh();
    m_rightModel->refresh();
    // Amounts of thirteen places and the sums of them widen their columns; the grids grow with
    // them, so that every figure stays in sight without scrolling.
    for (GridView* view : {m_left, m_right}) {
        view->keepFiguresWhole();
        const int columns = view->horizontalHeader()->length() +
                            (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0);
        view->setMinimumWidth(
            std::max(view == m_left ? LeftGridWidth : RightGridWidth, columns + 2 * view->frameWidth()));
    }
    for (int i = 0; i < 3; ++i)
        m_results[static_cast<std::size_t>(i)]->setText(
            Amount(m_session.model().ZeigakuSheet.RyuhoTable[static_cast<std::size_t>(19 + i)]));
}

void RetainedTaxDialog::closeEvent(QCloseEvent* event) {
    m_closeBox = true;
    QDialog::closeEvent(event);
}

void RetainedTaxDialog::reject() {
    // Cancel and Escape put the values of the opening back; hidden first, so that a cell still
    // being edited commits before the restore, not after it.  The close box keeps the entries.
    QDialog::reject();
    if (m_closeBox)
        return;
    const auto saved = m_saved;
    m_session.applyUnmarked(
        [&](ReviewModel& model, SimulationState&) { model.ZeigakuSheet.RyuhoTable = saved; });
}

// ---- Added value ----

AddedValueDialog::AddedValueDialog(const std::array<Tagged, 4>& values, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("付加価値設定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("外形標準課税の計算で使用する付加価値額を設定します。"), this));
    auto* grid = new QGridLayout;
    const QString captions[4] = {QStringLiteral("報酬給与額"), QStringLiteral("純支払利子"),
                                 QStringLiteral("純支払賃借料"), QStringLiteral("雇用安定控除額")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFuka%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setText(Amount(values[static_cast<std::size_t>(i)]));
        new AmountBox(box);
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            const std::optional<Decimal> v = ParseNumberText(box->text());
            box->setText(v ? FormatAmount(*v) : QStringLiteral("0"));
            recompute();
        });
        m_boxes[static_cast<std::size_t>(i)] = box;
        grid->addWidget(new QLabel(captions[i], this), i, 0);
        grid->addWidget(box, i, 1);
        grid->addWidget(new QLabel(QStringLiteral("円"), this), i, 2);
    }
    m_deduction = new QLabel(Amount(values[3]), this);
    m_deduction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_deduction->setAutoFillBackground(true);
    QPalette p = m_deduction->palette();
    p.setColor(QPalette::Window, LightYellow);
    m_deduction->setPalette(p);
    grid->addWidget(new QLabel(captions[3], this), 3, 0);
    grid->addWidget(m_deduction, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("円"), this), 3, 2);
    layout->addLayout(grid);
    auto* note =
        new QLabel(QStringLiteral("報酬給与額 ＝ 報酬＋給料＋賃金＋賞与＋退職手当＋これらの性質を有するもの\n"
                                  "純支払利子 ＝ 支払利子の合計額　－　受取利子の合計額\n"
                                  "純支払賃借料 ＝ 支払賃借料の合計額  － 受取賃借料の合計額\n"
                                  "※全てゼロを限度とする（マイナスなし）"),
                   this);
    note->setAutoFillBackground(true);
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::Window, QColor(192, 255, 192));
    note->setPalette(notePalette);
    note->setMargin(6);
    layout->addWidget(note);
    layout->addWidget(OkCancel(this));
}

AddedValueDialog::~AddedValueDialog() {
    // A box with the focus finishes its editing when the dialog's children go, after this
    // destructor: its answer must not reach a dialog that is no longer whole.
    for (QLineEdit* box : m_boxes)
        disconnect(box, nullptr, this, nullptr);
}

QString AddedValueDialog::deductionText() const {
    return m_deduction->text();
}

void AddedValueDialog::recompute() {
    const Decimal deduction = EmploymentDeduction(m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text());
    m_deduction->setText(FormatAmount(deduction));
}

std::array<Tagged, 4> AddedValueDialog::values() const {
    std::array<Tagged, 4> values;
    for (int i = 0; i < 3; ++i) {
        const std::optional<Decimal> v = ParseNumberText(m_boxes[static_cast<std::size_t>(i)]->text());
        values[static_cast<std::size_t>(i)] = Tagged(v ? *v : Decimal());
    }
    const std::optional<Decimal> d = ParseNumberText(m_deduction->text());
    values[3] = Tagged(d ? *d : Decimal());
    return values;
}

} // namespace nv
