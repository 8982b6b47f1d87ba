// Reading number text: any bytes as one field's text.
//   - leadingNumber never throws and never yields an infinity or NaN;
//   - strictNumber fails only with TypeMismatch, and where it reads a number, leadingNumber
//     reads the same double, also with blanks around it or junk after it;
//   - normalizing a field twice gives the text of normalizing it once;
//   - a text isNumberText takes is the text numberText writes for its value;
//   - typing the digits, point, signs, e/E and spaces in full width, all of them or every
//     other one, changes neither reading nor the normalized text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/calcerror.h"
#include "core/fields.h"
#include "core/number.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

double leading(std::string_view text) {
    double value = 0;
    try {
        value = core::leadingNumber(text);
    } catch (const std::exception& e) {
        fuzz::fail("leadingNumber threw", fuzz::shown(text) + ": " + e.what());
    }
    if (!std::isfinite(value)) {
        fuzz::fail("leadingNumber read a non-finite value", fuzz::shown(text));
    }
    return value;
}

std::optional<double> strict(std::string_view text) {
    try {
        const double value = core::strictNumber(text);
        if (!std::isfinite(value)) {
            fuzz::fail("strictNumber read a non-finite value", fuzz::shown(text));
        }
        return value;
    } catch (const core::CalcError& error) {
        fuzz::checkKind(error, "strictNumber");
        if (error.kind() != core::CalcErrorKind::TypeMismatch) {
            fuzz::fail("strictNumber failed other than TypeMismatch", fuzz::shown(text));
        }
        return std::nullopt;
    }
}

void expectSame(double expected, double actual, std::string_view what, std::string_view text) {
    if (!fuzz::sameDouble(expected, actual)) {
        fuzz::fail(what,
                   fuzz::shown(text) + ": " + fuzz::shown(expected) + " vs " + fuzz::shown(actual));
    }
}

void checkReading(const std::string& text) {
    const double lenient = leading(text);
    const std::optional<double> exact = strict(text);
    if (!exact) return;
    expectSame(*exact, lenient, "leadingNumber differs from strictNumber", text);

    // Blanks around one number keep it a number; junk after it is not read.
    const std::string padded = " \t" + text + "\t ";
    const std::optional<double> paddedValue = strict(padded);
    if (!paddedValue) fuzz::fail("blanks around a number make it unreadable", fuzz::shown(text));
    expectSame(*exact, *paddedValue, "blanks around a number change it", text);
    expectSame(*exact, leading(text + "x"), "junk after a number changes it", text);
}

void checkNumberText(const std::string& text) {
    if (!core::isNumberText(text)) return;
    const std::optional<double> exact = strict(text);
    if (!exact || core::numberText(*exact) != text) {
        fuzz::fail("isNumberText takes a text numberText would not write", fuzz::shown(text));
    }
}

void checkNormalizing(const std::string& text) {
    core::MapFields fields{{"f", text}};
    core::normalizeField(fields, "f");
    const std::string once = fields.text("f");
    fuzz::checkShownNumber(once, "normalizeField of " + fuzz::shown(text));
    core::normalizeField(fields, "f");
    if (fields.text("f") != once) {
        fuzz::fail("normalizing twice differs from once",
                   fuzz::shown(text) + " -> " + fuzz::shown(once) + " -> " +
                       fuzz::shown(fields.text("f")));
    }
}

// The text with its ASCII digits, ". + - e E" and spaces in full width, as an input method
// in full-width mode types them: all of them, or every other one.
std::string widened(std::string_view text, bool everyOther) {
    static constexpr std::string_view kNarrow = "0123456789.+-eE ";
    static constexpr std::string_view kWide[] = {"０",
                                                 "１",
                                                 "２",
                                                 "３",
                                                 "４",
                                                 "５",
                                                 "６",
                                                 "７",
                                                 "８",
                                                 "９",
                                                 "．",
                                                 "＋",
                                                 "－",
                                                 "ｅ",
                                                 "Ｅ",
                                                 "　"};
    std::string out;
    size_t seen = 0;  // characters that have a full-width form, so far
    for (const char c : text) {
        const size_t k = kNarrow.find(c);
        if (k != std::string_view::npos && (!everyOther || seen++ % 2 == 0)) {
            out += kWide[k];
        } else {
            out += c;
        }
    }
    return out;
}

void checkFullWidth(const std::string& text) {
    core::MapFields narrow{{"f", text}};
    core::normalizeField(narrow, "f");
    const std::optional<double> exact = strict(text);
    for (const bool everyOther : {false, true}) {
        const std::string wide = widened(text, everyOther);
        if (wide == text) return;
        expectSame(leading(text), leading(wide), "full width changes leadingNumber", wide);
        const std::optional<double> wideExact = strict(wide);
        if (exact.has_value() != wideExact.has_value()) {
            fuzz::fail("full width changes whether strictNumber reads", fuzz::shown(wide));
        }
        if (exact) expectSame(*exact, *wideExact, "full width changes strictNumber", wide);
        core::MapFields fields{{"f", wide}};
        core::normalizeField(fields, "f");
        if (fields.text("f") != narrow.text("f")) {
            fuzz::fail("full width changes the normalized text",
                       fuzz::shown(wide) + " -> " + fuzz::shown(fields.text("f")));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkReading(text);
    checkNormalizing(text);
    checkNumberText(text);
    checkFullWidth(text);
    return 0;
}
