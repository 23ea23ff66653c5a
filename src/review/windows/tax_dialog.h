#pragma once

// "税額の計算": the tax sheet of the open company with the taxes recomputed after every entry.
// Every change is made to the Session's data at once without marking it changed; OK marks the
// data changed, Cancel (also Escape and the close box) puts everything back through the snapshot
// taken when the dialog opened.

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nv {

class GridModel;
class GridView;
struct ColumnSpec;
class Session;
struct ReviewModel;
struct SessionSnapshot;

class TaxDialog : public QDialog {
    Q_OBJECT

public:
    explicit TaxDialog(Session& session, QWidget* parent = nullptr);
    ~TaxDialog() override;

    // The controls, for the tests and the sub-dialogs' wiring.
    QLineEdit* dateBox(int index) const { return m_dates.at(static_cast<std::size_t>(index)); }
    // 0 months, 1 depreciation limit, 2..4 adjustments, 5 capital reserve.
    QLineEdit* numberBox(int index) const { return m_numbers.at(static_cast<std::size_t>(index)); }
    QRadioButton* classOption(int index) const { return m_class.at(static_cast<std::size_t>(index)); }
    QCheckBox* flatRateCheck() const { return m_flatRate; }
    QRadioButton* familyOption(int index) const { return m_family.at(static_cast<std::size_t>(index)); }
    QRadioButton* retainedOption(int index) const { return m_retained.at(static_cast<std::size_t>(index)); }
    QPushButton* addedValueButton() const { return m_addedValue; }
    QPushButton* retainedButton() const { return m_details; }
    QPushButton* ratesButton() const { return m_rates; }
    GridView* incomeGrid() const { return m_incomeView; }
    GridView* taxGrid() const { return m_taxView; }
    QString capitalText() const;
    QString retainedTaxText() const;

    // Leaving a box: the value goes into the sheet and the taxes are recomputed.
    void leaveBox(int index);
    void leaveDate(int index);

    void accept() override;
    void reject() override;

private:
    QLayout* buildTopFields();
    QWidget* buildClassBox();
    QWidget* buildIncomeGrid();
    ColumnSpec incomeColumn(int c);
    QLayout* buildRightColumn();
    QWidget* buildFamilyBox();
    QWidget* buildTaxGrid();
    ColumnSpec taxColumn(int c);
    void installKeys(QDialogButtonBox* buttons);
    void openSheet();
    void installBoxKeys();
    void change(const std::function<void(ReviewModel&)>& step);
    void refresh();
    void onClass();
    void onFamily();
    void onRetained();
    void openRates();
    void openDetails();
    void openAddedValue();

    Session& m_session;
    std::unique_ptr<SessionSnapshot> m_snapshot;
    std::array<QLineEdit*, 2> m_dates{};
    std::array<QLineEdit*, 6> m_numbers{};
    QLabel* m_capital = nullptr;
    QLabel* m_retainedTax = nullptr;
    std::array<QRadioButton*, 2> m_class{};
    QCheckBox* m_flatRate = nullptr;
    std::array<QRadioButton*, 2> m_family{};
    std::array<QRadioButton*, 2> m_retained{};
    QPushButton* m_addedValue = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_rates = nullptr;
    GridModel* m_incomeModel = nullptr;
    GridModel* m_taxModel = nullptr;
    GridView* m_incomeView = nullptr;
    GridView* m_taxView = nullptr;
    bool m_refreshing = false;
    bool m_closed = false;
};

} // namespace nv
