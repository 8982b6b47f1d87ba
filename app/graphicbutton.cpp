#include "app/graphicbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "figures/figures.h"

namespace app {

namespace {
constexpr int kMargin = 2;  // between the bevel and the picture or caption
}

GraphicButton::GraphicButton(const QString& caption, const QColor& face, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, face);
    setPalette(palette);
}

void GraphicButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    twice_ = QImage();
    update();
}

void GraphicButton::setPicture(core::Picture picture) {
    const figures::Xpm xpm = figures::picture(picture);
    picture_ = xpm ? QPixmap(xpm) : QPixmap();
    const figures::Pixels twice = figures::pictureTwice(picture);
    twice_ = twice.words ? QImage(reinterpret_cast<const uchar*>(twice.words),
                                  twice.size,
                                  twice.size,
                                  QImage::Format_ARGB32_Premultiplied)
                         : QImage();
    update();
}

QSize GraphicButton::sizeHint() const { return {60, 60}; }

void GraphicButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    QRect caption = painter.boundingRect(inner, flags | Qt::AlignTop, text());
    if (picture_.isNull()) {
        caption.moveCenter(inner.center());
    } else {
        // The caption sits at the foot of the face; the picture is centred above it.
        caption.moveBottom(inner.bottom());
        const QSize size = picture_.deviceIndependentSize().toSize();
        const QRect above(inner.left(), inner.top(), inner.width(), caption.top() - inner.top());
        QRect place(QPoint(), size);
        place.moveCenter(above.center());
        // On a face too small for both, the picture keeps to the top; the caption is
        // drawn last and stays whole.
        if (place.top() < inner.top()) place.moveTop(inner.top());
        if (devicePixelRatioF() > 1 && !twice_.isNull()) {
            // Other ratios than two scale it, smoothly rather than by repeating pixels.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(place), twice_);
        } else {
            painter.drawPixmap(place.topLeft(), picture_);
        }
    }
    if (isDown()) caption.translate(1, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(caption, flags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace app
