/*
 * Checks shuffling, swapping and in-order visiting of lists. Shuffling is tested for what must
 * hold for any random result, for repeatability with a seeded generator, and for an even spread
 * over many runs.
 */
#include "data/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/extensions.h"

namespace game {
namespace {

TEST(ListExtensions, ShuffleKeepsTheItemsAndLeavesShortListsAlone) {
    std::vector<int> empty;
    std::vector<int> one = {42};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ListExtensions::Shuffle(items);
    // The outcome is random, so sorting first shows only that no item was lost or doubled.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(ListExtensions, TheSameSeedGivesTheSameOrder) {
    std::vector<std::string> first = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> second = first;
    // Two separate generators are needed, as one shared generator would have moved on by the
    // second shuffle.
    engine::RandomGenerator one(1234);
    engine::RandomGenerator two(1234);
    ListExtensions::Shuffle(first, one);
    ListExtensions::Shuffle(second, two);
    EXPECT_EQ(first, second);
}

TEST(ListExtensions, EveryOrderIsEquallyLikely) {
    std::map<std::vector<int>, int> counts;
    engine::RandomGenerator generator(99);
    // Three items have 6 orders, so each should come up about 10000 times, give or take 1000. The
    // fixed seed makes the counts the same on each run.
    constexpr int kRuns = 60000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> items = {0, 1, 2};
        ListExtensions::Shuffle(items, generator);
        ++counts[items];
    }
    ASSERT_EQ(counts.size(), 6u);  // staying in place is one of the orders
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, kRuns / 6, kRuns / 60);
}

TEST(ListExtensions, SwapExchangesTwoItemsAndChecksPositions) {
    std::vector<char> items = {'a', 'b', 'c'};
    ListExtensions::Swap(items, 0, 2);
    EXPECT_EQ(items, (std::vector<char>{'c', 'b', 'a'}));
    ListExtensions::Swap(items, 1, 1);
    EXPECT_EQ(items, (std::vector<char>{'c', 'b', 'a'}));
    // Position 3 equals the size and is the first one outside the list.
    EXPECT_THROW(ListExtensions::Swap(items, 0, 3), std::out_of_range);
}

TEST(Extensions, ForEachVisitsInOrderAndMayChangeElements) {
    std::vector<int> items = {1, 2, 3};
    std::vector<int> seen;
    // The item is noted before it is multiplied, so seen keeps the old values while the reference
    // changes the list itself.
    Extensions::ForEach(items, [&](int& item) {
        seen.push_back(item);
        item *= 10;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace game
