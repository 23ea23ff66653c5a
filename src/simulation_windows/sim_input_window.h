#pragma once

// The one input window of the single-item simulations, specialised by its family's data: the
// sub-simulations (one or two lists of definition files, or none), the step, the limit grid with
// its flags, the explanation, and the tools "閉じる", "結果" (start) and "おまかせ" (automatic
// limits, then start).  The limits live in the family's record, which outlives the window.

#include "frame/main/child_capabilities.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/limit_sheet.h"
#include "simulation/models/sim_family.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabBar;
class QTextBrowser;
class QToolBar;
class QVBoxLayout;
class QAction;

namespace nv {

class GridModel;
class GridView;
class Session;
class SimInputPages;
class SimulationWindows;
struct SimInputBase;

class SimInputWindow : public QWidget, public StatusTexts {
    Q_OBJECT

public:
    SimInputWindow(Session& session, SimulationWindows& windows, const SimFamily& family,
                   QWidget* panel = nullptr, QWidget* parent = nullptr);
    ~SimInputWindow() override;

    const SimFamily& family() const { return m_family; }
    SimLimitSheet& sheet() { return m_sheet; }
    const SimCatalogueFiles& catalogue() const { return m_catalogue; }

    // The sub-simulation in force.
    SimChoice choice() const;
    // A click on a list item (tab, position); nothing when it is the one loaded.
    void selectDefinition(int tab, int position);
    int currentTab() const { return m_tab; }
    int currentPosition() const;

    // The step box validated with `text`.
    void setStepText(const QString& text);
    // A limit typed into a cell (grid row from 1, column 1 or 3); false when refused.
    bool editLimit(int gridRow, int column, const QString& text);
    // "+" (1) or "-" (-1) on a cell.
    bool stepLimit(int gridRow, int column, int direction);

    // The start command ("結果"): the checks, the run with its progress, the result window.
    // True when a result window opened.
    bool StartSimulation();
    // "おまかせ": the automatic limits of the chosen sub-simulation, then the start.
    bool startAutomatic();
    bool automaticEnabled() const;
    // The counts of the last walk as its progress showed them at its end.
    std::int64_t searchedCount() const { return m_searched; }
    std::int64_t keptCount() const { return m_kept; }

    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    QString explanationText() const;
    QToolBar* toolBar() const { return m_toolBar; }
    // Whether the open data is still the one the window took its current values from.
    bool basedOnOpenData() const;
    // A paged window shows its page in the status bar.
    std::array<QString, 2> statusTexts() const override;

signals:
    void closeRequested();
    void capabilitiesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The family's panel changed what the grid or the notes show.
    void panelChanged();

private:
    void refreshNotes();
    void buildTools();
    void layOut();
    QWidget* buildSubSimulationPane(QWidget* split);
    QWidget* buildSettingsPane(QWidget* rightSplit);
    void buildStepStrip(QWidget* top);
    void buildLists();
    void buildGrid();
    void showFamilyParts();
    void attachPages();
    void refreshGrid();
    void loadExplanation(const QString& path);
    void loadDefinition();
    // The sub-simulation that "より詳しく" of the full-automatic result handed over, once.
    void openHandedDefinition();
    void onGridKey(int key);
    void showPage();
    void refreshPageTools();
    bool runStart();
    // Each entry of the step and the limits is noted with when its last key was given and the
    // entries as they stood before it.  An entry the display stamped after the command that starts
    // a run is taken back before the run reads them (see InputHold::givenAfterTheCommand), with
    // the entry still open and the step still being typed.
    void noteTyped(std::uint32_t givenAt);
    void takeBackTypedAfterTheCommand();
    // Calls a slot the family's panel offers ("commitInput()", "refreshInput()"), when it has it.
    void invokePanel(const char* signature);

    Session& m_session;
    SimulationWindows& m_windows;
    const SimFamily& m_family;
    SimLimitSheet m_sheet;
    SimCatalogueFiles m_catalogue;
    int m_tab = 0;
    std::vector<int> m_position;

    QToolBar* m_toolBar = nullptr;
    QAction* m_auto = nullptr;
    QWidget* m_tabRow = nullptr; // the tabs, or the drop-down where the pane is narrower
    QTabBar* m_tabs = nullptr;
    std::vector<QListWidget*> m_lists;
    QWidget* m_stepStrip = nullptr;
    QLabel* m_unit = nullptr;
    QLineEdit* m_step = nullptr;
    QLabel* m_notes = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
    QTextBrowser* m_explanation = nullptr;
    QWidget* m_panel = nullptr;
    SimInputPages* m_pages = nullptr;
    QVBoxLayout* m_topLayout = nullptr;
    QAction* m_back = nullptr;
    QAction* m_next = nullptr;
    QAction* m_start = nullptr;
    // The data the current values were taken from.
    std::unique_ptr<const SimInputBase> m_base;
    std::int64_t m_searched = 0;
    std::int64_t m_kept = 0;
    struct Typed {
        std::uint32_t givenAt = 0;
        SimLimitSheet::Entries before;
    };
    std::vector<Typed> m_typed;
    // When the last key went into the step box, and into the limit being stored.
    std::uint32_t m_stepGivenAt = 0;
    std::uint32_t m_entryGivenAt = 0;
};

} // namespace nv
