/*
 * Compares Enumerate, which walks all combinations of item values and keeps those a rule accepts,
 * with a plain recursive walk that makes each visit one by one. Both must agree on the visits
 * counted, the cases kept, their order and whether the cap ended the walk. Further tests fix the
 * visiting order, the cap, cancelling, progress reports, the counting of combinations and the
 * conversion of amounts to whole grid units.
 */
#include "simulation/engine/odometer.h"

#include <gtest/gtest.h>

#include <random>

using namespace nv;

namespace {

// The walk as the calculation windows have always done it, one level per item, one visit at a
// time: the yardstick of the shortcut walk.
struct ReferenceWalk {
    // Items and rule are only referred to, so both must outlive the walk. Values holds the current
    // position, one entry per item.
    std::span<const OdometerItem> items;
    const KeptRule& rule;
    std::int64_t cap;
    std::vector<std::int64_t> values;
    EnumerationResult result;

    // Counts the visit before the rule is asked, so rejected combinations count as searched too.
    // Returns true once the cap is reached, and the case that reaches it is still stored.
    bool visit() {
        ++result.searched;
        std::vector<std::int64_t> d(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            d[i] = values[i] - items[i].current;
        bool keep = true;
        if (rule.kind == KeptRule::Kind::WeightedSumZero) {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < d.size(); ++i)
                sum += rule.weights[i] * d[i];
            keep = sum == 0;
        } else if (rule.kind == KeptRule::Kind::Custom) {
            // The predicate gets the buffer that is stored afterwards, so changes it makes to the
            // values end up in the result.
            keep = rule.predicate(d);
        }
        if (keep) {
            // Kept cases lie one after another in a flat list, items.size() numbers for each.
            result.deltas.insert(result.deltas.end(), d.begin(), d.end());
            ++result.kept;
        }
        return result.kept >= cap;
    }
    // True when the walk is to end.
    bool level(std::size_t depth) {
        // The loop tests the limit only after a visit, so the lower value is used once even when
        // the upper limit lies below it.
        const OdometerItem& it = items[depth];
        for (;;) {
            if (depth + 1 == items.size()) {
                if (visit())
                    return true;
            } else if (level(depth + 1)) {
                return true;
            }
            // A step of 0 would never get past the upper limit, so such an item keeps its lower
            // value only.
            if (it.lower == it.upper || it.step <= 0)
                break;
            values[depth] += it.step;
            if (values[depth] > it.upper)
                break;
        }
        // Back to the start for the next value of the item outside. With 10 to 30 in steps of 10,
        // the value 40 ends the loop and the item begins again at 10.
        values[depth] = it.lower;
        return false;
    }
    // Needs at least one item, because level(0) reads the first one at once.
    EnumerationResult run() {
        values.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            values[i] = items[i].lower;
        result.capped = level(0);
        return result;
    }
};

EnumerationResult reference(std::span<const OdometerItem> items, const KeptRule& rule, std::int64_t cap) {
    return ReferenceWalk{items, rule, cap, {}, {}}.run();
}

// The flat lists are compared as they stand, so the same cases in another order count as a
// failure.
void expectSameWalk(const EnumerationResult& fast, const EnumerationResult& ref, const std::string& what) {
    EXPECT_EQ(fast.searched, ref.searched) << what;
    EXPECT_EQ(fast.kept, ref.kept) << what;
    EXPECT_EQ(fast.capped, ref.capped) << what;
    EXPECT_EQ(fast.deltas, ref.deltas) << what;
}

TEST(OdometerTest, MatchesTheReferenceWalkOnRandomConfigurations) {
    // The seed is fixed, so a failing round can be run again with the same library.
    std::mt19937_64 random(20261214);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 3000; ++round) {
        const std::size_t n = static_cast<std::size_t>(pick(1, 5));
        const std::int64_t step = pick(0, 4) == 0 ? 0 : pick(1, 300);
        std::vector<OdometerItem> items(n);
        for (OdometerItem& it : items) {
            it.current = pick(-1000, 5000);
            const int below = pick(0, 4);
            const int above = pick(0, 4);
            // The distance is at least 1 per unit even when the step is 0. This yields items with
            // a real range but no step, which must still give a single value.
            it.lower = it.current - below * std::max<std::int64_t>(step, 1);
            // Now and then the upper limit lies off the grid, so the last value visited stays
            // below it.
            it.upper =
                it.current + above * std::max<std::int64_t>(step, 1) + (pick(0, 5) == 0 ? pick(1, 50) : 0);
            if (pick(0, 8) == 0)
                it.upper = it.lower - 10; // an upper limit below the lower one: the lower value once
            if (pick(0, 6) == 0)
                it.upper = it.lower;
            it.step = step;
        }
        std::vector<int> weights(n);
        for (int& w : weights)
            w = pick(-1, 1);
        // With weight 0 the innermost item cannot change the sum, so its whole run is kept or
        // rejected together.
        if (pick(0, 1) == 0)
            weights.back() = 0; // the innermost item outside the sum
        const KeptRule rules[] = {
            KeptRule::keepAll(),
            KeptRule::sumZero(std::vector<int>(n, 1)),
            KeptRule::sumZero(weights),
            KeptRule::custom([](std::span<std::int64_t> d) {
                d[0] = -d[0]; // a rule may rewrite the changes it keeps
                return d[0] % 2 == 0;
            }),
        };
        // Small caps end many walks early, in the middle of a run; 2000 lets smaller ones finish.
        const std::int64_t cap = pick(0, 3) == 0 ? pick(1, 6) : 2000;
        for (std::size_t r = 0; r < std::size(rules); ++r) {
            const std::string what = "round " + std::to_string(round) + " rule " + std::to_string(r);
            const EnumerationResult fast = Enumerate(items, rules[r], cap);
            expectSameWalk(fast, reference(items, rules[r], cap), what);
            // Only a walk that was not cut short has visited each combination, so the count is
            // compared just then.
            if (!fast.capped) {
                EXPECT_EQ(fast.searched, CountCombinations(items).value()) << what;
            }
        }
    }
}

TEST(OdometerTest, VisitsItemZeroOutermostAndTheLastItemFastest) {
    const std::vector<OdometerItem> items{{0, 100, 100, 0}, {10, 30, 10, 20}};
    // The pairs read (0, -10), (0, 0), (0, 10), then the same three with 100 in front: changes
    // against the current values 0 and 20, not the values themselves.
    const EnumerationResult walk = Enumerate(items, KeptRule::keepAll(), 2000);
    EXPECT_EQ(walk.deltas, (std::vector<std::int64_t>{0, -10, 0, 0, 0, 10, 100, -10, 100, 0, 100, 10}));
    EXPECT_EQ(walk.searched, 6);
    EXPECT_FALSE(walk.capped);
}

TEST(OdometerTest, TheCapEndsTheWalkAtTheCaseThatReachesIt) {
    // Eleven items of three values: 177,147 combinations, many with a zero sum.
    std::vector<OdometerItem> items(11, OdometerItem{-100, 100, 100, 0});
    const EnumerationResult walk = Enumerate(items, KeptRule::sumZero(std::vector<int>(11, 1)), 2000);
    EXPECT_TRUE(walk.capped);
    EXPECT_EQ(walk.kept, 2000);
    EXPECT_LT(walk.searched, CountCombinations(items).value());
    expectSameWalk(walk, reference(items, KeptRule::sumZero(std::vector<int>(11, 1)), 2000), "cap 2000");

    // When all cases are kept, each visit adds one, so the walk must stop after exactly 10,000
    // visits.
    const EnumerationResult wide = Enumerate(items, KeptRule::keepAll(), 10000);
    EXPECT_EQ(wide.kept, 10000);
    EXPECT_EQ(wide.searched, 10000);
}

TEST(OdometerTest, CancelKeepsTheCasesFoundSoFar) {
    std::vector<OdometerItem> items(6, OdometerItem{0, 900, 100, 0});
    CancelToken cancel;
    int seen = 0;
    const KeptRule rule = KeptRule::custom([&](std::span<std::int64_t> d) {
        // One visit in ten is kept, so the seventh case comes at visit 61 of a million. More than
        // seven may be kept, since the walk need not notice the cancel at once.
        const bool keep = d[5] == 0;
        if (keep && ++seen == 7)
            cancel.cancel(); // Cancel pressed while the walk runs
        return keep;
    });
    const EnumerationResult walk = Enumerate(items, rule, 2000, &cancel);
    EXPECT_TRUE(walk.cancelled);
    EXPECT_FALSE(walk.capped);
    EXPECT_GE(walk.kept, 7);
    EXPECT_LT(walk.searched, CountCombinations(items).value());
    // The cases kept are the first ones of the whole walk, in order.
    const EnumerationResult whole =
        reference(items, KeptRule::custom([](std::span<std::int64_t> d) { return d[5] == 0; }), 2000);
    // Must hold before std::equal runs, which would otherwise read past the end of the shorter
    // list.
    ASSERT_GE(whole.deltas.size(), walk.deltas.size());
    EXPECT_TRUE(std::equal(walk.deltas.begin(), walk.deltas.end(), whole.deltas.begin()));
}

TEST(OdometerTest, ALongInnermostRunStillSeesCancel) {
    // One item of ten million values, none kept: Cancel set from the progress ends the walk
    // inside the item's run.
    const std::vector<OdometerItem> items{{0, 9'999'999, 1, 0}};
    CancelToken cancel;
    const EnumerationResult walk = Enumerate(items, KeptRule::custom([&](std::span<std::int64_t> d) {
                                                 if (d[0] == 100'000)
                                                     cancel.cancel();
                                                 return false;
                                             }),
                                             2000, &cancel);
    EXPECT_TRUE(walk.cancelled);
    // The token is set at visit 100,001. The upper bound allows fewer than 100,000 further visits
    // before the walk has to notice it.
    EXPECT_LT(walk.searched, 200'000);
    EXPECT_GT(walk.searched, 100'000);
}

TEST(OdometerTest, ProgressReportsTheCountsWhileTheWalkRuns) {
    // Seven items of 21 values make about 1.8 billion combinations and the rule keeps none, so the
    // cap cannot end the walk. Only the cancel in the second report does, and no third report may
    // follow.
    std::vector<OdometerItem> items(7, OdometerItem{0, 2000, 100, 1000});
    std::vector<EnumerationProgress> reports;
    CancelToken cancel;
    const EnumerationResult walk =
        Enumerate(items, KeptRule::custom([](std::span<std::int64_t>) { return false; }), 2000, &cancel,
                  [&](const EnumerationProgress& p) {
                      reports.push_back(p);
                      if (reports.size() == 2)
                          cancel.cancel();
                  });
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_GT(reports[1].searched, reports[0].searched);
    EXPECT_EQ(reports[1].kept, 0);
    EXPECT_TRUE(walk.cancelled);
}

TEST(OdometerTest, CombinationCountsAreComputedIn64BitsWithAnOverflowCheck) {
    const OdometerItem wide{0, 20000, 1000, 0}; // 21 values
    EXPECT_EQ(ItemValueCount(wide), 21);
    EXPECT_EQ(ItemValueCount(OdometerItem{5, 5, 100, 5}), 1);
    EXPECT_EQ(ItemValueCount(OdometerItem{5, 1, 100, 5}), 1);
    // The values are 0, 100 and 200; the remaining 50 is less than a step and adds none.
    EXPECT_EQ(ItemValueCount(OdometerItem{0, 250, 100, 0}), 3);
    EXPECT_EQ(ItemValueCount(OdometerItem{0, 900, 0, 0}), 1);

    const std::vector<OdometerItem> seven(7, wide);
    EXPECT_EQ(CountCombinations(seven), std::int64_t{1801088541}); // 21^7, below 2^31
    const std::vector<OdometerItem> eight(8, wide);
    EXPECT_EQ(CountCombinations(eight), std::int64_t{37822859361}); // a 32-bit product would wrap
    EXPECT_GE(*CountCombinations(eight), SimComboLimit);
    // A product of 21 factors of 1,000,001 is far beyond 64 bits and must give no value instead of
    // a wrapped number.
    const std::vector<OdometerItem> huge(21, OdometerItem{0, 1000000, 1, 0});
    EXPECT_EQ(CountCombinations(huge), std::nullopt);
}

TEST(OdometerTest, RecordsBecomeGridUnitsAtTheirCommonScale) {
    // One decimal place is needed for 0.5 and 2.5, so all amounts are counted in tenths: 100
    // becomes 1000, the step 1 becomes 10, and -15 units turn back into -1.5. The empty current
    // value counts as 0.
    const std::vector<Tagged> lower{Tagged(Decimal(100)), Tagged(QStringLiteral("0.5"))};
    const std::vector<Tagged> upper{Tagged(Decimal(300)), Tagged(2.5)};
    const std::vector<Tagged> current{Tagged(Decimal(200)), Tagged()};
    const std::optional<OdometerGrid> grid = MakeOdometerGrid(lower, upper, current, Tagged(Decimal(1)));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->scale, 1);
    EXPECT_EQ(grid->items[0].lower, 1000);
    EXPECT_EQ(grid->items[1].lower, 5);
    EXPECT_EQ(grid->items[1].upper, 25);
    EXPECT_EQ(grid->items[1].current, 0);
    EXPECT_EQ(grid->items[1].step, 10);
    EXPECT_EQ(grid->toAmount(-15), *Decimal::parse(u"-1.5"));

    const std::vector<Tagged> text{Tagged(QStringLiteral("abc")), Tagged(1)};
    EXPECT_FALSE(MakeOdometerGrid(text, upper, current, Tagged(1)));
    // Even in tenths this amount would fit into 64 bits, so callers must be ready for a refusal
    // well before an overflow.
    const std::vector<Tagged> tooBig{Tagged(Decimal(std::int64_t{4'000'000'000'000'000})), Tagged(1)};
    EXPECT_FALSE(MakeOdometerGrid(tooBig, upper, current, Tagged(1)));
}

} // namespace
