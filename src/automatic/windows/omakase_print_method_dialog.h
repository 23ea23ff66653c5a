#pragma once

// "印刷方法の選択" (frmSelOmaPrt): whether the full-automatic results are previewed and printed all
// at once or only the sub-simulation selected in the result window.

#include <QDialog>

#include <optional>

class QRadioButton;

namespace nv {

class OmakasePrintMethodDialog final : public QDialog {
    Q_OBJECT

public:
    // `printAll`: the option selected when it opens.
    explicit OmakasePrintMethodDialog(bool printAll, QWidget* parent = nullptr);

    // True while "一括印刷(&A)" is selected.
    bool pbSelPrtAll() const;
    QRadioButton* allOption() const { return m_all; }
    QRadioButton* selectedOption() const { return m_selected; }

private:
    QRadioButton* m_all = nullptr;
    QRadioButton* m_selected = nullptr;
};

// Shows the dialog modally: true for the whole report, false for the selected sub-simulation,
// nothing when cancelled.
std::optional<bool> AskOmakasePrintMethod(QWidget* parent, bool printAll);

} // namespace nv
