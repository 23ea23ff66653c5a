#pragma once

// "ページ設定": paper, paper source and orientation of the session's printer settings, and the four
// print margins (kept in 1/100 mm).  Nothing changes before OK.

#include "frame/print/page_picture.h"
#include "frame/print/printer_settings.h"
#include "settings/app_settings.h"

#include <QDialog>
#include <QPointer>
#include <QSizeF>

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;

namespace nv {

// A margin in 1/100 mm as its box shows it: 1270 is "12.7", 0 is "0".
QString MarginText(std::int32_t hundredthsMm);

enum class MarginTextCheck { Valid, NotANumber, OutOfRange };
// Whether a margin box holds a number of millimetres from 0 to 100 (full-width digits count).
MarginTextCheck CheckMarginText(const QString& text);
// The margin a box stands for, in 1/100 mm (limited to 0 to 100 mm, rounded to the nearest
// hundredth, halves to even); nothing for a text that is not a number.
std::optional<std::int32_t> MarginFromText(const QString& text);
// Whether margins (1/100 mm) leave room on paper of `paperMm`: each pair must be narrower than the
// paper in its direction.
bool MarginsFitPaper(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     QSizeF paperMm);

// The page on the margins page: the paper chosen, to scale, with its margins, and the red guide
// line of the margin whose box has the focus.
class MarginPicture final : public QWidget {
    Q_OBJECT
public:
    explicit MarginPicture(QWidget* parent = nullptr);

    // The paper as it lies, in millimetres.
    void setPaper(QSizeF paperMm);
    void setMargin(MarginSide side, double mm);
    // The margin whose guide line shows (a MarginSide as a number); -1 none.
    void setGuide(int side);
    int guide() const { return m_guide; }
    // Where the sheet and its guide lines are at the picture's present size.
    PagePicture layout() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_paper{210, 297};
    std::array<double, 4> m_margins{};
    int m_guide = -1;
};

class PageSetupDialog final : public QDialog {
    Q_OBJECT
public:
    // Edits `pdlg`'s printer settings (loaded from the default printer when missing) and `margins`.
    PageSetupDialog(PrintDialogState& pdlg, PrintMarginsData& margins, QWidget* parent = nullptr);

    // True once closed with OK.
    bool Edit() const { return m_edit; }

    QComboBox* paperList() const { return m_paper; }
    QComboBox* sourceList() const { return m_source; }
    QRadioButton* portraitOption() const { return m_portrait; }
    QRadioButton* landscapeOption() const { return m_landscape; }
    // Top, bottom, left, right.
    QLineEdit* marginBox(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }
    QPushButton* resetButton() const { return m_reset; }
    QTabWidget* tabs() const { return m_tabs; }
    MarginPicture* marginPicture() const { return m_picture.data(); }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPrinterLists();
    // The paper of the list's choice (the printer's when none is chosen), as the orientation
    // chosen lays it.
    QSizeF chosenPaperMm() const;
    void resetMargins();
    // Checks a box; shows the message and puts the focus back for a bad text.
    bool validateBox(QLineEdit* box);

    PrintDialogState& m_pdlg;
    PrintMarginsData& m_margins;
    bool m_edit = false;
    bool m_validating = false;
    // The dialog is on its way out (キャンセル, Esc, the close box, or OK once every box passed):
    // the focus leaving a box then is no entry to check.
    bool m_closing = false;
    QComboBox* m_paper;
    QComboBox* m_source;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    std::array<QLineEdit*, 4> m_boxes{};
    QPushButton* m_reset;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPointer<MarginPicture> m_picture;
};

} // namespace nv
