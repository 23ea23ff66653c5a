/*
 * Builds result grid columns out of a fixed text for the current row and a function that gives the
 * text of a case. ChangeColumn and PColumn turn a function returning a number into one returning
 * text and leave the rest to ResultColumn. GradeColumn fills its column directly, since it also
 * sets the centring and looks grades up in the rank tables. UsePagesForLimits adjusts a family
 * that has no shared limit grid.
 */
#include "simulation/models/families/trade_result_columns.h"

#include "simulation/models/case_list.h"

#include <utility>

namespace nv {

SimResultColumn ResultColumn(QStringList headings, int width, QString current,
                             std::function<QString(std::int64_t c)> caseText) {
    SimResultColumn column;
    column.headings = std::move(headings);
    column.width = width;
    // The current text is fixed when the column is built, whereas caseText is evaluated per call.
    // A change in the current figure needs a new column.
    column.current = [current = std::move(current)] { return current; };
    column.caseText = std::move(caseText);
    return column;
}

SimResultColumn ChangeColumn(QStringList headings, int width, QString current,
                             std::function<Decimal(std::int64_t c)> delta) {
    return ResultColumn(std::move(headings), width, std::move(current),
                        [delta = std::move(delta)](std::int64_t c) { return SignedAmountText(delta(c)); });
}

SimResultColumn PColumn(QStringList headings, int width, std::int16_t currentP,
                        std::function<std::int16_t(std::int64_t c)> caseP) {
    return ResultColumn(std::move(headings), width, QString::number(currentP),
                        [caseP = std::move(caseP)](std::int64_t c) { return QString::number(caseP(c)); });
}

SimResultColumn GradeColumn(QStringList headings, const RankTables& ranks, int slot,
                            std::optional<std::int16_t> currentP,
                            std::function<std::int16_t(std::int64_t c)> caseP) {
    // The tables are kept by address and not copied, so they have to outlive the column and its
    // functions.
    const RankTables* tables = &ranks;
    const auto grade = [tables, slot](std::int16_t p) {
        // A negative slot marks a trade without rank tables and gives an empty text before any
        // lookup takes place.
        return slot < 0 ? QString() : GetRank(*tables, slot, p);
    };
    SimResultColumn column;
    column.headings = std::move(headings);
    column.width = 600;
    column.centred = true;
    column.current = [grade, currentP] { return currentP ? grade(*currentP) : QString(); };
    column.caseText = [grade, caseP = std::move(caseP)](std::int64_t c) { return grade(caseP(c)); };
    return column;
}

void UsePagesForLimits(SimFamily& family) {
    family.input.hasLimits = false;
    family.core.limits = [](SimulationState&) {
        // Static so that the pointer in the returned limits stays valid after the lambda ends. The
        // same object serves all families set up this way.
        static Tagged noStep;
        return SimLimits{{}, {}, {}, &noStep};
    };
}

} // namespace nv
