#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include "core/layout.h"

namespace app {

// A push button in the graphical style: a face of its own colour, an optional small picture
// centred in its upper part, and the caption below it, wrapped to the button's width. On a
// screen with more than one device pixel to the pixel the picture is drawn from its form at
// twice the size, so that it stays sharp.
class GraphicButton : public QAbstractButton {
    Q_OBJECT

public:
    GraphicButton(const QString& caption, const QColor& face, QWidget* parent);

    // One of the program's pictures, with its form at twice the size.
    void setPicture(core::Picture picture);
    // Any picture, drawn at its own size on every screen; a null pixmap for none.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QImage twice_;  // over the compiled-in pixels, not a copy
};

}  // namespace app
