// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace ballrun {

// A label of plain text that skips a repaint whose area holds none of its
// ink. The panel's labels are transparent, so a change in one repaints its
// neighbours within the changed area: the "1 in" captions overlap their
// estimates by a pixel, and each estimate the one below it, and they were
// laid out and drawn again on every draw, only to be clipped away. Where a
// text's ink may fall is measured on the second paint of the same text,
// font, size and alignment, so that a value that changes on every draw is
// laid out once per paint, as QLabel does, and a caption once. Anything else
// a label may draw (a frame, a margin, rich text, style sheet rules) goes to
// QLabel as it is. The class adds no meta-object: to Qt, the accessibility
// layer and its factories it is a QLabel.
class PlainTextLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool draws_only_its_text() const;
    bool painted_as_before() const;
    QRect measured_ink_reach() const;

    // What the last paint drew, and where its ink may fall once measured.
    QString painted_text;
    QFont painted_font;
    QSize painted_size;
    Qt::Alignment painted_alignment;
    std::optional<QRect> ink_reach;
};

} // namespace ballrun
