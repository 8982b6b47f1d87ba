#include "app/figurearea.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app/windowbuilder.h"
#include "figures/figures.h"

namespace app {

FigureArea::FigureArea(const char* window, const char* area, QWidget* parent)
    : QWidget(parent), figure_(figures::findFigure(window, area)) {
    if (!figure_) {
        background_ = toolkitColor(core::SystemColor::Menu);
        return;
    }
    background_ = figure_->background != core::SystemColor::None
                      ? toolkitColor(figure_->background)
                      : QColor(figure_->rgb.red, figure_->rgb.green, figure_->rgb.blue);
    setAccessibleName(QString::fromUtf8(figure_->description));
    setAccessibleDescription(accessibleName());
}

FigureArea::~FigureArea() = default;

QSvgRenderer& FigureArea::renderer() const {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(QString::fromUtf8(figure_->asset));
    return *renderer_;
}

QSize FigureArea::naturalSize() const { return figure_ ? renderer().defaultSize() : QSize(); }

void FigureArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (!figure_) return;
    // Vector drawing at its natural size: crisp at any scale; the widget cuts it.
    painter.setRenderHint(QPainter::Antialiasing);
    renderer().render(&painter, QRectF(QPointF(0, 0), naturalSize()));
}

}  // namespace app
