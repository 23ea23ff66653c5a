#pragma once

// The three dialogs behind the tax calculation dialog's buttons: the tax rates, the
// retained-earnings tax details and the added-value amounts.

#include "model/decimal.h"
#include "model/tax_sheet.h"

#include <QDialog>

#include <array>
#include <memory>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace nv {

class GridModel;
class GridView;
class Session;

// "OK" and "キャンセル" of the tax dialogs, with "ヘルプ(&H)" (the manual at the section of the help
// context `helpContext`) where one is given (0: no help button).
QDialogButtonBox* TaxDialogButtons(QDialog* dialog, int helpContext);

// The keys of the tax grids: an entry of at most 13 digits and minus signs with the input method
// closed, Enter walking the entry cells in order and handing the focus on to `leave` after the
// last, and the cursor on (`firstRow`, `firstColumn`) of the model when the grid is entered.
void InstallTaxGridKeys(GridView* view, int firstRow, int firstColumn, QWidget* leave);

// "税率の設定": the fifteen rates; OK keeps the typed values, and the rates of the boxes not typed
// into as they were stored (a box may show a rate shorter than it is).
class TaxRatesDialog : public QDialog {
    Q_OBJECT

public:
    TaxRatesDialog(const TaxRates& rates, QWidget* parent = nullptr);
    // The rates as the boxes hold them (read after OK).
    TaxRates rates() const;
    QLineEdit* box(int index) const { return m_boxes.at(static_cast<std::size_t>(index)); }

private:
    std::array<QLineEdit*, TaxRateCount> m_boxes{};
    std::array<QString, TaxRateCount> m_opening;
    std::array<bool, TaxRateCount> m_typed{};
    TaxRates m_rates;
};

// "留保金額に対する税額の計算に関する明細": entries change the sheet at once; Cancel (and Escape)
// put the 22 values back, the close box keeps them (the tax dialog's own Cancel still restores the
// whole sheet).
class RetainedTaxDialog : public QDialog {
    Q_OBJECT

public:
    RetainedTaxDialog(Session& session, QWidget* parent = nullptr);
    // An entry of value `index` (an entry cell), as typed; false when it is not a number.
    bool enter(int index, const QString& text);
    GridView* leftGrid() const { return m_left; }
    GridView* rightGrid() const { return m_right; }
    QString resultText(int label) const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();

    Session& m_session;
    std::array<Tagged, RyuhoTableSize> m_saved;
    GridModel* m_leftModel = nullptr;
    GridModel* m_rightModel = nullptr;
    GridView* m_left = nullptr;
    GridView* m_right = nullptr;
    std::array<QLabel*, 3> m_results{};
    bool m_closeBox = false;
};

// "付加価値設定": the three amounts and the employment-stability deduction.
class AddedValueDialog : public QDialog {
    Q_OBJECT

public:
    AddedValueDialog(const std::array<Tagged, 4>& values, QWidget* parent = nullptr);
    ~AddedValueDialog() override;
    QLineEdit* box(int index) const { return m_boxes.at(static_cast<std::size_t>(index)); }
    QString deductionText() const;
    // The four amounts to store (read after OK): the boxes that hold numbers, else 0.
    std::array<Tagged, 4> values() const;
    // Recomputes the deduction from the boxes (as leaving a box does).
    void recompute();

private:
    std::array<QLineEdit*, 3> m_boxes{};
    QLabel* m_deduction = nullptr;
};

} // namespace nv
