// SPDX-License-Identifier: MIT
#include "toolbox_icon.h"

#include <QImage>
#include <QPixmap>

namespace {

// The 16 standard VGA colours, one letter each; '.' is transparent.
QRgb vga_colour(char letter)
{
    switch (letter) {
    case 'k': return qRgb(0x00, 0x00, 0x00); // black
    case 'n': return qRgb(0x00, 0x00, 0x80); // navy
    case 'G': return qRgb(0x00, 0x80, 0x00); // green
    case 't': return qRgb(0x00, 0x80, 0x80); // teal
    case 'm': return qRgb(0x80, 0x00, 0x00); // maroon
    case 'p': return qRgb(0x80, 0x00, 0x80); // purple
    case 'o': return qRgb(0x80, 0x80, 0x00); // olive
    case 's': return qRgb(0xc0, 0xc0, 0xc0); // silver
    case 'g': return qRgb(0x80, 0x80, 0x80); // grey
    case 'b': return qRgb(0x00, 0x00, 0xff); // blue
    case 'l': return qRgb(0x00, 0xff, 0x00); // lime
    case 'c': return qRgb(0x00, 0xff, 0xff); // aqua
    case 'r': return qRgb(0xff, 0x00, 0x00); // red
    case 'f': return qRgb(0xff, 0x00, 0xff); // fuchsia
    case 'y': return qRgb(0xff, 0xff, 0x00); // yellow
    case 'w': return qRgb(0xff, 0xff, 0xff); // white
    default: return qRgba(0, 0, 0, 0);
    }
}

// Three balls over a panel. Each ball is a bright colour inside a dark ring
// of the same hue (red in maroon, yellow in olive, aqua in teal), with a white
// highlight: the rings outline the balls on a light widget box, the bright
// fills stand out on a dark one. The panel is silver with a black outline,
// a raised bevel, a navy display with three numbers and a button; the outline
// sets it off from a light background, the silver from a dark one.
// The 2x picture is drawn for its own size, not scaled from the 1x one.
constexpr const char *picture_1x[15] = {
    ".mmm..ooo..ttt..",
    "mwrrmowyyotwcct.",
    "mrrrmoyyyotccct.",
    "mrrrmoyyyotccct.",
    ".mmm..ooo..ttt..",
    "................",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwgk.",
    "kwsnnnnnnnnnsgk.",
    "kwsnwnnwnnwnsgk.",
    "kwsnnnnnnnnnsgk.",
    "kwsssssssssssgk.",
    "kwskkskkkskksgk.",
    "kgggggggggggggk.",
    "kkkkkkkkkkkkkkk.",
};

constexpr const char *picture_2x[30] = {
    "...mmmm......oooo......tttt.....",
    ".mmrrrrmm..ooyyyyoo..ttcccctt...",
    ".mwwrrrrm..owwyyyyo..twwcccct...",
    "mrwwrrrrrmoywwyyyyyotcwwccccct..",
    "mrrrrrrrrmoyyyyyyyyotcccccccct..",
    "mrrrrrrrrmoyyyyyyyyotcccccccct..",
    "mrrrrrrrmmoyyyyyyyootccccccctt..",
    ".mrrrrrmm..oyyyyyoo..tccccctt...",
    ".mmmmmmmm..oooooooo..tttttttt...",
    "...mmmm......oooo......tttt.....",
    "................................",
    "................................",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "kwwwwwwwwwwwwwwwwwwwwwwwwwwwgk..",
    "kwssssssssssssssssssssssssssgk..",
    "kwssnnnnnnnnnnnnnnnnnnnnnnssgk..",
    "kwssnnnnwwnnnnwwnnnnwwnnnnssgk..",
    "kwssnnnnwwnnnnwwnnnnwwnnnnssgk..",
    "kwssnnnnwwnnnnwwnnnnwwnnnnssgk..",
    "kwssnnnnwwnnnnwwnnnnwwnnnnssgk..",
    "kwssnnnnnnnnnnnnnnnnnnnnnnssgk..",
    "kwssssssssssssssssssssssssssgk..",
    "kwssssssssssssssssssssssssssgk..",
    "kwsswwwwwksswwwwwksswwwwwkssgk..",
    "kwsswsssgksswsssgksswsssgkssgk..",
    "kwsskkkkkksskkkkkksskkkkkkssgk..",
    "kwssssssssssssssssssssssssssgk..",
    "kwssssssssssssssssssssssssssgk..",
    "kggggggggggggggggggggggggggggk..",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
};

template <int rows>
QPixmap from_letters(const char *const (&letters)[rows], int scale)
{
    const int columns = int(qstrlen(letters[0]));
    QImage image(columns, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        Q_ASSERT(int(qstrlen(letters[y])) == columns);
        for (int x = 0; x < columns; ++x)
            image.setPixel(x, y, vga_colour(letters[y][x]));
    }
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

QIcon runwatch_toolbox_icon()
{
    QIcon icon;
    icon.addPixmap(from_letters(picture_1x, 1));
    icon.addPixmap(from_letters(picture_2x, 2));
    return icon;
}
