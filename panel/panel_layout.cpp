// SPDX-License-Identifier: MIT
#include "panel_layout.h"

#include "result_texts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ballrun {

namespace {

// The design font's metrics at 96 dpi, which the table's pixels are made
// for: the advance of the 52 letters a..z, A..Z (the width Windows bases its
// dialog units on) and the height.
constexpr double design_alphabet_advance = 331;
constexpr double design_height = 11.0;
// Fonts whose metrics come this close to the design font's lay the panel
// out as the design font does: a rasteriser's rounding moves nothing.
constexpr double same_scale_tolerance = 0.005;

QStringList families(const char *const (&names)[2])
{
    return {QLatin1String(names[0]), QLatin1String(names[1])};
}

double snapped(double scale)
{
    return std::abs(scale - 1) < same_scale_tolerance ? 1 : scale;
}

int to_pixels(int twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale / layout::twips_per_pixel));
}

// What a text needs from the top left of its line: across, its advance, or
// its ink where the last glyph's ink reaches further (the large digits' does);
// down, to the bottom of its ink, which is all a label must hold (the large
// captions' line is taller than their label, their ink is not). Glyph
// metrics are cached by the font engine: only the advance shapes the text.
QSize measured_text_size(const QFontMetrics &metrics, const QString &text)
{
    int width = metrics.horizontalAdvance(text);
    int ink_bottom = 0;
    if (!text.isEmpty()) {
        width = std::max(width, width - metrics.rightBearing(text.back()));
        for (const QChar c : text)
            ink_bottom = std::max(ink_bottom, metrics.boundingRect(c).bottom() + 1);
    }
    return {width, metrics.ascent() + ink_bottom};
}

// Text sizes by font, resolution and text. Panels share them, and a panel
// laid out again for another direction, or a font it had before, measures
// nothing again. Fonts are told apart by their hash (64 bits), which keeps
// no font alive past the application. Panels are laid out on the GUI thread
// only.
struct TextKey
{
    std::size_t font;
    int dpi;
    QString text;

    bool operator==(const TextKey &other) const
    {
        return font == other.font && dpi == other.dpi && text == other.text;
    }
};

std::size_t qHash(const TextKey &key, std::size_t seed)
{
    return qHashMulti(seed, key.font, key.dpi, key.text);
}

QSize text_size(const QWidget *widget, const QString &text)
{
    static QHash<TextKey, QSize> sizes;
    const QFont &font = widget->font();
    // A font's own hash leaves its size out, unless it is a pixel size.
    const TextKey key{qHashMulti(qHash(font), font.pointSizeF(), font.pixelSize(), font.letterSpacing(),
                                 font.letterSpacingType(), font.wordSpacing(), font.capitalization(), font.kerning()),
                      widget->logicalDpiY(), text};
    const auto found = sizes.constFind(key);
    if (found != sizes.cend())
        return *found;
    constexpr qsizetype most_kept = 2000;
    if (sizes.size() >= most_kept)
        sizes.clear();
    const QSize size = measured_text_size(widget->fontMetrics(), text);
    sizes.insert(key, size);
    return size;
}

QSize button_size(const QAbstractButton *button, QStyle::ContentsType type, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    const QFontMetrics metrics = button->fontMetrics();
    QSize contents = metrics.size(Qt::TextShowMnemonic, caption);
    if (type == QStyle::CT_RadioButton)
        contents = button->style()->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, caption).size();
    option.rect.setSize(contents);
    return button->style()->sizeFromContents(type, &option, contents, button);
}

// The frame's border and title, asked of its style rather than read from its
// contents margins, which it works out when it gets the change events
// itself, possibly after the panel.
QMargins frame_margins(const QGroupBox *frame, const QSize &size)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.rect.setSize(size);
    option.text = frame->title();
    option.lineWidth = 1;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect contents =
        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
    return {contents.left(), contents.top(), size.width() - 1 - contents.right(),
            size.height() - 1 - contents.bottom()};
}

} // namespace

QFont design_font()
{
    QFont font;
    font.setFamilies(families(layout::design_families));
    font.setPointSizeF(layout::design_point_size);
    return font;
}

QString element_name(const char *array, int index)
{
    return QLatin1String(array) + QLatin1Char('_') + QString::number(index);
}

QString caption_of(const layout::Row &row, int index)
{
    QString caption = QCoreApplication::translate("Runwatch", row.caption);
    if (caption.contains(QLatin1String("%1")))
        caption = caption.arg(index + 1);
    return caption;
}

void PanelLayout::add(const layout::Row &row, int index, QWidget *control)
{
    const layout::Element element = layout::element(row, index);
    int container = -1;
    if (row.container) {
        const auto found = std::find_if(controls.begin(), controls.end(), [&row](const Control &control) {
            return std::strcmp(control.row->name, row.container) == 0;
        });
        Q_ASSERT(found != controls.end());
        container = static_cast<int>(found - controls.begin());
    }
    controls.push_back(
        {&row, index, control, container, QRect(element.left, element.top, element.width, row.height), element.widest});
}

// The font of the panel's plain texts, which the table's twips are relative
// to: the panel's own, or what a style sheet gives its controls (Qt passes a
// style sheet's font to no child of the widget it is given to).
const QWidget *PanelLayout::plain_text() const
{
    const auto found = std::find_if(controls.begin(), controls.end(), [](const Control &control) {
        return control.row->kind == layout::Kind::label && control.row->font == layout::Font::sans_serif
            && !control.widest;
    });
    Q_ASSERT(found != controls.end());
    return found->widget;
}

void PanelLayout::derive_fonts(const QFont &panel_font) const
{
    // Every plain text and heading gets the panel's font outright. Under a
    // style sheet, Qt fixes a child's font when it polishes the child, and
    // it would no longer follow a later font of the panel's; a style sheet's
    // own font rules for the children still win over this.
    QFont heading = panel_font;
    heading.setBold(true);
    for (const Control &control : controls) {
        if (control.row->font == layout::Font::sans_serif)
            control.widget->setFont(panel_font);
        else if (control.row->font == layout::Font::bold)
            control.widget->setFont(heading);
    }
    const QFont plain = plain_text()->font();
    constexpr double ratio = layout::large_point_size / layout::design_point_size;
    // Only the family and the size are the large labels' own: the rest
    // follows the panel font.
    QFont large;
    large.setFamilies(families(layout::large_families));
    if (plain.pointSizeF() > 0)
        large.setPointSizeF(plain.pointSizeF() * ratio);
    else
        large.setPixelSize(static_cast<int>(std::lround(plain.pixelSize() * ratio)));
    for (const Control &control : controls) {
        if (control.row->font == layout::Font::large)
            control.widget->setFont(large);
    }
}

bool PanelLayout::apply()
{
    const QWidget *plain = plain_text();
    const QFontMetricsF metrics(plain->font(), const_cast<QWidget *>(plain));
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const Scale scale{snapped(text_size(plain, alphabet).width() / design_alphabet_advance),
                      snapped(metrics.height() / design_height)};

    align_texts();
    std::vector<Placed> placed;
    placed.reserve(controls.size());
    for (const Control &control : controls)
        placed.push_back(measure(control, scale));

    // Frames first, each around what it holds, then the panel around
    // everything.
    std::vector<int> frames;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (controls[static_cast<std::size_t>(i)].row->kind == layout::Kind::frame)
            frames.push_back(i);
    }
    for (int frame : frames)
        place_children(frame, scale, placed);
    widen_to_match(frames, placed);
    place_children(-1, scale, placed);
    const QSize size = container_size(-1, children_of(-1), scale, placed);
    const bool resized = size != laid_out_size;
    laid_out_size = size;

    mirror(placed);
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i].widget->setGeometry(placed[i].box);
    return resized;
}

std::vector<int> PanelLayout::children_of(int container) const
{
    std::vector<int> children;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (controls[static_cast<std::size_t>(i)].container == container)
            children.push_back(i);
    }
    return children;
}

// Frames that the table makes as wide as each other, in one place, stay so.
void PanelLayout::widen_to_match(const std::vector<int> &frames, std::vector<Placed> &placed) const
{
    for (int frame : frames) {
        const Control &control = controls[static_cast<std::size_t>(frame)];
        Placed &placed_frame = placed[static_cast<std::size_t>(frame)];
        for (int other : frames) {
            const Control &other_control = controls[static_cast<std::size_t>(other)];
            if (other_control.container == control.container && other_control.table.left() == control.table.left()
                && other_control.table.width() == control.table.width()) {
                placed_frame.box.setWidth(
                    std::max(placed_frame.box.width(), placed[static_cast<std::size_t>(other)].box.width()));
            }
        }
        placed_frame.occupied.setSize(placed_frame.box.size());
    }
}

// Texts the table aligns left stand at the reading side: left, or right to
// left at the right, whichever way the text itself runs. Centred ones stay
// centred.
void PanelLayout::align_texts() const
{
    for (const Control &control : controls) {
        if (control.row->kind != layout::Kind::label)
            continue;
        Qt::Alignment alignment = control.row->alignment;
        if (alignment & Qt::AlignLeft) {
            alignment.setFlag(Qt::AlignLeft, false);
            alignment |= (control.widget->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        }
        static_cast<QLabel *>(control.widget)->setAlignment(alignment);
    }
}

// The control's box at the table's place, scaled, and grown to what its
// texts need; a centred label grows on both sides.
PanelLayout::Placed PanelLayout::measure(const Control &control, const Scale &scale) const
{
    const QRect table(to_pixels(control.table.left(), scale.x), to_pixels(control.table.top(), scale.y),
                      to_pixels(control.table.width(), scale.x), to_pixels(control.table.height(), scale.y));
    Placed placed;
    switch (control.row->kind) {
    case layout::Kind::label:
        placed = measure_label(control, table);
        break;
    case layout::Kind::option_button:
        placed = measure_option(control, table);
        break;
    case layout::Kind::command_button:
        placed = measure_button(control, table);
        break;
    case layout::Kind::frame:
        placed.box = table;
        placed.occupied = QRect(QPoint(), table.size());
        break;
    }
    placed.box.translate(-placed.left_slack, 0);
    return placed;
}

// A value label is measured by its widest value alone, so that the values it
// shows now never move anything. Its box holds the text's ink; the text's
// whole line is kept clear of the rows below.
PanelLayout::Placed PanelLayout::measure_label(const Control &control, const QRect &table)
{
    const auto *label = static_cast<const QLabel *>(control.widget);
    QString text = label->text();
    if (control.widest)
        text = QString::fromLatin1(control.widest).replace(QLatin1Char('.'), decimal_separator(QLocale()));
    const QMargins margins = label->contentsMargins() + label->margin();
    const QSize needed = text_size(label, text).grownBy(margins);
    const QSize line(needed.width(), std::max(needed.height(), label->fontMetrics().height() + margins.top() + margins.bottom()));

    Placed placed;
    placed.box = QRect(table.topLeft(), table.size().expandedTo(needed));
    const bool centred = label->alignment() & Qt::AlignHCenter;
    if (centred)
        placed.left_slack = (placed.box.width() - table.width()) / 2;
    placed.occupied = QRect(QPoint(centred ? (placed.box.width() - needed.width()) / 2 : 0, 0), line);
    placed.is_text = true;
    return placed;
}

// An option's indicator and caption, centred in its box from top to bottom.
PanelLayout::Placed PanelLayout::measure_option(const Control &control, const QRect &table)
{
    const auto *option = static_cast<const QRadioButton *>(control.widget);
    const QSize needed = button_size(option, QStyle::CT_RadioButton, option->text());
    Placed placed;
    placed.box = QRect(table.topLeft(), table.size().expandedTo(needed));
    placed.occupied = QRect(QPoint(0, (placed.box.height() - needed.height()) / 2), needed);
    placed.is_text = true;
    return placed;
}

// A button as large as either of its captions needs.
PanelLayout::Placed PanelLayout::measure_button(const Control &control, const QRect &table)
{
    const auto *button = static_cast<const QPushButton *>(control.widget);
    QSize needed = button_size(button, QStyle::CT_PushButton, button->text());
    if (control.widest) {
        const QString other = QCoreApplication::translate("Runwatch", control.widest);
        needed = needed.expandedTo(button_size(button, QStyle::CT_PushButton, other));
    }
    Placed placed;
    placed.box = QRect(table.topLeft(), table.size().expandedTo(needed));
    placed.occupied = QRect(QPoint(), placed.box.size());
    return placed;
}

void PanelLayout::place_children(int container, const Scale &scale, std::vector<Placed> &placed) const
{
    const std::vector<int> children = children_of(container);
    QMargins inner;
    if (container >= 0) {
        const auto &frame = controls[static_cast<std::size_t>(container)];
        inner = frame_margins(static_cast<const QGroupBox *>(frame.widget),
                              placed[static_cast<std::size_t>(container)].box.size());
    }
    push_right(children, inner, scale, placed);
    push_down(children, inner, scale, placed);
    if (container >= 0) {
        QRect &box = placed[static_cast<std::size_t>(container)].box;
        box.setSize(container_size(container, children, scale, placed));
    }
}

// Where a control after a in its row may start: a space after a's text, or
// the table's gap after a's box.
int PanelLayout::room_after(const Control &a, const Placed &placed_a, const Control &b, const Scale &scale)
{
    if (placed_a.is_text)
        return placed_a.box.left() + placed_a.occupied.right() + 1
               + a.widget->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int gap = std::max(0, to_pixels(b.table.left() - a.table.right() - 1, scale.x));
    return placed_a.box.right() + 1 + gap;
}

// Where a row below a, at top in the table, may start: under a's line of
// text, or the table's gap under a's box.
int PanelLayout::room_below(const Control &a, const Placed &placed_a, int top, const Scale &scale)
{
    if (placed_a.is_text)
        return placed_a.box.top() + placed_a.occupied.bottom() + 1;
    const int gap = std::max(0, to_pixels(top - a.table.bottom() - 1, scale.y));
    return placed_a.box.bottom() + 1 + gap;
}

// Within each band, from left to right: a control moves right as far as the
// container's border and the controls before it in its row need, and takes
// every control after it in the band with it.
void PanelLayout::push_right(const std::vector<int> &children, const QMargins &inner, const Scale &scale,
                             std::vector<Placed> &placed) const
{
    auto band_of = [this](int i) {
        const Control &control = controls[static_cast<std::size_t>(i)];
        return control.row->band == layout::Band::own_row ? std::make_pair(0, control.table.top())
                                                          : std::make_pair(static_cast<int>(control.row->band), 0);
    };
    std::vector<int> order = children;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::make_pair(band_of(a), controls[static_cast<std::size_t>(a)].table.left())
            < std::make_pair(band_of(b), controls[static_cast<std::size_t>(b)].table.left());
    });

    std::size_t first = 0;
    while (first < order.size()) {
        std::size_t end = first;
        while (end < order.size() && band_of(order[end]) == band_of(order[first]))
            ++end;
        int shift = 0;
        for (std::size_t at = first; at < end;) {
            const int left = controls[static_cast<std::size_t>(order[at])].table.left();
            std::size_t same_left = at;
            for (; same_left < end && controls[static_cast<std::size_t>(order[same_left])].table.left() == left;
                 ++same_left) {
                const Control &b = controls[static_cast<std::size_t>(order[same_left])];
                const Placed &placed_b = placed[static_cast<std::size_t>(order[same_left])];
                const int b_left = placed_b.box.left() + placed_b.occupied.left();
                shift = std::max(shift, inner.left() - b_left);
                for (std::size_t before = first; before < at; ++before) {
                    const Control &a = controls[static_cast<std::size_t>(order[before])];
                    if (a.table.top() != b.table.top())
                        continue;
                    const Placed &placed_a = placed[static_cast<std::size_t>(order[before])];
                    shift = std::max(shift, room_after(a, placed_a, b, scale) - b_left);
                }
            }
            for (; at < same_left; ++at)
                placed[static_cast<std::size_t>(order[at])].box.translate(shift, 0);
        }
        first = end;
    }
}

// From top to bottom, the container as one band: a row moves down as far as
// the container's title and the rows above it need, and takes every row below
// it with it. Texts need their line; boxes keep the table's gap.
void PanelLayout::push_down(const std::vector<int> &children, const QMargins &inner, const Scale &scale,
                            std::vector<Placed> &placed) const
{
    std::vector<int> order = children;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return controls[static_cast<std::size_t>(a)].table.top() < controls[static_cast<std::size_t>(b)].table.top();
    });
    int shift = 0;
    for (std::size_t at = 0; at < order.size();) {
        const int top = controls[static_cast<std::size_t>(order[at])].table.top();
        std::size_t same_top = at;
        for (; same_top < order.size() && controls[static_cast<std::size_t>(order[same_top])].table.top() == top;
             ++same_top) {
            const Placed &placed_b = placed[static_cast<std::size_t>(order[same_top])];
            const int b_top = placed_b.box.top() + placed_b.occupied.top();
            shift = std::max(shift, inner.top() - b_top);
            for (std::size_t above = 0; above < at; ++above) {
                const Control &a = controls[static_cast<std::size_t>(order[above])];
                const Placed &placed_a = placed[static_cast<std::size_t>(order[above])];
                shift = std::max(shift, room_below(a, placed_a, top, scale) - b_top);
            }
        }
        for (; at < same_top; ++at)
            placed[static_cast<std::size_t>(order[at])].box.translate(0, shift);
    }
}

// The table's size, scaled, or larger to hold every child with the margin the
// table leaves on the right and at the bottom (the panel's), or the border
// (a frame's); a frame is also as wide as its title needs.
QSize PanelLayout::container_size(int container, const std::vector<int> &children, const Scale &scale,
                                  const std::vector<Placed> &placed) const
{
    QSize size;
    QMargins margins;
    if (container >= 0) {
        const Control &frame = controls[static_cast<std::size_t>(container)];
        const QRect &box = placed[static_cast<std::size_t>(container)].box;
        size = QSize(to_pixels(frame.table.width(), scale.x), to_pixels(frame.table.height(), scale.y));
        margins = frame_margins(static_cast<const QGroupBox *>(frame.widget), box.size());
        size = size.expandedTo(QSize(frame.widget->minimumSizeHint().width(), 0));
    } else {
        int right = 0;
        int bottom = 0;
        for (int child : children) {
            right = std::max(right, controls[static_cast<std::size_t>(child)].table.right() + 1);
            bottom = std::max(bottom, controls[static_cast<std::size_t>(child)].table.bottom() + 1);
        }
        size = QSize(to_pixels(layout::panel_width, scale.x), to_pixels(layout::panel_height, scale.y));
        margins = QMargins(0, 0, to_pixels(layout::panel_width - right, scale.x),
                           to_pixels(layout::panel_height - bottom, scale.y));
    }
    for (int child : children) {
        const QRect &box = placed[static_cast<std::size_t>(child)].box;
        size = size.expandedTo(QSize(box.right() + 1 + margins.right(), box.bottom() + 1 + margins.bottom()));
    }
    return size;
}

// Right to left, every control's place is mirrored inside its container; the
// panel's own controls inside the panel as wide as it is, so that given more
// room than its laid-out size it keeps its content at the top right corner,
// the mirror of the top left.
void PanelLayout::mirror(std::vector<Placed> &placed) const
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control &control = controls[i];
        if (!control.widget->isRightToLeft())
            continue;
        const int width = control.container >= 0
                              ? placed[static_cast<std::size_t>(control.container)].box.width()
                              : std::max(laid_out_size.width(), control.widget->parentWidget()->width());
        QRect &box = placed[i].box;
        box.moveLeft(width - box.left() - box.width());
    }
}

} // namespace ballrun
