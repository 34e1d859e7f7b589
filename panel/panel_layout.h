// SPDX-License-Identifier: MIT
#pragma once

#include "layout_table.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QWidget;

namespace ballrun {

// The panel's own font when the host sets none: MS Sans Serif 8.25 points,
// or its stand-in.
QFont design_font();

// The caption of element index of row, translated; "%1" stands for index + 1.
QString caption_of(const layout::Row &row, int index);

// The object name of element index (from 0) of a control array: "Number_0".
QString element_name(const char *array, int index);

// Places the panel's controls as the layout table does, fitted to the fonts,
// texts, style and direction they have now.
//
// The table's twips are font-relative: horizontally they scale with the mean
// letter width of the panel's plain texts (the panel font, unless a style
// sheet sets its controls' fonts), vertically with its height, both measured
// against the design font's, so that at the design font a twip is exactly
// 1/15 pixel. A control whose text would not fit is widened (a centred one on
// both sides) and pushes the controls after it in its row, or its band, to
// the right, and the rows below it down, keeping the table's gaps between
// boxes and at least a space between texts; frames and the panel grow around
// what they hold. Value labels get room for their widest value. Right to
// left, every place is mirrored inside its container.
class PanelLayout
{
public:
    // Notes the control made for element index of row. Controls are added in
    // the table's order, containers before what they hold.
    void add(const layout::Row &row, int index, QWidget *control);

    // Sets the fonts that derive from the panel's: its plain texts get it,
    // its headings get it in bold, and its large labels an Arial-metric
    // family at 18 / 8.25 of the size of its plain texts.
    void derive_fonts(const QFont &panel_font) const;

    // Works out every control's place and size and gives them to the
    // controls. Returns true if the panel's own size changed.
    bool apply();

    // The panel's size as last laid out.
    QSize size() const { return laid_out_size; }

    // Calls function(row, index, control) for every control, in the table's order.
    template<typename Function>
    void for_each_control(Function function) const
    {
        for (const Control &control : controls)
            function(*control.row, control.index, control.widget);
    }

private:
    struct Control
    {
        const layout::Row *row;
        int index;
        QWidget *widget;
        int container; // index in controls, or -1 for the panel
        QRect table;   // in twips
        const char *widest;
    };
    // A control's place as worked out, left to right, and what of it its
    // text (or, for buttons and frames, its box) takes up.
    struct Placed
    {
        QRect box;
        QRect occupied; // relative to box's top left
        int left_slack = 0;
        bool is_text = false;
    };
    struct Scale
    {
        double x;
        double y;
    };

    const QWidget *plain_text() const;
    std::vector<int> children_of(int container) const;
    void widen_to_match(const std::vector<int> &frames, std::vector<Placed> &placed) const;
    void align_texts() const;
    Placed measure(const Control &control, const Scale &scale) const;
    static Placed measure_label(const Control &control, const QRect &table);
    static Placed measure_option(const Control &control, const QRect &table);
    static Placed measure_button(const Control &control, const QRect &table);
    void place_children(int container, const Scale &scale, std::vector<Placed> &placed) const;
    static int room_after(const Control &a, const Placed &placed_a, const Control &b, const Scale &scale);
    static int room_below(const Control &a, const Placed &placed_a, int top, const Scale &scale);
    void push_down(const std::vector<int> &children, const QMargins &inner, const Scale &scale,
                   std::vector<Placed> &placed) const;
    void push_right(const std::vector<int> &children, const QMargins &inner, const Scale &scale,
                    std::vector<Placed> &placed) const;
    QSize container_size(int container, const std::vector<int> &children, const Scale &scale,
                         const std::vector<Placed> &placed) const;
    void mirror(std::vector<Placed> &placed) const;

    std::vector<Control> controls;
    QSize laid_out_size;
};

} // namespace ballrun
