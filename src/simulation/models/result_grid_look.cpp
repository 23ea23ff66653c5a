/*
 * Turns a family's description into a plain layout of result columns and heading rows. One builder
 * assembles the generic listing from the case list and the family's look; the other converts the
 * columns of a grid the family lays out itself. They differ in where the row of the unchanged data
 * stands, and headingTexts uses that position to spread each column's headings over the rows.
 */
#include "simulation/models/result_grid_look.h"

#include "model/string_table.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

ResultColumnLook column(ResultColumnRole role, QString heading, int widthTwips) {
    ResultColumnLook look;
    look.role = role;
    look.headings << std::move(heading);
    look.widthTwips = widthTwips;
    return look;
}

} // namespace

std::vector<QStringList> ResultGridLook::headingTexts() const {
    // A negative count would become a huge size when cast, so it is raised to 0.
    std::vector<QStringList> rows(static_cast<std::size_t>(std::max(headingRows, 0)));
    for (const ResultColumnLook& c : columns) {
        qsizetype own = 0;
        for (int r = 0; r < headingRows; ++r) {
            // The column's own index moves on only at real heading rows. With three heading rows
            // and the headings "A" and "B", the texts are "A", empty, "B"; a column with fewer
            // headings gets empty texts for the rest.
            const bool current = currentAmongHeadings && r == currentRow();
            rows[static_cast<std::size_t>(r)] << (current ? QString() : c.headings.value(own++));
        }
    }
    return rows;
}

ResultGridLook ListedResultLook(const SimCaseList& list, bool grade, bool retainedTax) {
    const SimFamily& family = list.family();
    const SimResultLook& look = family.look;
    ResultGridLook grid;
    grid.headingRows = 1;
    // Where the family sizes its columns by their headings, each is as wide as its heading (the
    // rank column as its "現在値").
    const auto sized = [&look](ResultColumnLook c, const QString& text) {
        if (look.headingWidths)
            c.widthOfText = text;
        return c;
    };
    grid.columns.push_back(
        sized(column(ResultColumnRole::Rank, look.rankHeading, 750), LoadResString(41363)));
    // Called once per grid, either between the rank and the score or after the last other column,
    // depending on itemsFirst.
    const auto items = [&] {
        const std::vector<int>& shown = list.shownItems();
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const QString label = list.itemLabel(static_cast<int>(k));
            // The family is asked by its own item number, but the column stores the position among
            // the shown items: with items 4 and 7 shown, the second column asks about 7 and stores
            // 1.
            const bool mark = family.columns.itemIsMark && family.columns.itemIsMark(shown[k]);
            if (mark) {
                // Mark columns do not pass through sized, so they stay 300 twips wide even where
                // the headings set the widths.
                ResultColumnLook c = column(ResultColumnRole::Item, label, 300);
                c.item = static_cast<int>(k);
                c.alignment = Qt::AlignCenter;
                grid.columns.push_back(std::move(c));
            } else {
                ResultColumnLook c =
                    sized(column(ResultColumnRole::Item, label, family.columns.itemWidth), label);
                c.item = static_cast<int>(k);
                grid.columns.push_back(std::move(c));
            }
        }
    };
    if (look.itemsFirst)
        items();
    const QString score = look.scoreHeading.isEmpty() ? LoadResString(41350) : look.scoreHeading;
    grid.columns.push_back(sized(column(ResultColumnRole::Score, score, 750), score));
    grid.columns.push_back(column(ResultColumnRole::P, QStringLiteral("P点"), 750));
    if (grade) {
        ResultColumnLook g = column(ResultColumnRole::Grade, QStringLiteral("格付"), 750);
        g.alignment = Qt::AlignCenter;
        grid.columns.push_back(std::move(g));
    }
    if (list.hasTax())
        grid.columns.push_back(column(ResultColumnRole::Tax, TaxColumnHeading(retainedTax), 1900));
    if (!look.itemsFirst)
        items();
    return grid;
}

ResultGridLook OwnResultLook(const SimResultLayout& layout) {
    ResultGridLook grid;
    grid.currentAmongHeadings = true;
    qsizetype headings = 0;
    for (const SimResultColumn& c : layout.columns)
        headings = std::max(headings, c.headings.size());
    // One row more than the longest list of headings, for the unchanged data. Columns with one and
    // two headings give 3 rows: heading, unchanged data, second heading; the cases then begin at
    // row 3.
    grid.headingRows = static_cast<int>(headings) + 1;
    for (const SimResultColumn& c : layout.columns) {
        ResultColumnLook look;
        look.headings = c.headings;
        look.widthTwips = c.width;
        look.tradeHeading = c.tradeHeading;
        // For the first column this is overridden after the loop, so the ranks stay at the left
        // even if the family centres them.
        if (c.centred)
            look.alignment = Qt::AlignCenter;
        grid.columns.push_back(std::move(look));
    }
    // The ranks stand at the left, as the labels of the rows above them.
    if (!grid.columns.empty())
        grid.columns.front().alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return grid;
}

} // namespace nv
