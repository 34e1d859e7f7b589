// SPDX-License-Identifier: MIT
#pragma once

#include "panel_layout.h"
#include "runwatch.h"
#include "tally_state.h"
#include "uniform_source.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QTimer>

#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QShortcut;

// The panel's children, its tallies and its behaviour. Handlers are named
// after the control and the event they answer.
class RunwatchPrivate
{
public:
    explicit RunwatchPrivate(Runwatch *panel);

    static RunwatchPrivate *get(Runwatch *panel) { return panel->d.get(); }

    void button_Start_Click();
    void button_Stop_Click();
    void button_Reset_Click();
    void radio_stepped_Click();
    void radio_continuous_Click();

    // The confirmed half of Reset: clears the tallies and the panel, ending a
    // run in progress as Stop does.
    void clear_tallies();
    void run_iteration();
    void show_results();
    void show_value(QLabel *label, const QString &text);
    void show_odds_details();
    const QString &exact_odds_lines(int length);
    void describe_draw_on_start_button();
    QString results_as_text() const;
    void copy_results() const;
    // Lays the panel out again for its fonts, style, texts and direction as
    // they are now; tells the host's layout if its size changed.
    void relayout();
    // Puts every text the panel shows or speaks into the current language.
    void retranslate();
    // Number, occurrences and probability, then iterations, sequence and label_count.
    QList<QLabel *> value_labels() const;
    bool is_running() const { return state.in_run && state.keep_running; }
    Runwatch::Mode mode() const;

    ballrun::TallyState state;
    // The panel's access key for each of its buttons and options.
    QHash<QAbstractButton *, QShortcut *> access_keys;
    // What the draws and the stop's beep use; tests put substitutes here.
    ballrun::UniformSource *draw_source = nullptr;
    std::function<void()> beep;
    ballrun::PanelLayout panel_layout;

    std::array<QLabel *, 6> Number{};
    std::array<QLabel *, 6> occurrences{};
    std::array<QLabel *, 6> probability{};
    QLabel *iterations = nullptr;
    QLabel *sequence = nullptr;
    QLabel *label_count = nullptr;
    QPushButton *button_Start = nullptr;
    QPushButton *button_Stop = nullptr;
    QPushButton *button_Reset = nullptr;
    QRadioButton *radio_stepped = nullptr;
    QRadioButton *radio_continuous = nullptr;

private:
    using ChildrenByName = QHash<QString, QWidget *>;
    ChildrenByName build_children();
    void find_named_children(const ChildrenByName &children);
    void name_value_labels_for_accessibility();
    void connect_handlers();
    void add_copy_action();
    void show_odds_details_when_first_shown();
    void relayout_on_changes();
    void connect_option(QRadioButton *option, void (RunwatchPrivate::*handler)());

    void bind_access_key(QAbstractButton *button);
    void set_caption(QAbstractButton *button, const QString &caption);
    void end_run_at_stop();
    void schedule_next_iteration();
    void pause_elapsed();
    // Emits modeChanged and runningChanged for whatever changed since the
    // last announcement. Every entry point ends with it.
    void announce_state();

    Runwatch *const q;
    // Each value label's accessible name, with %1 for its value.
    QHash<const QLabel *, QString> accessible_name_formats;
    // Filled in by exact_odds_lines; index 1..6 is the run length.
    std::array<QString, ballrun::numbers_per_draw + 1> exact_odds_lines_by_length;
    QLocale exact_odds_lines_locale;
    // The pause between two draws of a continuous run, armed after each
    // iteration; the application's event loop runs the next one.
    QTimer run_timer;
    QElapsedTimer since_last_iteration;
    Runwatch::Mode announced_mode = Runwatch::Stepped;
    bool announced_running = false;
    bool option_toggled_since_press = false;
};
