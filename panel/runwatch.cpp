// SPDX-License-Identifier: MIT
#include "accessibility.h"
#include "exact_odds.h"
#include "layout_table.h"
#include "panel_layout.h"
#include "pictured_frame.h"
#include "plain_text_label.h"
#include "result_texts.h"
#include "runwatch_p.h"
#include "saved_state.h"

#include <ballrun/ballrun_version.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <QSignalBlocker>
#include <QThread>

#include <atomic>

using namespace ballrun;

namespace {

// The control is named before it gets its caption: the caption's change is
// the first thing assistive technologies hear of it, and they tell controls
// apart by name (see accessibility.cpp).
QWidget *create_control(const layout::Row &row, const QString &name, const QString &caption, QWidget *container)
{
    switch (row.kind) {
    case layout::Kind::label: {
        auto *label = new PlainTextLabel(container);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.alignment);
        label->setText(caption);
        return label;
    }
    case layout::Kind::frame: {
        auto *frame = new PicturedFrame(container);
        frame->setObjectName(name);
        frame->setTitle(caption);
        return frame;
    }
    case layout::Kind::option_button: {
        auto *option = new QRadioButton(container);
        option->setObjectName(name);
        option->setText(caption);
        option->setChecked(row.initially == layout::Initially::selected);
        return option;
    }
    case layout::Kind::command_button: {
        auto *button = new QPushButton(container);
        button->setObjectName(name);
        button->setText(caption);
        return button;
    }
    }
    return nullptr;
}

// The whole API belongs to the GUI thread. As Qt's own objects do, a call
// from another thread warns (once per process) and does nothing, rather than
// racing the panel's run.
std::atomic<bool> warned_about_thread{false};

bool on_panel_thread(const QObject *panel, const char *function)
{
    if (QThread::currentThread() == panel->thread())
        return true;
    if (!warned_about_thread.exchange(true))
        qWarning("Runwatch::%s: called from a thread that is not the GUI thread; the call does nothing", function);
    return false;
}

template<typename Widget>
Widget *named(const QHash<QString, QWidget *> &children, const QString &name)
{
    auto *widget = qobject_cast<Widget *>(children.value(name));
    Q_ASSERT(widget);
    return widget;
}

template<typename Widget>
std::array<Widget *, numbers_per_draw> named_array(const QHash<QString, QWidget *> &children, const char *name)
{
    std::array<Widget *, numbers_per_draw> elements{};
    for (int index = 0; index < numbers_per_draw; ++index)
        elements[static_cast<std::size_t>(index)] = named<Widget>(children, element_name(name, index));
    return elements;
}

void set_focus_order(const QHash<QString, QWidget *> &children)
{
    for (std::size_t i = 1; i < layout::focus_order.size(); ++i) {
        QWidget::setTabOrder(named<QWidget>(children, QLatin1String(layout::focus_order[i - 1])),
                             named<QWidget>(children, QLatin1String(layout::focus_order[i])));
    }
}

} // namespace

Runwatch::Runwatch(QWidget *parent) : QWidget(parent), d(std::make_unique<RunwatchPrivate>(this))
{
    // Never smaller than its laid-out size; given more room, the panel takes
    // it and keeps its content at the top leading corner.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

Runwatch::~Runwatch() = default;

QSize Runwatch::sizeHint() const
{
    return d->panel_layout.size();
}

QSize Runwatch::minimumSizeHint() const
{
    return d->panel_layout.size();
}

Runwatch::Mode Runwatch::mode() const
{
    return d->mode();
}

void Runwatch::setMode(Mode mode)
{
    if (!on_panel_thread(this, "setMode"))
        return;
    if (mode != Stepped && mode != Continuous) {
        qWarning("Runwatch::setMode: %d is not a mode; the mode stays as it is", int(mode));
        return;
    }
    if (mode != d->mode())
        d->choose_option(mode == Continuous ? d->radio_continuous : d->radio_stepped);
}

int Runwatch::drawCount() const
{
    return d->state().draw_count;
}

int Runwatch::longestRun() const
{
    return d->state().longest_run;
}

int Runwatch::longestRunAt() const
{
    return d->state().longest_run_at;
}

QList<int> Runwatch::drawnNumbers() const
{
    return d->state().numbers;
}

QList<int> Runwatch::runCounts() const
{
    return d->state().counts;
}

RunwatchSession *Runwatch::session() const
{
    return d->session;
}

QFont Runwatch::designFont()
{
    return design_font();
}

bool Runwatch::isRunning() const
{
    return d->is_running();
}

// Host calls run the handlers themselves, not clicks on the buttons: a click
// on a button of a disabled panel does nothing, and a host's call must act.

void Runwatch::start()
{
    if (!on_panel_thread(this, "start"))
        return;
    d->button_Start_Click();
}

void Runwatch::stop()
{
    if (!on_panel_thread(this, "stop"))
        return;
    // Stop is enabled exactly while a run goes on; when idle it does nothing.
    if (d->is_running())
        d->button_Stop_Click();
}

void Runwatch::resetTallies()
{
    if (!on_panel_thread(this, "resetTallies"))
        return;
    d->clear_tallies();
}

void Runwatch::step()
{
    if (!on_panel_thread(this, "step"))
        return;
    d->session->step();
}

int Runwatch::interval() const
{
    return d->session->interval();
}

void Runwatch::setInterval(int milliseconds)
{
    if (!on_panel_thread(this, "setInterval"))
        return;
    if (milliseconds < 0) {
        qWarning("Runwatch::setInterval: %d is negative; the interval stays %d ms", milliseconds, interval());
        return;
    }
    d->session->setInterval(milliseconds);
}

bool Runwatch::stopsAtSix() const
{
    return d->session->stopsAtSix();
}

void Runwatch::setStopsAtSix(bool stops)
{
    if (!on_panel_thread(this, "setStopsAtSix"))
        return;
    d->session->setStopsAtSix(stops);
}

bool Runwatch::beeps() const
{
    return d->beeps;
}

void Runwatch::setBeeps(bool beeps)
{
    if (!on_panel_thread(this, "setBeeps") || beeps == d->beeps)
        return;
    d->beeps = beeps;
    Q_EMIT beepsChanged(beeps);
}

bool Runwatch::confirmsReset() const
{
    return d->confirms_reset;
}

void Runwatch::setConfirmsReset(bool confirms)
{
    if (!on_panel_thread(this, "setConfirmsReset") || confirms == d->confirms_reset)
        return;
    d->confirms_reset = confirms;
    Q_EMIT confirmsResetChanged(confirms);
}

double Runwatch::estimate(int length) const
{
    if (length < 1 || length > numbers_per_draw)
        return 0;
    return estimate_value(d->state().draw_count, d->state().count(length));
}

double Runwatch::exactOdds(int length, DrawRule rule)
{
    return RunwatchSession::exactOdds(length, RunwatchSession::DrawRule(rule));
}

// The session's saved state with the panel's own options in it.
QByteArray Runwatch::saveState() const
{
    if (!on_panel_thread(this, "saveState"))
        return {};
    std::optional<SavedSession> saved = read_saved_session(d->session->saveState());
    Q_ASSERT(saved && saved->options);
    saved->options->beeps = d->beeps;
    saved->options->confirms_reset = d->confirms_reset;
    return save_session(*saved);
}

// The session checks and restores the tallies, mode, interval and stop rule;
// the panel takes its own options from the same state.
bool Runwatch::restoreState(const QByteArray &state)
{
    if (!on_panel_thread(this, "restoreState"))
        return false;
    const std::optional<SavedSession> saved = read_saved_session(state);
    if (!saved)
        return false;
    const QPointer<Runwatch> alive(this);
    if (!d->session->restoreState(state))
        return false;
    if (alive && saved->options)
        setBeeps(saved->options->beeps);
    if (alive && saved->options)
        setConfirmsReset(saved->options->confirms_reset);
    return true;
}

QVersionNumber Runwatch::libraryVersion()
{
    return QVersionNumber(BALLRUN_VERSION_MAJOR, BALLRUN_VERSION_MINOR, BALLRUN_VERSION_PATCH);
}

void Runwatch::contextMenuEvent(QContextMenuEvent *event)
{
    d->show_context_menu(event->globalPos());
    event->accept();
}

RunwatchPrivate::RunwatchPrivate(Runwatch *panel)
    : session(new RunwatchSession(panel)), beep(&QApplication::beep), q(panel)
{
    install_panel_accessible_once();
    const ChildrenByName children = build_children();
    find_named_children(children);
    set_focus_order(children);
    name_value_labels_for_accessibility();
    connect_handlers();
    add_copy_action();
    answer_estimate_tooltips();
    relayout();
    relayout_on_changes();
}

// The session goes before the panel's children: a run it ends on its way out
// signals nothing, and nothing of it outlives the panel's private part.
RunwatchPrivate::~RunwatchPrivate()
{
    delete session;
}

namespace {

// Shows a tooltip made when the user asks for it, rather than one kept up to
// date on every change.
class TooltipOnRequest : public QObject
{
public:
    TooltipOnRequest(QWidget *parent, std::function<QString()> make_tooltip)
        : QObject(parent), make_tooltip(std::move(make_tooltip))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), make_tooltip(), static_cast<QWidget *>(watched));
        return true;
    }

private:
    std::function<QString()> make_tooltip;
};

} // namespace

// Ctrl+C while the focus is inside the panel, and "Copy Results" in its
// context menu, put the results on the clipboard. The key is the panel's
// first while it holds the focus (see AccessKeyFilter); the action shows it
// in the menu.
void RunwatchPrivate::add_copy_action()
{
    auto *copy = new QAction(Runwatch::tr("Copy Results"), q);
    copy->setObjectName(QStringLiteral("action_copy_results"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QAction::triggered, q, [this] { copy_results(); });
    q->addAction(copy);
    own_actions << copy;
}

// The panel's actions in a menu that pops up and returns. Qt's own actions
// menu would run a nested event loop around a menu on the stack, which the
// panel's destruction from a host's timer would free under it. This one
// belongs to the panel and goes with it, or with its closing. The panel's
// own actions come first, a separator, then those a host added, each group
// in the order of the panel's actions.
void RunwatchPrivate::show_context_menu(const QPoint &global_position)
{
    auto *menu = new QMenu(q);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAction *> hosts_actions;
    for (QAction *action : q->actions()) {
        if (own_actions.contains(action))
            menu->addAction(action);
        else
            hosts_actions << action;
    }
    if (!hosts_actions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(hosts_actions);
    }
    menu->popup(global_position);
}

// The estimates' tooltips, with the exact odds, are made when one is asked
// for: building a panel and drawing compute none of them.
void RunwatchPrivate::answer_estimate_tooltips()
{
    for (int k = 1; k <= numbers_per_draw; ++k) {
        QLabel *estimate = probability[static_cast<std::size_t>(k - 1)];
        estimate->installEventFilter(new TooltipOnRequest(estimate, [this, k] { return odds_details(k); }));
    }
}

void RunwatchPrivate::copy_results() const
{
    QGuiApplication::clipboard()->setText(results_as_text());
}

RunwatchPrivate::ChildrenByName RunwatchPrivate::build_children()
{
    ChildrenByName children_by_name;
    for (const layout::Row &row : layout::rows) {
        QWidget *container = row.container ? children_by_name.value(QLatin1String(row.container)) : q;
        Q_ASSERT(container);
        for (int index = 0; index < row.count; ++index) {
            const QString name = row.count > 1 ? element_name(row.name, index) : QLatin1String(row.name);
            QWidget *control = create_control(row, name, caption_of(row, index), container);
            control->setEnabled(row.initially != layout::Initially::disabled);
            panel_layout.add(row, index, control);
            children_by_name.insert(name, control);
        }
    }
    return children_by_name;
}

void RunwatchPrivate::find_named_children(const ChildrenByName &children)
{
    Number = named_array<QLabel>(children, "Number");
    occurrences = named_array<QLabel>(children, "occurrences");
    probability = named_array<QLabel>(children, "probability");
    iterations = named<QLabel>(children, QStringLiteral("iterations"));
    sequence = named<QLabel>(children, QStringLiteral("sequence"));
    label_count = named<QLabel>(children, QStringLiteral("label_count"));
    button_Start = named<QPushButton>(children, QStringLiteral("button_Start"));
    button_Stop = named<QPushButton>(children, QStringLiteral("button_Stop"));
    button_Reset = named<QPushButton>(children, QStringLiteral("button_Reset"));
    radio_stepped = named<QRadioButton>(children, QStringLiteral("radio_stepped"));
    radio_continuous = named<QRadioButton>(children, QStringLiteral("radio_continuous"));
}

// Buttons, options, frames and captions are read out by their text; the
// labels that show values get names that say what they show and the value
// (kept up to date by show_value).
void RunwatchPrivate::name_value_labels_for_accessibility()
{
    for (int i = 0; i < numbers_per_draw; ++i) {
        const auto index = static_cast<std::size_t>(i);
        accessible_name_formats.insert(Number[index], Runwatch::tr("Drawn number %1: %2").arg(i + 1));
        accessible_name_formats.insert(occurrences[index], Runwatch::tr("Occurrences, length %1: %2").arg(i + 1));
        accessible_name_formats.insert(probability[index], Runwatch::tr("Probability, length %1: 1 in %2").arg(i + 1));
    }
    accessible_name_formats.insert(iterations, Runwatch::tr("Number of iterations: %1"));
    accessible_name_formats.insert(sequence, Runwatch::tr("Longest sequence identified: %1"));
    accessible_name_formats.insert(label_count, Runwatch::tr("Longest sequence first seen at iteration: %1"));
}

QString RunwatchPrivate::accessible_name_of(const QLabel *label) const
{
    const auto format = accessible_name_formats.constFind(label);
    return format == accessible_name_formats.cend() ? QString() : format->arg(value_text(label));
}

QList<QLabel *> RunwatchPrivate::value_labels() const
{
    QList<QLabel *> labels;
    for (const auto &array : {Number, occurrences, probability})
        labels.append(QList<QLabel *>(array.begin(), array.end()));
    labels << iterations << sequence << label_count;
    return labels;
}

void RunwatchPrivate::connect_handlers()
{
    operations = {
        {button_Start, &RunwatchPrivate::button_Start_Click},
        {button_Stop, &RunwatchPrivate::button_Stop_Click},
        {button_Reset, &RunwatchPrivate::button_Reset_Click},
        {radio_stepped, &RunwatchPrivate::radio_stepped_Click},
        {radio_continuous, &RunwatchPrivate::radio_continuous_Click},
    };
    for (QPushButton *button : {button_Start, button_Stop, button_Reset}) {
        const auto operation = operations.value(button);
        QObject::connect(button, &QPushButton::clicked, q, [this, operation] { (this->*operation)(); });
    }
    connect_option(radio_stepped);
    connect_option(radio_continuous);
    for (QAbstractButton *button : operations.keys())
        set_caption(button, button->text());
    claim_access_keys();

    follow_session();
}

// A click on an option, whether it changes the option or not, runs its
// handler once the option has finished its own change: Qt emits clicked last,
// so a host's slot on the signals that follow may destroy the panel. Arrow
// keys click the option they move to. An option checked any other way (by a
// host reaching into the panel) is followed on the next pass of the event
// loop, never from inside its own setChecked.
void RunwatchPrivate::connect_option(QRadioButton *option)
{
    const auto handler = operations.value(option);
    QObject::connect(option, &QRadioButton::clicked, q, [this, handler] { (this->*handler)(); });
    QObject::connect(option, &QRadioButton::toggled, q, [this](bool checked) {
        if (checked)
            follow_checked_option();
    }, Qt::QueuedConnection);
}

void RunwatchPrivate::follow_checked_option()
{
    QRadioButton *checked = radio_continuous->isChecked() ? radio_continuous : radio_stepped;
    const Runwatch::Mode checked_mode = checked == radio_continuous ? Runwatch::Continuous : Runwatch::Stepped;
    if (checked_mode != mode())
        (this->*operations.value(checked))();
}

void RunwatchPrivate::choose_option(QRadioButton *option)
{
    {
        // Checked quietly: its handler follows here, not from the queue.
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    (this->*operations.value(option))();
}

// The panel's access keys, active while the focus is inside it; the captions
// keep their underlines. A button's own mnemonic is window-wide: Qt clicks
// nothing when two panels in one window both claim Alt+S, and a host's menu
// bar on the same letter makes the key ambiguous. So while the focus is inside
// the panel, the panel claims its keys before Qt's shortcuts are asked (the
// ShortcutOverride event), and acts on them when they arrive; with the focus
// elsewhere, they are the window's.
namespace {

class AccessKeyFilter : public QObject
{
public:
    AccessKeyFilter(RunwatchPrivate *d, QObject *parent) : QObject(parent), d(d) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+C (and the platform's other Copy keys) are claimed as the
        // access keys are: a host's window- or application-wide Copy on the
        // same key would make Qt's shortcut ambiguous, and nothing would act.
        if (key->matches(QKeySequence::Copy)) {
            key->accept();
            if (event->type() == QEvent::KeyPress)
                d->copy_results();
            return true;
        }
        QAbstractButton *button = d->button_with_access_key(key);
        if (!button)
            return false;
        key->accept();
        // A disabled button refuses its access key as it refuses a click.
        if (event->type() == QEvent::KeyPress && button->isEnabled())
            d->press_by_access_key(button);
        return true;
    }

private:
    RunwatchPrivate *const d;
};

} // namespace

void RunwatchPrivate::claim_access_keys()
{
    q->installEventFilter(new AccessKeyFilter(this, q));
}

QAbstractButton *RunwatchPrivate::button_with_access_key(const QKeyEvent *key) const
{
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (auto button = access_keys.cbegin(); button != access_keys.cend(); ++button) {
        if (!button.value().isEmpty() && button.value() == pressed)
            return button.key();
    }
    return nullptr;
}

// The access key does what a click does. An option is chosen before it takes
// the focus, so that a screen reader announces it selected; a button takes
// the focus and shows itself pressed for a moment. The focus comes first: the
// operation may end with the panel destroyed by a host's slot.
void RunwatchPrivate::press_by_access_key(QAbstractButton *button)
{
    if (auto *option = qobject_cast<QRadioButton *>(button)) {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    } else {
        button->setDown(true);
        QTimer::singleShot(std::chrono::milliseconds(100), button, [button] { button->setDown(false); });
    }
    button->setFocus(Qt::ShortcutFocusReason);
    (this->*operations.value(button))();
}

void RunwatchPrivate::set_caption(QAbstractButton *button, const QString &caption)
{
    button->setText(caption);
    button->setShortcut(QKeySequence());
    access_keys.insert(button, QKeySequence::mnemonic(caption));
}
