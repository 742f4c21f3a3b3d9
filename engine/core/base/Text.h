#pragma once
// Text conversions for the UI, the logs and content files. Everything here ignores the C locale:
// numbers are written and read with "." as the decimal point.
#include <concepts>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng::Text {

namespace detail {
std::string SignedText(std::int64_t v);
std::string UnsignedText(std::uint64_t v);
} // namespace detail

// "True" / "False".
std::string ToText(bool v);
// Whole numbers of any width; a char is written as the character itself.
template <std::integral T>
std::string ToText(T v) {
    if constexpr (std::is_same_v<T, char>) return std::string(1, v);
    else if constexpr (std::is_signed_v<T>) return detail::SignedText(v);
    else return detail::UnsignedText(v);
}
// Shortest text that reads back as the same value: "7.5", "3", "0.1", "-2", "1e+20".
// -0 is written "0"; non-finite values as "NaN", "Infinity", "-Infinity".
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(std::string_view s);
std::string ToText(const char* s);
// "(1, 2.5, -3)".
std::string ToText(const glm::vec2& v);
std::string ToText(const glm::vec3& v);

// Fixed-point text by a pattern such as "0", "0.0", "0.00", "#", "0.##", "#,##0.0":
// '0' is a digit always written, '#' one written only when it counts, ',' in the whole part groups
// thousands. The decimal value (as ToText would write it) is rounded half away from zero:
// 2.5 -> "3", 0.125 with "0.00" -> "0.13". Never "-0". An empty pattern means ToText.
// Throws GameError for any other character in the pattern.
std::string FormatNumber(double v, std::string_view pattern);
std::string FormatNumber(float v, std::string_view pattern);
template <std::integral T>
std::string FormatNumber(T v, std::string_view pattern) {
    return FormatNumber(static_cast<double>(v), pattern);
}

namespace detail {
// One Format argument: its text, and the number behind it for "{0:0.00}" placeholders.
struct FormatArg {
    enum class Kind { Text, Whole, Float, Double };
    std::string text;
    Kind kind = Kind::Text;
    double number = 0;
};
template <class T>
FormatArg MakeFormatArg(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, char>) return {ToText(v)};
    else if constexpr (std::is_integral_v<D>) return {ToText(v), FormatArg::Kind::Whole, static_cast<double>(v)};
    else if constexpr (std::is_same_v<D, float>) return {ToText(v), FormatArg::Kind::Float, v};
    else if constexpr (std::is_floating_point_v<D>)
        return {ToText(static_cast<double>(v)), FormatArg::Kind::Double, static_cast<double>(v)};
    else if constexpr (std::is_enum_v<D>) return MakeFormatArg(static_cast<std::underlying_type_t<D>>(v));
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) return {v ? std::string(v) : std::string()};
        else return {std::string(std::string_view(v))};
    } else return {ToText(v)};
}
std::string FormatArgs(std::string_view tmpl, const FormatArg* args, std::size_t count);
} // namespace detail

// Fills "{0}", "{1}", ... with the arguments (a placeholder may repeat; "{0:0.00}" formats a number
// with FormatNumber). "{{" and "}}" are literal braces. A placeholder without an argument, or a stray
// brace, throws GameError naming the template.
template <class... Args>
std::string Format(std::string_view tmpl, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatArgs(tmpl, nullptr, 0);
    } else {
        const detail::FormatArg converted[] = {detail::MakeFormatArg(args)...};
        return detail::FormatArgs(tmpl, converted, sizeof...(Args));
    }
}

// Whole numbers: blanks around, an optional sign, then digits only. Anything else, or a value out of
// range, throws ParseError quoting the text.
int ParseInt(std::string_view s);
std::int64_t ParseInt64(std::string_view s);
std::optional<int> TryParseInt(std::string_view s);
// Decimal numbers with "." ("1.5", "-2", ".5", "1e3"); blanks around allowed. No NaN or infinity.
float ParseFloat(std::string_view s);
double ParseDouble(std::string_view s);
std::optional<float> TryParseFloat(std::string_view s);
// Why v cannot be used as a float, or nullptr when it can: not finite, beyond a float's range, or so close
// to zero that a float would hold it only as a subnormal. Every reader of numbers (content files, replays)
// refuses such values with this reason.
const char* FloatProblem(double v);
// "true" / "false" in any letter case, blanks around allowed.
bool ParseBool(std::string_view s);

// Fields between separators; empty fields are kept ("a,,b" -> 3 fields, "" -> 1 empty field).
std::vector<std::string> Split(std::string_view s, char sep);
// Without leading and trailing blanks (spaces, tabs, line breaks).
std::string Trim(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);
// Every occurrence of from replaced by to (s unchanged when from is empty).
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
// ASCII letters compared without case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// "m:ss": 65 -> "1:05", 600 -> "10:00"; negative times get a leading "-".
std::string MinutesSeconds(int totalSeconds);
// Pattern with yyyy, MM, dd, HH, mm, ss (zero padded); other characters are copied.
std::string FormatDate(const std::tm& t, std::string_view pattern);

} // namespace eng::Text
