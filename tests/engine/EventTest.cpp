/*
 * Checks how an Event treats its listeners when they are removed by id, by owner or all together,
 * and when the list changes in the middle of a raise. Each listener writes its own number to
 * `calls`, so the expected list shows who ran and in what order.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(EventTest, AddRemoveByIdAndOwnerAndClear) {
    Event<int> e;
    std::vector<std::string> calls;
    int ownerA = 0, ownerB = 0;
    auto id1 = e.Add([&](int v) { calls.push_back("1:" + std::to_string(v)); }, &ownerA);
    e.Add([&](int v) { calls.push_back("2:" + std::to_string(v)); }, &ownerB);
    e.Add([&](int v) { calls.push_back("3:" + std::to_string(v)); }, &ownerA);
    e.Invoke(1);
    EXPECT_TRUE(e.Remove(id1));
    EXPECT_FALSE(e.Remove(id1));
    e.Invoke(2);
    // Owner A added listeners 1 and 3, but 1 has already gone by its id, so one is left to remove.
    EXPECT_EQ(e.RemoveOwner(&ownerA), 1);
    e.Add([&](int v) { calls.push_back("4:" + std::to_string(v)); }, &ownerB);
    e.Add([&](int v) { calls.push_back("5:" + std::to_string(v)); }, &ownerB);
    EXPECT_EQ(e.RemoveOwner(&ownerB), 3); // adjacent listeners of one owner all go
    e.Add([&](int v) { calls.push_back("2:" + std::to_string(v)); }, &ownerB);
    e.Invoke(3);
    e.Clear();
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:1", "2:1", "3:1", "2:2", "3:2", "2:3"}));
}

TEST(EventTest, ChangesDuringRaiseTakeEffectSafely) {
    Event<> e;
    std::vector<int> calls;
    // Declared ahead because the first listener captures it by reference, before the id exists.
    Event<>::Id second = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);                   // removed before its turn: not called
        e.Add([&] { calls.push_back(9); }); // added during the raise: next raise only
    });
    second = e.Add([&] { calls.push_back(2); });
    e.Add([&] {
        calls.push_back(3);
        e.Clear(); // clearing from inside a listener
    });
    e.Add([&] { calls.push_back(4); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // Clear also dropped listener 9, added earlier in the first raise, so nothing runs now.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}
