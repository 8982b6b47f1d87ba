#include "core/number.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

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
    long magnitude = 0;  // decimal exponent of the first significant digit, plus one
    size_t i = 0;
    while (i < unsignedNumber.size() && unsignedNumber[i] == '0') ++i;
    const size_t intEnd = skipDigits(unsignedNumber, i);
    if (intEnd > i) {
        magnitude = static_cast<long>(intEnd - i);
    } else if (intEnd < unsignedNumber.size() && unsignedNumber[intEnd] == '.') {
        size_t j = intEnd + 1;
        while (j < unsignedNumber.size() && unsignedNumber[j] == '0') ++j;
        magnitude = -static_cast<long>(j - intEnd - 1);
    }
    const size_t e = unsignedNumber.find_first_of("eE");
    if (e != std::string_view::npos) {
        bool negative = false;
        size_t j = e + 1;
        if (unsignedNumber[j] == '+' || unsignedNumber[j] == '-')
            negative = unsignedNumber[j++] == '-';
        // Capped far beyond any text's length, so a long mantissa cannot outweigh it.
        constexpr long kExponentCap = 1'000'000'000'000'000L;
        long exponent = 0;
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

void appendInt(std::string& out, int value) {
    char buf[16];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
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
    if (value == 0) return "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded, ties to even.
    char buf[32];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string_view scientific(buf, static_cast<size_t>(result.ptr - buf));
    const bool negative = scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    const size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    digits.append(scientific.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    const char* exponentText = scientific.data() + e + 2;  // past "e" and its sign
    std::from_chars(exponentText, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;

    std::string out;
    if (negative) out += '-';
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        if (std::abs(exponent) < 10) out += '0';
        appendInt(out, std::abs(exponent));
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace core
