#pragma once

// Page 5 of the data review window: the review items that are not amounts (labour welfare,
// accidents, accountants and, under the rules from 2006, the disaster-prevention agreement).

#include <QString>
#include <QStringList>

#include <optional>

namespace nv {

struct ReviewModel;
struct SimulationState;

enum class OtherRowKind { Heading, Answer, Count, Figure, Accountants, Bosai };

inline constexpr int OtherColumnCount = 5;

int OtherRowCount(bool use2006); // heading row included
OtherRowKind OtherRowKindOf(int row);
QString OtherCaption(int row, bool use2006);
QString OtherHeading(int column);
// The texts of the answers, "0無", "1有", "2適用除外".
QString AnswerText(int answer);
// The entries of the drop-down list of an answer row (none for the other rows).
QStringList OtherChoices(int row);
int OtherMaxLength(int row);
// The text of a cell: the caption, the stored values of the year before the previous year, the
// previous year and the base period, and the working value.
QString OtherCellText(const ReviewModel& model, int row, int column);

// An entry of row `row` ready to be stored: the value and the text the log writes.
struct OtherEntry {
    double value = 0;
    QString logged;
};
// nullopt when the entry is refused (a number row with text that is not a number: the editor
// stays open) or, on a list row, no entry of the list was chosen (nothing is stored).
std::optional<OtherEntry> ParseOtherEntry(int row, const QString& text);
// Stores the entry into the working W inputs.
void ApplyOtherEntry(ReviewModel& model, SimulationState& state, int row, const OtherEntry& entry);

} // namespace nv
