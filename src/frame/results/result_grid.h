#pragma once

// A result grid bound to its family's look (ResultGridLook): the one way every result window that
// lists a family's cases lays them out, the family's own window and the full-automatic result
// alike.  The headings, the widths in twips, the alignments and the trades' face come from the
// look; the row of the unchanged data is a fixed row, in the button colour where it stands under
// the headings; the chosen case is painted in the current row's colours.  Its headings and the
// unchanged data's row are the grid's fixed rows, so a click on them follows the grid layer's one
// rule (GridView): it chooses nothing, and the cursor stays on the chosen case.

#include "frame/grid/grid_model.h"
#include "simulation/models/result_grid_look.h"

#include <QObject>

#include <functional>

namespace nv {

class GridView;

// The fixed rows (every heading and the unchanged data's row) stay in place and none of their
// cells can be chosen; where the unchanged data's row is a heading row, its figures keep their
// column's alignment.
class ResultGridModel : public GridModel {
public:
    explicit ResultGridModel(QObject* parent = nullptr);

    const ResultGridLook& look() const { return m_look; }
    // Whether model row `row` holds a case.
    bool isCaseRow(int row) const { return row >= m_look.firstCaseRow() && row < rowCount(); }

    // Only the cells' colours may have changed (another case chosen): no text changed, and the
    // view measures none of ten thousand rows again.
    void refreshColours();

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    friend class ResultGrid;
    ResultGridLook m_look;
};

// What a result grid shows: the unchanged data's figure of a column, and a case's (case rows from
// 0, in rank order).
struct ResultGridTexts {
    std::function<QString(int column)> current;
    std::function<QString(int caseRow, int column)> caseText;
};

class ResultGrid : public QObject {
    Q_OBJECT

public:
    // `chosenRow`: the model row of the chosen case, -1 for none.
    ResultGrid(GridView& view, std::function<int()> chosenRow, QObject* parent = nullptr);

    ResultGridModel* model() const { return m_model; }

    // Lays the grid out by `look` with `caseRows` cases, reading `texts`.  The unchanged data's
    // figures among the heading rows are read here, once; below the headings, as they are shown.
    void layOut(const ResultGridLook& look, int caseRows, ResultGridTexts texts);
    // The model row of case row `caseRow`.
    int modelRow(int caseRow) const { return m_model->look().firstCaseRow() + caseRow; }

signals:
    // The user moved the cursor onto a case (model row `row`); a fixed row never comes here.
    void caseRowChosen(int row);

private:
    void onCurrentRowChanged(int row, int previous);

    GridView& m_view;
    ResultGridModel* m_model;
    std::function<int()> m_chosenRow;
    ResultGridTexts m_texts;
};

} // namespace nv
