#pragma once

#include <QWidget>

class QRadioButton;
class QAbstractButton;
class QLayout;

namespace nv {

class MainWindow;
class Session;

// Whether the reverse calculation can start: at least one trade is applied for in the base
// record of the company.
bool HasAppliedTrade(const Session& session);

// The command id that each large button of the simulation menu runs.
QString SimulationMenuCommand(int buttonIndex); // sscmdSim (0..12)

// The simulation menu: large buttons that start each simulation, the full-automatic simulation
// and the reverse calculation, the tax and rank settings, and the choice of the rule edition.
// A button is enabled only when its command has a window that carries it out.
class SimulationMenu : public QWidget {
    Q_OBJECT

public:
    SimulationMenu(Session& session, MainWindow& main);
    ~SimulationMenu() override;

    // The menu became the active window: tool state 2, the rule edition shown, the restore tool
    // when the data has changed, and the hint in the status bar.
    void Form_Activate();

    QRadioButton* editionButton(int useTables2006) const { return m_edition[useTables2006 == 0 ? 0 : 1]; }
    QAbstractButton* simButton(int index) const;
    QAbstractButton* reverseButton() const { return m_reverse; }
    QAbstractButton* taxButton() const { return m_tax; }
    QAbstractButton* rankButton() const { return m_rank; }

    // The reverse-calculation button: refuses with a message when no trade is applied for.
    void sscmdRevSim_Click();

    // The first simulation button that is on, where the focus comes in; null when none is.
    QAbstractButton* firstSimulationButton() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEditionBox();
    QWidget* buildSettingsBox();
    QLayout* buildAutomaticButtons();
    QLayout* buildSingleButtons();
    QWidget* buildNote();
    void connectControls();
    void refreshButtons();
    // Checks the edition in force and clears the other.
    void showEdition();
    QAbstractButton* addButton(const QString& caption, const QString& hint, const QString& command);
    void focusFirstButton();

    Session& m_session;
    MainWindow& m_main;
    QRadioButton* m_edition[2] = {nullptr, nullptr};
    QAbstractButton* m_sim[13] = {};
    QAbstractButton* m_reverse = nullptr;
    QAbstractButton* m_tax = nullptr;
    QAbstractButton* m_rank = nullptr;
    QList<QPair<QAbstractButton*, QString>> m_commands;
};

} // namespace nv
