// SPDX-License-Identifier: MIT
#pragma once

#include "platform.h"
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

// Runs action after ms milliseconds on the event loop, which during a
// continuous run or an open message box is the one nested inside them. The
// action is dropped if context is destroyed first.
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

// A panel shown on screen with a scripted generator behind its draws and its
// beeps counted.
class PanelFixture
{
public:
    PanelFixture()
        : uniforms(script), beeps([this] { ++beep_count; }), widget(std::make_unique<Runwatch>()),
          d(RunwatchPrivate::get(widget.get()))
    {
        widget->show();
        widget->activateWindow();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(widget.get()); }
    int draws() const { return number_in(d->iterations); }
    // Ends a run that a failing test would otherwise leave running for ever.
    void stop_run_in_any_case() { after(widget.get(), 10000, [this] { d->button_Stop_Click(); }); }
    // Queues the uniform values that make the next draw pick these numbers.
    void script_draw(const std::array<int, 6> &numbers) { script.append(uniforms_for_draw(numbers)); }

    ScriptedSource script;
    ScopedUniformSource uniforms;
    int beep_count = 0;
    platform::ScopedBeepHandler beeps;
    std::unique_ptr<Runwatch> widget;
    RunwatchPrivate *d;
};

} // namespace ballrun::testing
