/*
 * Pins the text, integer conversion, arithmetic and ordering of Amount, with special attention to
 * infinities, NaN and values beyond the int range. The last two tests cover Money, which pairs a
 * currency name with an amount, and MoneyBag, which merges entries by currency.
 */
#include "framework/currencies/Amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "framework/currencies/Money.h"

namespace {

using Orvane::Currencies::Amount;
using Orvane::Currencies::Money;

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    double value;
    const char* text;
};

// Below 1000 the fraction is cut off, so 999.99 gives "999", and negative values never get a
// suffix. Above that the suffix is chosen by the rounded value: 999499 stays in k and prints as
// 999.50k, while 999500 moves up to 1.00M. Gg is the last suffix here, so 9.995e47, which would
// need another, becomes "Infinity".
TEST(AmountText, CompactTextTable) {
    const TextCase cases[] = {
        {0, "0"},
        {999.99, "999"},
        {-5000, "-5000"},
        {-0.7, "0"},
        {1000, "1.00k"},
        {1500, "1.50k"},
        {1234567, "1.23M"},
        {998500, "998.50k"},  // 998.5 rounds to the even 998
        {999499, "999.50k"},
        {999500, "1.00M"},  // 999.5 rounds to the even 1000
        {999999, "1.00M"},
        {2.5e9, "2.50B"},
        {9.99e47, "999.00Gg"},
        {9.995e47, "Infinity"},
        {1e48, "Infinity"},
        {1e300, "Infinity"},
        {Inf, "Infinity"},
        {NaN, "NaN"},
        {-1e20, "-2147483648"},  // clamped, not undefined
        {-Inf, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Amount(c.value).ToString(), c.text) << c.value;
}

// Truncation goes toward zero, so -2.9 gives -2. Clamping matters because casting an out-of-range
// double to an int is undefined in C++.
TEST(AmountValue, ToIntTruncatesAndClamps) {
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(2.9)), 2);
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(-2.9)), -2);
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(1e12)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(-1e12)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(Inf)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Orvane::Currencies::ToInt(Amount(NaN)), 0);
}

TEST(AmountValue, ArithmeticKeepsDoubles) {
    EXPECT_DOUBLE_EQ((Amount(1.5) + Amount(2)).value, 3.5);
    EXPECT_DOUBLE_EQ((Amount(1.5) - 2).value, -0.5);
    EXPECT_DOUBLE_EQ((Amount(1.5) * 3).value, 4.5);
    // Dividing by zero follows floating-point rules and gives infinity, not an exception.
    EXPECT_TRUE(std::isinf((Amount(1) / Amount(0)).value));
}

// Plain doubles treat NaN as unequal to itself and unordered. Amount gives it a fixed place below
// minus infinity, so sorting and lookup stay consistent.
TEST(AmountValue, NaNIsEqualToItselfAndBelowEveryNumber) {
    const Amount nan(NaN);
    EXPECT_TRUE(nan == Amount(NaN));
    EXPECT_TRUE(nan < Amount(-Inf));
    EXPECT_FALSE(Amount(-Inf) < nan);
    EXPECT_EQ(nan.CompareTo(Amount(0)), -1);
    EXPECT_EQ(Amount(0).CompareTo(nan), 1);
    EXPECT_TRUE(Amount(2) > Amount(1));
    EXPECT_TRUE(Amount(1) <= Amount(1));
    // Equal amounts hash alike.
    std::unordered_set<Amount> set{Amount(NaN), Amount(-NaN), Amount(0.0), Amount(-0.0)};
    // Four values go in and two remain: the NaNs collapse into one entry and the signed zeros into
    // another.
    EXPECT_EQ(set.size(), 2u);
}

TEST(AmountValue, ObjectComparisons) {
    const Amount a(3);
    // An empty any sorts below every amount. For a foreign type, Equals just returns false while
    // CompareTo throws.
    EXPECT_EQ(a.CompareTo(std::any{}), 1);
    EXPECT_EQ(a.CompareTo(std::any{Amount(4)}), -1);
    EXPECT_TRUE(a.Equals(std::any{Amount(3)}));
    EXPECT_FALSE(a.Equals(std::any{3.0}));
    try {
        (void)a.CompareTo(std::any{std::string("3")});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Object must be of type Amount");
    }
}

TEST(MoneyValue, AddSameNeedsTheSameCurrency) {
    const Money sum = Money("Coin", 2).AddSame(Money("Coin", 3));
    EXPECT_EQ(sum, Money("Coin", 5));
    EXPECT_THROW((void)Money("Coin", 2).AddSame(Money("Life", 3)), std::runtime_error);
    EXPECT_EQ(Orvane::Currencies::Of(7, "Life"), Money("Life", 7));
}

TEST(MoneyValue, BagAddsToTheFirstEntryOfACurrency) {
    Orvane::Currencies::MoneyBag bag({Money("Coin", 2)});
    bag.Add(Money("Coin", 3));
    bag.Add(Money("Life", 1));
    // 2 + 3 makes 5, and the limit is inclusive: Has accepts 5 and refuses 6.
    EXPECT_TRUE(bag.Has("Coin", 5));
    EXPECT_FALSE(bag.Has("Coin", 6));
    EXPECT_TRUE(bag.Has("Life"));
    EXPECT_FALSE(bag.Has("Survival"));
    EXPECT_EQ(bag.Content().size(), 2u);
}

}  // namespace
