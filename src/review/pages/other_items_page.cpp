/*
 * Lays out the grid of non-amount review items by row number and moves values between its cells
 * and the model. The row number decides the kind, caption, choices, length limit and the field
 * behind a cell, so the same row ranges recur in several functions and must change together.
 * Reading goes from OtherCellText through a column-to-slot table to ValueText. An edit goes
 * through ParseOtherEntry, which refuses bad text without touching the model, and then
 * ApplyOtherEntry, which writes the working inputs and marks the review as changed.
 */
#include "review/pages/other_items_page.h"

#include "model/numeric.h"
#include "model/review_model.h"
#include "model/string_table.h"
#include "review/pages/statement_page.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace nv {

namespace {

QString FigureText(double v) {
    return QString::number(v, 'f', 2);
}

QString CountText(double v) {
    return FormatAmount(Decimal::fromDouble(v));
}

bool IsListRow(int row) {
    return (row >= 2 && row <= 3) || (row >= 5 && row <= 8) || row == 18;
}

// The stored W inputs of a period slot, and the working ones (slot -1).
QString ValueText(const ReviewModel& model, int row, int slot) {
    const bool working = slot < 0;
    // Slot -1 cannot index the array, so record 0 stands in for it; the working branches below
    // read from `work` instead.
    const WInputData& stored = model.data->ShinsaRecord[static_cast<std::size_t>(working ? 0 : slot)].WInputs;
    const WorkingData& work = model.work;
    if (row >= 2 && row <= 8) {
        const std::uint8_t v = working ? work.WFukushi[static_cast<std::size_t>(row - 2)]
                                       : stored.Fukushi[static_cast<std::size_t>(row - 2)];
        return row == 4 ? QString::number(v) : AnswerText(v);
    }
    if (row >= 10 && row <= 13) {
        const auto k = static_cast<std::size_t>(row - 10);
        // The stored figures lie two apart from index 24: rows 10 to 13 read 24, 26, 28 and 30,
        // while the working ones are consecutive.
        return FigureText(working ? work.WSaigai[k] : stored.Saigai[24 + 2 * k]);
    }
    if (row == 15 || row == 16) {
        const auto k = static_cast<std::size_t>(row - 15);
        return CountText(working ? work.WKeiri[k] : stored.Keiri[k]);
    }
    // The stored answer is kept outside WInputs: slots 0 to 2 read extra items 3 to 5.
    if (row == 18)
        return AnswerText(working ? work.WBosai
                                  : model.data->ShinsaExtraItems[static_cast<std::size_t>(3 + slot)]);
    return {};
}

} // namespace

int OtherRowCount(bool use2006) {
    return use2006 ? 19 : 17;
}

OtherRowKind OtherRowKindOf(int row) {
    if (row == 1 || row == 9 || row == 14 || row == 17)
        return OtherRowKind::Heading;
    if (row == 4)
        return OtherRowKind::Count;
    if (row >= 10 && row <= 13)
        return OtherRowKind::Figure;
    if (row == 15 || row == 16)
        return OtherRowKind::Accountants;
    if (row == 18)
        return OtherRowKind::Bosai;
    // Rows 2, 3 and 5 to 8 end here, and so do row 0 and numbers outside the grid, for which
    // ValueText returns an empty text.
    return OtherRowKind::Answer;
}

QString OtherCaption(int row, bool use2006) {
    if (use2006) {
        switch (row) {
        case 14:
            return QStringLiteral("公認会計士等数");
        case 15:
            return QStringLiteral("　公認会計士等の数");
        case 17:
            return QStringLiteral("防災活動への貢献の状況");
        case 18:
            return QStringLiteral("　防災協定の締結の有無");
        default:
            break;
        }
    }
    // Under the 2006 rules row 16 still falls through to the string table, as do rows 1 to 13; row
    // 1 loads 43850.
    return row >= 1 && row <= 16 ? LoadResString(43849 + row) : QString();
}

QString OtherHeading(int column) {
    return column >= 0 && column < OtherColumnCount ? LoadResString(43650 + column) : QString();
}

QString AnswerText(int answer) {
    return answer >= 0 && answer <= 2 ? LoadResString(43867 + answer) : QString::number(answer);
}

QStringList OtherChoices(int row) {
    if (row == 2 || row == 3)
        return {AnswerText(0), AnswerText(1), AnswerText(2)};
    if ((row >= 5 && row <= 8) || row == 18)
        return {AnswerText(0), AnswerText(1)};
    return {};
}

int OtherMaxLength(int row) {
    if (row == 4)
        return 2;
    if (row >= 10 && row <= 13)
        return 6;
    if (row == 15 || row == 16)
        return 4;
    return 0;
}

QString OtherCellText(const ReviewModel& model, int row, int column) {
    if (column == 0)
        return OtherCaption(row, model.tables.UseTables2006 != 0);
    if (OtherRowKindOf(row) == OtherRowKind::Heading || column < 1 || column > 4)
        return {};
    // Columns 1 to 3 run from the oldest period to the newest, slots 2, 1 and 0; column 4 is the
    // working value. Entry 0 just fills the caption column's place.
    static constexpr std::array<int, 5> periodOfColumn{0, 2, 1, 0, -1};
    return ValueText(model, row, periodOfColumn[static_cast<std::size_t>(column)]);
}

std::optional<OtherEntry> ParseOtherEntry(int row, const QString& text) {
    if (IsListRow(row)) {
        // The position in the list is the code stored, so OtherChoices must keep its texts in code
        // order starting at 0.
        const qsizetype position = OtherChoices(row).indexOf(text);
        if (position < 0)
            return std::nullopt;
        return OtherEntry{static_cast<double>(position), text};
    }
    const std::optional<Decimal> value = ParseEntryText(text);
    if (!value)
        return std::nullopt;
    const double v = value->toDouble();
    if (row >= 10 && row <= 13)
        return OtherEntry{v, FigureText(v)};
    return OtherEntry{v, CountText(v)};
}

void ApplyOtherEntry(ReviewModel& model, SimulationState& state, int row, const OtherEntry& entry) {
    WorkingData& work = model.work;
    const double v = entry.value;
    if (row >= 2 && row <= 8) {
        // A count beyond a byte is not stored (best effort, as every step here).
        if (v >= 0 && v <= 255)
            work.WFukushi[static_cast<std::size_t>(row - 2)] = static_cast<std::uint8_t>(std::lround(v));
    } else if (row >= 10 && row <= 13) {
        work.WSaigai[static_cast<std::size_t>(row - 10)] = static_cast<float>(v);
    } else if (row == 15 || row == 16) {
        if (v >= -32768 && v <= 32767)
            work.WKeiri[static_cast<std::size_t>(row - 15)] = static_cast<std::int16_t>(std::lround(v));
    } else if (row == 18) {
        // No range test is needed for entries from ParseOtherEntry, which yields 0 or 1 for this
        // row.
        work.WBosai = static_cast<std::int32_t>(std::lround(v));
    }
    MarkReviewChange(state);
}

} // namespace nv
