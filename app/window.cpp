#include "app/window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLineEdit>

#include <cassert>

#include "app/windowbuilder.h"

namespace app {

Window::Window(const core::WindowLayout& layout) : layout_(layout) { WindowBuilder(*this).build(); }

QLineEdit* Window::field(std::string_view name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

QAbstractButton* Window::button(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

std::string Window::text(std::string_view name) const {
    const QLineEdit* edit = field(name);
    assert(edit && "a calculation asked for a field its window does not have");
    return edit->text().toStdString();
}

void Window::setText(std::string_view name, const std::string& text) {
    QLineEdit* edit = field(name);
    assert(edit && "a calculation wrote a field its window does not have");
    edit->setText(QString::fromStdString(text));
}

void Window::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    emit closedByUser();
}

}  // namespace app
