/*
 * Asks a two-way question and returns the answer as an optional bool. AskOmakasePrintMethod runs
 * the dialog modally, and the radio buttons are read only after it was accepted.
 */
#include "automatic/windows/omakase_print_method_dialog.h"

#include "frame/form_helpers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nv {

OmakasePrintMethodDialog::OmakasePrintMethodDialog(bool printAll, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("印刷方法の選択"));
    setObjectName(QStringLiteral("frmSelOmaPrt"));
    auto* text = new QLabel(QStringLiteral("印刷する方法を選択してください"), this);
    text->setTextFormat(Qt::PlainText);
    // Both radio buttons have the dialog as parent, which makes them mutually exclusive, so
    // pbSelPrtAll needs to look at only one.
    m_all = new QRadioButton(QStringLiteral("一括印刷(&A)"), this);
    m_selected = new QRadioButton(QStringLiteral("選択しているシミュレーションのみ印刷(&S)"), this);
    (printAll ? m_all : m_selected)->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // The roles given above, not the labels, decide which of these signals a button raises.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_all);
    layout->addWidget(m_selected);
    layout->addWidget(buttons);
}

bool OmakasePrintMethodDialog::pbSelPrtAll() const {
    return m_all->isChecked();
}

std::optional<bool> AskOmakasePrintMethod(QWidget* parent, bool printAll) {
    OmakasePrintMethodDialog dialog(printAll, parent);
    CenterForm(&dialog);
    // Esc and the close box also end here, as a rejection. Callers must test for a value first: an
    // empty result differs from a contained false.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.pbSelPrtAll();
}

} // namespace nv
