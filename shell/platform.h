// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// The platform services the panel relies on beyond its widgets: the beep, the
// confirmation box and the pause of a continuous run.
namespace ballrun::platform {

// Sounds the system's default beep.
void beep();

// Replaces the beep for as long as it lives, so that tests can count beeps.
class ScopedBeepHandler
{
public:
    explicit ScopedBeepHandler(std::function<void()> handler);
    ~ScopedBeepHandler();
    ScopedBeepHandler(const ScopedBeepHandler &) = delete;
    ScopedBeepHandler &operator=(const ScopedBeepHandler &) = delete;

private:
    std::function<void()> previous;
};

// Asks a Yes/No question in a modal message box with no icon, Yes the
// default. True only if the user chose Yes: closing the box, quitting the
// application or destroying the parent while the box is open all give false.
bool confirm(QWidget *parent, const QString &title, const QString &prompt);

enum class PauseEnd {
    elapsed,     // the full time passed
    interrupted, // the application is quitting: end whatever waits
};

// Waits at least the given time on a monotonic clock while handling the
// events that arrive, so that their handlers run nested inside the pause. It
// blocks between events rather than polling, and returns early only when the
// application is quitting.
PauseEnd pause_handling_events(std::chrono::milliseconds duration);

} // namespace ballrun::platform
