/*
 * Shows one formula text in a modal window coloured like a tool tip. The constructor builds the
 * label and the close button once; setFormula then replaces the text and fits the window to it,
 * and can be called again for another formula. The label itself holds the text that formula()
 * returns.
 */
#include "notice/dialogs/formula_window.h"

#include "frame/form_helpers.h"
#include "frame/wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace nv {

// The customised title bar has no close box; the button or Esc ends the window through reject().
FormulaWindow::FormulaWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_formula(new WrappedLabel(this)) {
    setObjectName(QStringLiteral("frmSetumei"));
    setWindowTitle(QStringLiteral("経営状況分析指標計算式"));
    setModal(true);
    QPalette tipColours = palette();
    tipColours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    setPalette(tipColours);
    setAutoFillBackground(true);

    auto* caption = new QLabel(QStringLiteral("算出式："), this);
    m_formula->setObjectName(QStringLiteral("lblSiki"));
    m_formula->setMinimumWidth(360);
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_formula);
    layout->addLayout(buttons);
    // The size is settled before CenterForm places the window.
    adjustSize();
    CenterForm(this);
}

void FormulaWindow::setFormula(const QString& formula) {
    m_formula->setText(formula);
    adjustSize();
}

QString FormulaWindow::formula() const {
    return m_formula->text();
}

} // namespace nv
