#include "simulation/engine/case_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace nv;

namespace {

struct Row {
    int id;
    int score;
    int tax;
    int sum;
};

bool higherScore(const Row& a, const Row& b) {
    return a.score > b.score;
}

std::vector<int> ids(const std::vector<Row>& rows) {
    std::vector<int> out;
    for (const Row& r : rows)
        out.push_back(r.id);
    return out;
}

// The quicksort as the calculation windows have always written it, recursion on both sides.
template <class Before> void referenceSort(std::vector<Row>& v, int lo, int hi, const Before& before) {
    const Row x = v[static_cast<std::size_t>((lo + hi) / 2)];
    int i = lo;
    int j = hi;
    do {
        while (before(v[static_cast<std::size_t>(i)], x))
            ++i;
        while (before(x, v[static_cast<std::size_t>(j)]))
            --j;
        if (i <= j) {
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        referenceSort(v, lo, j, before);
    if (i < hi)
        referenceSort(v, i, hi, before);
}

TEST(CaseSortTest, EqualScoresComeOutInTheOrderOfTheMiddlePivotSwaps) {
    // Worked by hand: the pivot of 0..4 is case 2; the swaps leave the two cases of score 2 as 3, 1
    // and the three of score 1 as 4, 0, 2.  A stable sort would give 1, 3, 0, 2, 4.
    std::vector<Row> rows{{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {3, 2, 0, 0}, {4, 1, 0, 0}};
    PivotQuickSort(rows, 0, 4, higherScore);
    EXPECT_EQ(ids(rows), (std::vector<int>{3, 1, 4, 0, 2}));
}

TEST(CaseSortTest, RunsOfEqualScoresAreSortedByTaxThenByTheChangeSum) {
    // Scores tie in runs; inside the runs taxes tie again; the change sums decide last.
    std::vector<Row> rows{
        {0, 5, 10, 3}, {1, 7, 0, 9}, {2, 5, -10, 4}, {3, 7, 0, 2}, {4, 5, 10, 1},
        {5, 7, 5, 1},  {6, 3, 0, 0}, {7, 5, 10, 2},  {8, 7, 0, 2}, {9, 3, 0, 0},
    };
    const auto byScore = [](std::vector<Row>& v) {
        PivotQuickSort(v, 0, static_cast<std::int64_t>(v.size()) - 1, higherScore);
        SortEqualRuns(
            v, static_cast<std::int64_t>(v.size()),
            [](const Row& a, const Row& b) { return a.score == b.score; },
            [](const Row& a, const Row& b) { return a.tax < b.tax; });
        SortEqualRuns(
            v, static_cast<std::int64_t>(v.size()),
            [](const Row& a, const Row& b) { return a.score == b.score && a.tax == b.tax; },
            [](const Row& a, const Row& b) { return a.sum < b.sum; });
    };
    byScore(rows);
    std::vector<std::pair<int, int>> keys;
    for (const Row& r : rows)
        keys.emplace_back(r.score, r.tax);
    EXPECT_EQ(keys,
              (std::vector<std::pair<int, int>>{
                  {7, 0}, {7, 0}, {7, 0}, {7, 5}, {5, -10}, {5, 10}, {5, 10}, {5, 10}, {3, 0}, {3, 0}}));
    // Within (7, 0) the smaller change sums first; (5, 10) likewise.
    std::vector<int> sums;
    for (const Row& r : rows)
        sums.push_back(r.sum);
    EXPECT_EQ(sums, (std::vector<int>{2, 2, 9, 1, 4, 1, 2, 3, 0, 0}));
}

TEST(CaseSortTest, TheSameOrderAsTheTwoSidedRecursionOnFixturesFullOfTies) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const int n = std::uniform_int_distribution<int>(1, 300)(random);
        const int spread = std::uniform_int_distribution<int>(1, 6)(random);
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({i, std::uniform_int_distribution<int>(0, spread)(random),
                            std::uniform_int_distribution<int>(-2, 2)(random),
                            std::uniform_int_distribution<int>(0, 3)(random)});
        std::vector<Row> expected = rows;
        referenceSort(expected, 0, n - 1, higherScore);
        // The runs by the walk of neighbours, each sorted by the reference.
        int start = 0;
        for (int i = 0; i < n; ++i) {
            if (i + 1 == n || expected[static_cast<std::size_t>(i)].score !=
                                  expected[static_cast<std::size_t>(i + 1)].score) {
                if (i > start)
                    referenceSort(expected, start, i,
                                  [](const Row& a, const Row& b) { return a.sum < b.sum; });
                start = i + 1;
            }
        }
        PivotQuickSort(rows, 0, n - 1, higherScore);
        SortEqualRuns(
            rows, n, [](const Row& a, const Row& b) { return a.score == b.score; },
            [](const Row& a, const Row& b) { return a.sum < b.sum; });
        ASSERT_EQ(ids(rows), ids(expected)) << "round " << round;
    }
}

// The final sort of the per-trade simulations as the scheme reads: the pivot is whatever case
// stands at index lo, the ranges i..hi then lo..j sorted by plain recursion.
template <class Before> void referenceLeadSort(std::vector<Row>& rows, int lo, int hi, const Before& before) {
    if (lo >= hi)
        return;
    int i = lo;
    int j = hi;
    while (j >= i) {
        while (before(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(lo)]))
            ++i;
        while (before(rows[static_cast<std::size_t>(lo)], rows[static_cast<std::size_t>(j)]))
            --j;
        if (j < i)
            break;
        std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
        ++i;
        --j;
    }
    referenceLeadSort(rows, i, hi, before);
    referenceLeadSort(rows, lo, j, before);
}

TEST(LeadPivotQuickSortTest, EqualCasesComeOutInTheOrderOfTheSchemesOwnSwaps) {
    std::mt19937 random(7);
    const auto better = [](const Row& a, const Row& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.sum < b.sum;
    };
    for (int round = 0; round < 500; ++round) {
        const int n = std::uniform_int_distribution<int>(1, 300)(random);
        const int spread = std::uniform_int_distribution<int>(1, 6)(random);
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({i, std::uniform_int_distribution<int>(0, spread)(random),
                            std::uniform_int_distribution<int>(-2, 2)(random),
                            std::uniform_int_distribution<int>(0, 3)(random)});
        // Some lists already in order, where the pivot at lo is the worst case of the scheme.
        if (round % 5 == 0)
            std::sort(rows.begin(), rows.end(), better);
        std::vector<Row> expected = rows;
        referenceLeadSort(expected, 0, n - 1, better);
        int calls = 0;
        LeadPivotQuickSort(rows, 0, n - 1, better, [&calls] { ++calls; });
        ASSERT_EQ(ids(rows), ids(expected)) << "round " << round;
        EXPECT_GT(calls, 0);
    }
}

} // namespace
