#pragma once

// frmSplash: the splash window shown while the program starts, and the same window as the
// version window of the help menu (VersionInfoMode), which has an OK button.

#include <QDialog>

class QLabel;
class QPushButton;

namespace nv {

// "Version 1.2.3" from a version text "1.2.3" (missing parts are 0).
QString SplashVersionText(const QString& version);

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    // `version` defaults to the application's version.
    explicit SplashWindow(QWidget* parent = nullptr, const QString& version = {});

    bool VersionInfoMode() const { return m_versionMode; }
    void setVersionInfoMode(bool on);
    // Whether the scoring tables in use are the bundled, provisional ones: the version window then
    // says so beside the version.  The splash, shown before the tables are read, never does.
    void setProvisionalTables(bool provisional);

    QLabel* versionLabel() const { return m_version; }
    QLabel* provisionalLabel() const { return m_provisional; }
    QLabel* disclaimerLabel() const { return m_disclaimer; }
    QPushButton* okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutDisclaimer();

    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_provisional = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_disclaimer = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_versionMode = false;
    bool m_provisionalTables = false;
};

// The start-up's splash: shown without waiting; UnloadSplash (or a click on it) closes it.
SplashWindow* ShowSplash();
// The version window, shown modally; `provisionalTables` as for setProvisionalTables.
void ShowVersionWindow(QWidget* parent = nullptr, bool provisionalTables = false);

} // namespace nv
