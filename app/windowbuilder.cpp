#include "app/windowbuilder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "app/figurearea.h"
#include "app/graphicbutton.h"
#include "app/window.h"
#include "figures/figures.h"

namespace app {
namespace {

using core::ControlKind;
using core::SystemColor;

// Of the faces wanted, those installed here, in the same order. A first family that is not
// installed sends every font lookup through fontconfig's substitution, which is a good part
// of start-up; with none installed, the list stays as it is for the toolkit to resolve.
// A face counts under any of its names: the toolkit lists each face under the name for the
// user's language ("文泉驿微米黑" under zh_CN), and asking it about the others one by one
// would run that same substitution for every face that is missing.
QStringList installedFamilies(const QStringList& wanted) {
    std::vector<QByteArray> names;
    for (const QString& family : wanted) names.push_back(family.toUtf8());
    std::vector<bool> installed(wanted.size(), false);
    // fontconfig's own set of the system's faces, read in place; the toolkit loads the same.
    if (const FcFontSet* faces = FcConfigGetFonts(nullptr, FcSetSystem)) {
        for (int face = 0; face < faces->nfont; ++face) {
            FcChar8* name = nullptr;
            for (int k = 0;
                 FcPatternGetString(faces->fonts[face], FC_FAMILY, k, &name) == FcResultMatch;
                 ++k) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const auto* wantedName = reinterpret_cast<const FcChar8*>(names[i].constData());
                    if (!installed[i] && FcStrCmpIgnoreCase(name, wantedName) == 0) {
                        installed[i] = true;
                    }
                }
            }
        }
    }
    QStringList found;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (installed[static_cast<std::size_t>(i)]) found.append(wanted[i]);
    }
    return found.isEmpty() ? wanted : found;
}

// Faces tried in turn: the Windows original first, then Debian's CJK fonts that look
// like it. A Song (Ming) serif stands for "宋体", a plain sans for the bold "System".
const QStringList& songFamilies() {
    static const QStringList families = installedFamilies(
        {"宋体", "SimSun", "AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Micro Hei"});
    return families;
}

const QStringList& systemFamilies() {
    static const QStringList families = installedFamilies(
        {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", "SimHei", "AR PL UMing CN"});
    return families;
}

void setFill(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A frame as the window system draws it: the top edge of the etched border runs through
// the middle of the caption, so the controls placed just below the frame's top stay clear of
// it; the caption's own colour is not passed on to the controls inside.
class CaptionFrame : public QGroupBox {
public:
    CaptionFrame(const QString& caption, const QColor& captionColor, QWidget* parent)
        : QGroupBox(caption, parent), captionColor_(captionColor) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect box = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.adjusted(1, 1, 0, 0));
        if (title().isEmpty()) return;
        // The caption stands 120 twips in from the left edge, on a gap in the border.
        constexpr int kGap = 2;
        const QRect caption(
            pixels(120) - kGap, 0, metrics.horizontalAdvance(title()) + 2 * kGap, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(captionColor_.isValid() ? captionColor_
                                               : palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }

private:
    QColor captionColor_;
};

// The window system moves a first word that does not fit the label's width to the next
// line, away from the blanks before it; QLabel keeps those blanks in front of the word and
// clips it. Dropping them gives the same lines.
QString wrappedCaption(const core::Control& control) {
    const QString caption = QString::fromUtf8(control.caption);
    qsizetype start = 0;
    while (start < caption.size() && caption[start] == u' ') ++start;
    if (start == 0 || start == caption.size()) return caption;
    qsizetype end = caption.indexOf(u' ', start);
    if (end < 0) end = caption.size();
    const QFontMetrics metrics(toolkitFont(control.font));
    const int width = pixelRect(control.left, control.top, control.width, control.height).width();
    return metrics.horizontalAdvance(caption.left(end)) > width ? caption.mid(start) : caption;
}

QAbstractButton* makeButton(const core::Control& control, QWidget* parent) {
    const QString caption = QString::fromUtf8(control.caption);
    if (control.look.color == SystemColor::None) return new QPushButton(caption, parent);

    auto* button = new GraphicButton(caption, toolkitColor(control.look.color), parent);
    button->setPicture(control.look.picture);
    return button;
}

}  // namespace

QRect pixelRect(int left, int top, int width, int height) {
    const int x = pixels(left);
    const int y = pixels(top);
    return QRect(x, y, pixels(left + width) - x, pixels(top + height) - y);
}

QFont toolkitFont(const core::Font& font) {
    if (font.face == core::FontFace::Default) return defaultFont();
    QFont result;
    result.setFamilies(font.face == core::FontFace::Song ? songFamilies() : systemFamilies());
    // Points at 96 dpi, the scale the twips are laid out on; pixel sizes keep text and
    // controls in proportion whatever dpi the screen reports.
    result.setPixelSize((font.centipoints * 96 + 3600) / 7200);
    result.setBold(font.bold);
    return result;
}

QFont defaultFont() { return toolkitFont({core::FontFace::Song, 900}); }

QColor toolkitColor(SystemColor color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
        case SystemColor::Menu:
            return palette.color(QPalette::Base);
        case SystemColor::CaptionText:
        case SystemColor::HighlightText:
            return palette.color(QPalette::HighlightedText);
        case SystemColor::AppWorkspace:
            return palette.color(QPalette::Dark);
        case SystemColor::None:
            break;
    }
    return palette.color(QPalette::Window);
}

void WindowBuilder::build() {
    const core::WindowLayout& layout = window_.layout_;
    window_.setObjectName(QString::fromUtf8(layout.name));
    window_.setWindowTitle(QString::fromUtf8(layout.caption));
    const QSize client = pixelRect(0, 0, layout.clientWidth, layout.clientHeight).size();
    if (layout.frame == core::FrameStyle::FixedTool) {
        window_.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        window_.setFixedSize(client);
    } else {
        window_.setWindowFlags(Qt::Window);
        window_.resize(client);
    }

    std::map<std::string_view, QWidget*> frames;
    std::vector<std::pair<int, QWidget*>> focusOrder;
    std::vector<QWidget*> fieldsAndButtons;
    for (const core::Control& control : layout.controls) {
        QWidget* parent = &window_;
        if (control.frame) {
            const auto frame = frames.find(control.frame);
            if (frame == frames.end())
                impossibleLookUp("no frame before its control:", control.frame);
            parent = frame->second;
        }
        QWidget* widget = make(control, parent);
        widget->setObjectName(QString::fromUtf8(control.name));
        widget->setGeometry(pixelRect(control.left, control.top, control.width, control.height));
        if (control.kind == ControlKind::Frame) frames.emplace(control.name, widget);
        // Only fields and buttons take the focus; a label's tab index only orders the rest.
        const bool takesFocus =
            control.kind == ControlKind::Field || control.kind == ControlKind::Button;
        if (takesFocus) fieldsAndButtons.push_back(widget);
        if (takesFocus && control.focus > 0) {
            focusOrder.emplace_back(control.focus, widget);
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }

    // A label that names a field lends it its caption, for assistive technology.
    for (const core::Control& control : layout.controls) {
        if (control.kind != ControlKind::Label || !control.names) continue;
        auto* label = window_.findChild<QLabel*>(QString::fromUtf8(control.name));
        QLineEdit* field = window_.field(control.names);
        if (!label || !field) impossibleLookUp("a label names no field:", control.name);
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }

    // Fields and buttons lie above labels and figures whatever the table order, so a press
    // anywhere inside a field's or a button's rectangle reaches it.
    for (QWidget* widget : fieldsAndButtons) widget->raise();

    std::stable_sort(focusOrder.begin(), focusOrder.end(), [](const auto& a, const auto& b) {
        return a.first < b.first;
    });
    for (size_t i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    }
    // Takes effect when the window is first activated.
    if (!focusOrder.empty()) focusOrder.front().second->setFocus();
}

QWidget* WindowBuilder::make(const core::Control& control, QWidget* parent) {
    const QString caption = QString::fromUtf8(control.caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(wrappedCaption(control), parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (control.look.color != SystemColor::None) {
                setFill(label, QPalette::Window, toolkitColor(control.look.color));
            }
            widget = label;
            break;
        }
        case ControlKind::Field: {
            auto* edit = new QLineEdit(caption, parent);
            edit->setMaxLength(std::numeric_limits<int>::max());
            window_.fields_.emplace(control.name, edit);
            window_.fieldNames_.push_back(control.name);
            widget = edit;
            break;
        }
        case ControlKind::Button: {
            QAbstractButton* button = makeButton(control, parent);
            button->installEventFilter(&window_);
            window_.buttons_.emplace(control.name, button);
            widget = button;
            break;
        }
        case ControlKind::Frame: {
            const QColor captionColor = control.look.color == SystemColor::None
                                            ? QColor()
                                            : toolkitColor(control.look.color);
            widget = new CaptionFrame(caption, captionColor, parent);
            break;
        }
        case ControlKind::Figure:
            widget = new FigureArea(window_.layout_.name, control.name, parent);
            // Beneath every other control: where an area overlaps fields, they stay usable.
            widget->lower();
            break;
    }
    if (control.font.face != core::FontFace::Default) widget->setFont(toolkitFont(control.font));
    return widget;
}

}  // namespace app
