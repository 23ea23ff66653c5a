#pragma once

// The keyboard of the review grids: what a cell's editor takes (a drop-down of answers, or only
// the characters of a figure up to its length, the input method open only for names), where
// Enter outside the editor moves the cursor, and where the cursor goes when the grid is entered.

#include <QModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace nv {

class GridView;

struct ReviewEntryRule {
    QStringList choices;      // the answers of a drop-down; empty: a line entry
    QString allowed;          // a character class such as "0-9-"; empty: any character
    int maxLength = 0;        // 0: no limit
    bool inputMethod = false; // names are typed through the input method
    // The text the editor starts from (nullopt: the cell's own), such as the amount in yen where
    // thousands are shown but yen are entered.
    std::optional<QString> startText;
};

class ReviewEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using Rule = std::function<ReviewEntryRule(const QModelIndex& index)>;
    ReviewEntryDelegate(Rule rule, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Rule m_rule;
};

// Enter outside the editor moves the cursor to `next` of the current cell (an invalid index:
// Enter is dropped); entering the grid by the keyboard puts the cursor on `first` (unset: where
// it was).
void InstallReviewGridKeys(GridView* view, std::function<QModelIndex(const QModelIndex& current)> next,
                           std::function<QModelIndex()> first = {});

} // namespace nv
