#pragma once

// frmOption: the program's options in nine tabs.  The logic lives in OptionsEditor; this window
// binds it to its controls.  The caller reads DlgOK() after it closes and, when the calculation
// methods changed, marks the open data as changed.

#include "frame/options/options_editor.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace nv {

// A colour of the settings (0x00BBGGRR, or a negative system colour) as a QColor, and back.
QColor ColorFromSetting(std::int32_t value);
std::int32_t SettingFromColor(const QColor& colour);

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(AppSettings& settings, ShinsaData& review, PrintItemSources sources,
                  QWidget* parent = nullptr);

    // The folder chooser of "参照..." (title, start folder; "" on cancel) and the colour chooser
    // of the colour page (nullopt on cancel).  Tests replace them.
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    std::function<std::optional<QColor>(QWidget* parent)> chooseColor;

    bool DlgOK() const { return m_dlgOK; }
    bool methodsChanged() const { return m_commit.methodsChanged; }

    // The buttons and the page actions, for the window's own use and for tests.
    void confirm();
    void reject() override;
    void browseDataFolder();
    void pickColor();
    void SetColor(const QColor& colour);
    void openLimitDialog(bool balanceSheet);
    void selectAllChecks(bool on);

    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* openDlgBox() const { return m_openDlg; }
    QLineEdit* dataPathBox() const { return m_dataPath; }
    QCheckBox* checkBox(int i) const { return m_checks[std::size_t(i)]; }
    QRadioButton* methodOption(int group, int option) const;
    QListWidget* colorGroups() const { return m_colorGroups; }
    QListWidget* colorItems() const { return m_colorItems; }
    QLabel* colorLabel() const { return m_colorLabel; }
    QLineEdit* authorBox(int i) const { return m_author[std::size_t(i)]; }
    QListWidget* printItems() const { return m_printItems; }
    QLineEdit* printContent() const { return m_printContent; }
    QListWidget* corners() const { return m_corners; }
    QComboBox* reportTitles() const { return m_reports; }
    QRadioButton* portrait() const { return m_portrait; }
    QLineEdit* rowsBox() const { return m_rows; }
    QSlider* taniSlider() const { return m_tani; }
    QListWidget* taiList() const { return m_taiList; }
    QListWidget* sonList() const { return m_sonList; }

signals:
    // The help of the page shown (context 1001 for the first tab to 1009 for the last).
    void helpRequested(int context);
    // OK changed a calculation method of the open data.
    void calculationMethodsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* generalPage();
    QWidget* checkPage();
    QWidget* methodPage();
    QWidget* colorPage();
    QWidget* authorPage();
    QWidget* printPage();
    QWidget* autoPage();
    QWidget* kankoPage();
    QWidget* yPage();
    void fillControls();
    OptionsForm readControls();
    void showColorItem();
    void showPrintItem();
    void switchReport(int kind);

    OptionsEditor m_editor;
    AppSettings& m_settings;
    PrintItemSources m_sources;
    OptionsForm m_form;
    OptionsCommit m_commit;
    bool m_dlgOK = false;
    bool m_filling = false;

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_okButton = nullptr;
    QCheckBox* m_openDlg = nullptr;
    QCheckBox* m_saveDlg = nullptr;
    QLineEdit* m_dataPath = nullptr;
    QCheckBox* m_rankView = nullptr;
    QCheckBox* m_startUpDlg = nullptr;
    std::array<QCheckBox*, OptionCheckCount> m_checks{};
    std::array<QButtonGroup*, MethodGroupCount> m_methods{};
    QListWidget* m_colorGroups = nullptr;
    QListWidget* m_colorItems = nullptr;
    QLabel* m_colorLabel = nullptr;
    QCheckBox* m_chkText = nullptr;
    std::array<QLineEdit*, 16> m_author{};
    QListWidget* m_printItems = nullptr;
    QLineEdit* m_printContent = nullptr;
    QListWidget* m_corners = nullptr;
    QComboBox* m_reports = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QLineEdit* m_rows = nullptr;
    QSlider* m_tani = nullptr;
    QListWidget* m_taiList = nullptr;
    QListWidget* m_sonList = nullptr;
    std::array<QButtonGroup*, FractionCount> m_fraction{};
    QButtonGroup* m_kankoCalc = nullptr;
    QButtonGroup* m_saleFlg = nullptr;
};

// Shows the options dialog modally.  True when it was confirmed with OK; `methodsChanged` is set
// when the calculation methods of the open data changed.
bool ShowOptionsDialog(AppSettings& settings, ShinsaData& review, const PrintItemSources& sources,
                       bool* methodsChanged = nullptr, QWidget* parent = nullptr);

} // namespace nv
