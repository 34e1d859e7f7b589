// SPDX-License-Identifier: MIT
#include "toolbox_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr QSize picture_size(16, 15);

// A small panel: a row of four balls, the middle two red as a run of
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

    const QColor ball_colours[] = {QColor(0x00, 0x00, 0x80), QColor(0xff, 0x00, 0x00), QColor(0xff, 0x00, 0x00),
                                   QColor(0x00, 0x00, 0x80)};
    for (int ball = 0; ball < 4; ++ball) {
        painter.setBrush(ball_colours[ball]);
        const int left = 2 + ball * 3;
        painter.drawRect(left, 3, 2, 3);
        painter.drawRect(left - 1, 4, 4, 1);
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
