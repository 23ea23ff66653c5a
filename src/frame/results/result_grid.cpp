#include "frame/results/result_grid.h"

#include "frame/grid/current_row.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/shell_utils.h"
#include "frame/trade_font.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <cmath>

namespace nv {

ResultGridModel::ResultGridModel(QObject* parent) : GridModel(parent) {}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const {
    if (index.isValid() && index.row() < m_look.firstCaseRow())
        return Qt::ItemIsEnabled;
    return GridModel::flags(index);
}

void ResultGridModel::refreshColours() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole && index.isValid() && m_look.currentAmongHeadings &&
        index.row() == m_look.currentRow() && index.column() < columnCount())
        return QVariant::fromValue(column(index.column()).alignment);
    return GridModel::data(index, role);
}

ResultGrid::ResultGrid(GridView& view, std::function<int()> chosenRow, QObject* parent)
    : QObject(parent), m_view(view), m_model(new ResultGridModel(this)), m_chosenRow(std::move(chosenRow)) {
    m_view.setGridModel(m_model);
    connect(m_view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onCurrentRowChanged(current.row(), previous.row());
            });
}

void ResultGrid::layOut(const ResultGridLook& look, int caseRows, ResultGridTexts texts) {
    m_texts = std::move(texts);
    m_model->m_look = look;
    const bool currentBelow = !look.currentAmongHeadings;
    const double dpi = m_view.logicalDpiX() > 0 ? m_view.logicalDpiX() : 96.0;
    const int margins =
        std::max(CellTextMargins(m_view.style(), &m_view), TwipsToPixels(100, static_cast<int>(dpi)));
    std::vector<ColumnSpec> columns;
    for (int c = 0; c < static_cast<int>(look.columns.size()); ++c) {
        const ResultColumnLook& own = look.columns[static_cast<std::size_t>(c)];
        int width = own.widthTwips;
        if (!own.widthOfText.isEmpty())
            width = static_cast<int>(std::ceil(
                (m_view.fontMetrics().horizontalAdvance(own.widthOfText) + margins) * 1440.0 / dpi));
        const auto text = [this, c, currentBelow](int row) {
            if (currentBelow && row == 0)
                return m_texts.current ? m_texts.current(c) : QString();
            return m_texts.caseText ? m_texts.caseText(currentBelow ? row - 1 : row, c) : QString();
        };
        ColumnSpec spec = own.role == ResultColumnRole::Grade ? TextColumn(QString(), text, width)
                                                              : NumberColumn(QString(), text, width);
        spec.alignment = own.alignment;
        // A trade heads its group in the font of the lists it was chosen from, one face for its
        // code and name alike.
        if (own.tradeHeading)
            spec.headingFont = [this](int row) -> std::optional<QFont> {
                if (row != 0)
                    return std::nullopt;
                return TradeFont(m_view.font());
            };
        columns.push_back(std::move(spec));
    }
    const int headings = look.headingRows;
    ColourCurrentRow(
        m_view, columns,
        [this, headings](int row) {
            const int chosen = m_chosenRow();
            return m_model->isCaseRow(row + headings) && row + headings == chosen;
        },
        [this, currentBelow](int row) {
            CellColors colors;
            if (currentBelow && row == 0)
                colors.background = m_view.palette().color(QPalette::Button);
            return colors;
        });
    std::vector<QStringList> headingTexts = look.headingTexts();
    if (look.currentAmongHeadings && look.currentRow() < static_cast<int>(headingTexts.size())) {
        QStringList& current = headingTexts[static_cast<std::size_t>(look.currentRow())];
        for (qsizetype c = 0; c < current.size(); ++c)
            current[c] = m_texts.current ? m_texts.current(static_cast<int>(c)) : QString();
    }
    m_model->setFixedBodyRows(currentBelow ? 1 : 0);
    m_model->setColumns(std::move(columns));
    m_model->setHeadingRows(std::move(headingTexts));
    // Only the headings merge: the unchanged data's figures stand each in its column.
    m_model->setHeadingRowsMergedAcross(1);
    m_model->setFixedColumns(1);
    m_model->setDataRowCount(std::max(caseRows, 0) + (currentBelow ? 1 : 0));
    // Every column takes the look's width again, from the floor of its own figures: a grid shown
    // before with as many columns (another code's) left its widths and floors behind.
    m_view.keepFiguresWhole();
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view.setColumnWidthTwips(c, m_model->column(c).widthTwips);
    // Every row takes its height afresh, from the body's: a view keeps its rows' heights over a new
    // model's rows, and another code's headings shown before would leave theirs on this grid's
    // rows (the unchanged data's row as high as a heading row of the code before).
    QHeaderView* rows = m_view.verticalHeader();
    rows->setDefaultSectionSize(rows->defaultSectionSize());
    if (look.currentAmongHeadings) {
        // Each heading row as high as its texts.
        for (int r = 0; r < m_model->headingRowCount(); ++r)
            m_view.resizeRowToContents(r);
    } else if (m_model->headingRowCount() > 0) {
        // The long item labels and the tax heading take up to three lines.
        m_view.setRowHeight(0, m_view.fontMetrics().height() * 3 + 8);
    }
}

void ResultGrid::onCurrentRowChanged(int row, int previous) {
    if (row < 0)
        return;
    if (m_model->isCaseRow(row)) {
        emit caseRowChosen(row);
        return;
    }
    // A heading or the unchanged data is no case.  A key that walks up from the cases (Up,
    // PgUp, Ctrl+Home) stops at the first of them; anything else (the grid entered on its first
    // cell) leaves the cursor on the case chosen.
    const int chosen = m_model->isCaseRow(previous) ? m_model->look().firstCaseRow() : m_chosenRow();
    if (m_model->isCaseRow(chosen))
        m_view.selectionModel()->setCurrentIndex(
            m_model->index(chosen, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace nv
