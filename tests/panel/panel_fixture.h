// SPDX-License-Identifier: MIT
#pragma once

#include "runwatch_p.h"
#include "scripted_source.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace ballrun::testing {

// Runs action after ms milliseconds on the event loop (while a message box is
// open, the one nested inside it). The action is dropped if context is
// destroyed first.
inline void after(QObject *context, int ms, std::function<void()> action)
{
    QTimer::singleShot(ms, context, std::move(action));
}

// Runs action at the first check, one every 10 ms, at which condition holds:
// tests wait for what they need rather than for a fixed time.
inline void when(QObject *context, std::function<bool()> condition, std::function<void()> action)
{
    after(context, 10, [context, condition, action] {
        if (condition())
            action();
        else
            when(context, condition, action);
    });
}

inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void press_access_key(QWidget *inside, char letter)
{
    QTest::keyClick(inside, static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
}

inline int number_in(const QLabel *label)
{
    return label->text().toInt();
}

// Puts a scripted generator behind a panel's draws and counts its beeps.
inline void script_panel(RunwatchPrivate *d, UniformSource &source, int &beep_count)
{
    d->draw_source = &source;
    d->beep = [&beep_count] { ++beep_count; };
}

// A panel shown on screen with a scripted generator behind its draws and its
// beeps counted.
class PanelFixture
{
public:
    PanelFixture() : widget(std::make_unique<Runwatch>()), d(RunwatchPrivate::get(widget.get()))
    {
        script_panel(d, script, beep_count);
        widget->show();
        widget->activateWindow();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(widget.get()); }
    int draws() const { return number_in(d->iterations); }
    // Queues the uniform values that make the next draw pick these numbers.
    void script_draw(const std::array<int, 6> &numbers) { script.append(uniforms_for_draw(numbers)); }

    ScriptedSource script;
    int beep_count = 0;
    std::unique_ptr<Runwatch> widget;
    RunwatchPrivate *d;
};

} // namespace ballrun::testing
