#pragma once

// "印刷オプション": for each simulation kind, the paper orientation and the table rows per page
// of its printed report.  Edits a working copy; OK stores it and saves the options at once.

#include "settings/app_settings.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nv {

// Rows per page from a rows box: the number rounded to a whole row (halves to even) and limited
// to `minimum` to 200; an empty text or one that is not a number gives nothing.  The print
// options take 1 row and more, the preview's rows box 5 and more.
std::optional<std::int32_t> SimRowsFromText(const QString& text, std::int32_t minimum = 1);
inline constexpr std::int32_t PreviewMinRows = 5;
// The text the rows box shows after it is left: the rows, or 1 for an empty or unreadable text.
QString NormalisedSimRowsText(const QString& text);

class PrintOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    // `simKind` is the kind shown first; with `printAllSims` the orientation cannot be changed
    // (the report of all sub-simulations is printed in one orientation).
    PrintOptionsDialog(AppSettings& settings, int simKind, bool printAllSims, QWidget* parent = nullptr);

    bool DlgOK() const { return m_ok; }
    QComboBox* kindList() const { return m_kinds; }
    QRadioButton* portraitOption() const { return m_portrait; }
    QRadioButton* landscapeOption() const { return m_landscape; }
    QLineEdit* rowsBox() const { return m_rows; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectKind(int kind);
    void storeCurrent();

    AppSettings& m_settings;
    std::array<SimPrintSetting, SimPrintCount> m_work;
    int m_current = -1;
    bool m_ok = false;
    QComboBox* m_kinds;
    QLabel* m_orientationLabel;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QLineEdit* m_rows;
};

} // namespace nv
