#include "core/model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace zorv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// What the reader passes over wherever it stands: blanks and line feeds.
bool IsIgnoredByReader(char c) { return IsBlank(c) || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// The number found at one place of a text.
struct NumberSpan {
    bool found = false;
    bool negative = false;
    std::size_t signEnd = 0;   // first character after the optional sign
    std::size_t intEnd = 0;    // end of the integer digits
    std::size_t fracBegin = 0; // first fraction digit (after the point)
    std::size_t fracEnd = 0;   // end of the fraction digits
    std::size_t expBegin = 0;  // first exponent character after "E" (its sign or a digit); == end when none
    std::size_t end = 0;       // one past the last character of the number
};

NumberSpan ScanNumber(std::string_view text, std::size_t start)
{
    NumberSpan s;
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }
    s.signEnd = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    s.intEnd = i;
    s.fracBegin = s.fracEnd = i;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (s.intEnd > s.signEnd || j > i + 1) {
            s.fracBegin = i + 1;
            s.fracEnd = j;
            i = j;
        }
    }
    if (s.intEnd == s.signEnd && s.fracEnd == s.fracBegin) {
        s.end = start;
        return s;  // no mantissa digit: no number
    }
    s.found = true;
    s.expBegin = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t digits = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > digits) {
            s.expBegin = i + 1;
            i = j;
        }
    }
    s.end = i;
    return s;
}

// Whether a number that the conversion found out of range is too large (true) or too small.
// The mantissa is 0.d... x 10^order with d its first nonzero digit; the value is at least 0.1
// when order + exponent > 0 and below 1 otherwise, so the sign of that sum decides.
bool IsTooLarge(std::string_view text, const NumberSpan& s)
{
    std::int64_t order = 0;
    std::size_t i = s.signEnd;
    while (i < s.intEnd && text[i] == '0')
        ++i;
    if (i < s.intEnd) {
        order = static_cast<std::int64_t>(s.intEnd - i);
    } else {
        std::size_t j = s.fracBegin;
        while (j < s.fracEnd && text[j] == '0')
            ++j;
        order = -static_cast<std::int64_t>(j - s.fracBegin);
    }
    std::int64_t exponent = 0;
    if (s.expBegin < s.end) {
        std::size_t j = s.expBegin;
        bool negative = false;
        if (text[j] == '+' || text[j] == '-') {
            negative = text[j] == '-';
            ++j;
        }
        constexpr std::int64_t cap = 1'000'000'000;  // far beyond any double exponent
        for (; j < s.end; ++j) {
            if (exponent < cap)
                exponent = exponent * 10 + (text[j] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    return order + exponent > 0;
}

bool MantissaIsZero(std::string_view text, const NumberSpan& s)
{
    for (std::size_t i = s.signEnd; i < s.fracEnd; ++i) {
        if (IsDigit(text[i]) && text[i] != '0')
            return false;
    }
    return true;
}

std::string GeneralText(double v, int digits)
{
    if (std::isnan(v))
        return "nan";
    if (v == 0)
        return "0";  // negative zero too
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view typed)
{
    // The number is read from the text with every blank and line feed taken out.
    std::string kept;
    std::string_view text = typed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (IsIgnoredByReader(typed[i])) {
            kept.reserve(typed.size());
            kept.assign(typed.data(), i);
            for (++i; i < typed.size(); ++i)
                if (!IsIgnoredByReader(typed[i]))
                    kept.push_back(typed[i]);
            text = kept;
            break;
        }
    }
    const NumberSpan s = ScanNumber(text, 0);
    if (!s.found)
        return {0.0, false};
    if (MantissaIsZero(text, s))
        return {s.negative ? -0.0 : 0.0, false};

    // from_chars takes no leading "+"; a "-" it reads itself.
    const std::size_t from = s.negative ? s.signEnd - 1 : s.signEnd;
    const char* first = text.data() + from;
    const char* last = text.data() + s.end;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (IsTooLarge(text, s))
            return {0.0, true};
        return {s.negative ? -0.0 : 0.0, false};
    }
    if (result.ec != std::errc() || result.ptr != last)
        return {0.0, false};  // cannot happen for a span of the grammar
    return {value, false};
}

bool IsNumericText(std::string_view text)
{
    const NumberSpan s = ScanNumber(text, SkipBlanks(text, 0));
    return s.found && SkipBlanks(text, s.end) == text.size();
}

std::string FloatToText(float v) { return GeneralText(static_cast<double>(v), 7); }

std::string DoubleToText(double v)
{
    // Fifteen digits give back every value typed with up to fifteen; a value typed with more
    // (or computed) may need sixteen or seventeen to read back as the same double.
    std::string text = GeneralText(v, 15);
    for (int digits = 16; digits <= 17 && std::isfinite(v) && ReadTypedNumber(text).value != v; ++digits)
        text = GeneralText(v, digits);
    return text;
}

float RoundToFloat(double v) { return static_cast<float>(v); }

}  // namespace zorv
