/*
 * Runs a main window that loads a data file into its model, calculates the scores and shows them
 * in a child window. The constructor only builds the workspace and menu; initialise must succeed
 * before openFile, since scoring needs the tables it loads.
 */
#include "frame/main_window.h"

#include "frame/form_helpers.h"
#include "frame/score_overview.h"
#include "model/hyoten_loader.h"
#include "model/score_engine.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "simulation/core/init_sim_data.h"

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace nv {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_workspace(new QMdiArea(this)),
      m_simulation(std::make_unique<SimulationState>()) {
    setCentralWidget(m_workspace);
    setWindowTitle(ProgramTitle());
    resize(1024, 720);

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* open = file->addAction(QStringLiteral("開く(&O)..."), this, &MainWindow::chooseAndOpen);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

MainWindow::~MainWindow() = default;

// The order matters: the tax rates come from the loaded settings, and the table choice is set
// before the loader gets the same structure.
bool MainWindow::initialise() {
    LoadSettings(m_settings);
    m_model.taxRates = TaxRatesFromTexts(m_settings.TaxRates);
    LoadRankFile(m_model.ranks, WorkingRankFilePath());
    m_model.tables.UseTables2006 = Tables2006;
    if (!LoadHyotenTables(m_model.tables))
        return false;
    InitSimData(m_model, *m_simulation);
    return true;
}

bool MainWindow::openFile(const QString& path) {
    // Lives until the function returns, so it spans the scoring as well as the loading.
    Hourglass busy;
    if (!OpenDataFile(path, m_model, *m_simulation, m_document)) {
        // Drops the name of a file opened earlier from the title.
        setWindowTitle(ProgramTitle());
        return false;
    }
    setWindowTitle(ProgramTitle() + QStringLiteral(" - ") + GetFileName(path));
    showScores();
    return true;
}

void MainWindow::chooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("ファイルを開く"), m_settings.AppOptions.DataPath,
        QStringLiteral(
            "Taliso計算データファイル (*.tdf);;Talisoシミュレーションファイル (*.tsf);;全てのファイル (*)"));
    // The path is empty when the dialog is cancelled; the open document then stays as it is.
    if (!path.isEmpty())
        openFile(path);
}

void MainWindow::showScores() {
    // Must come before the overview is filled, because the overview is given the model that holds
    // these scores.
    CalcAllScores(m_model.context(), m_model.scores);
    if (m_overview == nullptr) {
        m_overview = new ScoreOverview;
        m_overviewWindow = m_workspace->addSubWindow(m_overview);
        m_overviewWindow->resize(760, 360);
    }
    m_overview->showScores(m_model);
    m_overviewWindow->show();
}

} // namespace nv
