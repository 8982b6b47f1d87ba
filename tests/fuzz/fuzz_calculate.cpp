// One Calculate click, clicked twice, on any field texts.
// Input: the first byte picks the calculation ('0' the first, '1' the next, ... in the order
// of the calculator windows, cyclically), and the rest of that line is not read, so seed files
// can name the calculation there. The following lines are the texts of that window's fields
// in table order; fields left over keep their initial text.
//   - the handler ends normally or with a CalcError of one of the four kinds, nothing else
//     (a std::out_of_range would be a field name its window does not have);
//   - every text it writes is one the program can show (see checkShownNumber): no "inf",
//     "nan" or "-0", and it reads back strictly. The second click sees the first one's
//     results, as in the window.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/calcerror.h"
#include "core/fields.h"
#include "core/layout.h"
#include "plane/plane.h"
#include "tests/fuzz/fuzzcheck.h"
#include "vessel/vessel.h"

namespace {

struct Handler {
    const core::WindowLayout* window;
    const core::Calculation* calculation;
};

std::vector<Handler> allHandlers() {
    std::vector<Handler> handlers;
    for (const auto windows : {vessel::windows(), plane::windows()}) {
        for (const core::WindowLayout* window : windows) {
            for (const core::Calculation& calculation : window->calculations) {
                handlers.push_back({window, &calculation});
            }
        }
    }
    return handlers;
}

std::string describe(const Handler& handler) {
    return std::string(handler.window->name) + "." + handler.calculation->button;
}

core::MapFields fieldsOf(const core::WindowLayout& window, std::string_view input) {
    core::MapFields::Texts texts;
    for (const core::Control& control : window.controls) {
        if (control.kind != core::ControlKind::Field) continue;
        std::string text = control.caption;
        if (input.data()) {
            const size_t end = input.find('\n');
            text = input.substr(0, end);
            input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        }
        texts.emplace(control.name, std::move(text));
    }
    return core::MapFields(std::move(texts));
}

void click(const Handler& handler, core::MapFields& fields) {
    const size_t before = fields.writes().size();
    try {
        handler.calculation->run(fields);
    } catch (const core::CalcError& error) {
        fuzz::checkKind(error, describe(handler));
    } catch (const std::exception& e) {
        fuzz::fail("calculation threw other than CalcError",
                   describe(handler) + ": " + typeid(e).name() + ": " + e.what());
    } catch (...) {
        fuzz::fail("calculation threw other than CalcError", describe(handler));
    }
    const std::vector<std::string>& writes = fields.writes();
    for (size_t i = before; i < writes.size(); ++i) {
        const size_t equals = writes[i].find('=');
        fuzz::checkShownNumber(std::string_view(writes[i]).substr(equals + 1),
                               describe(handler) + " into " + writes[i].substr(0, equals));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Handler> handlers = allHandlers();
    if (size == 0) return 0;
    const auto pick = static_cast<std::uint8_t>(data[0] - '0');
    const Handler& handler = handlers[pick % handlers.size()];
    // A null view without a second line, so that every field keeps its initial text.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t firstLineEnd = input.find('\n');
    const std::string_view rest = firstLineEnd == std::string_view::npos
                                      ? std::string_view()
                                      : input.substr(firstLineEnd + 1);
    core::MapFields fields = fieldsOf(*handler.window, rest);
    click(handler, fields);
    click(handler, fields);
    return 0;
}
