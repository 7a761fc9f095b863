/*
 * Paints the ball images and edges that the ball controls share. Each image is painted once onto a
 * field-coloured square and kept for the rest of the run. drawBall puts one at a point with its
 * number over it.
 */
#include "controls/ui/BallImages.h"

#include "controls/BallPool.h"

#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace sarvello {

QColor ballFieldColor()
{
    return {0, 150, 50};
}

QColor selectedNumberColor()
{
    return {255, 255, 150};
}

QColor normalNumberColor()
{
    return Qt::white;
}

namespace {

QPixmap paintBall(const QColor& light, const QColor& body, const QColor& dark)
{
    QPixmap pixmap(kBallSize, kBallSize);
    // Filling with the field colour first makes the corners outside the circle match the controls'
    // background.
    pixmap.fill(ballFieldColor());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Light from the upper left, as on a printed ball.
    QRadialGradient gradient(QPointF(9, 8), 14, QPointF(8, 7));
    gradient.setColorAt(0.0, light);
    gradient.setColorAt(0.45, body);
    gradient.setColorAt(1.0, dark);
    painter.setPen(QPen(dark.darker(130), 1));
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(1, 1, kBallSize - 2, kBallSize - 2));
    return pixmap;
}

} // namespace

const QPixmap& ballImage(BallImage image)
{
    // The array is built on the first call. Its order must follow BallImage, since the enum value
    // indexes the array.
    static const std::array<QPixmap, 4> images = {
        paintBall(QColor(255, 220, 150), QColor(245, 130, 20), QColor(170, 70, 0)),
        paintBall(QColor(170, 200, 255), QColor(40, 90, 220), QColor(10, 30, 120)),
        paintBall(QColor(255, 170, 240), QColor(215, 30, 180), QColor(120, 0, 100)),
        paintBall(QColor(170, 240, 170), QColor(40, 170, 70), QColor(0, 90, 30)),
    };
    return images[static_cast<std::size_t>(image)];
}

BallImage chosenBallImage(int style, int kind)
{
    if (kind == BallBanker)
        return BallImage::Magenta;
    // Specials use the same image as picks.
    return style == 0 ? BallImage::Blue : BallImage::Orange;
}

void drawBall(QPainter& painter, QPoint at, BallImage image, int number, const QColor& numberColor)
{
    painter.drawPixmap(at, ballImage(image));
    if (number < 0)
        return;
    painter.setPen(numberColor);
    painter.drawText(QRect(at, QSize(kBallSize, kBallSize)), Qt::AlignCenter, QString::number(number));
}

void drawBumpEdge(QPainter& painter, const QRect& rect)
{
    // The rect shrinks by one so both outlines stay inside it; the white outline is drawn one
    // pixel right of and below the grey one.
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(255, 255, 255));
    painter.drawRect(r.adjusted(1, 1, 0, 0));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace sarvello
