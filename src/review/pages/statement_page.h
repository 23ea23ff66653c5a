#pragma once

// Pages 1 to 4 of the data review window: what each cell of the statement grid shows, which cells
// take an entry, and what a committed entry changes in the working data (the figure, the totals
// above it when the user asks for them, and the tax sheet's income table).

#include "model/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

struct CompanyData;
struct ReviewModel;
struct SimulationState;

// Rows that are grey: headings and the rows of trades the company does not apply for.  They show
// no amounts and take no entry.
bool IsGreyStatementRow(const CompanyData& data, int row);
// The text of a cell: the caption in column 0, the amounts in the unit of `yenMode` with
// thousands separators in columns 1 to 5; "" on grey rows.
QString StatementCellText(const ReviewModel& model, int row, int column, std::uint8_t yenMode);
// What a double click puts into the editor in 円入力／千円表示: the stored amount in yen, truncated,
// without separators.
QString StatementYenEditText(const ReviewModel& model, int row);

// An entry as typed: empty is 0, thousands separators are allowed; nullopt when it is not a number
// (the editor then stays open).
std::optional<Decimal> ParseEntryText(const QString& text);
// An amount in "#,##0" (rounded half away from zero).
QString FormatAmount(const Decimal& value);

// Stores an entry of `row` (entered in the unit of `yenMode`) into the working data: the figure,
// with `autoCalc` the chain of totals, the tax links of the net profit, the depreciation and the
// dividends, and the flags of a changed figure.  Returns the totals recomputed, in order.
std::vector<int> ApplyStatementEntry(ReviewModel& model, SimulationState& state, int row,
                                     const Decimal& entered, std::uint8_t yenMode, bool autoCalc);

// The flags every stored change of the window sets: the log holds a change, the completed-amount
// simulation chooses its trades afresh.  DataDirty is set by the Session's change itself.
void MarkReviewChange(SimulationState& state);

} // namespace nv
