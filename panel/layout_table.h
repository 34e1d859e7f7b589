// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>
#include <QtGlobal>

#include "tally_state.h"

#include <array>

// The panel's layout: every control with its name, kind, container, caption,
// place, size, font, alignment and initial state, and what the layout needs
// to know to fit it to other fonts (panel_layout.h). Places and sizes are in
// twips (1/1440 inch), relative to the container: at the design font a twip
// is exactly 1/15 pixel, at other fonts it scales with the font.
namespace ballrun::layout {

inline constexpr int twips_per_pixel = 15;
inline constexpr int panel_width = 5925;
inline constexpr int panel_height = 5505;

// The design font, in the order it is looked for: MS Sans Serif, or FreeSans,
// which has close enough metrics and is a Debian package.
inline constexpr const char *design_families[] = {"MS Sans Serif", "FreeSans"};
inline constexpr double design_point_size = 8.25;
// Font::large: 18 points beside the design font's 8.25, in Arial or
// Liberation Sans, which has Arial's metrics.
inline constexpr const char *large_families[] = {"Arial", "Liberation Sans"};
inline constexpr double large_point_size = 18;

enum class Kind { label, frame, option_button, command_button };
enum class Font { sans_serif, large, bold };
enum class Initially { plain, selected, disabled };
// A control whose text does not fit pushes the controls after it in its row
// to the right. Rows of one band push together, so that their columns stay
// lined up: the two summary rows, and the Probabilities table with its
// headings.
enum class Band { own_row, summary, probabilities };

inline constexpr Qt::Alignment label_alignment = Qt::AlignLeft | Qt::AlignTop;
inline constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

struct Row
{
    const char *name;
    Kind kind;
    const char *container; // nullptr: the panel itself
    // Translated in context Runwatch where marked. For an array, "%1" stands
    // for the element's index + 1.
    const char *caption;
    int left;
    int top;
    int width;
    int height;
    Font font = Font::sans_serif;
    Qt::Alignment alignment = label_alignment; // labels only
    Initially initially = Initially::plain;
    // numbers_per_draw for a control array: element i is placed at left + i * left_step,
    // top + i * top_step.
    int count = 1;
    int left_step = 0;
    int top_step = 0;
    // The widest text the control shows besides its caption, which it gets
    // room for: a value label's longest value (with "." for the decimal
    // separator), the Start button's other caption (translated).
    const char *widest = nullptr;
    Band band = Band::own_row;
};

// Array elements that do not follow their row's pattern.
struct ElementException
{
    const char *name;
    int index;
    int left;
    int width;
    const char *widest;
};

// Containers come before the controls they hold.
inline constexpr std::array<Row, 22> rows{{
    {"label_Numbers", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Numbers:"), 240, 120, 1695, 375, Font::large},
    {"Number", Kind::label, nullptr, "00", 2040, 120, 375, 375, Font::large, label_alignment, Initially::plain, numbers_per_draw, 600, 0, "00"},
    {"label_iterations", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Number of iterations:"), 240, 720, 1575, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::summary},
    {"iterations", Kind::label, nullptr, "0", 2400, 720, 1095, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, "2147483647", Band::summary},
    {"label_sequence", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Longest sequence identified:"), 240, 1080, 2175, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::summary},
    {"sequence", Kind::label, nullptr, "0", 2400, 1080, 135, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, "6", Band::summary},
    {"label_after", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "after iteration no."), 2640, 1080, 1215, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::summary},
    {"label_count", Kind::label, nullptr, "0", 3960, 1080, 615, 255, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, "2147483647", Band::summary},
    {"frame_Probabilities", Kind::frame, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Probabilities"), 120, 1440, 5655, 2295},
    {"heading_sequence", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "Sequence length"), 240, 360, 1575, 255, Font::bold, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::probabilities},
    {"heading_occurrences", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "No. of Occurrences"), 2040, 360, 1695, 255, Font::bold, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::probabilities},
    {"heading_probability", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "Probability"), 4320, 360, 1095, 255, Font::bold, label_alignment, Initially::plain, 1, 0, 0, nullptr, Band::probabilities},
    {"label_length", Kind::label, "frame_Probabilities", "%1", 960, 720, 135, 255, Font::sans_serif, label_alignment, Initially::plain, numbers_per_draw, 0, 240, nullptr, Band::probabilities},
    {"occurrences", Kind::label, "frame_Probabilities", "0", 2520, 720, 855, 255, Font::sans_serif, centred, Initially::plain, numbers_per_draw, 0, 240, "999999999", Band::probabilities},
    {"label_1in", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "1 in"), 4440, 720, 375, 255, Font::sans_serif, label_alignment, Initially::plain, numbers_per_draw, 0, 240, nullptr, Band::probabilities},
    {"probability", Kind::label, "frame_Probabilities", "0", 4800, 720, 495, 255, Font::sans_serif, label_alignment, Initially::plain, numbers_per_draw, 0, 240, "1", Band::probabilities},
    {"frame_mode", Kind::frame, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Mode"), 120, 3840, 5655, 735},
    {"radio_stepped", Kind::option_button, "frame_mode", QT_TRANSLATE_NOOP("Runwatch", "Ste&pped"), 1200, 240, 1215, 375, Font::sans_serif, label_alignment, Initially::selected},
    {"radio_continuous", Kind::option_button, "frame_mode", QT_TRANSLATE_NOOP("Runwatch", "&Continuous"), 3600, 240, 1455, 375},
    {"button_Start", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "&Step"), 120, 4800, 1815, 495, Font::sans_serif, label_alignment, Initially::plain, 1, 0, 0, QT_TRANSLATE_NOOP("Runwatch", "&Start")},
    {"button_Stop", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "S&top"), 2040, 4800, 1815, 495, Font::sans_serif, label_alignment, Initially::disabled},
    {"button_Reset", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "&Reset"), 3960, 4800, 1815, 495},
}};

// occurrences(3) is wider and starts further left, so that, centred, its text
// stands where the others' does; probability(2) and (4) are 120 twips wider.
// Each estimate gets room for the values its run length realistically shows:
// a digit more than its exact odds have (1 in 1.99, 20.27, 304.03, 6695.94),
// and for a run of six its exact odds, 1 in 288170.14, which is wider than
// any whole number of draws below ten million.
inline constexpr std::array<ElementException, 6> element_exceptions{{
    {"occurrences", 3, 2400, 1095, "999999999"},
    {"probability", 1, 4800, 495, "10.33"},
    {"probability", 2, 4800, 615, "100.33"},
    {"probability", 3, 4800, 495, "1000.33"},
    {"probability", 4, 4800, 615, "10000.33"},
    {"probability", 5, 4800, 495, "288170.14"},
}};

// Where element index of a row stands, its exceptions applied.
struct Element
{
    int left;
    int top;
    int width;
    const char *widest;
};

constexpr bool same_name(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr Element element(const Row &row, int index)
{
    Element result{row.left + index * row.left_step, row.top + index * row.top_step, row.width, row.widest};
    for (const ElementException &exception : element_exceptions) {
        if (same_name(exception.name, row.name) && exception.index == index) {
            result.left = exception.left;
            result.width = exception.width;
            result.widest = exception.widest;
        }
    }
    return result;
}

// Keyboard focus order, first to last. Labels and frames take no focus.
inline constexpr std::array<const char *, 5> focus_order{
    "button_Reset", "button_Stop", "button_Start", "radio_continuous", "radio_stepped"};

} // namespace ballrun::layout
