// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

#include <ballrun/runwatch.h>

#include <QHash>
#include <QList>

#include <array>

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

    void run_iteration();
    void show_results();
    static void show_value(QLabel *label, const QString &text);
    // Number, occurrences and probability, then iterations, sequence and label_count.
    QList<QLabel *> value_labels() const;

    ballrun::TallyState state;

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

    void bind_access_key(QAbstractButton *button);
    void set_caption(QAbstractButton *button, const QString &caption);
    void end_run_at_stop();

    Runwatch *const q;
    QHash<QAbstractButton *, QShortcut *> access_keys;
};
