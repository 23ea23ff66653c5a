/*
 * Checks InitSimSets against three tables of expected results, one each for Tagged amounts, plain
 * numbers and flags. A table row holds an accessor that takes a SimulationState and hands back
 * pointers or a reference into it, so the same rows serve to dirty a state and to check it
 * afterwards. The InitSimSets tests size the case arrays first, since some rows index into them,
 * then reset the state and call checkAfterReset. Two further tests cover what settings() copies
 * and how the two-index tables are laid out in their cells.
 */
#include "simulation/core/simulation_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace nv {
namespace {

// Every member that the reset touches or must leave alone, reached through a table so that one
// loop dirties them and one loop checks them.

using Amounts = std::function<std::vector<Tagged*>(SimulationState&)>;
using NumberRef = std::variant<std::int16_t*, std::int32_t*, float*, double*>;
using Numbers = std::function<std::vector<NumberRef>(SimulationState&)>;

// Collects the address of each element, not its value, so callers can both write and read through
// the result. The pointers hold only while the container lives and is not resized.
template <class Container> std::vector<Tagged*> amounts(Container& values) {
    std::vector<Tagged*> out;
    for (Tagged& value : values)
        out.push_back(&value);
    return out;
}
// Same idea for arrays of plain numbers. T has to be one of the four types that NumberRef can
// point to; anything else, bool included, fails to compile, which is why flags have a table of
// their own.
template <class T, std::size_t N> std::vector<NumberRef> numbers(std::array<T, N>& values) {
    std::vector<NumberRef> out;
    for (T& value : values)
        out.push_back(&value);
    return out;
}
// Wraps a single number as a list of one, so that scalar members and arrays go through the same
// loops.
template <class T> std::vector<NumberRef> one(T& value) {
    return {&value};
}
std::vector<Tagged*> oneAmount(Tagged& value) {
    return {&value};
}

// Differs from ResetZero in both value and stored type (Int32 77 against Int16 0), so an amount
// the reset misses fails both checks in checkAfterReset.
const Tagged Dirty = Tagged(std::int32_t{77});
const Tagged ResetZero = Tagged(std::int16_t{0});

// One row covers a whole member: each amount its accessor returns shares the same expectation. The
// member text is only used to name the row when a check fails.
struct AmountRow {
    const char* member;
    Amounts amounts;
    bool reset; // true: becomes 0; false: kept
};

// The families do not all behave alike: Current is cleared for most of them but kept for
// KojidakaSimSet and KojiSelSimSet. The last rows index the case arrays at 0 and 9999 without a
// bounds check, so a state must have those arrays sized before these accessors run.
std::vector<AmountRow> amountRows() {
    using S = SimulationState;
    return {
        {"KojidakaSimSet.Upper", [](S& s) { return amounts(s.KojidakaSimSet.Upper); }, true},
        {"KojidakaSimSet.Lower", [](S& s) { return amounts(s.KojidakaSimSet.Lower); }, true},
        {"KojidakaSimSet.Tani", [](S& s) { return amounts(s.KojidakaSimSet.Tani); }, true},
        {"KojidakaSimSet.Current", [](S& s) { return amounts(s.KojidakaSimSet.Current); }, false},
        {"SonekiSimSet.Upper", [](S& s) { return amounts(s.SonekiSimSet.Upper); }, true},
        {"SonekiSimSet.Current", [](S& s) { return amounts(s.SonekiSimSet.Current); }, true},
        {"SonekiSimSet.Lower", [](S& s) { return amounts(s.SonekiSimSet.Lower); }, true},
        {"SonekiSimSet.Tani", [](S& s) { return oneAmount(s.SonekiSimSet.Tani); }, true},
        {"TaisyakuSimSet.Upper", [](S& s) { return amounts(s.TaisyakuSimSet.Upper); }, true},
        {"TaisyakuSimSet.Current", [](S& s) { return amounts(s.TaisyakuSimSet.Current); }, true},
        {"TaisyakuSimSet.Lower", [](S& s) { return amounts(s.TaisyakuSimSet.Lower); }, true},
        {"TaisyakuSimSet.Tani", [](S& s) { return oneAmount(s.TaisyakuSimSet.Tani); }, true},
        {"RiekiSimSet.Upper", [](S& s) { return amounts(s.RiekiSimSet.Upper); }, true},
        {"RiekiSimSet.Current", [](S& s) { return amounts(s.RiekiSimSet.Current); }, true},
        {"RiekiSimSet.Lower", [](S& s) { return amounts(s.RiekiSimSet.Lower); }, true},
        {"RiekiSimSet.Tani", [](S& s) { return oneAmount(s.RiekiSimSet.Tani); }, true},
        {"RiekiSimSet.HyokaSagaku", [](S& s) { return oneAmount(s.RiekiSimSet.HyokaSagaku); }, true},
        {"RiekiSimSet.HaitouKanou", [](S& s) { return oneAmount(s.RiekiSimSet.HaitouKanou); }, true},
        {"SyokyakuSimSet.Upper", [](S& s) { return amounts(s.SyokyakuSimSet.Upper); }, true},
        {"SyokyakuSimSet.ItemTotal", [](S& s) { return amounts(s.SyokyakuSimSet.ItemTotal); }, true},
        {"SyokyakuSimSet.Current", [](S& s) { return amounts(s.SyokyakuSimSet.Current); }, true},
        {"SyokyakuSimSet.Lower", [](S& s) { return amounts(s.SyokyakuSimSet.Lower); }, true},
        {"SyokyakuSimSet.Tani", [](S& s) { return oneAmount(s.SyokyakuSimSet.Tani); }, true},
        {"SaimuSimSet.Upper", [](S& s) { return amounts(s.SaimuSimSet.Upper); }, true},
        {"SaimuSimSet.Current", [](S& s) { return amounts(s.SaimuSimSet.Current); }, true},
        {"SaimuSimSet.Lower", [](S& s) { return amounts(s.SaimuSimSet.Lower); }, true},
        {"SaimuSimSet.Tani", [](S& s) { return oneAmount(s.SaimuSimSet.Tani); }, true},
        {"KashihSimSet(*).Upper/Current/Lower/Tani",
         [](S& s) {
             // Gathers the amounts of every cell into one list, so a single row stands for the
             // whole grid. A failure therefore names the row but not the cell.
             std::vector<Tagged*> out;
             for (KashihSimSetData& k : s.KashihSimSet.cells) {
                 // The braced list deduces one pointer type, so Upper, Current and Lower must
                 // share the same array type; Tani is a single value and is added separately
                 // below.
                 for (auto* values : {&k.Upper, &k.Current, &k.Lower})
                     for (Tagged& v : *values)
                         out.push_back(&v);
                 out.push_back(&k.Tani);
             }
             return out;
         },
         true},
        {"KoteiSimSet.Tani", [](S& s) { return oneAmount(s.KoteiSimSet.Tani); }, true},
        {"KoteiSimSet.Repay", [](S& s) { return amounts(s.KoteiSimSet.Repay); }, false},
        {"KoteiSimSet.BookTotal", [](S& s) { return oneAmount(s.KoteiSimSet.BookTotal); }, false},
        {"KoteiSimSet.SaleTotal", [](S& s) { return oneAmount(s.KoteiSimSet.SaleTotal); }, false},
        {"KoteiSimSet.Asset", [](S& s) { return amounts(s.KoteiSimSet.Asset.cells); }, false},
        {"KojiSelSimSet.Work", [](S& s) { return amounts(s.KojiSelSimSet.Work.cells); }, false},
        {"KojiSelSimSet.Current", [](S& s) { return amounts(s.KojiSelSimSet.Current); }, false},
        {"SonekiSimCases[0].Delta", [](S& s) { return amounts(s.SonekiSimCases[0].Delta); }, false},
        {"SaimuSimCases[9999].TaxDelta", [](S& s) { return oneAmount(s.SaimuSimCases[9999].TaxDelta); },
         false},
        {"KojidakaSimCases[9999].TotalDelta",
         [](S& s) { return oneAmount(s.KojidakaSimCases[9999].TotalDelta); }, false},
    };
}

// Like AmountRow, but the expectation is a list, because a reset number does not have to become
// zero.
struct NumberRow {
    const char* member;
    Numbers numbers;
    // After the reset: one value for every element, or one per element; empty when the reset
    // leaves the member as it was.
    std::vector<double> afterReset;
};

// A row with {0} expects zero in every element, while RepayOrder gives one value per element and
// so expects 1, 2, 0 in that order. Members of one family can fall on both sides:
// SonekiSimSet.Count is cleared, but its FilterCount and CurScore stay.
std::vector<NumberRow> numberRows() {
    using S = SimulationState;
    // An empty list is the marker for a member the reset must not touch. It is not the same as
    // {0}, which demands a zero.
    const std::vector<double> kept;
    return {
        // Counts of the families that the reset empties.
        {"KojidakaSimSet.Count", [](S& s) { return one(s.KojidakaSimSet.Count); }, {0}},
        {"SyokuinSimSet.Count", [](S& s) { return one(s.SyokuinSimSet.Count); }, {0}},
        {"SonekiSimSet.Count", [](S& s) { return one(s.SonekiSimSet.Count); }, {0}},
        {"TaisyakuSimSet.Count", [](S& s) { return one(s.TaisyakuSimSet.Count); }, {0}},
        {"RiekiSimSet.Count", [](S& s) { return one(s.RiekiSimSet.Count); }, {0}},
        {"SyokyakuSimSet.Count", [](S& s) { return one(s.SyokyakuSimSet.Count); }, {0}},
        {"SaimuSimSet.Count", [](S& s) { return one(s.SaimuSimSet.Count); }, {0}},
        {"KoteiSimSet.Count", [](S& s) { return one(s.KoteiSimSet.Count); }, {0}},
        {"KashihSimSet(*).Count",
         [](S& s) {
             // One Count per cell, in the order of cells, so the index printed on a failure is the
             // position in that array.
             std::vector<NumberRef> out;
             for (KashihSimSetData& k : s.KashihSimSet.cells)
                 out.push_back(&k.Count);
             return out;
         },
         {0}},
        // Limits and ratios.
        {"KojidakaSimSet.Ratio", [](S& s) { return numbers(s.KojidakaSimSet.Ratio); }, {0}},
        {"SyokuinSimSet.Upper", [](S& s) { return one(s.SyokuinSimSet.Upper); }, {0}},
        {"SyokuinSimSet.Lower", [](S& s) { return one(s.SyokuinSimSet.Lower); }, {0}},
        {"KoteiSimSet.RepayOrder", [](S& s) { return numbers(s.KoteiSimSet.RepayOrder); }, {1, 2, 0}},
        // Left as they are.
        {"KojiSelSimSet.Count", [](S& s) { return one(s.KojiSelSimSet.Count); }, kept},
        {"SonekiSimSet.FilterCount", [](S& s) { return one(s.SonekiSimSet.FilterCount); }, kept},
        {"SonekiSimSet.ItemUsed", [](S& s) { return numbers(s.SonekiSimSet.ItemUsed); }, kept},
        {"SonekiSimSet.CurScore", [](S& s) { return one(s.SonekiSimSet.CurScore); }, kept},
        {"SonekiSimSet.CurRank", [](S& s) { return one(s.SonekiSimSet.CurRank); }, kept},
        {"TaisyakuSimSet.ItemUsed", [](S& s) { return numbers(s.TaisyakuSimSet.ItemUsed); }, kept},
        {"TaisyakuSimSet.CurP", [](S& s) { return one(s.TaisyakuSimSet.CurP); }, kept},
        {"SaimuSimSet.CurRank", [](S& s) { return one(s.SaimuSimSet.CurRank); }, kept},
        {"SyokuinSimSet.CurScore", [](S& s) { return one(s.SyokuinSimSet.CurScore); }, kept},
        {"KojidakaSimSet.FilterCount", [](S& s) { return one(s.KojidakaSimSet.FilterCount); }, kept},
        {"KojidakaSimSet.Gyosyu", [](S& s) { return numbers(s.KojidakaSimSet.Gyosyu); }, kept},
        {"KojidakaSimSet.CurP", [](S& s) { return numbers(s.KojidakaSimSet.CurP); }, kept},
        {"KojidakaSimSet.RatioMode", [](S& s) { return one(s.KojidakaSimSet.RatioMode); }, kept},
        {"KoteiSimSet.SellFlag", [](S& s) { return numbers(s.KoteiSimSet.SellFlag); }, kept},
        {"KoteiSimSet.Candidate", [](S& s) { return numbers(s.KoteiSimSet.Candidate); }, kept},
        {"KoteiSimSet.CandidateCount", [](S& s) { return one(s.KoteiSimSet.CandidateCount); }, kept},
        {"KojiSelSimSet.WorkGyosyu", [](S& s) { return numbers(s.KojiSelSimSet.WorkGyosyu); }, kept},
        {"KashihSimSet(0,0).Lead", [](S& s) { return one(s.KashihSimSet(0, 0).Lead); }, kept},
        {"SaimuSimCases[0].Rank", [](S& s) { return one(s.SaimuSimCases[0].Rank); }, kept},
        {"SaimuBookNonOperating", [](S& s) { return one(s.SaimuBookNonOperating); }, kept},
        {"SimKind", [](S& s) { return one(s.SimKind); }, kept},
        {"SimComboCount", [](S& s) { return one(s.SimComboCount); }, kept},
    };
}

// Here expected is the value after resetting a fresh state. The dirty test starts each flag at the
// opposite value.
struct FlagRow {
    const char* member;
    std::function<bool&(SimulationState&)> flag;
    bool expected;
};

// The first three flags are the ones the reset raises; the rest it leaves alone. Each lambda
// spells out its bool& return type, because a deduced return type would drop the reference and
// give a copy that could not be written through.
std::vector<FlagRow> flagRows() {
    using S = SimulationState;
    return {
        {"KojidakaGyosyuReset", [](S& s) -> bool& { return s.KojidakaGyosyuReset; }, true},
        {"KojiSelGyosyuReset", [](S& s) -> bool& { return s.KojiSelGyosyuReset; }, true},
        {"KoteiAssetReset", [](S& s) -> bool& { return s.KoteiAssetReset; }, true},
        {"SimCancel", [](S& s) -> bool& { return s.SimCancel; }, false},
        {"SimRunDone", [](S& s) -> bool& { return s.SimRunDone; }, false},
        {"SimKekkaOpen", [](S& s) -> bool& { return s.SimKekkaOpen; }, false},
        {"OmakaseRunning", [](S& s) -> bool& { return s.OmakaseRunning; }, false},
        {"GyakusanRunning", [](S& s) -> bool& { return s.GyakusanRunning; }, false},
        {"DataDirty", [](S& s) -> bool& { return s.DataDirty; }, false},
        {"SimHistoryExists", [](S& s) -> bool& { return s.SimHistoryExists; }, false},
        {"RyuhoTaxOn", [](S& s) -> bool& { return s.RyuhoTaxOn; }, false},
    };
}

// Widens whichever type is held to double, so one comparison serves all rows. 16-bit and 32-bit
// integers and floats convert to double without loss, so the equality check stays exact.
double valueOf(const NumberRef& ref) {
    return std::visit([](auto* p) { return static_cast<double>(*p); }, ref);
}

// Casts the value to the type of the member pointed to. The tests write 7, which all four types
// hold exactly, so valueOf reads back the same number.
void setTo(const NumberRef& ref, double value) {
    std::visit([value](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(value); }, ref);
}

// Walks the three tables over a state that has just been reset. fromDirty tells what a kept member
// should hold: the values the dirty test wrote, or those of a fresh state. Reset members have the
// same expectation either way.
void checkAfterReset(SimulationState& state, bool fromDirty) {
    for (const AmountRow& row : amountRows()) {
        for (Tagged* value : row.amounts(state)) {
            if (row.reset) {
                // The type is checked apart from the value, so the result does not depend on
                // whether Tagged equality compares types: a zero stored as Int32 fails here.
                EXPECT_EQ(value->type(), Tagged::Type::Int16) << row.member;
                EXPECT_EQ(*value, ResetZero) << row.member;
            } else if (fromDirty) {
                EXPECT_EQ(*value, Dirty) << row.member;
            } else {
                // An amount that was never written is empty, which is distinct from zero. This
                // catches a reset that writes zeros to members it should leave alone.
                EXPECT_TRUE(value->isEmpty()) << row.member;
            }
        }
    }
    for (const NumberRow& row : numberRows()) {
        const std::vector<NumberRef> numbers = row.numbers(state);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // The 7 must match the value the dirty test passes to setTo. It stands for kept
            // members only and is replaced below when the row lists reset values.
            double expected = fromDirty ? 7 : 0;
            // A single value applies to every element; otherwise the list is indexed by element,
            // so it must be at least as long as the member. For RepayOrder, element 1 expects 2.
            if (!row.afterReset.empty())
                expected = row.afterReset.size() == 1 ? row.afterReset[0] : row.afterReset[i];
            EXPECT_EQ(valueOf(numbers[i]), expected) << row.member << "[" << i << "]";
        }
    }
    // After a dirty start every flag ends up true: the raised ones because the reset sets them,
    // the others because the test set them and the reset keeps them. From a fresh state only the
    // rows with expected true do.
    for (const FlagRow& row : flagRows())
        EXPECT_EQ(row.flag(state), row.expected || fromDirty) << row.member;
}

// The cases of earlier runs, which the reset leaves alone (the rows above look at some of them).
std::unique_ptr<SimulationState> StateWithCases() {
    // The sizes follow the table rows: SonekiSimCases is read at index 0, the other two up to
    // index 9999, so both room constants must be at least 10000. Both InitSimSets tests have to
    // start from here, as a fresh state holds no cases to point into.
    auto state = std::make_unique<SimulationState>();
    state->SonekiSimCases.resize(1);
    state->SaimuSimCases.resize(SaimuCaseRoom);
    state->KojidakaSimCases.resize(KojidakaCaseRoom);
    return state;
}

// Fills every listed member with a value the reset would not produce, so a cleared member and a
// kept one can be told apart afterwards.
TEST(InitSimSets, ResetsTheSettingsAndLeavesEverythingElseOfADirtyState) {
    auto state = StateWithCases();
    for (const AmountRow& row : amountRows())
        for (Tagged* value : row.amounts(*state))
            *value = Dirty;
    for (const NumberRow& row : numberRows())
        for (const NumberRef& ref : row.numbers(*state))
            setTo(ref, 7);
    for (const FlagRow& row : flagRows())
        row.flag(*state) = !row.expected; // the reset flags start lowered, the others raised

    InitSimSets(*state);

    checkAfterReset(*state, true);
}

// Complements the dirty test: kept numbers must still be 0 and kept amounts still empty, while
// RepayOrder and the three raised flags must reach their reset values without any earlier setup.
TEST(InitSimSets, BringsAFreshStateToTheResetValues) {
    auto state = StateWithCases();
    InitSimSets(*state);
    checkAfterReset(*state, false);
}

// A fresh state holds no case: each family's array grows to what its walk keeps.  The settings
// part carries every record and flag and none of the cases.
TEST(SimulationState, AFreshStateHoldsNoCaseAndTheSettingsPartCarriesNone) {
    // The sizes are read into the table here, before the arrays are resized further down, so they
    // describe the untouched state.
    SimulationState state;
    const struct {
        const char* member;
        std::size_t size;
    } cases[] = {
        {"SonekiSimCases", state.SonekiSimCases.size()},
        {"TaisyakuSimCases", state.TaisyakuSimCases.size()},
        {"RiekiSimCases", state.RiekiSimCases.size()},
        {"SyokyakuSimCases", state.SyokyakuSimCases.size()},
        {"SaimuSimCases", state.SaimuSimCases.size()},
        {"KoteiSimCases", state.KoteiSimCases.size()},
        {"KojidakaSimCases", state.KojidakaSimCases.size()},
        {"KojiSelSimCases", state.KojiSelSimCases.size()},
        {"SyokuinSimCases", state.SyokuinSimCases.size()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.size, 0u) << c.member;

    // Gives the source a record value, a flag and two cases, so that the copy has something to
    // carry and something to leave behind.
    state.SaimuSimSet.Count = 2;
    state.SaimuSimCases.resize(2);
    state.OmakaseRunning = true;
    SimulationState other;
    // Assigns through the reference that settings() returns, so only that part of other is
    // overwritten. The source has two cases at this point, so the empty array below shows they did
    // not come along.
    other.settings() = state.settings();
    EXPECT_EQ(other.SaimuSimSet.Count, 2);
    EXPECT_TRUE(other.OmakaseRunning);
    EXPECT_TRUE(other.SaimuSimCases.empty());
}

// The simulation file stores these members in these shapes: ten 16-bit values, then the table
// with the work (asset) index running fastest.
TEST(SimulationRecords, StoredTablesKeepTheirShapes) {
    // The length, element type and dimensions are checked at compile time; only the cell order
    // needs a running test.
    KojiSelSimSetData works;
    static_assert(std::tuple_size_v<decltype(works.WorkGyosyu)> == 10);
    static_assert(std::is_same_v<decltype(works.WorkGyosyu)::value_type, std::int16_t>);
    static_assert(decltype(works.Work)::Rows == 10 && decltype(works.Work)::Cols == 9);
    // The first index moves by one cell and the second by a whole column of 10, so (3, 2) lands in
    // cell 3 + 20 = 23. With the second index running fastest it would be 3 * 9 + 2 = 29, and the
    // check would fail.
    works.Work(3, 2) = Tagged(std::int32_t{1});
    EXPECT_EQ(works.Work.cells[3 + 10 * 2], Tagged(std::int32_t{1}));

    KoteiSimSetData assets;
    static_assert(std::tuple_size_v<decltype(assets.SellFlag)> == 10);
    static_assert(std::is_same_v<decltype(assets.SellFlag)::value_type, std::int16_t>);
    static_assert(decltype(assets.Asset)::Rows == 10 && decltype(assets.Asset)::Cols == 3);
    // Uses the last valid first index: (9, 1) lands in cell 19, the end of the second column. The
    // opposite order would put it in cell 9 * 3 + 1 = 28.
    assets.Asset(9, 1) = Tagged(std::int32_t{2});
    EXPECT_EQ(assets.Asset.cells[9 + 10 * 1], Tagged(std::int32_t{2}));
}

} // namespace
} // namespace nv
