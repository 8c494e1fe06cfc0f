/*
 * Checks the BSON writer and reader against each other and against the bytes themselves. Round
 * trips show that a tree survives, but would miss a wrong type code used by both sides, so TypeOf
 * walks the raw document to see what was stored. Dates travel as an object with a single "$date"
 * member counting milliseconds since the epoch, and become a real BSON datetime when written. For
 * the reader's error paths, documents are built by hand or damaged one spot at a time, and each
 * must end in BsonError.
 */
#include "platform/json/Bson.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Bson::BsonError;
using Engine::Json::Tree;
using Bytes = std::vector<std::uint8_t>;

// The type byte of member `key` in a flat document.
std::uint8_t TypeOf(const Bytes& doc, const std::string& key) {
    // Skips the four-byte length. An element is then a type byte, a key ending in NUL, and the
    // value; a zero where a type byte would be ends the document.
    std::size_t at = 4;
    while (at < doc.size() && doc[at] != 0) {
        const std::uint8_t type = doc[at];
        const std::string name(reinterpret_cast<const char*>(&doc[at + 1]));
        if (name == key) return type;
        // The 2 covers the type byte and the key's NUL.
        at += 2 + name.size();
        // Just fixed-size values can be stepped over: four bytes for an int32, eight for int64,
        // datetime and double. A member of another type can still be asked for, as the name is
        // compared first, but nothing after it can be reached.
        switch (type) {
        case 0x10: at += 4; break;
        case 0x12: case 0x09: case 0x01: at += 8; break;
        default: ADD_FAILURE() << "unexpected type in flat document"; return 0;
        }
    }
    // 0 marks the end of a document and is no element type, so it can stand for "not found".
    return 0;
}

TEST(Bson, RoundTripOfEveryKindKeepsMemberOrder) {
    using namespace std::chrono;
    const auto when = system_clock::time_point(milliseconds(1'717'171'717'123));
    Tree tree = Tree::object();
    tree["zeta"] = 1;
    tree["alpha"] = -2.5;
    tree["flag"] = true;
    tree["off"] = false;
    // The explicit length of 16 keeps the embedded NUL and the "nul" behind it; without it the
    // string would stop at 13 - 1 = 12 bytes. The two escaped bytes are one UTF-8 character.
    tree["text"] = std::string("sand \xC3\xA9 with\0nul", 16);
    tree["nothing"] = nullptr;
    tree["list"] = Tree::array({1, "two", 3.25, Tree::array(), Tree::object()});
    tree["nested"] = {{"b", 1}, {"a", {{"deep", Tree::array({false})}}}};
    tree["saveDate"] = Engine::Json::MakeDateTime(when);
    tree["big"] = std::numeric_limits<std::int64_t>::max();
    tree["emptyObject"] = Tree::object();

    const Tree back = Engine::Bson::Read(Engine::Bson::Write(tree));
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back.dump(), tree.dump());  // member order, not just equality
    EXPECT_TRUE(Engine::Json::IsDateTime(back["saveDate"]));
    EXPECT_EQ(Engine::Json::GetDateTime(back["saveDate"]), when);
}

TEST(Bson, DateTimeIsARealBsonDatetimeAtMillisecondPrecision) {
    using namespace std::chrono;
    // The extra 654 microseconds are below what the format can hold and must be dropped, leaving
    // ...987.
    const auto when = system_clock::time_point(milliseconds(1'600'000'000'987)) + microseconds(654);
    const Tree date = Engine::Json::MakeDateTime(when);
    EXPECT_EQ(date, (Tree{{"$date", 1'600'000'000'987}}));
    // One millisecond before the epoch gives a count of -1, so the value has to be treated as
    // signed.
    const Bytes doc = Engine::Bson::Write(Tree{{"d", date}, {"before", Engine::Json::MakeDateTime(system_clock::time_point(milliseconds(-1)))}});
    EXPECT_EQ(TypeOf(doc, "d"), 0x09);
    const Tree back = Engine::Bson::Read(doc);
    EXPECT_EQ(Engine::Json::GetDateTime(back["d"]), floor<milliseconds>(when));
    EXPECT_EQ(back["before"]["$date"], -1);
}

TEST(Bson, DateTimesPastTheClockAreRefused) {
    using namespace std::chrono;
    // Rounded towards the epoch at both ends, so these are the outermost whole milliseconds the
    // clock can still represent.
    const auto latest = floor<milliseconds>(system_clock::time_point::max());
    const auto earliest = ceil<milliseconds>(system_clock::time_point::min());
    EXPECT_EQ(Engine::Json::GetDateTime(Engine::Json::MakeDateTime(latest)), latest);
    EXPECT_EQ(Engine::Json::GetDateTime(Engine::Json::MakeDateTime(earliest)), earliest);
    const std::int64_t latestCount = latest.time_since_epoch().count();
    // With a clock counting 64-bit nanoseconds the latest count is 9223372036854, and one more no
    // longer converts. The unsigned maximum is the subtle case: forced into a signed 64-bit
    // integer it would turn into -1, a perfectly valid date.
    for (const Tree& past : {Tree{{"$date", latestCount + 1}}, Tree{{"$date", -latestCount - 2}},
                             Tree{{"$date", std::numeric_limits<std::int64_t>::max()}},
                             Tree{{"$date", std::numeric_limits<std::int64_t>::min()}},
                             Tree{{"$date", std::numeric_limits<std::uint64_t>::max()}}}) {
        SCOPED_TRACE(past.dump());
        EXPECT_THROW(Engine::Json::GetDateTime(past), std::out_of_range);
    }
}

// A date is an object with "$date" as its sole member and an integer as its value. A tree of the
// wrong shape gives invalid_argument, as opposed to out_of_range for a date the clock cannot hold.
TEST(Bson, NotDateTimes) {
    EXPECT_FALSE(Engine::Json::IsDateTime(Tree{{"$date", "2024"}}));
    EXPECT_FALSE(Engine::Json::IsDateTime(Tree{{"$date", 1}, {"x", 2}}));
    EXPECT_FALSE(Engine::Json::IsDateTime(Tree(5)));
    EXPECT_THROW(Engine::Json::GetDateTime(Tree::object()), std::invalid_argument);
    // Written as an ordinary document.
    const Bytes doc = Engine::Bson::Write(Tree{{"d", Tree{{"$date", "x"}}}});
    // 0x03 is an embedded document, so a look-alike is stored as it stands and not turned into a
    // date.
    EXPECT_EQ(TypeOf(doc, "d"), 0x03);
}

// The value decides the width, not the C++ type it came from: the unsigned 7 becomes an int32,
// while 2147483648, one past the int32 maximum, needs an int64.
TEST(Bson, IntegersTakeInt32WhenTheyFit) {
    constexpr std::uint8_t Int32 = 0x10, Int64 = 0x12, Double = 0x01;
    struct Case {
        const char* name;
        Tree value;
        std::uint8_t type;
    };
    const std::vector<Case> cases = {
        {"zero", 0, Int32},
        {"max32", 2147483647, Int32},
        {"over32", 2147483648LL, Int64},
        {"min32", -2147483648LL, Int32},
        {"under32", -2147483649LL, Int64},
        {"max64", std::numeric_limits<std::int64_t>::max(), Int64},
        {"min64", std::numeric_limits<std::int64_t>::min(), Int64},
        {"unsigned", 7u, Int32},
        {"unsignedBig", 4294967296ULL, Int64},
        {"double", 2.0, Double},
    };
    Tree tree = Tree::object();
    for (const auto& c : cases) tree[c.name] = c.value;
    const Bytes doc = Engine::Bson::Write(tree);
    const Tree back = Engine::Bson::Read(doc);
    for (const auto& c : cases) {
        EXPECT_EQ(TypeOf(doc, c.name), c.type) << c.name;
        EXPECT_EQ(back[c.name], c.value) << c.name;
        // Comparing by value would not tell an integer 2 from 2.0, so the kind is checked on its
        // own.
        EXPECT_EQ(back[c.name].is_number_float(), c.type == Double) << c.name;
    }
}

// The top level must be an object, integers must fit a signed 64-bit value, and strings must be
// valid UTF-8. A key may not contain NUL, since NUL is what ends a key in the encoding; the length
// of 3 is given so that the literal is not cut at that byte.
TEST(Bson, TreesWithoutABsonFormAreRejected) {
    EXPECT_THROW(Engine::Bson::Write(Tree::array({1})), BsonError);
    EXPECT_THROW(Engine::Bson::Write(Tree(3)), BsonError);
    EXPECT_THROW(Engine::Bson::Write(Tree{{"u", std::numeric_limits<std::uint64_t>::max()}}), BsonError);
    EXPECT_THROW(Engine::Bson::Write(Tree{{std::string("a\0b", 3), 1}}), BsonError);
    EXPECT_THROW(Engine::Bson::Write(Tree{{"s", "\xFF\xFE"}}), BsonError);
    EXPECT_THROW(Engine::Bson::Write(Tree{{"b", Tree::binary({1, 2})}}), BsonError);
    Tree deep = 1;
    // Two levels past MaxDepth, so the result does not hinge on whether the outermost object
    // counts as a level.
    for (int i = 0; i < Engine::Bson::MaxDepth + 2; ++i) deep = Tree{{"x", deep}};
    EXPECT_THROW(Engine::Bson::Write(deep), BsonError);
}

// Wraps a body in correct framing, so a rejection must come from the body. The length is
// little-endian and counts itself and the terminator: an empty body gives 5, 0, 0, 0, 0.
Bytes Doc(std::initializer_list<int> body) {
    Bytes d(4, 0);
    for (int b : body) d.push_back(static_cast<std::uint8_t>(b));
    d.push_back(0);
    const auto n = static_cast<std::uint32_t>(d.size());
    for (int i = 0; i < 4; ++i) d[i] = static_cast<std::uint8_t>(n >> (8 * i));
    return d;
}

TEST(Bson, MalformedInputsAreRejected) {
    const Bytes good = Engine::Bson::Write(Tree{{"a", 1}, {"o", {{"s", "hi"}}}, {"l", Tree::array({1, 2})}});
    // Shows that the undamaged document is accepted; otherwise the damaged copies below could be
    // refused for some unrelated reason.
    ASSERT_NO_THROW(Engine::Bson::Read(good));

    // Changes the stated length and leaves the data alone, so the two disagree.
    auto withLength = [](Bytes d, std::uint32_t n) {
        for (int i = 0; i < 4; ++i) d[i] = static_cast<std::uint8_t>(n >> (8 * i));
        return d;
    };
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes noTerminator = good;
    noTerminator.back() = 1;
    Bytes badType = good;
    badType[4] = 0x7A;  // type byte of "a"
    Bytes badNested = good;
    // The sum walks there: header 4, type 1, "a" with NUL 2, int32 4, type 1, "o" with NUL 2, so
    // byte 14. Setting the low length byte to 255 makes the nested document claim more than the 52
    // bytes of the whole.
    badNested[4 + 1 + 2 + 4 + 1 + 2] = 0xFF;  // length of the nested "o" document
    Bytes deep = Doc({});
    // Each pass puts the document inside another under the key "x" and adds 8 bytes: 5, 13, 21 and
    // so on. The lengths are right at every level, so depth is the sole reason to refuse it.
    for (int i = 0; i < Engine::Bson::MaxDepth + 2; ++i) {
        Bytes outer = {0, 0, 0, 0, 0x03, 'x', 0};
        outer.insert(outer.end(), deep.begin(), deep.end());
        outer.push_back(0);
        deep = withLength(outer, static_cast<std::uint32_t>(outer.size()));
    }

    // A string's length counts its closing NUL: "hi" has length 3, and even an empty string has 1,
    // which makes 0 invalid.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"shorter than a header", {5, 0, 0}},
        {"truncated", truncated},
        {"length larger than the data", withLength(good, static_cast<std::uint32_t>(good.size() + 10))},
        {"length smaller than the data", withLength(good, static_cast<std::uint32_t>(good.size() - 1))},
        {"negative length", withLength(good, 0xFFFFFFF0u)},
        {"trailing bytes", trailing},
        {"no terminator", noTerminator},
        {"bad type byte", badType},
        {"bad nested length", badNested},
        {"unterminated key", Doc({0x10, 'a', 'b'})},
        {"int32 cut short", Doc({0x10, 'a', 0, 1, 2})},
        {"string length past the end", Doc({0x02, 's', 0, 50, 0, 0, 0, 'h', 'i', 0})},
        {"string without its NUL", Doc({0x02, 's', 0, 3, 0, 0, 0, 'h', 'i', 'x'})},
        {"string with zero length", Doc({0x02, 's', 0, 0, 0, 0, 0})},
        {"invalid UTF-8", Doc({0x02, 's', 0, 3, 0, 0, 0, 0xFF, 0xFE, 0})},
        {"boolean other than 0 or 1", Doc({0x08, 'b', 0, 7})},
        {"unsupported kind (binary)", Doc({0x05, 'b', 0, 1, 0, 0, 0, 0, 9})},
        {"nested too deep", deep},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW(Engine::Bson::Read(bytes), BsonError) << name;
    }
}

}  // namespace
