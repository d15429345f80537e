#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QProxyStyle>
#include <QWidget>

// The kinds of control the window's layout has and Qt does not.

// A picture shown as it is, from the control's top left corner. The window
// draws into it and then asks for a repaint.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget *parent);

    QImage &image() { return image_; }
    const QImage &image() const { return image_; }
    void setImage(QImage image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};

// A circle filling the control, outlined in black; what lies outside the
// circle shows through.
class CircleShape : public QWidget {
    Q_OBJECT

public:
    CircleShape(QColor fill, QWidget *parent);

    QColor fillColour() const { return fill_; }
    void setFillColour(QColor fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
};

// A transparent area that is clicked like a button: it lies over a push
// button or the knob drawn on the faceplate.
class ClickArea : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClickArea(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A ring round a control, round for the knob, that lets every click through
// to what lies beneath: shown for a moment over a control a played scenario
// pressed. Not part of the layout.
class PressMark : public QWidget {
    Q_OBJECT

public:
    explicit PressMark(QWidget *parent);

    void ring(const QWidget *control, bool round);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool round_ = false;
};

// The look of the window's sliders: the channel and thumb in the top part of
// the control, level with the labels beside it, with the room beneath left
// to the tick marks the sliders do not show.
class TrackBarStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
};
