/*
 * Turns numbers, bools and vectors into text and back, and fills message templates. Writing rests
 * on std::to_chars: FloatText takes its shortest form, while FormatFixed takes the same digits and
 * rounds them as a string, so binary error never shows. Reading goes through ReadInt64, ReadInt
 * and ReadFloat, which report a ParseResult; ReadOrThrow turns that into a ParseError and
 * ReadOrNothing into an empty optional. FormatArgs copies a template and passes a placeholder's
 * pattern on to FormatNumber. The functions share no state, so they can be called in any order.
 */
#include "engine/core/base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/base/Error.h"

namespace eng::Text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The result is a view into the caller's characters and lasts only as long as they do. Text made
// only of blanks comes back empty.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Call only with a value known not to be finite: a finite positive number would come out as
// "Infinity".
template <class F>
std::string NonFiniteText(F v) {
    // NaN has to be tested first, since NaN > 0 is false and it would otherwise be written as
    // "-Infinity".
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

template <class F>
std::string FloatText(F v) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    // -0 equals 0 as well, so this also catches the "-0" that to_chars would write.
    if (v == 0) return "0";
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out and
    // res.ec needs no check.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// ---- FormatNumber ----

struct NumberPattern {
    int minWhole = 0;    // '0's before the point
    int minFraction = 0; // fraction digits always written
    int maxFraction = 0; // fraction digits at most
    bool group = false;  // thousands separators
};

// Splits the pattern at its first point; a second point is refused like other unknown characters.
// "#,##0.0#" gives minWhole 1, group true, minFraction 1 and maxFraction 2.
NumberPattern ReadPattern(std::string_view p) {
    NumberPattern r;
    std::size_t i = 0;
    for (; i < p.size() && p[i] != '.'; ++i) {
        if (p[i] == '0') ++r.minWhole;
        else if (p[i] == ',') r.group = true;
        else if (p[i] != '#') throw GameError("number pattern " + Quoted(p) + ": unsupported character '" + p[i] + "'");
    }
    if (i < p.size()) {
        for (++i; i < p.size(); ++i) {
            if (p[i] != '0' && p[i] != '#')
                throw GameError("number pattern " + Quoted(p) + ": unsupported character '" + p[i] + "' after the point");
            ++r.maxFraction;
            // A '0' makes the places before it fixed too, even those written '#': "0.#0" always
            // shows two decimals.
            if (p[i] == '0') r.minFraction = r.maxFraction;
        }
    }
    return r;
}

// Rounds digits (value = 0.digits * 10^pointPos) to `fraction` decimals, half away from zero.
// Returns the decimal digits of the rounded magnitude times 10^fraction.
std::string RoundDigits(std::string digits, int pointPos, int fraction) {
    // The number of leading digits that survive. 12.345 to one decimal has digits "12345" and
    // pointPos 2, so keep is 3 and the result "123" stands for 12.3.
    const long keep = static_cast<long>(pointPos) + fraction;
    // Below zero the value is less than a tenth of the last place shown, so it cannot round up. At
    // exactly zero the first digit still decides: 0.5 to no decimals becomes "1".
    if (keep < 0) return "0";
    const auto k = static_cast<std::size_t>(keep);
    // The deciding digit must be read before resize cuts it off.
    const bool up = k < digits.size() && digits[k] >= '5';
    // Cuts the surplus digits, or pads with zeros when more places are asked for than there are
    // digits.
    digits.resize(k, '0');
    if (up) {
        // Carries through trailing nines. 9.96 to one decimal keeps "99", which turns to "00" and
        // gets a leading 1: "100", meaning 10.0.
        std::size_t j = k;
        while (j > 0 && digits[j - 1] == '9') digits[--j] = '0';
        if (j == 0) digits.insert(digits.begin(), '1');
        else ++digits[j - 1];
    }
    // Nothing is left when keep was zero and the first digit did not round up.
    return digits.empty() ? "0" : digits;
}

template <class F>
std::string FormatFixed(F v, std::string_view pattern) {
    if (pattern.empty()) return ToText(v);
    // Read before the finite check, so a bad pattern throws for NaN and infinity as well.
    const NumberPattern p = ReadPattern(pattern);
    if (!std::isfinite(v)) return NonFiniteText(v);

    // Shortest decimal digits of |v|, as "d.ddde±x".
    char buf[64];
    // to_chars runs on type F itself, so a float yields its own short digits and not the longer
    // ones of the double nearest to it. The sign is left out here and put back at the end.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars takes a '-' but not a '+', so a plus sign is stepped over. "1.25e+02" gives
    // digits "125" and exponent 2.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

    // The exponent counts from after the first digit, whereas RoundDigits expects the point before
    // it, hence the + 1.
    std::string n = RoundDigits(digits, exponent + 1, p.maxFraction);
    // Leaves at least one digit for the whole part. 0.05 with two decimals arrives as "5" and
    // becomes "005", which splits into "0" and "05".
    if (n.size() <= static_cast<std::size_t>(p.maxFraction)) n.insert(0, p.maxFraction + 1 - n.size(), '0');
    std::string whole = n.substr(0, n.size() - p.maxFraction);
    std::string fraction = n.substr(n.size() - p.maxFraction);
    // Judged after rounding, so -0.004 with "0.00" gives "0.00" without a sign.
    const bool nonZero = n.find_first_not_of('0') != std::string::npos;

    // Drops every leading zero, then the next step puts back as many as the pattern demands. For a
    // whole part of zeros the search gives npos, which min limits to the length. With "#.0" the
    // value 0.5 is written ".5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < static_cast<std::size_t>(p.minWhole)) whole.insert(0, p.minWhole - whole.size(), '0');
    // Comes after the zero padding so that padded zeros are grouped too. Working from the right
    // keeps the earlier positions valid: 1234567 becomes 1234,567 and then 1,234,567.
    if (p.group)
        for (std::size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, 1, ',');
    while (fraction.size() > static_cast<std::size_t>(p.minFraction) && fraction.back() == '0') fraction.pop_back();

    std::string out = (v < 0 && nonZero) ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// ---- parsing ----

enum class ParseResult { Ok, Malformed, OutOfRange };

// Sets out only on Ok. The digits are gathered without sign in 64 unsigned bits, because the
// lowest int64 has a magnitude one greater than the highest.
ParseResult ReadInt64(std::string_view s, std::int64_t& out) {
    s = TrimView(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return ParseResult::Malformed;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    // Overflow is only noted, so that the rest is still checked: a long digit run ending in "x" is
    // Malformed, not OutOfRange.
    bool overflow = false;
    for (char c : s) {
        if (!IsDigit(c)) return ParseResult::Malformed;
        const auto d = static_cast<std::uint64_t>(c - '0');
        // The same test as magnitude * 10 + d > limit, turned round so that it cannot wrap. With
        // the positive limit ...5807 and magnitude ...580, a 7 still fits and an 8 does not.
        if (magnitude > (limit - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    if (overflow) return ParseResult::OutOfRange;
    // Negating as unsigned gives the right bits even for 2^63, which a positive int64 could not
    // hold.
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return ParseResult::Ok;
}

ParseResult ReadInt(std::string_view s, int& out) {
    std::int64_t v = 0;
    const ParseResult r = ReadInt64(s, v);
    if (r != ParseResult::Ok) return r;
    // int is narrower than the value read, so its range is checked before the cast.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return ParseResult::OutOfRange;
    out = static_cast<int>(v);
    return ParseResult::Ok;
}

template <class F>
ParseResult ReadFloat(std::string_view s, F& out) {
    s = TrimView(s);
    // from_chars does not accept a leading '+'.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const std::string_view body = (!s.empty() && s[0] == '-') ? s.substr(1) : s;
    // from_chars would take "nan" and "inf"; content must hold real numbers.
    if (body.empty() || !(IsDigit(body[0]) || body[0] == '.')) return ParseResult::Malformed;
    F v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Checked before the range error: from_chars moves ptr past the number even when it is out of
    // range, so "1e999x" is Malformed.
    if (res.ptr != s.data() + s.size()) return ParseResult::Malformed;
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an error.
        double d = 0;
        // A range error does not tell too large from too small, so the text is read again as a
        // double. For a float, "1e-50" reads back below 1 and becomes 0, while "1e40" is refused.
        const auto wide = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
        if (wide.ec != std::errc() || std::fabs(d) >= 1.0) return ParseResult::OutOfRange;
        v = static_cast<F>(d);
    } else if (res.ec != std::errc()) {
        return ParseResult::Malformed;
    }
    out = v;
    return ParseResult::Ok;
}

// Reads s with read(s, value), throwing ParseError quoting s when it fails.
template <class T>
T ReadOrThrow(ParseResult (*read)(std::string_view, T&), std::string_view s, const char* what) {
    T value{};
    const ParseResult r = read(s, value);
    if (r == ParseResult::Malformed) throw ParseError(std::string("not ") + what + ": " + Quoted(s));
    if (r == ParseResult::OutOfRange) throw ParseError(std::string("out of range for ") + what + ": " + Quoted(s));
    return value;
}

// Malformed and out of range look the same to the caller here; use ReadOrThrow where the reason
// matters.
template <class T>
std::optional<T> ReadOrNothing(ParseResult (*read)(std::string_view, T&), std::string_view s) {
    T value{};
    if (read(s, value) != ParseResult::Ok) return std::nullopt;
    return value;
}

} // namespace

namespace detail {
std::string SignedText(std::int64_t v) { return std::to_string(v); }
std::string UnsignedText(std::uint64_t v) { return std::to_string(v); }

// Goes over the template once and never looks again at what it wrote, so braces inside an
// argument's text are copied as they are.
std::string FormatArgs(std::string_view tmpl, const FormatArg* args, std::size_t count) {
    std::string out;
    // Only a first guess at the size; longer arguments let the string grow.
    out.reserve(tmpl.size() + 16 * count);
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        // A '}' that closes a placeholder is never seen here, because i jumps past it below.
        if (c == '}') {
            if (i + 1 < tmpl.size() && tmpl[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw GameError("Format " + Quoted(tmpl) + ": lone '}' at " + std::to_string(i) + " (write \"}}\")");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < tmpl.size() && tmpl[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = tmpl.find('}', i);
        if (close == std::string_view::npos)
            throw GameError("Format " + Quoted(tmpl) + ": '{' at " + std::to_string(i) + " is never closed");
        const std::string_view inner = tmpl.substr(i + 1, close - i - 1);
        const std::size_t colon = inner.find(':');
        const std::string_view indexText = inner.substr(0, colon);
        int index = -1;
        // ReadInt alone would also take blanks and a sign, as in "{ 1}" or "{+1}", so only bare
        // digits are let through. It still has to catch an index too large for int.
        if (indexText.empty() || indexText.find_first_not_of("0123456789") != std::string_view::npos ||
            ReadInt(indexText, index) != ParseResult::Ok)
            throw GameError("Format " + Quoted(tmpl) + ": bad placeholder {" + std::string(inner) + "}");
        if (static_cast<std::size_t>(index) >= count)
            throw GameError("Format " + Quoted(tmpl) + ": placeholder {" + std::string(indexText) + "} has no argument (" +
                            std::to_string(count) + " given)");
        const FormatArg& a = args[index];
        // A pattern on a text argument is ignored, so "{0:0.00}" with a string writes the string.
        if (colon == std::string_view::npos || a.kind == FormatArg::Kind::Text) {
            out += a.text;
        } else {
            const std::string_view pattern = inner.substr(colon + 1);
            // Back to float, so that FormatNumber works from the float's short digits and not from
            // the longer ones of the stored double.
            out += a.kind == FormatArg::Kind::Float ? FormatNumber(static_cast<float>(a.number), pattern)
                                                    : FormatNumber(a.number, pattern);
        }
        // Stops on the closing brace; the loop's ++i then steps over it.
        i = close;
    }
    return out;
}
} // namespace detail

std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(float v) { return FloatText(v); }
std::string ToText(double v) { return FloatText(v); }
std::string ToText(std::string_view s) { return std::string(s); }
// Null becomes empty text, since building a std::string from a null pointer is undefined.
std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
namespace {
template <glm::length_t N>
std::string Tuple(const glm::vec<N, float>& v) {
    std::string out = "(";
    for (glm::length_t i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        out += ToText(v[i]);
    }
    out += ')';
    return out;
}
} // namespace
std::string ToText(const glm::vec2& v) { return Tuple(v); }
std::string ToText(const glm::vec3& v) { return Tuple(v); }

std::string FormatNumber(double v, std::string_view pattern) { return FormatFixed(v, pattern); }
// Not passed through double: 2.675f with "0.00" gives "2.68" from its short digits, but the double
// of that float is slightly below 2.675 and would give "2.67".
std::string FormatNumber(float v, std::string_view pattern) { return FormatFixed(v, pattern); }

int ParseInt(std::string_view s) { return ReadOrThrow(ReadInt, s, "a whole number"); }
std::int64_t ParseInt64(std::string_view s) { return ReadOrThrow(ReadInt64, s, "a whole number"); }
std::optional<int> TryParseInt(std::string_view s) { return ReadOrNothing(ReadInt, s); }
float ParseFloat(std::string_view s) { return ReadOrThrow(ReadFloat<float>, s, "a number"); }
double ParseDouble(std::string_view s) { return ReadOrThrow(ReadFloat<double>, s, "a number"); }
std::optional<float> TryParseFloat(std::string_view s) { return ReadOrNothing(ReadFloat<float>, s); }
const char* FloatProblem(double v) {
    // NaN has to be caught here, because it fails both comparisons below and would pass as usable.
    if (!std::isfinite(v)) return "not a finite number";
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) return "number out of range";
    // Zero is exempt. min() is the smallest normal float, about 1.18e-38, so 1e-40 is refused.
    if (v != 0 && std::fabs(v) < double(std::numeric_limits<float>::min())) return "number too close to zero (subnormal)";
    return nullptr;
}
// Other spellings such as "1" or "yes" throw. The error quotes the text untrimmed.
bool ParseBool(std::string_view s) {
    const std::string_view t = TrimView(s);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    throw ParseError("not true or false: " + Quoted(s));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t pos; (pos = s.find(sep, start)) != std::string_view::npos; start = pos + 1)
        out.emplace_back(s.substr(start, pos - start));
    // The rest after the last separator is a field even if empty: "a," gives "a" and "".
    out.emplace_back(s.substr(start));
    return out;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    // An empty from would be found at the same place for ever and the loop would not end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t start = 0;
    // The search goes on behind the match in s, so inserted text is not replaced again: "aaa" with
    // "aa" to "b" gives "ba".
    for (std::size_t pos; (pos = s.find(from, start)) != std::string_view::npos; start = pos + from.size()) {
        out += s.substr(start, pos - start);
        out += to;
    }
    out += s.substr(start);
    return out;
}

// Only A to Z are folded; other bytes, such as those of accented letters in UTF-8, must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

namespace {
// width is a minimum, so longer numbers are not cut.
std::string Padded(long v, int width) {
    std::string s = std::to_string(v);
    if (s.size() < static_cast<std::size_t>(width)) s.insert(0, width - s.size(), '0');
    return s;
}
} // namespace

std::string MinutesSeconds(int totalSeconds) {
    // Widened first, because the lowest int has no positive counterpart in int.
    const long long t = totalSeconds;
    const long long a = t < 0 ? -t : t;
    std::string out = t < 0 ? "-" : "";
    // Minutes are not carried into hours: 3725 gives "62:05".
    out += std::to_string(a / 60);
    out += ':';
    out += Padded(static_cast<long>(a % 60), 2);
    return out;
}

std::string FormatDate(const std::tm& t, std::string_view pattern) {
    struct Field {
        std::string_view token;
        long value;
    };
    // std::tm counts years from 1900 and months from 0. Letter case tells MM (month) from mm
    // (minute).
    const Field fields[] = {{"yyyy", t.tm_year + 1900L}, {"MM", t.tm_mon + 1L}, {"dd", t.tm_mday},
                            {"HH", t.tm_hour},           {"mm", t.tm_min},      {"ss", t.tm_sec}};
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const Field& f : fields) {
            if (pattern.substr(i).starts_with(f.token)) {
                // The token's length is also the padding width, so March under "MM" is "03".
                out += Padded(f.value, static_cast<int>(f.token.size()));
                i += f.token.size();
                matched = true;
                break;
            }
        }
        // Copies one character and tries again from the next; a partial token such as "yy" is
        // therefore written as it stands.
        if (!matched) out += pattern[i++];
    }
    return out;
}

} // namespace eng::Text
