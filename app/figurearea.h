#pragma once

#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace figures {
struct Figure;
}

namespace app {

// A fixed picture in a window: drawn at its natural size from the top-left corner on the
// area's background colour, cut at the area's edges.
class FigureArea : public QWidget {
    Q_OBJECT

public:
    FigureArea(const char* window, const char* area, QWidget* parent);
    ~FigureArea() override;

    // The figure at its natural size in logical pixels; empty if the area has none.
    QSize naturalSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer& renderer() const;

    const figures::Figure* figure_;
    QColor background_;
    mutable std::unique_ptr<QSvgRenderer> renderer_;  // parsed on first use, not at start
};

}  // namespace app
