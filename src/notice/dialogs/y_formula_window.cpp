#include "notice/dialogs/y_formula_window.h"

#include "frame/options/dialog_runner.h"
#include "notice/dialogs/dialog_widgets.h"
#include "notice/pages/y_derivation.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nv {

YFormulaWindow::YFormulaWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("経営状況分析評点　算出式"));
    setModal(true);
    m_grid = NewDisplayTable(this, 0, 0);
    m_grid->setObjectName(QStringLiteral("faSiki"));
    // The card is set in the fixed-width Gothic, so that the indicators' coefficients line up from
    // one formula to the next; the close button keeps the desktop's font.
    m_grid->setFont(FixedGothicFont(m_grid->font(), 11.25));
    FillTable(*m_grid, BuildYFormulaCard());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    const QStringList notes = YFormulaCardNotes();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        QLabel* label = NewPlainLabel(notes[i], this);
        label->setObjectName(QStringLiteral("lblSiki%1").arg(i));
        // The last line, the formula of Y itself, stands out in blue and at the card's size; the
        // group formulas and A above it are smaller.
        const bool yLine = i == notes.size() - 1;
        label->setFont(FixedGothicFont(label->font(), yLine ? 11.25 : 9.75));
        if (yLine) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            label->setPalette(palette);
        }
        layout->addWidget(label);
    }
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setFixedSize(Px(*this, 1380), Px(*this, 360));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowYFormulaCard(QWidget* owner) {
    YFormulaWindow window(owner);
    RunDialog(window);
}

} // namespace nv
