#pragma once

// The pages of the completed-amount input: 1 the trades to simulate in priority order, 2 how a
// change of the amount spreads over the cost items, 3 a step and a lower and an upper limit per
// trade.  What the user sets goes into the simulation's settings, which outlive the window.

#include "simulation_windows/sim_input_pages.h"

#include <array>

class QLabel;
class QRadioButton;
class QScrollArea;

namespace nv {

class GridModel;
class GridView;
class PageStack;
class Session;
class TradeLists;

class KojidakaPages : public SimInputPages {
    Q_OBJECT

public:
    explicit KojidakaPages(Session& session, QWidget* parent = nullptr);

    int page() const override { return m_page; }
    int pageCount() const override { return 3; }
    bool canGoBack() const override;
    bool canGoNext() const override;
    bool canStart() const override;
    QString caption() const override;
    QString explanationFile() const override;
    void goBack() override;
    void goNext() override;
    bool prepareAutomatic() override;
    void refreshInput() override;

    TradeLists* tradeLists() const { return m_lists; }
    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    // Page 2's choice: 0 the current cost ratios, 1 all to subcontracting.
    void setRatioMode(int mode);
    QString percentText(int label) const;
    // "+" (1) or "-" (-1) on the current limit cell.
    void stepCurrentLimit(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTradePage();
    QWidget* buildRatioPage();
    QWidget* buildLimitPage();
    void showPercents();
    void showPage(int page);

    Session& m_session;
    int m_page = 1;
    PageStack* m_stack = nullptr;
    PageStack* m_panels = nullptr;
    QScrollArea* m_back = nullptr;
    TradeLists* m_lists = nullptr;
    std::array<QRadioButton*, 2> m_modes{};
    std::array<QLabel*, 5> m_percents{};
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace nv
