#pragma once

#include "frame/grid/heading_delegate.h"

namespace nv {

// The editor of amount cells: a right-aligned entry that takes only what an amount can be
// written with (digits, a leading minus, thousands commas), in the unit the grid model shows.
// The model converts the entry to the stored unit.
class AmountDelegate : public HeadingDelegate {
    Q_OBJECT

public:
    using HeadingDelegate::HeadingDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace nv
