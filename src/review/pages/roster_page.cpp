/*
 * Serves the roster grid, where columns 3 to 9 show the stored roster and columns 1, 2 and 10 to
 * 16 the working copy. Pages count from 0 and rows from 1, so row - 1 indexes a line. Cell edits
 * go through ApplyRosterCell, which also refreshes the line's mark. For whole pages and lines the
 * "Can" functions return a refusal text, empty when allowed, and are to be asked before the
 * functions that change the list, which do not repeat those checks. The editing functions call
 * EnsurePages first, because the list may be shorter than the page count.
 */
#include "review/pages/roster_page.h"

#include "model/numeric.h"
#include "model/review_model.h"
#include "model/string_table.h"
#include "platform/text_codec.h"
#include "review/pages/statement_page.h"

#include <algorithm>
#include <vector>

namespace nv {

namespace {

// Both the page count and the array's own size are checked, as the count is a separate field and
// could exceed it; null means there is no stored line.
const GijyutuLineStoredData* StoredLine(const CompanyData& data, int page, int line) {
    const auto& roster = data.GijyutuRecord[0].Roster;
    if (page < 0 || page >= data.GijyutuPages[0] || page >= roster.count1 || line < 0 ||
        line >= roster.count2)
        return nullptr;
    return &roster(static_cast<std::size_t>(page), static_cast<std::size_t>(line));
}

bool IsEmptyStored(const GijyutuLineStoredData& line) {
    for (const QString& t : line.PersonName)
        if (!t.isEmpty())
            return false;
    if (!line.carried2.isEmpty() || !line.ContMark.isEmpty() || !line.carried6.isEmpty())
        return false;
    for (const QString& t : line.carried7)
        if (!t.isEmpty())
            return false;
    return std::all_of(line.QualCode.begin(), line.QualCode.end(), [](auto c) { return c == 0; }) &&
           std::all_of(line.TradeNo.begin(), line.TradeNo.end(), [](auto c) { return c == 0; });
}

// A working line that holds something a user entered: a name, a qualification or a trade code.
bool HoldsData(const GijyutuLineData& line) {
    return !line.LineName.trimmed().isEmpty() ||
           std::any_of(line.LineQual.begin(), line.LineQual.end(), [](auto c) { return c != 0; }) ||
           std::any_of(line.LineTrade.begin(), line.LineTrade.end(), [](auto c) { return c != 0; });
}

QString CodeText(int code, int digits) {
    // Zero stands for no code; 7 in three digits becomes "007".
    return code == 0 ? QString() : QStringLiteral("%1").arg(code, digits, 10, QLatin1Char('0'));
}

void EnsurePages(WorkingData& work) {
    // At least one page, even when the count is still 0; the list can grow here but does not
    // shrink.
    const auto pages = static_cast<std::size_t>(std::max<int>(work.GijyutuListPages, 1));
    if (work.GijyutuList.size() < pages)
        work.GijyutuList.resize(pages);
}

} // namespace

QString RosterHeading(int column) {
    if (column == 1)
        return LoadResString(43880);
    if (column == 2)
        return LoadResString(43881);
    if (column >= 3 && column <= 16) {
        // Columns 3 to 7 are stored qualifications, 8 and 9 stored trades, 10 to 14 working
        // qualifications and 15 and 16 working trades.
        const bool stored = column <= 9;
        const bool trade = (column >= 8 && column <= 9) || column >= 15;
        return LoadResString(trade ? 43883 : 43882) + QStringLiteral("\r\n") +
               LoadResString(stored ? 43884 : 43885);
    }
    return {};
}

bool IsStoredRosterPage(const CompanyData& data, int rosterPage) {
    return rosterPage >= 0 && rosterPage < data.GijyutuPages[0];
}

RosterCellColour RosterCellColourOf(const CompanyData& data, int rosterPage, int row, int column) {
    if (row < 1 || row > 20 || column < 1 || column >= RosterGridColumns)
        return RosterCellColour::Grey;
    // The name in column 1 is a working value but turns yellow beside a stored person;
    // ApplyRosterCell relies on that to keep the name from being changed.
    const bool working = column == 1 || column >= 10;
    if (!IsStoredRosterPage(data, rosterPage))
        return working ? RosterCellColour::White : RosterCellColour::Grey;
    const GijyutuLineStoredData* stored = StoredLine(data, rosterPage, row - 1);
    if (stored != nullptr && !IsEmptyStored(*stored))
        return column <= 9 ? RosterCellColour::Yellow : RosterCellColour::White;
    return working ? RosterCellColour::White : RosterCellColour::Grey;
}

QString RosterCellText(const ReviewModel& model, int rosterPage, int row, int column) {
    if (row < 1 || row > 20)
        return {};
    if (column == 0)
        return QString::number(row);
    const WorkingData& work = model.work;
    if (column == 1 || column == 2 || column >= 10) {
        if (rosterPage < 0 || static_cast<std::size_t>(rosterPage) >= work.GijyutuList.size())
            return {};
        const GijyutuLineData& line =
            work.GijyutuList[static_cast<std::size_t>(rosterPage)][static_cast<std::size_t>(row - 1)];
        if (column == 1)
            return line.LineName;
        if (column == 2)
            return line.LineMark;
        if (column <= 14)
            return CodeText(line.LineQual[static_cast<std::size_t>(column - 10)], 3);
        return CodeText(line.LineTrade[static_cast<std::size_t>(column - 15)], 2);
    }
    const GijyutuLineStoredData* stored = StoredLine(*model.data, rosterPage, row - 1);
    if (stored == nullptr)
        return {};
    if (column <= 7)
        return CodeText(stored->QualCode[static_cast<std::size_t>(column - 3)], 3);
    return CodeText(stored->TradeNo[static_cast<std::size_t>(column - 8)], 2);
}

int RosterMaxLength(int column) {
    if (column >= 10 && column <= 14)
        return 3;
    if (column >= 15 && column <= 16)
        return 2;
    return 0;
}

QString RosterMark(const QString& name, const std::int16_t* codes) {
    if (!name.trimmed().isEmpty())
        return {};
    // Callers must pass at least five codes. Trade codes do not count, so a nameless line with
    // just a trade gets no mark.
    for (int i = 0; i < 5; ++i)
        if (codes[i] != 0)
            return QStringLiteral("+");
    return {};
}

RosterCommit DescribeRosterCommit(int column, const QString& text) {
    if (column == 1)
        return {LoadResString(43880), text};
    const double v = NumText(text);
    // The range is tested before the cast, which is undefined for a double that does not fit an
    // int; such input becomes code 0, described as an empty text.
    const int code = v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int>(v) : 0;
    if (column >= 10 && column <= 14)
        return {LoadResString(43882) + QString::number(column - 9), CodeText(code, 3)};
    return {LoadResString(43883) + QString::number(column - 14), CodeText(code, 2)};
}

QString UnsavableCharacter(const QString& name) {
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is tested as one character, since half of it cannot be encoded alone.
        const qsizetype width = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, width);
        // The encoder's answer "?" marks a failure, except for a question mark in the name itself,
        // which is left out of the test.
        if (character != QStringLiteral("?") && EncodeCp932(character) == QByteArrayLiteral("?"))
            return character;
        i += width;
    }
    return {};
}

QString UnsavableNameMessage(const QString& character) {
    return QStringLiteral("「%1」はファイルに保存できない文字です。別の文字で入力して下さい。")
        .arg(character);
}

void ApplyRosterCell(ReviewModel& model, SimulationState& state, int rosterPage, int row, int column,
                     const QString& text) {
    WorkingData& work = model.work;
    EnsurePages(work);
    if (rosterPage < 0 || static_cast<std::size_t>(rosterPage) >= work.GijyutuList.size() || row < 1 ||
        row > 20)
        return;
    GijyutuLineData& line =
        work.GijyutuList[static_cast<std::size_t>(rosterPage)][static_cast<std::size_t>(row - 1)];
    if (column == 1) {
        if (RosterCellColourOf(*model.data, rosterPage, row, column) == RosterCellColour::White)
            line.LineName = text;
    } else if (column >= 10 && column <= 16) {
        const double v = NumText(text);
        if (column <= 14) {
            // A code that does not fit its field is not stored.
            if (v >= -32768 && v <= 32767)
                line.LineQual[static_cast<std::size_t>(column - 10)] = static_cast<std::int16_t>(v);
        } else {
            // Unlike a qualification, which keeps its old code, a trade out of range is stored as
            // 0: entering 300 clears the field.
            const double trade = v > 255 || v < 0 ? 0 : v;
            line.LineTrade[static_cast<std::size_t>(column - 15)] = static_cast<std::uint8_t>(trade);
        }
    }
    // Done after the cell is stored, because a new name removes the mark and a first qualification
    // code can set it.
    line.LineMark = RosterMark(line.LineName, line.LineQual.data());
    MarkReviewChange(state);
}

QString CanAddRosterPage(const WorkingData& work) {
    return work.GijyutuListPages >= MaxRosterPages ? QString::fromUtf8(RosterMessage::NoMorePages)
                                                   : QString();
}

void AddRosterPage(WorkingData& work) {
    EnsurePages(work);
    work.GijyutuList.resize(static_cast<std::size_t>(work.GijyutuListPages) + 1);
    // If the list was longer than the count, the resize leaves an old page in this place, so it is
    // cleared.
    work.GijyutuList.back() = GijyutuPage{};
    ++work.GijyutuListPages;
}

QString CanDeleteRosterPage(const CompanyData& data, const WorkingData& work, int rosterPage) {
    // Stored pages must stay, and so must the last remaining page; the bounds tested here are also
    // what DeleteRosterPage needs for its erase.
    if (rosterPage < 0 || IsStoredRosterPage(data, rosterPage) || work.GijyutuListPages <= 1 ||
        rosterPage >= work.GijyutuListPages)
        return QString::fromUtf8(RosterMessage::CannotDeletePage);
    return {};
}

int DeleteRosterPage(WorkingData& work, int rosterPage) {
    EnsurePages(work);
    const int last = work.GijyutuListPages - 1;
    work.GijyutuList.erase(work.GijyutuList.begin() + rosterPage);
    --work.GijyutuListPages;
    work.GijyutuList.resize(static_cast<std::size_t>(work.GijyutuListPages));
    // The page to show next: of three pages, deleting page 2 gives 1, while deleting page 0 gives
    // 0, now the former page 1.
    return rosterPage == last ? rosterPage - 1 : rosterPage;
}

QString CanChangeRosterLines(const CompanyData& data, int rosterPage, int cursorRow, bool insert) {
    // Becomes -1 without stored pages, and then any page from 0 on may be changed.
    const int lastStored = data.GijyutuPages[0] - 1;
    bool allowed = true;
    if (rosterPage < lastStored)
        allowed = false;
    else if (rosterPage == lastStored) {
        // Lines move from the cursor's row down: no stored person may stand there or below, or
        // the working line of a person would leave the row of its stored line (a stored roster
        // can hold an empty line between persons).
        for (int row = std::max(cursorRow, 1); row <= 20 && allowed; ++row)
            allowed = RosterCellColourOf(data, rosterPage, row, 1) != RosterCellColour::Yellow;
    }
    if (allowed)
        return {};
    return QString::fromUtf8(insert ? RosterMessage::CannotInsert : RosterMessage::CannotDeleteLines);
}

QString InsertRosterLines(const CompanyData& data, WorkingData& work, int rosterPage, int r1, int r2,
                          bool dryRun) {
    (void)data;
    EnsurePages(work);
    r1 = std::clamp(r1, 1, 20);
    r2 = std::clamp(r2, r1, 20);
    const int n = r2 - r1 + 1;
    const int pages = work.GijyutuListPages;
    const GijyutuPage& lastPage = work.GijyutuList[static_cast<std::size_t>(pages - 1)];
    bool tailHoldsData = false;
    for (int i = 20 - n; i < 20; ++i)
        tailHoldsData = tailHoldsData || HoldsData(lastPage[static_cast<std::size_t>(i)]);
    // A page is also wanted when the insertion ends near the bottom: rows 9 to 14 give n = 6 and
    // 14 + 6 = 20, even with an empty tail. At the page limit just a filled tail refuses the
    // insertion.
    const bool wantPage = r2 + n >= 20 || tailHoldsData;
    if (wantPage && pages >= MaxRosterPages && tailHoldsData)
        return QString::fromUtf8(RosterMessage::InsertOverflow);
    if (dryRun)
        return {};
    // `lastPage` must not be used from here on: AddRosterPage can reallocate the list it refers
    // to.
    if (wantPage && pages < MaxRosterPages)
        AddRosterPage(work);
    // The lines from the cursor's row on, over every later page, move n places down; those pushed
    // past the last page are gone (only empty ones, by the check above).
    std::vector<GijyutuLineData> lines;
    for (int p = rosterPage; p < work.GijyutuListPages; ++p)
        for (const GijyutuLineData& line : work.GijyutuList[static_cast<std::size_t>(p)])
            lines.push_back(line);
    const auto start = static_cast<std::ptrdiff_t>(r1 - 1);
    // With rows 3 to 4 inserted, old row 3 moves to row 5 and old row 19 to row 1 of the next
    // page.
    lines.insert(lines.begin() + start, static_cast<std::size_t>(n), GijyutuLineData{});
    std::size_t k = 0;
    for (int p = rosterPage; p < work.GijyutuListPages; ++p)
        for (GijyutuLineData& line : work.GijyutuList[static_cast<std::size_t>(p)])
            line = lines[k++];
    return {};
}

// `rosterPage` must be an existing page, as the erase needs its 20 lines to be collected.
void DeleteRosterLines(WorkingData& work, int rosterPage, int r1, int r2) {
    EnsurePages(work);
    r1 = std::clamp(r1, 1, 20);
    r2 = std::clamp(r2, r1, 20);
    const int n = r2 - r1 + 1;
    std::vector<GijyutuLineData> lines;
    for (int p = rosterPage; p < work.GijyutuListPages; ++p)
        for (const GijyutuLineData& line : work.GijyutuList[static_cast<std::size_t>(p)])
            lines.push_back(line);
    const auto start = static_cast<std::ptrdiff_t>(r1 - 1);
    lines.erase(lines.begin() + start, lines.begin() + start + n);
    // Blank lines refill the end, so the loop below finds a line for each slot and the page count
    // stays. Deleting rows 3 and 4 brings old row 5 to row 3 and the next page's row 1 to row 19.
    lines.resize(lines.size() + static_cast<std::size_t>(n));
    std::size_t k = 0;
    for (int p = rosterPage; p < work.GijyutuListPages; ++p)
        for (GijyutuLineData& line : work.GijyutuList[static_cast<std::size_t>(p)])
            line = lines[k++];
}

} // namespace nv
