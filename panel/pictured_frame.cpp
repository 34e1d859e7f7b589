// SPDX-License-Identifier: MIT
#include "pictured_frame.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ballrun {

namespace {

// The device pixels under the logical pixel (x, y).
QRect device_pixels(int x, int y, qreal ratio)
{
    const int left = static_cast<int>(std::floor(x * ratio));
    const int top = static_cast<int>(std::floor(y * ratio));
    const int right = static_cast<int>(std::ceil((x + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((y + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

const QRgb *row_of(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

// Whether the pixel at x of the middle row has its eight neighbours'
// colour. A style that stretches parts of its frame samples them at
// positions that depend on where the frame stands in its window: only where
// the picture is even does a copy not depend on it.
bool even_at(const std::array<const QRgb *, 3> &rows, int x)
{
    const QRgb centre = rows[1][x];
    return std::all_of(rows.begin(), rows.end(), [x, centre](const QRgb *row) {
        return row[x - 1] == centre && row[x] == centre && row[x + 1] == centre;
    });
}

// The logical pixels, in runs along each row, all of whose device pixels
// are marked in the device-sized mask.
QRegion area_marked(const std::vector<bool> &mask, int device_width, const QSize &size, qreal ratio)
{
    auto marked = [&](int x, int y) {
        if (ratio == 1)
            return static_cast<bool>(mask[static_cast<std::size_t>(y * device_width + x)]);
        const QRect pixels = device_pixels(x, y, ratio);
        for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
            for (int column = pixels.left(); column <= pixels.right(); ++column) {
                if (!mask[static_cast<std::size_t>(row * device_width + column)])
                    return false;
            }
        }
        return true;
    };
    QRegion area;
    for (int y = 0; y < size.height(); ++y) {
        int x = 0;
        while (x < size.width()) {
            const int start = x;
            while (x < size.width() && marked(x, y))
                ++x;
            if (x > start)
                area += QRect(start, y, x - start, 1);
            else
                ++x;
        }
    }
    return area;
}

} // namespace

// A frame is pictured on its second repaint in the same look: one that is
// painted once, or only ever whole, costs no picture.
void PicturedFrame::paintEvent(QPaintEvent *event)
{
    const Look look = current_look();
    if (!looks_as_pictured(look)) {
        pictured = look;
        repaints_in_look = 0;
        picture = QPixmap();
        faithful_area = QRegion();
    }
    if (++repaints_in_look == 2)
        take_picture(look);
    if (picture.isNull() || !(event->region() - faithful_area).isEmpty()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

PicturedFrame::Look PicturedFrame::current_look() const
{
    Look look;
    initStyleOption(&look.option);
    look.font = font();
    look.style = style();
    look.pixel_ratio = devicePixelRatioF();
    return look;
}

bool PicturedFrame::looks_as_pictured(const Look &look) const
{
    const QStyleOptionGroupBox &a = pictured.option;
    const QStyleOptionGroupBox &b = look.option;
    return pictured.style == look.style && pictured.pixel_ratio == look.pixel_ratio && pictured.font == look.font
        && a.rect == b.rect && a.state == b.state && a.direction == b.direction && a.palette == b.palette
        && a.text == b.text && a.textAlignment == b.textAlignment && a.textColor == b.textColor
        && a.features == b.features && a.lineWidth == b.lineWidth && a.midLineWidth == b.midLineWidth
        && a.subControls == b.subControls && a.activeSubControls == b.activeSubControls;
}

// Draws the frame as its style does, with the painter started as one on
// the widget is: its font, its foreground as the pen, its background and
// direction.
void PicturedFrame::draw_by_style(QImage &image, const Look &look) const
{
    QPainter painter(&image);
    painter.setLayoutDirection(layoutDirection());
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    style()->drawComplexControl(QStyle::CC_GroupBox, &look.option, &painter, this);
}

void PicturedFrame::take_picture(const Look &look)
{
    const QSize device_size = size() * look.pixel_ratio;
    QImage transparent(device_size, QImage::Format_ARGB32_Premultiplied);
    transparent.setDevicePixelRatio(look.pixel_ratio);
    transparent.fill(Qt::transparent);
    draw_by_style(transparent, look);
    picture = QPixmap::fromImage(transparent);

    // The picture laid over each background, and the style drawing on it.
    const std::array<QColor, 3> backgrounds{Qt::black, Qt::white, palette().color(backgroundRole())};
    std::array<QImage, 3> drawn;
    std::array<QImage, 3> copied;
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        drawn[i] = QImage(device_size, QImage::Format_ARGB32_Premultiplied);
        drawn[i].setDevicePixelRatio(look.pixel_ratio);
        drawn[i].fill(backgrounds[i]);
        copied[i] = drawn[i];
        draw_by_style(drawn[i], look);
        QPainter(&copied[i]).drawImage(0, 0, transparent);
    }
    const int width = device_size.width();
    std::vector<bool> faithful(static_cast<std::size_t>(width) * device_size.height());
    for (int y = 1; y + 1 < device_size.height(); ++y) {
        const std::array<const QRgb *, 3> picture_rows{row_of(transparent, y - 1), row_of(transparent, y),
                                                       row_of(transparent, y + 1)};
        std::array<const QRgb *, 3> drawn_row{};
        std::array<const QRgb *, 3> copied_row{};
        for (std::size_t i = 0; i < backgrounds.size(); ++i) {
            drawn_row[i] = row_of(drawn[i], y);
            copied_row[i] = row_of(copied[i], y);
        }
        for (int x = 1; x + 1 < width; ++x) {
            bool same = even_at(picture_rows, x);
            for (std::size_t i = 0; same && i < backgrounds.size(); ++i)
                same = drawn_row[i][x] == copied_row[i][x];
            faithful[static_cast<std::size_t>(y * width + x)] = same;
        }
    }
    faithful_area = area_marked(faithful, device_size.width(), size(), look.pixel_ratio);
}

} // namespace ballrun
