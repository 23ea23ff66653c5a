#pragma once

// The two pages of an input window whose user first fills in a table of amounts (the
// depreciation's split, the assets to sell) and then sets the step and the limits: page 1 is the
// table, page 2 the window's own step and limit grid under a line of figures that page 1 settled.
// "次へ" passes only when the table is complete; "結果" is offered on page 2.

#include "simulation_windows/sim_input_pages.h"

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QStackedWidget;

namespace nv {

class AmountTablePanel;

struct AmountPagesSpec {
    std::array<QString, 2> captions;     // the window's caption on page 1 and 2
    std::array<QString, 2> explanations; // the explanation files of page 1 and 2
    // Why "次へ" may not pass (shown as a warning), or an empty text; it also settles what page 2
    // reads from the table.
    std::function<QString()> nextRefusal;
    // The figures shown on page 2: a caption (with its accelerator, which leads to the step box)
    // and the figure's text.
    struct Figure {
        QString caption;
        std::function<QString()> value;
    };
    std::vector<Figure> figures;
    // The caption of the table's figure once "戻る" brought page 1 back (empty: as it was).
    QString captionAfterBack;
};

class AmountPages : public SimInputPages {
    Q_OBJECT

public:
    AmountPages(AmountTablePanel* table, AmountPagesSpec spec, QWidget* parent = nullptr);

    int page() const override { return m_page; }
    int pageCount() const override { return 2; }
    bool canGoBack() const override { return m_page == 2; }
    bool canGoNext() const override { return m_page == 1; }
    bool canStart() const override { return m_page == 2; }
    bool limitsShown() const override { return m_page == 2; }
    // Page 2 is the figures above the limits; without figures the limits are the page alone.
    bool showsOwnPart() const override { return m_page == 1 || !m_spec.figures.empty(); }
    QString caption() const override;
    QString explanationFile() const override;
    void goBack() override;
    void goNext() override;
    void attachStep(QWidget* stepBox) override;
    void refreshInput() override;

    AmountTablePanel* table() const { return m_table; }
    // The text of page 2's figure `index` as shown.
    QString figureText(int index) const;

signals:
    // An entry in the table changed what the window shows.
    void inputChanged();

private:
    void showPage(int page);

    AmountTablePanel* m_table;
    AmountPagesSpec m_spec;
    int m_page = 1;
    QStackedWidget* m_stack = nullptr;
    std::vector<QLabel*> m_captions;
    std::vector<QLabel*> m_values;
};

} // namespace nv
