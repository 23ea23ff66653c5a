#pragma once

// The technical-staff simulation's input window: page 1 chooses up to five trades in priority
// order, "次へ" searches which bracket steps the spare points of all trades cover and page 2 lists
// them, "結果" works out who moves for the selected combination and opens the result window.  The
// search runs at once, without a calculation window.  The upper area and the explanation below
// share a splitter that leaves each at least 800 twips.

#include "frame/main/child_capabilities.h"
#include "simulation/models/gijyutu_pages.h"

#include <QWidget>

#include <optional>

class QAction;
class QListWidget;
class QSplitter;
class QStackedWidget;
class QTextBrowser;
class QToolBar;

namespace nv {

class GijyutuWindows;
class GridModel;
class GridView;
class Session;

class GijyutuSimWindow : public QWidget, public StatusTexts, public RestoreOffer {
    Q_OBJECT

public:
    GijyutuSimWindow(Session& session, GijyutuWindows& windows, QWidget* parent = nullptr);
    ~GijyutuSimWindow() override;

    int page() const { return m_page; }
    QListWidget* tradeList() const { return m_available; }   // lstSinsaGyosyu
    QListWidget* chosenList() const { return m_chosenList; } // lstSimGyosyu
    GridView* comboGrid() const { return m_grid; }           // faUPList
    GridModel* comboModel() const { return m_model; }
    QSplitter* splitter() const { return m_split; }
    QToolBar* toolBar() const { return m_toolBar; }
    QString explanationText() const;
    const GijyutuTradeChoice& choice() const { return m_choice; }
    const GijyutuSearchResult& search() const { return m_search; }

    // ">" and "<": the selected trades of one list go to the other.
    void chooseSelected();
    void unchooseSelected();
    // cmdMove: the current chosen trade one place up (-1) or down (1).
    void moveChosen(int direction);
    // "次へ": the search and page 2; false when no trade is chosen.
    bool next();
    // "戻る": page 1 with the chosen trades kept.
    void back();
    // The current row of the combination list (1-based, 0 none).
    void selectCombo(int row);
    int currentCombo() const { return m_current; }
    // "結果": the reassignment of the selected combination and the result window; false when no
    // row is selected.
    bool showResult();

    // The page's hint in the status bar.
    std::array<QString, 2> statusTexts() const override;
    // The restore is offered while the data has changed.
    bool offersRestore() const override;

signals:
    void closeRequested();
    void capabilitiesChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTools();
    QWidget* buildChoicePage();
    void buildComboGrid();
    void refreshLists(int availableCurrent, int chosenCurrent);
    void setPage(int page);
    void loadExplanation(const QString& name);
    // ">" or "<" typed on page 1; false for any other key.
    bool typedMove(const QKeyEvent* event);

    Session& m_session;
    GijyutuWindows& m_windows;
    GijyutuTradeChoice m_choice;
    GijyutuSearchResult m_search;
    int m_page = 1;
    int m_current = 0;

    QToolBar* m_toolBar = nullptr;
    QAction* m_back = nullptr;
    QAction* m_next = nullptr;
    QAction* m_result = nullptr;
    QSplitter* m_split = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_available = nullptr;
    QListWidget* m_chosenList = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
    QTextBrowser* m_explanation = nullptr;
};

} // namespace nv
