// SPDX-License-Identifier: MIT
#include "toolbox_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr QSize picture_size(16, 15);

// A small panel: a row of three balls, the last two red as a run of
// consecutive numbers, above a button.
QPixmap draw_picture(int scale)
{
    QPixmap picture(picture_size * scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);

    painter.setBrush(QColor(0xc0, 0xc0, 0xc0)); // silver
    painter.drawRect(0, 0, 16, 15);
    painter.setBrush(QColor(0x80, 0x80, 0x80)); // grey shadow
    painter.drawRect(0, 14, 16, 1);
    painter.drawRect(15, 0, 1, 15);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, 15, 1);
    painter.drawRect(0, 0, 1, 14);

    // Round 4 x 4 balls: the corners left out.
    const QColor ball_colours[] = {QColor(0x00, 0x00, 0x80), QColor(0xff, 0x00, 0x00), QColor(0xff, 0x00, 0x00)};
    for (int ball = 0; ball < 3; ++ball) {
        painter.setBrush(ball_colours[ball]);
        const int left = 1 + ball * 5;
        painter.drawRect(left + 1, 2, 2, 4);
        painter.drawRect(left, 3, 4, 2);
    }

    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(3, 9, 10, 3);
    painter.setBrush(Qt::black);
    painter.drawRect(5, 10, 6, 1);
    painter.end();

    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

QIcon runwatch_toolbox_icon()
{
    QIcon icon;
    icon.addPixmap(draw_picture(1));
    icon.addPixmap(draw_picture(2));
    return icon;
}
