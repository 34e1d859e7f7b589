// SPDX-License-Identifier: MIT
#include "plain_text_label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>

namespace ballrun {

namespace {

// Pixels around a text's measured ink that its drawing may still touch:
// rounding of glyph boxes, and the etched copy of a disabled text one pixel
// down and right.
constexpr int ink_margin = 2;

// Where a line of the given advance starts in a box of the given width, for
// an alignment made absolute; -1 for one that is not simply left, right or
// centre.
int line_left(Qt::Alignment alignment, int box_width, int advance)
{
    switch (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignLeft:
        return 0;
    case Qt::AlignRight:
        return box_width - advance;
    case Qt::AlignHCenter:
        return (box_width - advance) / 2;
    default:
        return -1;
    }
}

// Where a line of the given height starts in a box of the given height; -1
// for an alignment other than top, bottom or centre.
int line_top(Qt::Alignment alignment, int box_height, int line_height)
{
    switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignTop:
        return 0;
    case Qt::AlignBottom:
        return box_height - line_height;
    case Qt::AlignVCenter:
        return (box_height - line_height) / 2;
    default:
        return -1;
    }
}

} // namespace

void PlainTextLabel::paintEvent(QPaintEvent *event)
{
    if (!draws_only_its_text()) {
        ink_reach.reset();
        QLabel::paintEvent(event);
        return;
    }
    if (!painted_as_before()) {
        painted_text = text();
        painted_font = font();
        painted_size = size();
        painted_alignment = alignment();
        ink_reach.reset();
    } else if (!ink_reach) {
        ink_reach = measured_ink_reach();
    }
    if (ink_reach && !event->region().intersects(*ink_reach))
        return;
    QLabel::paintEvent(event);
}

// QLabel draws a plain text with no frame, margin or indent as its style's
// item text and nothing more. Under a style sheet it may draw a background
// and a border as well.
bool PlainTextLabel::draws_only_its_text() const
{
    return textFormat() == Qt::PlainText && !text().isEmpty() && !text().contains(QLatin1Char('\n')) && !wordWrap()
        && frameWidth() == 0 && margin() == 0 && indent() <= 0 && !style()->inherits("QStyleSheetStyle");
}

bool PlainTextLabel::painted_as_before() const
{
    return painted_text == text() && painted_font == font() && painted_size == size()
        && painted_alignment == alignment();
}

// The box the text's ink may reach: its glyphs' bounds on its line, placed
// as either reading direction aligns it, and a margin. The whole label for
// an alignment other than a plain one.
QRect PlainTextLabel::measured_ink_reach() const
{
    const QFontMetrics metrics = fontMetrics();
    const int advance = metrics.horizontalAdvance(text());
    const int left_to_right = line_left(QStyle::visualAlignment(Qt::LeftToRight, alignment()), width(), advance);
    const int right_to_left = line_left(QStyle::visualAlignment(Qt::RightToLeft, alignment()), width(), advance);
    const int top = line_top(alignment(), height(), metrics.height());
    if (left_to_right < 0 || right_to_left < 0 || top < 0)
        return rect();
    const QRect glyphs = metrics.boundingRect(text()).translated(0, top + metrics.ascent());
    const QRect from_left = glyphs.translated(std::min(left_to_right, right_to_left), 0);
    const QRect from_right = glyphs.translated(std::max(left_to_right, right_to_left), 0);
    return from_left.united(from_right).adjusted(-ink_margin, -ink_margin, ink_margin, ink_margin);
}

} // namespace ballrun
