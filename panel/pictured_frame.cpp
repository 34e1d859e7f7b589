// SPDX-License-Identifier: MIT
#include "pictured_frame.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace ballrun {

namespace {

// Device pixels around a copied pixel whose picture must be the same as
// it: a style that stretches parts of its frame samples them at positions
// that depend on where the frame stands in its window, so only where the
// picture is even does the copy not depend on it.
constexpr int even_reach = 1;

// The device pixels under the logical pixel (x, y), and around them.
QRect device_pixels(int x, int y, qreal ratio, int around)
{
    const int left = static_cast<int>(std::floor(x * ratio));
    const int top = static_cast<int>(std::floor(y * ratio));
    const int right = static_cast<int>(std::ceil((x + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((y + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).adjusted(-around, -around, around, around);
}

bool same_in(const QImage &a, const QImage &b, const QRect &pixels)
{
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        const auto *in_a = reinterpret_cast<const QRgb *>(a.constScanLine(row));
        const auto *in_b = reinterpret_cast<const QRgb *>(b.constScanLine(row));
        if (!std::equal(in_a + pixels.left(), in_a + pixels.right() + 1, in_b + pixels.left()))
            return false;
    }
    return true;
}

bool even_in(const QImage &image, const QRect &pixels)
{
    const QRgb first = image.pixel(pixels.topLeft());
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        const auto *in_row = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        if (std::any_of(in_row + pixels.left(), in_row + pixels.right() + 1,
                        [first](QRgb pixel) { return pixel != first; }))
            return false;
    }
    return true;
}

// The logical pixels, in runs along each row, for which faithful holds.
template<typename Predicate>
QRegion area_where(const QSize &size, Predicate faithful)
{
    QRegion area;
    for (int y = 0; y < size.height(); ++y) {
        int x = 0;
        while (x < size.width()) {
            if (!faithful(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size.width() && faithful(x, y))
                ++x;
            area += QRect(start, y, x - start, 1);
        }
    }
    return area;
}

} // namespace

void PicturedFrame::paintEvent(QPaintEvent *event)
{
    const Look look = current_look();
    if (!looks_as_pictured(look)) {
        take_picture(look);
        pictured = look;
    }
    if (!(event->region() - faithful_area).isEmpty()) {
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
    const QRect inside(QPoint(), device_size);
    faithful_area = area_where(size(), [&](int x, int y) {
        const QRect around = device_pixels(x, y, look.pixel_ratio, even_reach);
        if (!inside.contains(around) || !even_in(transparent, around))
            return false;
        const QRect under = device_pixels(x, y, look.pixel_ratio, 0);
        for (std::size_t i = 0; i < backgrounds.size(); ++i) {
            if (!same_in(drawn[i], copied[i], under))
                return false;
        }
        return true;
    });
}

} // namespace ballrun
