#pragma once

// The print commands shared by the windows: the titles of the print jobs, the direct print of a
// document (no preview) and the question before a full-automatic preview.

#include "frame/print/page_source.h"
#include "frame/print/print_dialog.h"
#include "settings/app_settings.h"

#include <QDialog>

#include <optional>

class QRadioButton;
class QWidget;

namespace nv {

// The titles of the print jobs, as the printer queue and the PDF show them.
inline const QString NoticeDocumentName = QStringLiteral("Taliso2004 - 審査結果");
inline const QString SimResultDocumentName = QStringLiteral("Taliso2004 - シミュレーション結果");
inline const QString NoticePreviewCaption = QStringLiteral("結果印刷プレビュー");

// Prints every page of `source` without a preview: the print dialog offers no page range (it
// would not be used); a cancel prints nothing; a result of 1 prints the document once per copy,
// each copy its own job titled `documentName`.  The PDF output writes one file
// with every copy.  Returns the number of jobs that printed.
int PrintDocumentDirect(QWidget* owner, PageSource& source, PrintSession& session,
                        const PrintMarginsData& margins, const QString& documentName,
                        const QString& pdfFileName = {});

// "印刷方法の選択" (frmSelOmaPrt): whether the full-automatic results are previewed and printed all
// at once or only the sub-simulation selected in the result window.
class SelectPrintMethodDialog final : public QDialog {
    Q_OBJECT
public:
    // `printAll`: the option selected when it opens ("一括印刷(&A)" when true).
    explicit SelectPrintMethodDialog(bool printAll = true, QWidget* parent = nullptr);
    // True while "一括印刷(&A)" is selected.
    bool pbSelPrtAll() const;
    bool DlgOK() const { return m_ok; }
    QRadioButton* allOption() const { return m_allOption; }
    QRadioButton* selectedOption() const { return m_selectedOption; }

public slots:
    void accept() override;
    void reject() override;

private:
    bool m_ok = false;
    QRadioButton* m_allOption;
    QRadioButton* m_selectedOption;
};

// Shows "印刷方法の選択" modally with `printAll` selected: true for the whole report, false for the
// selected sub-simulation, nothing when cancelled.
std::optional<bool> AskPrintMethod(QWidget* parent, bool printAll);

} // namespace nv
