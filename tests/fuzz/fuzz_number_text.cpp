// Writing number text: every 8 bytes of the input as one double; non-finite ones are
// skipped, as the checked arithmetic never produces them.
//   - numberText writes a text the program can show (see checkShownNumber): no "inf", "nan",
//     "-0", blank or "+" outside the exponent, and it reads back strictly;
//   - what it reads back is the double rounded to 15 significant digits, to nearest with
//     ties to even, and above the double range the largest double of its sign;
//   - plain notation exactly for decimal exponents -5 < x < 15, otherwise a mantissa of at
//     most 15 digits without trailing zeros, "E", a sign and at least two exponent digits.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "core/number.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

struct Rounded {
    double value;  // what the 15-digit text of the double reads as
    int exponent;  // its decimal exponent
};

// Independent of numberText's own digit handling: the 15 digits as to_chars gives them,
// read back by from_chars.
Rounded roundedTo15Digits(double x) {
    if (x == 0) return {0.0, 0};  // negative zero is written "0" as well
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double value = 0;
    const auto read = std::from_chars(buf, written.ptr, value, std::chars_format::scientific);
    if (read.ec == std::errc::result_out_of_range) {
        // Rounding to 15 digits can leave the range only at the top: the smallest subnormal
        // rounds to 4.94065645841247E-324, which reads back as itself.
        value = std::copysign(std::numeric_limits<double>::max(), x);
    } else if (read.ec != std::errc() || read.ptr != written.ptr) {
        fuzz::fail("reference text does not read back", std::string(buf, written.ptr));
    }
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', sizeof buf));
    int exponent = 0;
    const char* digits = e + 1 + (e[1] == '+');  // from_chars takes "-" but not "+"
    std::from_chars(digits, written.ptr, exponent);
    return {value, exponent};
}

void checkNotation(std::string_view text, int exponent, double x) {
    const auto bad = [&](std::string_view why) {
        fuzz::fail(why, fuzz::shown(x) + " written " + fuzz::shown(text));
    };
    const size_t e = text.find('E');
    const bool scientific = e != std::string_view::npos;
    if (scientific != (exponent <= -5 || exponent >= 15)) bad("wrong notation for the exponent");

    std::string_view mantissa = text.substr(0, e);
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
    if (mantissa.find('.') != std::string_view::npos &&
        (mantissa.back() == '0' || mantissa.back() == '.')) {
        bad("trailing zero or point");
    }
    size_t significant = 0;
    bool leadingZeros = true;
    for (const char c : mantissa) {
        if (c == '.') continue;
        if (c != '0') leadingZeros = false;
        if (!leadingZeros) ++significant;
    }
    if (significant > 15) bad("more than 15 significant digits");

    if (scientific) {
        const std::string_view exponentText = text.substr(e + 1);
        if (exponentText.size() < 3 || (exponentText[0] != '+' && exponentText[0] != '-')) {
            bad("exponent without sign or two digits");
        }
        if (mantissa.size() > 1 && mantissa[1] != '.') bad("mantissa not one digit before point");
    }
}

void checkDouble(double x) {
    if (!std::isfinite(x)) return;
    const std::string text = core::numberText(x);
    fuzz::checkShownNumber(text, "numberText of " + fuzz::shown(x));
    const Rounded expected = roundedTo15Digits(x);
    const double actual = core::strictNumber(text);
    if (!fuzz::sameDouble(expected.value, actual)) {
        fuzz::fail("numberText does not read back as the 15-digit rounding",
                   fuzz::shown(x) + " written " + fuzz::shown(text) + " reads " +
                       fuzz::shown(actual) + ", expected " + fuzz::shown(expected.value));
    }
    checkNotation(text, expected.exponent, x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i + sizeof(double) <= size; i += sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data + i, sizeof x);
        checkDouble(x);
    }
    return 0;
}
