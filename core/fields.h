#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/num.h"

namespace core {

// The text fields of one window, addressed by control name. A calculation sees its window
// only through this: the program backs it with the real line edits, tests with a map.
class Fields {
public:
    virtual ~Fields() = default;
    virtual std::string text(std::string_view name) const = 0;
    virtual void setText(std::string_view name, const std::string& text) = 0;

    // strictNumber and leadingNumber of the text. Virtual so that fields read many times
    // may keep what their text reads as.
    virtual Num read(std::string_view name) const;
    virtual Num readLenient(std::string_view name) const;
    TextOperand operand(std::string_view name) const;
    // numberText of the value; a non-finite value raises CalcError Overflow and writes nothing.
    void write(std::string_view name, Num value);
};

// The text becomes numberText(leadingNumber(text)): "" -> "0", "12abc" -> "12", "2.50" -> "2.5".
void normalizeField(Fields& fields, std::string_view name);

// Fields in a map, for tests. Reading or writing a name that was not given at construction
// throws std::out_of_range, so a misspelt field name cannot pass unnoticed.
class MapFields : public Fields {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;
    explicit MapFields(Texts texts);
    MapFields(std::initializer_list<Texts::value_type> texts) : MapFields(Texts(texts)) {}
    std::string text(std::string_view name) const override;
    void setText(std::string_view name, const std::string& text) override;

    const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }
    // Every write as "name=text", in order.
    const std::vector<std::string>& writes() const { return writes_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> writes_;
};

}  // namespace core
