/*
 * Edits an amount cell as plain text: the box is filled from the model's edit role and its text
 * goes back through the same role, with no number parsing on the way.
 */
#include "frame/grid/amount_delegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace nv {

QWidget* AmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern limits characters and length, commas counted, not grouping: "-", "1,,2" and an
    // empty entry all match, so setModelData can pass such text on.
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]{0,20}")), editor));
    // Amounts are numbers: no input-method composition.
    editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    return editor;
}

void AmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void AmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

} // namespace nv
