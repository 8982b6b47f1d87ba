// Reading number text: any bytes as one field's text.
//   - leadingNumber never throws and never yields an infinity or NaN;
//   - strictNumber fails only with TypeMismatch, and where it reads a number, leadingNumber
//     reads the same double, also with blanks around it or junk after it;
//   - normalizing a field twice gives the text of normalizing it once.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkReading(text);
    checkNormalizing(text);
    return 0;
}
