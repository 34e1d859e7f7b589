// SPDX-License-Identifier: MIT
#include "platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace ballrun::platform {

namespace {

std::function<void()> &beep_handler()
{
    static std::function<void()> handler;
    return handler;
}

// The exit code of a pause whose timer ran out. Quitting the application
// makes every running event loop exit with the application's code, and every
// later one return at once, so any other code means the pause must end.
constexpr int pause_elapsed_code = 1;

} // namespace

void beep()
{
    if (beep_handler())
        beep_handler()();
    else
        QApplication::beep();
}

ScopedBeepHandler::ScopedBeepHandler(std::function<void()> handler)
    : previous(std::exchange(beep_handler(), std::move(handler)))
{
}

ScopedBeepHandler::~ScopedBeepHandler()
{
    beep_handler() = std::move(previous);
}

bool confirm(QWidget *parent, const QString &title, const QString &prompt)
{
    // On the heap: if the parent is destroyed while the box is open, the box
    // goes with it, which a box on this stack would not survive.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, title, prompt, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    const int answer = box->exec();
    if (!box)
        return false;
    delete box.data();
    return answer == QMessageBox::Yes;
}

PauseEnd pause_handling_events(std::chrono::milliseconds duration)
{
    QElapsedTimer clock;
    clock.start();
    // A timer may fire a little early; wait again for whatever is left.
    for (qint64 left = duration.count(); left > 0; left = duration.count() - clock.elapsed()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(pause_elapsed_code); });
        timer.start(std::chrono::milliseconds(left));
        if (loop.exec() != pause_elapsed_code)
            return PauseEnd::interrupted;
    }
    return PauseEnd::elapsed;
}

} // namespace ballrun::platform
