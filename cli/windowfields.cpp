#include "cli/windowfields.h"

#include <stdexcept>

namespace cli {

WindowFields::WindowFields(const core::WindowLayout& window) {
    for (const core::Control& control : window.controls) {
        if (control.kind == core::ControlKind::Field) controls_.push_back(&control);
    }
    texts_.resize(controls_.size());
    reset();
}

void WindowFields::reset() {
    for (size_t i = 0; i < controls_.size(); ++i) texts_[i].assign(controls_[i]->caption);
}

int WindowFields::indexOf(std::string_view name) const {
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (name == controls_[i]->name) return static_cast<int>(i);
    }
    return -1;
}

int WindowFields::find(std::string_view name) const {
    const int index = indexOf(name);
    if (index < 0) throw std::out_of_range("no field " + std::string(name));
    return index;
}

std::string WindowFields::text(std::string_view name) const { return texts_[find(name)]; }

void WindowFields::setText(std::string_view name, const std::string& text) {
    texts_[find(name)] = text;
}

}  // namespace cli
