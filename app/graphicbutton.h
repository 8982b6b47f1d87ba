#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace app {

// A push button in the graphical style: a face of its own colour, an optional small picture
// centred in its upper part, and the caption below it, wrapped to the button's width.
class GraphicButton : public QAbstractButton {
    Q_OBJECT

public:
    GraphicButton(const QString& caption, const QColor& face, QWidget* parent);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace app
