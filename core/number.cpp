#include "core/number.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "core/calcerror.h"

namespace core {
namespace {

// Line breaks count as blanks: a cell copied from a spreadsheet arrives as "1000\r\n".
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

size_t skipDigits(std::string_view text, size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The value of an unsigned decimal that from_chars found out of range: the largest
// double when its magnitude is at least 1, zero when it is below the smallest subnormal.
double beyondRange(std::string_view unsignedNumber) {
    // std::int64_t, not long: long has 32 bits on LLP64 platforms, too few for the cap below.
    std::int64_t magnitude = 0;  // decimal exponent of the first significant digit, plus one
    size_t i = 0;
    while (i < unsignedNumber.size() && unsignedNumber[i] == '0') ++i;
    const size_t intEnd = skipDigits(unsignedNumber, i);
    if (intEnd > i) {
        magnitude = static_cast<std::int64_t>(intEnd - i);
    } else if (intEnd < unsignedNumber.size() && unsignedNumber[intEnd] == '.') {
        size_t j = intEnd + 1;
        while (j < unsignedNumber.size() && unsignedNumber[j] == '0') ++j;
        magnitude = -static_cast<std::int64_t>(j - intEnd - 1);
    }
    const size_t e = unsignedNumber.find_first_of("eE");
    if (e != std::string_view::npos) {
        bool negative = false;
        size_t j = e + 1;
        if (unsignedNumber[j] == '+' || unsignedNumber[j] == '-')
            negative = unsignedNumber[j++] == '-';
        // Capped far beyond any text's length, so a long mantissa cannot outweigh it.
        constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;
        std::int64_t exponent = 0;
        for (; j < unsignedNumber.size(); ++j) {
            exponent = std::min(exponent * 10 + (unsignedNumber[j] - '0'), kExponentCap);
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
}

struct Scanned {
    double value;
    size_t end;  // one past the number's last character
};

// The longest number that starts exactly at `start`.
std::optional<Scanned> scanNumber(std::string_view text, size_t start) {
    size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t mantissa = i;
    size_t digits = skipDigits(text, i) - i;
    i += digits;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = skipDigits(text, i + 1);
        digits += fraction - (i + 1);
        i = fraction;
    }
    if (digits == 0) return std::nullopt;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t exponentEnd = skipDigits(text, j);
        if (exponentEnd > j) end = exponentEnd;  // "2e" and "2e+" are the number 2 and junk
    }

    const char* first = text.data() + mantissa;
    const char* last = text.data() + end;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        value = beyondRange(std::string_view(first, static_cast<size_t>(last - first)));
    } else {
        assert(ec == std::errc() && ptr == last);
    }
    return Scanned{negative ? -value : value, end};
}

}  // namespace

double leadingNumber(std::string_view text) {
    const auto number = scanNumber(text, skipBlanks(text, 0));
    return number ? number->value : 0.0;
}

double strictNumber(std::string_view text) {
    const auto number = scanNumber(text, skipBlanks(text, 0));
    if (!number || skipBlanks(text, number->end) != text.size()) {
        throw CalcError(CalcErrorKind::TypeMismatch);
    }
    return number->value;
}

std::string numberText(double value) {
    assert(std::isfinite(value));
    if (value == 0) return "0";  // also negative zero, which to_chars writes "-0"

    // printf's %.15g: correctly rounded, ties to even, plain notation for decimal exponents
    // -5 < x < 15 of the rounded value, trailing zeros dropped, at least two exponent digits.
    char buf[32];  // "-1.79769313486232e+308" is the longest
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    assert(result.ec == std::errc());
    std::string out(buf, result.ptr);
    const size_t e = out.find('e');
    if (e != std::string::npos) out[e] = 'E';
    return out;
}

}  // namespace core
