/*
 * Fixes the exact text the engine writes for values and the exact text it accepts back. ToText
 * gives the shortest form that reads back as the same number, FormatNumber applies a digit
 * pattern, and Format combines the two inside placeholders. On the reading side the Parse
 * functions throw ParseError where their Try counterparts return an empty optional, while a bad
 * pattern or placeholder throws GameError. The remaining tests cover small string helpers and time
 * and date text.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/base/Error.h"
#include "engine/core/base/Text.h"

using namespace eng;

namespace {
// Runs f and returns the ParseError message, or fails when nothing is thrown.
template <class F>
std::string ParseErrorOf(F f) {
    // Only ParseError is caught; an exception of another type leaves this helper and fails the
    // calling test.
    try {
        f();
    } catch (const ParseError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no ParseError";
    return {};
}
} // namespace

TEST(Text, ToTextIsShortestAndRoundTrips) {
    EXPECT_EQ("True", Text::ToText(true));
    EXPECT_EQ("False", Text::ToText(false));
    EXPECT_EQ("-42", Text::ToText(-42));
    EXPECT_EQ("-9223372036854775808", Text::ToText(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ("18446744073709551615", Text::ToText(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ("x", Text::ToText('x'));
    EXPECT_EQ("abc", Text::ToText("abc"));

    struct Case { float v; const char* text; };
    // Negative zero loses its sign, and 1e20f switches to exponent form. A float must be written
    // from its own precision: widened to double first, 0.1f would show as 0.10000000149011612.
    const Case floats[] = {{7.5f, "7.5"}, {3.0f, "3"},     {0.1f, "0.1"},  {-2.0f, "-2"},
                           {-0.0f, "0"},  {1e20f, "1e+20"}, {0.3f, "0.3"}, {123.456f, "123.456"}};
    for (const Case& c : floats) EXPECT_EQ(c.text, Text::ToText(c.v));
    EXPECT_EQ("0.1", Text::ToText(0.1));
    EXPECT_EQ("NaN", Text::ToText(std::nanf("")));
    EXPECT_EQ("-Infinity", Text::ToText(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ("(1, 2.5, -3)", Text::ToText(glm::vec3(1, 2.5f, -3)));

    // The comparison is exact, so a text one digit too short fails. The literal 16777217.0f
    // already rounds to 16777216, the point where floats stop holding all whole numbers.
    for (float v : {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-30f, -3.4028235e38f, 2.675f})
        EXPECT_EQ(v, Text::ParseFloat(Text::ToText(v))) << Text::ToText(v);
}

TEST(Text, FormatNumberRoundsTheDecimalValue) {
    struct Case { double v; const char* pattern; const char* text; };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding works on the
    // shortest decimal text: the double 1.005 is really just below that value, yet must give 1.01.
    // A result that rounds to zero drops its minus sign, # leaves out digits that 0 would print,
    // and a carry can add a digit and a group separator, as 999.96 shows.
    const Case cases[] = {
        {2.5, "0", "3"},         {3.5, "0", "4"},          {-2.5, "0", "-3"},         {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"}, {2.675, "0.00", "2.68"},  {-0.4, "0", "0"},          {-0.004, "0.00", "0.00"}, {-0.4, "#", ""},
        {-0.005, "0.00", "-0.01"}, {9.96, "0.0", "10.0"},  {7, "0.00", "7.00"},       {0.5, "0", "1"},
        {0.05, "0", "0"},        {12.3456, "0.###", "12.346"}, {12.5, "0.###", "12.5"}, {12, "0.##", "12"},
        {5, "00", "05"},         {0.5, "#.##", ".5"},      {1234567.891, "#,##0.0", "1,234,567.9"},
        {999.96, "#,##0.0", "1,000.0"}, {1e21, "0", "1000000000000000000000"}, {0, "0.0", "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " " << c.pattern);
        EXPECT_EQ(c.text, Text::FormatNumber(c.v, c.pattern));
    }
    // A float is rounded as written, not as its wider binary value (2.675f is 2.67499995...).
    EXPECT_EQ("2.68", Text::FormatNumber(2.675f, "0.00"));
    EXPECT_EQ("0.13", Text::FormatNumber(0.125f, "0.00"));
    EXPECT_EQ("-8", Text::FormatNumber(-7.5f, "0"));
    EXPECT_EQ("12", Text::FormatNumber(12, "0"));
    EXPECT_EQ("7.5", Text::FormatNumber(7.5, ""));
    // A pattern with characters outside the supported set is refused instead of being copied into
    // the output.
    EXPECT_THROW(Text::FormatNumber(1.0, "0.0%"), GameError);
    EXPECT_THROW(Text::FormatNumber(1.0, "N2"), GameError);
}

TEST(Text, FormatPlaceholders) {
    const std::string name = "hero";
    // Arguments without a pattern come out in their ToText form, which is why true becomes True.
    EXPECT_EQ("a_1_True_2.5_hero ", Text::Format("{0}_{1}_{2}_{3}_{4} ", "a", 1, true, 2.5f, name));
    EXPECT_EQ("x x y", Text::Format("{0} {0} {1}", std::string_view("x"), 'y'));
    EXPECT_EQ("{0} is {literal}", Text::Format("{{0}} is {{literal}}"));
    // The part after the colon is a FormatNumber pattern for that argument.
    EXPECT_EQ("HP 7.50 of 10", Text::Format("HP {0:0.00} of {1:0}", 7.5f, 10));
    // An argument that no placeholder uses is allowed, but a placeholder without an argument
    // throws, as the next lines show.
    EXPECT_EQ("3 left", Text::Format("{1} left", "unused", std::size_t{3}));
    EXPECT_THROW(Text::Format("{0} {1}", 1), GameError);
    EXPECT_THROW(Text::Format("{2}"), GameError);
    EXPECT_THROW(Text::Format("{0", 1), GameError);
    EXPECT_THROW(Text::Format("0}", 1), GameError);
    EXPECT_THROW(Text::Format("{x}", 1), GameError);
    EXPECT_THROW(Text::Format("{-1}", 1), GameError);
}

TEST(Text, ParseIntAcceptsOnlyWholeNumbers) {
    struct Good { const char* text; int v; };
    // White space around the number, a plus sign and leading zeros are accepted, and the zeros do
    // not switch to octal.
    const Good good[] = {{"42", 42}, {"  -7 ", -7}, {"+5", 5}, {"\t0\n", 0}, {"007", 7},
                         {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}};
    for (const Good& g : good) {
        EXPECT_EQ(g.v, Text::ParseInt(g.text)) << g.text;
        // An empty optional never equals a value, so this also proves that the parse succeeded.
        EXPECT_EQ(g.v, Text::TryParseInt(g.text)) << g.text;
    }
    // 2147483648 and -2147483649 lie one step outside int and must be rejected, not wrapped
    // around.
    for (const char* bad : {"", "  ", "-", "+-1", "1 2", "12a", "0x10", "1.0", "2147483648", "-2147483649",
                            "99999999999999999999999"}) {
        EXPECT_THROW(Text::ParseInt(bad), ParseError) << bad;
        EXPECT_FALSE(Text::TryParseInt(bad).has_value()) << bad;
    }
    EXPECT_NE(std::string::npos, ParseErrorOf([] { Text::ParseInt("12a"); }).find("\"12a\""));
    // Overflow has its own wording, so a user can tell a number that is too large from one that is
    // malformed.
    EXPECT_NE(std::string::npos, ParseErrorOf([] { Text::ParseInt("2147483648"); }).find("range"));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), Text::ParseInt64("-9223372036854775808"));
    EXPECT_THROW(Text::ParseInt64("9223372036854775808"), ParseError);
}

TEST(Text, ParseFloatAndBool) {
    struct Good { const char* text; float v; };
    // A value too small for a float, such as 1e-60, quietly becomes 0, whereas one too large, such
    // as 1e40, is an error in the list below.
    const Good good[] = {{"1.5", 1.5f}, {" -2.25 ", -2.25f}, {"+3", 3.0f}, {".5", 0.5f},
                         {"1e3", 1000.0f}, {"-0", 0.0f},     {"1e-60", 0.0f}};
    for (const Good& g : good) EXPECT_EQ(g.v, Text::ParseFloat(g.text)) << g.text;
    // The C function strtod would accept nan, inf and 0x1p3, so a parser built straight on it
    // would fail here.
    for (const char* bad : {"", "1,5", "abc", "1.5x", "nan", "inf", "-", "--1", "1e40", "0x1p3"}) {
        EXPECT_THROW(Text::ParseFloat(bad), ParseError) << bad;
        EXPECT_FALSE(Text::TryParseFloat(bad).has_value()) << bad;
    }
    EXPECT_DOUBLE_EQ(1e40, Text::ParseDouble("1e40"));
    EXPECT_NE(std::string::npos, ParseErrorOf([] { Text::ParseFloat("1,5"); }).find("\"1,5\""));

    for (const char* t : {"true", "TRUE", " True\t"}) EXPECT_TRUE(Text::ParseBool(t)) << t;
    for (const char* f : {"false", "fAlSe", "false "}) EXPECT_FALSE(Text::ParseBool(f)) << f;
    for (const char* bad : {"", "yes", "1", "truee"}) EXPECT_THROW(Text::ParseBool(bad), ParseError) << bad;
}

TEST(Text, StringHelpers) {
    // Empty fields are kept: three separators always make four parts, even when the last one has
    // nothing after it.
    EXPECT_EQ((std::vector<std::string>{"a", "", "b", ""}), Text::Split("a,,b,", ','));
    EXPECT_EQ((std::vector<std::string>{""}), Text::Split("", ','));
    EXPECT_EQ("a b", Text::Trim(" \t a b \r\n"));
    EXPECT_EQ("", Text::Trim("   "));
    EXPECT_TRUE(Text::StartsWith("hero_01", "hero"));
    // A prefix longer than the text must give false without reading past the end.
    EXPECT_FALSE(Text::StartsWith("he", "hero"));
    EXPECT_TRUE(Text::EndsWith("save.json", ".json"));
    EXPECT_TRUE(Text::Contains("abcdef", "cd"));
    EXPECT_FALSE(Text::Contains("abcdef", "dc"));
    EXPECT_EQ("b-b-b", Text::Replace("a-a-a", "a", "b"));
    EXPECT_EQ("aaaa", Text::Replace("aa", "a", "aa")); // replacements are not rescanned
    EXPECT_EQ("abc", Text::Replace("abc", "", "x"));
    EXPECT_TRUE(Text::EqualsIgnoreCase("Hero", "hERO"));
}

TEST(Text, TimesAndDates) {
    struct Case { int seconds; const char* text; };
    // Minutes are not carried into hours, so 3601 gives 60:01. A negative time has one sign in
    // front: plain division of -65 would leave -1 and -5, putting a second minus in the seconds.
    const Case times[] = {{65, "1:05"}, {0, "0:00"}, {600, "10:00"}, {59, "0:59"}, {3601, "60:01"}, {-65, "-1:05"}};
    for (const Case& c : times) EXPECT_EQ(c.text, Text::MinutesSeconds(c.seconds));

    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so the formatter has to add both back.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ("2024:03:07", Text::FormatDate(t, "yyyy:MM:dd"));
    // Case matters in the pattern: MM is the month and mm the minute.
    EXPECT_EQ("09-05-03 on 07/03", Text::FormatDate(t, "HH-mm-ss on dd/MM"));
}
