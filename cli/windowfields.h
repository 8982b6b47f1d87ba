#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/layout.h"

namespace cli {

// The fields of one window, as a freshly opened window has them: every field of the layout
// table with its initial text. A vector and a short search, so that a table of a million
// rows can reuse one set of fields instead of building a map per row.
class WindowFields : public core::Fields {
public:
    explicit WindowFields(const core::WindowLayout& window);

    // Back to the texts of a fresh window.
    void reset();

    // A name the window does not have throws std::out_of_range, as MapFields does.
    std::string text(std::string_view name) const override;
    void setText(std::string_view name, const std::string& text) override;

    int size() const { return static_cast<int>(controls_.size()); }
    int indexOf(std::string_view name) const;  // -1 if the window has no such field
    const std::string& at(int index) const { return texts_[index]; }
    void setAt(int index, std::string_view text) { texts_[index].assign(text); }

private:
    int find(std::string_view name) const;

    std::vector<const core::Control*> controls_;  // the fields, in table order
    std::vector<std::string> texts_;
};

}  // namespace cli
