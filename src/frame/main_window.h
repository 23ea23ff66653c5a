#pragma once

#include "files/open_data.h"
#include "frame/settings/app_settings.h"
#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace nv {

class ScoreOverview;

// The program's one main window: the workspace in which the simulation menu, the result notice
// and the simulation windows open as child windows.  It owns the open company's model, the
// simulation records and the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Loads the settings, the working rank table and the scoring tables of the rules in force from
    // 2006-05-01.  False when the scoring tables cannot be loaded (the loader has said why); the
    // program cannot run without them.
    bool initialise();

    // Opens a company data file or a simulation file and shows its scores.
    bool openFile(const QString& path);

    QMdiArea* workspace() const { return m_workspace; }
    ReviewModel& model() { return m_model; }
    const OpenDocument& document() const { return m_document; }
    ScoreOverview* scoreOverview() const { return m_overview; }

private:
    void chooseAndOpen();
    void showScores();

    QMdiArea* m_workspace;
    ReviewModel m_model;
    std::unique_ptr<SimulationState> m_simulation;
    AppSettings m_settings;
    OpenDocument m_document;
    ScoreOverview* m_overview = nullptr;
    QMdiSubWindow* m_overviewWindow = nullptr;
};

} // namespace nv
