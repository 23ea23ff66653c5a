#pragma once

// The keyboard of the entry grids: what a cell's editor takes (a drop-down of answers, or only
// the characters of a figure up to its length, the input method open only for names), where
// Enter moves the cursor (outside the editor, or once it stored a typed entry), and where the
// cursor goes when the grid is entered.

#include "frame/grid/heading_delegate.h"

#include <QModelIndex>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace nv {

class GridView;

struct GridEntryRule {
    QStringList choices;      // the answers of a drop-down; empty: a line entry
    QString allowed;          // a character class such as "0-9-"; empty: any character
    int maxLength = 0;        // 0: no limit
    bool inputMethod = false; // names are typed through the input method
    // The text the editor starts from (nullopt: the cell's own), such as the amount in yen where
    // thousands are shown but yen are entered.
    std::optional<QString> startText;
};

// Paints as every grid cell does (headings broken to fit), edits by the rule of the cell.
class GridEntryDelegate : public HeadingDelegate {
    Q_OBJECT

public:
    using Rule = std::function<GridEntryRule(const QModelIndex& index)>;
    GridEntryDelegate(Rule rule, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Rule m_rule;
};

// Enter outside the editor moves the cursor to `next` of the current cell, and so does the Enter
// that stores a typed entry; an invalid index hands the focus to `leave` when it is given, else
// Enter is dropped.  Entering the grid by the keyboard, or any focus while its cursor stands on no
// entry, puts the cursor on `first` (unset: where it was).
void InstallGridKeys(GridView* view, std::function<QModelIndex(const QModelIndex& current)> next,
                     std::function<QModelIndex()> first = {}, QWidget* leave = nullptr);

// The editable cell after `current`, row by row from left to right (an invalid index when none
// follows): the walk of Enter through a grid whose every entry cell is visited in turn.
QModelIndex NextEditableCell(const QModelIndex& current);

} // namespace nv
