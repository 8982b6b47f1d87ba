#pragma once

// What every fuzz target checks and how it reports: a finding prints one line on stderr and
// aborts, so libFuzzer keeps the input and the replay test fails.

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/calcerror.h"
#include "core/number.h"

namespace fuzz {

// The text with every byte outside printable ASCII as \xNN, so a finding can be read.
inline std::string shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out + "\"";
}

// Shortest round-trip text and the bit pattern, so -0 and neighbouring doubles differ.
inline std::string shown(double value) {
    char text[32];
    char bits[24];
    char* textEnd = std::to_chars(text, text + sizeof text, value).ptr;
    char* bitsEnd =
        std::to_chars(bits, bits + sizeof bits, std::bit_cast<std::uint64_t>(value), 16).ptr;
    return std::string(text, textEnd) + " [" + std::string(bits, bitsEnd) + "]";
}

[[noreturn]] inline void fail(std::string_view what, const std::string& detail) {
    std::fprintf(stderr,
                 "fuzz finding: %.*s: %s\n",
                 static_cast<int>(what.size()),
                 what.data(),
                 detail.c_str());
    std::abort();
}

inline bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// CalcErrorKind is an enum class: any value outside the four would come from a bad cast.
inline void checkKind(const core::CalcError& error, std::string_view where) {
    switch (error.kind()) {
        case core::CalcErrorKind::TypeMismatch:
        case core::CalcErrorKind::InvalidArgument:
        case core::CalcErrorKind::DivisionByZero:
        case core::CalcErrorKind::Overflow:
            return;
    }
    fail("CalcError of no known kind", std::string(where));
}

inline bool containsIgnoringCase(std::string_view text, std::string_view word) {
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < word.size() && (text[i + j] | 0x20) == word[j]) ++j;
        if (j == word.size()) return true;
    }
    return false;
}

// A text the program shows as a number: written by numberText, so it must read back
// strictly, be its own normal form, and never spell a value no field can hold.
inline void checkShownNumber(std::string_view text, std::string_view where) {
    const auto bad = [&](std::string_view why) {
        fail(why, std::string(where) + " wrote " + shown(text));
    };
    if (text.empty()) bad("empty number text");
    if (containsIgnoringCase(text, "inf") || containsIgnoringCase(text, "nan")) {
        bad("infinity or NaN as text");
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::string_view("0123456789.-+E").find(text[i]) == std::string_view::npos) {
            bad("blank or other character no number text has");
        }
        if (text[i] == '+' && (i == 0 || text[i - 1] != 'E')) bad("'+' outside the exponent");
    }
    double value = 0;
    try {
        value = core::strictNumber(text);
    } catch (const core::CalcError&) {
        bad("written text does not read back strictly");
    }
    if (value == 0 && text != "0") bad("zero not written as \"0\"");
    if (core::numberText(value) != text) bad("written text is not in normal form");
}

}  // namespace fuzz
