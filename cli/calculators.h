#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/windowfields.h"
#include "core/calcerror.h"
#include "core/layout.h"

// The calculators as the command line names them: one per Calculate button of the windows,
// with the fields that button's calculation works on. Everything here is read from the
// windows' layout tables; nothing about a calculation is restated.
namespace cli {

struct CalculatorField {
    int index;            // in WindowFields, i.e. among the window's fields in table order
    const char* name;     // the control name
    const char* initial;  // the text a fresh window shows
    std::string caption;  // the label naming it, without its "=", or the name if none does
    bool weight;          // a weight in kg, summed over a table's rows
};

struct Calculator {
    std::string_view name;   // the window's name, or the button's where a window has several
    std::string_view alias;  // a short English name
    std::string title;       // the window's caption, and the frame's where it has several
    const core::WindowLayout* window;
    const core::Calculation* calculation;
    std::vector<CalculatorField> fields;  // window order

    const CalculatorField* field(std::string_view name) const;  // nullptr if none
};

// Every calculator, in the order of the windows and their buttons.
std::span<const Calculator> calculators();

// By name or alias; nullptr if there is none.
const Calculator* findCalculator(std::string_view name);

// One click of Calculate on the fields: nothing, or the kind of the failure that ended it.
// Fields written before a failure keep their new texts, as in the window.
std::optional<core::CalcErrorKind> calculate(const Calculator& calculator, WindowFields& fields);

// What a calculation does with each of its fields, in the order of Calculator::fields.
struct FieldUse {
    bool reads = false;   // it reads the text it was given (and may rewrite it)
    bool writes = false;  // it writes the field
};

// Found by clicking the calculation on many fresh windows filled with assorted texts and
// watching which fields it touches first by reading and which it writes.
std::vector<FieldUse> fieldUses(const Calculator& calculator);

}  // namespace cli
