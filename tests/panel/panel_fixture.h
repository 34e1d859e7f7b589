// SPDX-License-Identifier: MIT
#pragma once

#include "runwatch_p.h"
#include "runwatchsession_p.h"
#include "scripted_source.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// The columns that the ink of text drawn from x = 0 takes up: from the first
// painted column to one past the last.
inline std::pair<int, int> painted_ink(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Every property as given: a painter would take those the font does not
    // mark as set (a widget's inherited family, say) from its own default.
    QFont resolved = font;
    resolved.setResolveMask(QFont::AllPropertiesResolved);
    painter.setFont(resolved);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    painter.end();
    int start = image.width();
    int end = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                start = std::min(start, x);
                end = std::max(end, x + 1);
            }
        }
    }
    return {start - margin, end - margin};
}

inline int painted_ink_end(const QFont &font, const QString &text)
{
    return painted_ink(font, text).second;
}

// Whether text fits the label by its painted ink at 96 dpi, placed as the
// label places it: left, centred or right.
inline bool fits_by_ink(const QLabel *label, const QString &text)
{
    const int advance = QFontMetrics(label->font()).horizontalAdvance(text);
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRect contents = label->contentsRect();
    int origin = contents.left();
    if (alignment & Qt::AlignHCenter)
        origin += (contents.width() - advance) / 2;
    else if (alignment & Qt::AlignRight)
        origin += contents.width() - advance;
    const auto [start, end] = painted_ink(label->font(), text);
    return origin + start >= contents.left() && origin + end <= contents.right() + 1;
}

// The tooltip a widget shows when the user rests the mouse on it: empty if
// it shows none.
inline QString tooltip_shown(QWidget *widget)
{
    QToolTip::hideText();
    const QPoint inside(2, 2);
    QHelpEvent request(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &request);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : widget->toolTip();
    QToolTip::hideText();
    return text;
}

inline QString accessible_text(QWidget *widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

inline int number_in(const QLabel *label)
{
    return label->text().toInt();
}

// The run behind a panel's session.
inline RunSession &engine(RunwatchPrivate *d)
{
    return RunwatchSessionPrivate::engine_of(d->session);
}

// Puts a scripted generator behind a panel's draws and counts its beeps.
inline void script_panel(RunwatchPrivate *d, UniformSource &source, int &beep_count)
{
    engine(d).set_draw_source(&source);
    d->beep = [&beep_count] { ++beep_count; };
}

// Puts tallies into a panel's session, as a restored state does but without
// its checks, so that tests can start from any count.
template<typename Change>
void change_tallies(RunwatchPrivate *d, Change change)
{
    TallyState tallies = engine(d).tallies();
    change(tallies);
    engine(d).restore(tallies, engine(d).mode());
}

// A panel shown on screen with a scripted generator behind its draws and its
// beeps counted.
class PanelFixture
{
public:
    // At the design font, where the panel is exactly its layout table.
    PanelFixture() : widget(std::make_unique<Runwatch>()), d(RunwatchPrivate::get(widget.get()))
    {
        script_panel(d, script, beep_count);
        widget->setFont(Runwatch::designFont());
        widget->show();
        widget->activateWindow();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(widget.get()); }
    int draws() const { return number_in(d->iterations); }
    // Starts a continuous run with clicks on Continuous and Start, and waits
    // until it has drawn at least that many times.
    bool start_run(int at_least)
    {
        click(d->radio_continuous);
        click(d->button_Start);
        return QTest::qWaitFor([this, at_least] { return draws() >= at_least; });
    }
    // True if no draw follows within three pauses.
    bool draws_no_more()
    {
        const int now = draws();
        QTest::qWait(150);
        return draws() == now;
    }
    // Queues the uniform values that make the next draw pick these numbers.
    void script_draw(const std::array<int, 6> &numbers) { script.append(uniforms_for_draw(numbers)); }

    ScriptedSource script;
    int beep_count = 0;
    std::unique_ptr<Runwatch> widget;
    RunwatchPrivate *d;
};

} // namespace ballrun::testing
