/*
 * Checks the JSON helpers from lookup through typed reads to writing and parsing. Typed reads find
 * a key, convert the value if it fits the target, and otherwise return false and leave the target
 * alone, which lets callers preset defaults. Writing has to give text that the same parser accepts
 * and that keeps floats distinguishable from integers. Parsing reports bad input through an empty
 * result and limits nesting depth before it can exhaust the stack.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using engine::Json;
using nlohmann::json;

namespace {

json parsed(std::string_view text) {
    auto doc = Json::parse(text);
    EXPECT_TRUE(doc.has_value()) << text;
    // A failed parse is recorded above and replaced by a null document, so the calling test
    // continues without dereferencing an empty result.
    return doc.value_or(json());
}

TEST(PlatformJsonTest, FindKeyPrefersExactMatchThenIgnoresCase) {
    json doc = parsed(R"({"currentstate":1,"CurrentState":2,"TricksLeft":9})");
    ASSERT_NE(Json::findKey(doc, "CurrentState"), nullptr);
    EXPECT_EQ(*Json::findKey(doc, "CurrentState"), 2);
    // Upper case sorts first in the document's map, so a search that merely ignored case would
    // meet "CurrentState" and return 2 here.
    EXPECT_EQ(*Json::findKey(doc, "currentstate"), 1);
    EXPECT_EQ(*Json::findKey(doc, "TRICKSLEFT"), 9);
    EXPECT_EQ(Json::findKey(doc, "TricksLef"), nullptr);
    // Values that are not objects give a null pointer and no exception.
    EXPECT_EQ(Json::findKey(json::array({1}), "x"), nullptr);
    EXPECT_EQ(Json::findKey(json(nullptr), "x"), nullptr);

    // The mutable overload points into the document.
    *Json::findKey(doc, "tricksleft") = 8;
    EXPECT_EQ(doc["TricksLeft"], 8);
}

enum class Suit : int { Clubs = 0, Hearts = 3 };

TEST(PlatformJsonTest, TypedReadsTakeWhatFitsAndLeaveTheRestUntouched) {
    json doc = parsed(R"({"i":7,"neg":-3,"whole":2.0,"half":2.5,"text":"7","flag":true,"one":1,
        "big":4294967296,"huge":1e300,"n":null,"f":0.25,"suit":3,"Name":"Ann","arr":[1]})");

    int i = -1;
    EXPECT_TRUE(Json::read(doc, "I", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(Json::read(doc, "whole", i)); // an integral float is an integer
    EXPECT_EQ(i, 2);

    // Each of these must be refused for an int: 2.5 has a fraction, 4294967296 is one more than 32
    // bits can hold, and text, booleans, null and arrays are not converted. The fresh 42 shows
    // that a refused read writes nothing.
    for (const char* key : {"half", "text", "flag", "big", "huge", "n", "arr", "absent"}) {
        int v = 42;
        EXPECT_FALSE(Json::read(doc, key, v)) << key;
        EXPECT_EQ(v, 42) << key;
    }

    std::int64_t wide = 0;
    EXPECT_TRUE(Json::read(doc, "big", wide));
    EXPECT_EQ(wide, 4294967296);
    unsigned u = 5;
    // A plain conversion would wrap -3 around to 4294967293.
    EXPECT_FALSE(Json::read(doc, "neg", u));
    EXPECT_EQ(u, 5u);

    bool b = false;
    EXPECT_TRUE(Json::read(doc, "flag", b));
    EXPECT_TRUE(b);
    b = false;
    EXPECT_FALSE(Json::read(doc, "one", b)); // 1 is not a boolean
    EXPECT_FALSE(b);

    float f = 0;
    EXPECT_TRUE(Json::read(doc, "f", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(Json::read(doc, "i", f)); // integers read as floats
    EXPECT_EQ(f, 7.0f);
    // The largest float is about 3.4e38, so 1e300 is refused rather than turned into infinity. A
    // double takes it below.
    EXPECT_FALSE(Json::read(doc, "huge", f)); // beyond float
    EXPECT_EQ(f, 7.0f);
    double d = 0;
    EXPECT_TRUE(Json::read(doc, "huge", d));
    EXPECT_FALSE(Json::read(doc, "text", d));

    std::string s = "keep";
    EXPECT_TRUE(Json::read(doc, "name", s));
    EXPECT_EQ(s, "Ann");
    EXPECT_FALSE(Json::read(doc, "i", s));
    EXPECT_EQ(s, "Ann");

    Suit suit = Suit::Clubs;
    // Enums are read through their integer value, so 3 becomes Hearts.
    EXPECT_TRUE(Json::read(doc, "suit", suit));
    EXPECT_EQ(suit, Suit::Hearts);

    json any;
    EXPECT_TRUE(Json::read(doc, "arr", any));
    EXPECT_EQ(any, json::array({1}));
    // A json target accepts the array above as it stands, yet null still counts as nothing to
    // read.
    EXPECT_FALSE(Json::read(doc, "n", any));
}

TEST(PlatformJsonTest, DumpIsCompactAndFloatsKeepADecimalPoint) {
    json doc = json::object();
    doc["a"] = 1;
    doc["b"] = 1.0;
    doc["c"] = json::array({0.5, -2.0, 100.0});
    doc["d"] = "x y";
    // Stored as a plain double, 0.1f would print as 0.10000000149011612. fromFloat picks the
    // double whose shortest text is 0.1.
    doc["e"] = Json::fromFloat(0.1f);
    doc["f"] = false;
    doc["g"] = nullptr;
    EXPECT_EQ(Json::dump(doc),
              R"({"a":1,"b":1.0,"c":[0.5,-2.0,100.0],"d":"x y","e":0.1,"f":false,"g":null})");

    // What is written as a float reads back as a float, however large or small.
    for (double v : {1.0, -0.0, 1e20, 1e-7, 123456789.0, 3.4028234663852886e38}) {
        std::string text = Json::dump(json(v));
        auto back = Json::parse(text);
        ASSERT_TRUE(back) << text;
        // Written as "1", the value 1.0 would come back as an integer and lose its type.
        EXPECT_TRUE(back->is_number_float()) << text;
        EXPECT_EQ(back->get<double>(), v) << text;
    }
}

TEST(PlatformJsonTest, FromFloatWritesTheShortestTextThatReadsBackExactly) {
    for (float v : {0.1f, 1.0f, 0.75f, 1.5f, 3.14159f, 1e-10f, 16777216.0f, -2.5f}) {
        std::string text = Json::dump(Json::fromFloat(v));
        float back = 0;
        ASSERT_TRUE(Json::get(*Json::parse(text), back)) << text;
        EXPECT_EQ(back, v) << text;
        // Whole values need a mark too: 16777216 without a point or exponent would read back as an
        // integer.
        EXPECT_NE(text.find_first_of(".e"), std::string::npos) << text;
    }
    EXPECT_EQ(Json::dump(Json::fromFloat(0.1f)), "0.1");
}

TEST(PlatformJsonTest, NonFiniteNumbersAndBadUtf8StillGiveValidJson) {
    json doc = json::array({std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), Json::fromFloat(NAN),
                            std::string("bad \xff\xfe byte")});
    std::string text;
    // The library's own dump throws on invalid UTF-8 by default, so the helper has to choose
    // another way of handling it.
    ASSERT_NO_THROW(text = Json::dump(doc));
    auto back = Json::parse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ((*back)[0], nullptr);
    EXPECT_EQ((*back)[1], nullptr);
    EXPECT_EQ((*back)[2], nullptr);
    EXPECT_EQ((*back)[3], nullptr);
    // The test fixes only that the entry remains a string, not what replaces the bad bytes.
    EXPECT_TRUE((*back)[4].is_string());
}

TEST(PlatformJsonTest, ParseRejectsBrokenTextWithoutThrowing) {
    for (std::string_view bad : {"", " ", "{", "{\"a\":}", "[1,2", "{\"a\":1}x", "nul", "{'a':1}", "[1,]",
                                 "\"unterminated", "{\"a\":1,\"a\"}", "/* c */ {}"}) {
        // Declared outside the macro, because a variable declared inside it would be gone by the
        // next line.
        std::optional<json> doc;
        ASSERT_NO_THROW(doc = Json::parse(bad)) << bad;
        EXPECT_FALSE(doc) << bad;
    }
    // Space around the value is accepted, and a bare number or string is a complete document.
    EXPECT_EQ(*Json::parse(" 42 "), 42);
    EXPECT_EQ(*Json::parse("\"s\""), "s");
}

// Builds the opening brackets followed by as many closing ones, so a depth of 2 gives "[[]]".
std::string nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

TEST(PlatformJsonTest, NestingDeeperThanTheLimitIsRefused) {
    // The limit is inclusive: exactly that depth passes and one more is refused.
    EXPECT_TRUE(Json::parse(nested(Json::kDefaultMaxDepth)));
    EXPECT_FALSE(Json::parse(nested(Json::kDefaultMaxDepth + 1)));

    std::string objects;
    for (int i = 0; i < 65; ++i) {
        objects += "{\"k\":";
    }
    objects += "1" + std::string(65, '}');
    // Braces count as levels just like brackets. These 65 objects exceed the default limit and
    // pass once the caller raises it to 65.
    EXPECT_FALSE(Json::parse(objects));
    EXPECT_TRUE(Json::parse(objects, 65));

    // Brackets inside strings (escaped quotes included) do not count.
    std::string inString = "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]";
    // Only the outer bracket counts. A scanner that took the escaped quote for the end of the
    // string would go on to count the 200 braces and report 201.
    EXPECT_EQ(Json::nestingDepth(inString), 1);
    EXPECT_TRUE(Json::parse(inString));

    // A hostile file: a million open brackets is refused quickly, without touching the stack.
    EXPECT_FALSE(Json::parse(std::string(1'000'000, '[')));
    EXPECT_EQ(Json::nestingDepth("1"), 0);
    // The result is the deepest level and not the number of brackets: four open here, but at most
    // three are open at once.
    EXPECT_EQ(Json::nestingDepth("[[],[[]]]"), 3);
}

} // namespace
