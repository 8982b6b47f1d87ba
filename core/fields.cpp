#include "core/fields.h"

#include <cmath>
#include <stdexcept>

#include "core/calcerror.h"
#include "core/number.h"

namespace core {

Num Fields::read(std::string_view name) const { return strictNumber(text(name)); }
Num Fields::readLenient(std::string_view name) const { return leadingNumber(text(name)); }
TextOperand Fields::operand(std::string_view name) const { return {text(name)}; }

// The checked operators never give a non-finite value, but a Num can also be made from any
// double; such a value fails as an out-of-range result would, and the field keeps its text.
void Fields::write(std::string_view name, Num value) {
    if (!std::isfinite(value.value())) throw CalcError(CalcErrorKind::Overflow);
    setText(name, numberText(value.value()));
}

// A text already in normal form is written back as it is, without converting it twice.
void normalizeField(Fields& fields, std::string_view name) {
    const std::string text = fields.text(name);
    fields.setText(name, isNumberText(text) ? text : numberText(leadingNumber(text)));
}

MapFields::MapFields(Texts texts) : texts_(std::move(texts)) {}

std::string MapFields::text(std::string_view name) const {
    const auto it = texts_.find(name);
    if (it == texts_.end()) throw std::out_of_range("no field " + std::string(name));
    return it->second;
}

void MapFields::setText(std::string_view name, const std::string& text) {
    const auto it = texts_.find(name);
    if (it == texts_.end()) throw std::out_of_range("no field " + std::string(name));
    it->second = text;
    writes_.push_back(std::string(name) + "=" + text);
}

}  // namespace core
