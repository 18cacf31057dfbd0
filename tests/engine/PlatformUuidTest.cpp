/*
 * Checks how ids are made, compared, written and parsed. NewGuid without an argument draws from
 * the global Random generator, so seeding that makes the ids repeat; the other overload draws from
 * the generator it is given.
 */
#include "engine/Uuid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>
#include <vector>

using engine::Random;
using engine::Uuid;
using testing::MatchesRegex;

namespace {

TEST(PlatformUuidTest, TextIsLowerCaseHexInTheHyphenatedForm) {
    Random::seed(1);
    for (int i = 0; i < 200; ++i) {
        std::string text = Uuid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        // The fixed 4 is the version digit for random ids. The first digit of the next group
        // starts with the variant bits 10, so it runs from 8 (1000) to b (1011).
        ASSERT_THAT(text,
                    MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    }
    EXPECT_EQ(Uuid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Uuid().IsNil());
}

TEST(PlatformUuidTest, SeededRunsMakeTheSameIds) {
    auto ids = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<Uuid> out;
        for (int i = 0; i < 52; ++i) {
            out.push_back(Uuid::NewGuid());
        }
        return out;
    };
    EXPECT_EQ(ids(11), ids(11));
    EXPECT_NE(ids(11), ids(12));

    Random::Generator a(5), b(5);
    EXPECT_EQ(Uuid::NewGuid(a), Uuid::NewGuid(b));
}

TEST(PlatformUuidTest, IdsAreDistinctAndOrderMatchesText) {
    Random::seed(99);
    std::vector<Uuid> ids;
    for (int i = 0; i < 5000; ++i) {
        ids.push_back(Uuid::NewGuid());
    }
    // The set relies on the order, the unordered set on hash and equality; two equal ids would
    // leave them smaller than 5000.
    std::set<Uuid> ordered(ids.begin(), ids.end());
    std::unordered_set<Uuid> hashed(ids.begin(), ids.end());
    EXPECT_EQ(ordered.size(), ids.size());
    EXPECT_EQ(hashed.size(), ids.size());

    std::vector<std::string> texts;
    for (const Uuid& id : ordered) {
        texts.push_back(id.ToString());
    }
    // Digits come before lower-case letters in ASCII, so hex text sorts as the values do.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    EXPECT_LT(Uuid(), ids.front());
}

TEST(PlatformUuidTest, ParseReadsWhatToStringWritesAndRefusesTheRest) {
    Random::seed(4);
    Uuid id = Uuid::NewGuid();
    EXPECT_EQ(Uuid::Parse(id.ToString()), id);

    auto upper = Uuid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");

    // In turn: empty, one digit short, one too many, a missing hyphen, an underscore for a hyphen,
    // a non-hex letter, and braces. The last four are 36 characters long, so a length check alone
    // would let them through.
    for (const char* bad :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
          "0f8fad5bd9cb-469f-a165-70867728950e0", "0f8fad5b-d9cb-469f-a165_70867728950e",
          "0g8fad5b-d9cb-469f-a165-70867728950e", "{f8fad5b-d9cb-469f-a165-70867728950}"}) {
        EXPECT_FALSE(Uuid::Parse(bad)) << bad;
    }
}

} // namespace
