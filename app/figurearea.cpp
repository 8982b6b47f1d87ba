#include "app/figurearea.h"

#include <QPainter>

#include "app/windowbuilder.h"

namespace app {

FigureArea::FigureArea(const char* /*window*/, const char* /*area*/, QWidget* parent)
    : QWidget(parent), background_(toolkitColor(core::SystemColor::Menu)) {}

void FigureArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

}  // namespace app
