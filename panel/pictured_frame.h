// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QStyleOptionGroupBox>

namespace ballrun {

// A group box that repaints from a picture of itself where it can. The
// panel's labels are transparent, so each draw repaints the Probabilities
// frame under every changed estimate, and its style laid out the title and
// drew the frame again each time. The frame draws itself once into a
// transparent picture, by its own style and style option, on its second
// repaint in a look, and again once anything the option carries changes
// (size, state, palette, font, title, direction, style, pixel ratio). A picture laid over a
// background gives the same pixels as the style drawing on it only where the
// style draws each pixel once; so the frame keeps the area where the two
// agree over black, white and its own background, and a repaint wholly in
// that area is copied from the picture. Any other paints as QGroupBox does.
// The class adds no meta-object: to Qt, the accessibility layer and style
// sheets it is a QGroupBox.
class PicturedFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look
    {
        QStyleOptionGroupBox option;
        QFont font;
        const QStyle *style = nullptr;
        qreal pixel_ratio = 0;
    };
    Look current_look() const;
    bool looks_as_pictured(const Look &look) const;
    void draw_by_style(QImage &image, const Look &look) const;
    void take_picture(const Look &look);

    Look pictured;
    int repaints_in_look = 0;
    QPixmap picture;
    // Where copying the picture gives exactly what the style draws.
    QRegion faithful_area;
};

} // namespace ballrun
