#pragma once

#include <QWidget>

namespace app {

// A fixed picture in a window: drawn at its natural size from the top-left corner on the
// area's background colour, cut at the area's edges.
class FigureArea : public QWidget {
    Q_OBJECT

public:
    FigureArea(const char* window, const char* area, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

}  // namespace app
