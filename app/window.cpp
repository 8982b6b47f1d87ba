#include "app/window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLineEdit>

#include <cstdlib>
#include <string>

#include "app/windowbuilder.h"

namespace app {

void impossibleLookUp(const char* what, std::string_view name) {
    qFatal("equipgeom: %s \"%s\"", what, std::string(name).c_str());
    std::abort();
}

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
    if (!edit) impossibleLookUp("a calculation read a field its window does not have:", name);
    return edit->text().toStdString();
}

void Window::setText(std::string_view name, const std::string& text) {
    QLineEdit* edit = field(name);
    if (!edit) impossibleLookUp("a calculation wrote a field its window does not have:", name);
    edit->setText(QString::fromStdString(text));
}

void Window::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    emit closedByUser();
}

}  // namespace app
