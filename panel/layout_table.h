// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>
#include <QtGlobal>

#include <array>

// The panel's fixed layout: every control with its name, kind, container,
// caption, place, size, font, alignment and initial state. Places and sizes
// are in twips (1/1440 inch), relative to the container.
namespace ballrun::layout {

inline constexpr int twips_per_pixel = 15;
inline constexpr int panel_width = 5925;
inline constexpr int panel_height = 5505;

constexpr int to_pixels(int twips)
{
    return twips / twips_per_pixel;
}

enum class Kind { label, frame, option_button, command_button };
enum class Font { sans_serif, large, bold };
enum class Initially { plain, selected, disabled };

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
    // Six for a control array: element i is placed at left + i * left_step,
    // top + i * top_step.
    int count = 1;
    int left_step = 0;
    int top_step = 0;
};

// Array elements that do not follow their row's pattern.
struct ElementException
{
    const char *name;
    int index;
    int left;
    int width;
};

// Containers come before the controls they hold.
inline constexpr std::array<Row, 22> rows{{
    {"label_Numbers", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Numbers:"), 240, 120, 1695, 375, Font::large},
    {"Number", Kind::label, nullptr, "00", 2040, 120, 375, 375, Font::large, label_alignment, Initially::plain, 6, 600, 0},
    {"label_iterations", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Number of iterations:"), 240, 720, 1575, 255},
    {"iterations", Kind::label, nullptr, "0", 2400, 720, 1095, 255},
    {"label_sequence", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Longest sequence identified:"), 240, 1080, 2175, 255},
    {"sequence", Kind::label, nullptr, "0", 2400, 1080, 135, 255},
    {"label_after", Kind::label, nullptr, QT_TRANSLATE_NOOP("Runwatch", "after iteration no."), 2640, 1080, 1215, 255},
    {"label_count", Kind::label, nullptr, "0", 3960, 1080, 615, 255},
    {"frame_Probabilities", Kind::frame, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Probabilities"), 120, 1440, 5655, 2295},
    {"heading_sequence", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "Sequence length"), 240, 360, 1575, 255, Font::bold},
    {"heading_occurrences", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "No. of Occurrences"), 2040, 360, 1695, 255, Font::bold},
    {"heading_probability", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "Probability"), 4320, 360, 1095, 255, Font::bold},
    {"label_length", Kind::label, "frame_Probabilities", "%1", 960, 720, 135, 255, Font::sans_serif, label_alignment, Initially::plain, 6, 0, 240},
    {"occurrences", Kind::label, "frame_Probabilities", "0", 2520, 720, 855, 255, Font::sans_serif, centred, Initially::plain, 6, 0, 240},
    {"label_1in", Kind::label, "frame_Probabilities", QT_TRANSLATE_NOOP("Runwatch", "1 in"), 4440, 720, 375, 255, Font::sans_serif, label_alignment, Initially::plain, 6, 0, 240},
    {"probability", Kind::label, "frame_Probabilities", "0", 4800, 720, 495, 255, Font::sans_serif, label_alignment, Initially::plain, 6, 0, 240},
    {"frame_mode", Kind::frame, nullptr, QT_TRANSLATE_NOOP("Runwatch", "Mode"), 120, 3840, 5655, 735},
    {"radio_stepped", Kind::option_button, "frame_mode", QT_TRANSLATE_NOOP("Runwatch", "Ste&pped"), 1200, 240, 1215, 375, Font::sans_serif, label_alignment, Initially::selected},
    {"radio_continuous", Kind::option_button, "frame_mode", QT_TRANSLATE_NOOP("Runwatch", "&Continuous"), 3600, 240, 1455, 375},
    {"button_Start", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "&Step"), 120, 4800, 1815, 495},
    {"button_Stop", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "S&top"), 2040, 4800, 1815, 495, Font::sans_serif, label_alignment, Initially::disabled},
    {"button_Reset", Kind::command_button, nullptr, QT_TRANSLATE_NOOP("Runwatch", "&Reset"), 3960, 4800, 1815, 495},
}};

// occurrences(3) is wider and starts further left, so that, centred, its text
// stands where the others' does; probability(2) and (4) are 120 twips wider.
inline constexpr std::array<ElementException, 3> element_exceptions{{
    {"occurrences", 3, 2400, 1095},
    {"probability", 2, 4800, 615},
    {"probability", 4, 4800, 615},
}};

// Keyboard focus order, first to last. Labels and frames take no focus.
inline constexpr std::array<const char *, 5> focus_order{
    "button_Reset", "button_Stop", "button_Start", "radio_continuous", "radio_stepped"};

} // namespace ballrun::layout
