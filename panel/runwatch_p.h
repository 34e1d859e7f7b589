// SPDX-License-Identifier: MIT
#pragma once

#include "panel_layout.h"
#include "runwatch.h"
#include "runwatchsession.h"
#include "tally_state.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QKeySequence>
#include <QAction>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QKeyEvent;

// The results as the panel last showed them, which its API reports: at
// interval 0 the session runs up to a frame ahead of them.
struct ShownResults
{
    int draw_count = 0;
    int longest_run = 0;
    int longest_run_at = 0;
    QList<int> numbers = QList<int>(ballrun::numbers_per_draw, 0);
    QList<int> counts = QList<int>(ballrun::numbers_per_draw, 0);

    int count(int length) const { return counts.at(length - 1); }
};

// The panel's children and how they face the run: a view and controller over
// one session, which holds the tallies, the mode and the run. Handlers are
// named after the control and the event they answer; each one asks the
// session, and the panel follows the session's signals.
class RunwatchPrivate
{
public:
    explicit RunwatchPrivate(Runwatch *panel);
    ~RunwatchPrivate();

    static RunwatchPrivate *get(Runwatch *panel) { return panel->d.get(); }

    void button_Start_Click();
    void button_Stop_Click();
    void button_Reset_Click();
    void radio_stepped_Click();
    void radio_continuous_Click();

    // The confirmed half of Reset: clears the tallies and the panel, ending a
    // run in progress as Stop does.
    void clear_tallies();
    // What choosing an option does, by a click, an access key or setMode():
    // the option becomes the checked one, then its handler runs.
    void choose_option(QRadioButton *option);
    void show_context_menu(const QPoint &global_position);
    // The button or option whose access key this is, or none.
    QAbstractButton *button_with_access_key(const QKeyEvent *key) const;
    void press_by_access_key(QAbstractButton *button);
    void show_results();
    void show_value(QLabel *label, const QString &text);
    // The estimate of length k, its basis and the exact odds: the tooltip and
    // the accessible description of probability(k - 1), made when asked for.
    QString odds_details(int length) const;
    const QString &exact_odds_lines(int length) const;
    // After a Step and when a run ends: the draw as the Start button's
    // description, and spoken by screen readers at once (see announce_draw).
    void describe_draw_on_start_button();
    QString draw_as_spoken() const;
    QString results_as_text() const;
    void copy_results() const;
    // Lays the panel out again for its fonts, style, texts and direction as
    // they are now; tells the host's layout if its size changed.
    void relayout();
    // Puts every text the panel shows or speaks into the current language.
    void retranslate();
    // Number, occurrences and probability, then iterations, sequence and label_count.
    QList<QLabel *> value_labels() const;
    // The accessible name of a value label, with its value; empty for any
    // other widget.
    QString accessible_name_of(const QLabel *label) const;
    // The text of a value label, made from the results shown.
    QString value_text(const QLabel *label) const;
    bool is_running() const { return session->isRunning(); }
    Runwatch::Mode mode() const;
    const ShownResults &state() const { return shown; }

    // The panel's own session, a child of the panel, destroyed before the
    // panel's children so that no signal of it reaches a half-destroyed panel.
    RunwatchSession *const session;
    ShownResults shown;
    // The panel's access key for each of its buttons and options.
    QHash<QAbstractButton *, QKeySequence> access_keys;
    // The stop's beep, when beeps is set; tests put a substitute here.
    std::function<void()> beep;
    bool beeps = true;
    // Whether an assistive technology listens, which draws are announced
    // to; tests put a substitute here, as the offscreen platform has none.
    std::function<bool()> assistive_technology_listens = &QAccessible::isActive;
    bool confirms_reset = true;
    ballrun::PanelLayout panel_layout;

    std::array<QLabel *, ballrun::numbers_per_draw> Number{};
    std::array<QLabel *, ballrun::numbers_per_draw> occurrences{};
    std::array<QLabel *, ballrun::numbers_per_draw> probability{};
    QLabel *iterations = nullptr;
    QLabel *sequence = nullptr;
    QLabel *label_count = nullptr;
    QPushButton *button_Start = nullptr;
    QPushButton *button_Stop = nullptr;
    QPushButton *button_Reset = nullptr;
    QRadioButton *radio_stepped = nullptr;
    QRadioButton *radio_continuous = nullptr;
    // "Iteration 3: 21 22 24 25 27 31": the Start button's accessible
    // description and the text of the draw's announcement.
    QString draw_description;
    // Made when a draw is first announced to a listening assistive technology.
    QPointer<QWidget> draw_announcement;

private:
    void announce_draw();
    using ChildrenByName = QHash<QString, QWidget *>;
    ChildrenByName build_children();
    void find_named_children(const ChildrenByName &children);
    void name_value_labels_for_accessibility();
    void connect_handlers();
    void follow_session();
    void add_copy_action();
    // The actions the panel adds to itself (Copy Results), which its
    // context menu shows before a host's.
    QList<QPointer<QAction>> own_actions;
    void answer_estimate_tooltips();
    void connect_option(QRadioButton *option);
    void follow_checked_option();
    void claim_access_keys();
    void relayout_on_changes();

    void set_caption(QAbstractButton *button, const QString &caption);
    // The buttons and options as the session's state has them: the one
    // place where their checked and enabled states and the Start caption are
    // set.
    void show_run_state();
    void stop_condition_met();
    void session_results_changed();
    // Shows the results and emits resultsChanged; false if a slot destroyed
    // the panel.
    bool refresh_and_announce();
    void running_changed(bool running);

    Runwatch *const q;
    // Each value label's accessible name, with %1 for its value.
    QHash<const QLabel *, QString> accessible_name_formats;
    // Filled in by exact_odds_lines; index 1..6 is the run length.
    mutable std::array<QString, ballrun::numbers_per_draw + 1> exact_odds_lines_by_length;
    mutable QLocale exact_odds_lines_locale;
    // What each button and option does when clicked or pressed by its access key.
    QHash<QAbstractButton *, void (RunwatchPrivate::*)()> operations;
};
