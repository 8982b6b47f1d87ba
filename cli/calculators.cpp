#include "cli/calculators.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "plane/plane.h"
#include "vessel/vessel.h"

namespace cli {
namespace {

// The one thing the command line adds: an English name for each calculator, keyed by the
// window's name or, where a window has several buttons, the button's.
struct Alias {
    std::string_view calculator;
    std::string_view alias;
};

constexpr Alias kAliases[] = {
    {"tt", "shell"},
    {"ttsjg", "nozzle-shell"},
    {"ftsjg", "nozzle-head"},
    {"ftwg", "bent-nozzle"},
    {"wgwg", "bent-pipe"},
    {"扇形计算", "sector"},
    {"弓形计算", "segment"},
};

std::string_view aliasOf(std::string_view name) {
    for (const Alias& alias : kAliases) {
        if (alias.calculator == name) return alias.alias;
    }
    return {};
}

bool sameFrame(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

const core::Control* controlNamed(const core::WindowLayout& window, const char* name) {
    for (const core::Control& control : window.controls) {
        if (std::strcmp(control.name, name) == 0) return &control;
    }
    return nullptr;
}

// A label's caption as a name for its field: "筒体壁厚δ（mm）=" -> "筒体壁厚δ（mm）".
std::string captionOf(const core::WindowLayout& window, const char* field) {
    for (const core::Control& control : window.controls) {
        if (control.kind != core::ControlKind::Label || !control.names) continue;
        if (std::strcmp(control.names, field) != 0) continue;
        std::string caption = control.caption;
        while (!caption.empty() && (caption.back() == '=' || caption.back() == ' ')) {
            caption.pop_back();
        }
        return caption;
    }
    return field;
}

Calculator makeCalculator(const core::WindowLayout& window, const core::Calculation& calculation) {
    const bool several = window.calculations.size() > 1;
    Calculator calculator{.name = several ? calculation.button : window.name,
                          .alias = {},
                          .title = window.caption,
                          .window = &window,
                          .calculation = &calculation,
                          .fields = {}};
    calculator.alias = aliasOf(calculator.name);

    // Where a window holds several calculators, each has the fields of its button's frame.
    const char* frame = nullptr;
    if (several) {
        const core::Control* button = controlNamed(window, calculation.button);
        frame = button ? button->frame : nullptr;
        const core::Control* frameControl = frame ? controlNamed(window, frame) : nullptr;
        if (frameControl) calculator.title += std::string("：") + frameControl->caption;
    }

    int index = 0;
    for (const core::Control& control : window.controls) {
        if (control.kind != core::ControlKind::Field) continue;
        if (!several || sameFrame(control.frame, frame)) {
            std::string caption = captionOf(window, control.name);
            const bool weight = caption.find("重量") != std::string::npos;
            calculator.fields.push_back(
                {index, control.name, control.caption, std::move(caption), weight});
        }
        ++index;
    }
    return calculator;
}

std::vector<Calculator> makeCalculators() {
    std::vector<Calculator> all;
    for (const auto windows : {vessel::windows(), plane::windows()}) {
        for (const core::WindowLayout* window : windows) {
            for (const core::Calculation& calculation : window->calculations) {
                all.push_back(makeCalculator(*window, calculation));
            }
        }
    }
    return all;
}

// Fields that note, per field, whether the first touch was a read and whether any was a write.
class WatchedFields : public WindowFields {
public:
    explicit WatchedFields(const core::WindowLayout& window)
        : WindowFields(window), touched_(size()), uses_(size()) {}

    std::string text(std::string_view name) const override {
        noteRead(name);
        return WindowFields::text(name);
    }
    core::Num read(std::string_view name) const override {
        noteRead(name);
        return WindowFields::read(name);
    }
    core::Num readLenient(std::string_view name) const override {
        noteRead(name);
        return WindowFields::readLenient(name);
    }

    void setText(std::string_view name, const std::string& text) override {
        const int index = indexOf(name);
        if (index >= 0) {
            touched_[index] = true;
            uses_[index].writes = true;
        }
        WindowFields::setText(name, text);
    }

    void nextClick() {
        reset();
        touched_.assign(touched_.size(), false);
    }

    const std::vector<FieldUse>& uses() const { return uses_; }

private:
    // A field read before this click wrote it is an input.
    void noteRead(std::string_view name) const {
        const int index = indexOf(name);
        if (index >= 0 && !touched_[index]) {
            touched_[index] = true;
            uses_[index].reads = true;
        }
    }

    mutable std::vector<bool> touched_;
    mutable std::vector<FieldUse> uses_;
};

}  // namespace

const CalculatorField* Calculator::field(std::string_view name) const {
    for (const CalculatorField& field : fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

std::span<const Calculator> calculators() {
    static const std::vector<Calculator> all = makeCalculators();
    return all;
}

const Calculator* findCalculator(std::string_view name) {
    for (const Calculator& calculator : calculators()) {
        if (name == calculator.name || (!name.empty() && name == calculator.alias)) {
            return &calculator;
        }
    }
    return nullptr;
}

std::optional<core::CalcErrorKind> calculate(const Calculator& calculator, WindowFields& fields) {
    try {
        calculator.calculation->run(fields);
    } catch (const core::CalcError& error) {
        return error.kind();
    }
    return std::nullopt;
}

std::vector<FieldUse> fieldUses(const Calculator& calculator) {
    // Texts that lead each calculation down all of its paths: sizes that fit and sizes
    // that do not, equal ones, blanks, junk and a huge number. Drawn by a fixed generator
    // so that the answer is the same on every run.
    static constexpr const char* kTexts[] = {"",
                                             " ",
                                             "0",
                                             "1",
                                             "2",
                                             "3",
                                             "10",
                                             "50",
                                             "100",
                                             "150",
                                             "500",
                                             "1000",
                                             "2000",
                                             "-5",
                                             "0.5",
                                             "abc",
                                             "1e300"};
    constexpr int kClicks = 400;
    WatchedFields fields(*calculator.window);
    std::uint32_t state = 12345;
    for (int click = 0; click < kClicks; ++click) {
        fields.nextClick();
        for (const CalculatorField& field : calculator.fields) {
            state = state * 1664525u + 1013904223u;
            fields.setAt(field.index, kTexts[(state >> 16) % std::size(kTexts)]);
        }
        calculate(calculator, fields);
    }
    std::vector<FieldUse> uses;
    for (const CalculatorField& field : calculator.fields)
        uses.push_back(fields.uses()[field.index]);
    return uses;
}

}  // namespace cli
