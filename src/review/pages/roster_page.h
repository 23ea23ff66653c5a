#pragma once

// The technical-staff roster pages of the data review window (pages 6 and on): what a cell shows,
// which cells take entries, the commit of a cell and the page and line operations.

#include <QString>

#include <cstdint>
#include <optional>

namespace nv {

struct CompanyData;
struct ReviewModel;
struct SimulationState;
struct WorkingData;

inline constexpr int RosterGridRows = 21; // heading row and 20 lines
inline constexpr int RosterGridColumns = 17;
inline constexpr int MaxRosterPages = 999;
inline constexpr int FirstRosterWindowPage = 6;

enum class RosterCellColour { White, Yellow, Grey };

// Columns: 0 line number, 1 name, 2 mark, 3-7 and 8-9 the stored codes, 10-14 and 15-16 the
// working codes.
QString RosterHeading(int column);
RosterCellColour RosterCellColourOf(const CompanyData& data, int rosterPage, int row, int column);
QString RosterCellText(const ReviewModel& model, int rosterPage, int row, int column);
// The longest entry a column takes (0: any).
int RosterMaxLength(int column);
// The continuation mark of a line: "+" when it has no name but a qualification code.
QString RosterMark(const QString& name, const std::int16_t* codes);

// Commits the text of one editable cell: stores it into the working line, recomputes the mark and
// writes the log entry's line into `loggedLines` (the caller writes it before storing).
struct RosterCommit {
    QString caption; // the column's name in the log
    QString logged;  // the value as the log writes it
};
RosterCommit DescribeRosterCommit(int column, const QString& text);
// The first character of a name that the data files cannot hold (code page 932 has no place for
// it, so it would be saved as "?"); "" when every character can be saved.
QString UnsavableCharacter(const QString& name);
// The message that refuses such a name.
QString UnsavableNameMessage(const QString& character);
void ApplyRosterCell(ReviewModel& model, SimulationState& state, int rosterPage, int row, int column,
                     const QString& text);

// Page and line operations.  Each returns "" when done, or the message that refuses it.
bool IsStoredRosterPage(const CompanyData& data, int rosterPage);
QString CanAddRosterPage(const WorkingData& work);
void AddRosterPage(WorkingData& work);
QString CanDeleteRosterPage(const CompanyData& data, const WorkingData& work, int rosterPage);
// Deletes the page; returns the roster page that becomes current.
int DeleteRosterPage(WorkingData& work, int rosterPage);
// Lines may be inserted or deleted from `cursorRow` on: never on a stored page before the last,
// on the last stored page only below every stored person, on later pages always.
QString CanChangeRosterLines(const CompanyData& data, int rosterPage, int cursorRow, bool insert);
// Lines r1..r2 (1-based rows of the page).  An insertion that would push lines holding data past
// the last of 999 pages is refused with its message.
QString InsertRosterLines(const CompanyData& data, WorkingData& work, int rosterPage, int r1, int r2,
                          bool dryRun = false);
void DeleteRosterLines(WorkingData& work, int rosterPage, int r1, int r2);

// The texts of the page and line messages.
namespace RosterMessage {
inline constexpr auto NoMorePages = "これ以上追加できません。";
inline constexpr auto CannotDeletePage = "削除できません！";
inline constexpr auto ConfirmDeletePage = "ページ目を削除します。よろしいですか？";
inline constexpr auto CannotInsert = "この位置に挿入は出来ません!";
inline constexpr auto CannotDeleteLines = "この位置で行削除は出来ません!";
inline constexpr auto InsertOverflow =
    "これ以上ページを追加できないため、行を挿入すると最終ページの名簿が失われます。挿入は出来ません!";
} // namespace RosterMessage

} // namespace nv
