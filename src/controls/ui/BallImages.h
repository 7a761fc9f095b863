#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;

namespace sarvello {

enum class BallImage { Orange, Blue, Magenta, Green };

// The green field every ball control is drawn on, and the colours of numbers on balls.
QColor ballFieldColor();
QColor selectedNumberColor();
QColor normalNumberColor();

// The 24 x 24 image of a ball, drawn once by code; its corners carry the field colour, so it is drawn opaque.
const QPixmap& ballImage(BallImage image);

// The image of a chosen ball: style 1 orange, style 0 blue; bankers are magenta.
BallImage chosenBallImage(int style, int kind);

// Draws a ball with its number (no number when `number` is negative).
void drawBall(QPainter& painter, QPoint at, BallImage image, int number, const QColor& numberColor);

// The raised edge around a ball control.
void drawBumpEdge(QPainter& painter, const QRect& rect);

} // namespace sarvello
