#include "notice/dialogs/table_dialog.h"

#include "frame/options/dialog_runner.h"
#include "notice/dialogs/dialog_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nv {

TableDialog::TableDialog(const TableDialogModel& model, QWidget* parent)
    // A fixed dialog with a title and a close box only: no minimise or maximise box is asked for,
    // and its size is fixed from the start (the window manager is told so before it maps it).
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(model.caption);
    setModal(true);
    m_amount = NewPlainLabel(model.amountLabel, this);
    m_amount->setObjectName(QStringLiteral("lblKojidaka"));
    m_grid = NewDisplayTable(this, 0, 0);
    m_grid->setObjectName(QStringLiteral("faTable"));
    FillTable(*m_grid, model.grid);
    m_note = NewPlainLabel(model.note, this);
    m_note->setObjectName(QStringLiteral("lblChuX1"));
    m_note->setVisible(!model.note.isEmpty());
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_amount);
    layout->addWidget(m_grid);
    layout->addWidget(m_note);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
}

QString TableDialog::amountText() const {
    return m_amount->text();
}

QString TableDialog::noteText() const {
    return m_note->text();
}

void ShowX1TableDialog(QWidget* owner, const NoticeData& data, int slot, const QString& averageText) {
    TableDialog dialog(BuildX1TableDialog(data, slot, averageText), owner);
    RunDialog(dialog);
}

void ShowZTableDialog(QWidget* owner, const NoticeData& data, int slot, const QString& valueText) {
    TableDialog dialog(BuildZTableDialog(data, slot, valueText), owner);
    RunDialog(dialog);
}

} // namespace nv
