/*
 * The window's own widgets: an opaque image, a filled circle, an invisible clickable area, a
 * temporary highlight ring and a slider style. Each draws only in paintEvent and calls update()
 * after a change to its state to get repainted. PressMark alone places itself, taking its position
 * from another control's geometry.
 */
#include "host/qt/controls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>

Picture::Picture(QWidget *parent) : QWidget(parent)
{
    // The picture covers the whole control, so nothing beneath is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::setImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void Picture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Copies only the rectangle being repainted, at the same coordinates in image and widget, so
    // the image's top left corner sits at the widget's.
    painter.drawImage(event->rect(), image_, event->rect());
}

CircleShape::CircleShape(QColor fill, QWidget *parent) : QWidget(parent), fill_(fill) {}

void CircleShape::setFillColour(QColor fill)
{
    // An unchanged colour schedules no repaint.
    if (fill != fill_) {
        fill_ = fill;
        update();
    }
}

void CircleShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // The half-pixel inset keeps the one-pixel outline wholly inside the widget, so it is not
    // clipped at the edges.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

ClickArea::ClickArea(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ClickArea::paintEvent(QPaintEvent *)
{
    // Nothing of its own to show: the faceplate beneath is the button.
}

PressMark::PressMark(QWidget *parent) : QWidget(parent)
{
    setObjectName("PressMark");
    // Clicks pass through to the control beneath. The mark stays hidden until ring() shows it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PressMark::ring(const QWidget *control, bool round)
{
    constexpr int Margin = 3;
    round_ = round;
    // The mark grows by 3 pixels on each side, so a 40 x 20 control gets a 46 x 26 ring.
    // geometry() is in the parent's coordinates, so the ring lines up only when the mark shares
    // the control's parent.
    setGeometry(control->geometry().adjusted(-Margin, -Margin, Margin, Margin));
    // Raising puts the mark above sibling widgets that were created after it.
    raise();
    show();
    update();
}

void PressMark::paintEvent(QPaintEvent *)
{
    const QColor orange(255, 160, 0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(orange, 3));
    // The inset is half the 3-pixel pen width, so the stroke is not clipped.
    const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (round_) {
        painter.drawEllipse(ring);
    } else {
        painter.drawRoundedRect(ring, 4, 4);
    }
}

QRect TrackBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                    const QWidget *widget) const
{
    constexpr int ChannelHeight = 30;
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Other complex controls, and options that are not slider options, get the base style's layout
    // unchanged.
    if (control != CC_Slider || slider == nullptr) {
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
    QStyleOptionSlider top = *slider;
    // Sub-controls are laid out as if the slider were at most 30 pixels tall. An 80-pixel slider
    // therefore gets its groove and handle within its top 30 pixels.
    top.rect.setHeight(std::min(top.rect.height(), ChannelHeight));
    return QProxyStyle::subControlRect(control, &top, part, widget);
}
