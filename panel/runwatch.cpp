// SPDX-License-Identifier: MIT
#include "accessibility.h"
#include "layout_table.h"
#include "panel_layout.h"
#include "runwatch_p.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace ballrun;

namespace {

// The control is named before it gets its caption: the caption's change is
// the first thing assistive technologies hear of it, and they tell controls
// apart by name (see accessibility.cpp).
QWidget *create_control(const layout::Row &row, const QString &name, const QString &caption, QWidget *container)
{
    switch (row.kind) {
    case layout::Kind::label: {
        auto *label = new QLabel(container);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.alignment);
        label->setText(caption);
        return label;
    }
    case layout::Kind::frame: {
        auto *frame = new QGroupBox(container);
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

QString element_name(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Only the weight is the heading's own: family and size follow the panel's font.
QFont heading_font()
{
    QFont bold;
    bold.setBold(true);
    return bold;
}

template<typename Widget>
Widget *named(const QHash<QString, QWidget *> &children, const QString &name)
{
    auto *widget = qobject_cast<Widget *>(children.value(name));
    Q_ASSERT(widget);
    return widget;
}

template<typename Widget>
std::array<Widget *, 6> named_array(const QHash<QString, QWidget *> &children, const char *name)
{
    std::array<Widget *, 6> elements{};
    for (int index = 0; index < 6; ++index)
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
    // The panel lays itself out: a host's layout gives it its laid-out size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
    if (mode != Stepped && mode != Continuous) {
        qWarning("Runwatch::setMode: %d is not a mode; the mode stays as it is", int(mode));
        return;
    }
    if (mode != d->mode())
        (mode == Continuous ? d->radio_continuous : d->radio_stepped)->click();
}

int Runwatch::drawCount() const
{
    return d->state.draw_count;
}

int Runwatch::longestRun() const
{
    return d->state.longest_run;
}

int Runwatch::longestRunAt() const
{
    return d->state.longest_run_at;
}

QList<int> Runwatch::drawnNumbers() const
{
    // Before the first draw the texts are still blank, while the panel shows "00".
    QList<int> numbers;
    for (int k = 1; k <= numbers_per_draw; ++k)
        numbers << QStringView(d->state.drawn[static_cast<std::size_t>(k)].view()).toInt();
    return numbers;
}

QList<int> Runwatch::runCounts() const
{
    return QList<int>(d->state.run_counts.begin() + 1, d->state.run_counts.end());
}

bool Runwatch::isRunning() const
{
    return d->is_running();
}

void Runwatch::start()
{
    d->button_Start->click();
}

void Runwatch::stop()
{
    d->button_Stop->click();
}

void Runwatch::resetTallies()
{
    d->clear_tallies();
}

RunwatchPrivate::RunwatchPrivate(Runwatch *panel) : beep(&QApplication::beep), q(panel)
{
    install_panel_accessible_once();
    q->setFont(design_font());
    const ChildrenByName children = build_children();
    find_named_children(children);
    set_focus_order(children);
    name_value_labels_for_accessibility();
    connect_handlers();
    add_copy_action();
    show_odds_details_when_first_shown();
    relayout();
    relayout_on_changes();
}

namespace {

// Calls a function once, when the watched widget is first shown.
class FirstShowWatcher : public QObject
{
public:
    FirstShowWatcher(QObject *parent, std::function<void()> on_first_show)
        : QObject(parent), on_first_show(std::move(on_first_show))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            on_first_show();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> on_first_show;
};

} // namespace

// Ctrl+C while the focus is inside the panel, and "Copy Results" in its
// context menu, put the results on the clipboard.
void RunwatchPrivate::add_copy_action()
{
    auto *copy = new QAction(Runwatch::tr("Copy Results"), q);
    copy->setObjectName(QStringLiteral("action_copy_results"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QAction::triggered, q, [this] { copy_results(); });
    q->addAction(copy);
    q->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Building a panel computes nothing: the estimates' tooltips, with the exact
// odds, are filled in when the panel is first shown, unless a draw came first.
void RunwatchPrivate::show_odds_details_when_first_shown()
{
    q->installEventFilter(new FirstShowWatcher(q, [this] {
        if (probability[0]->toolTip().isEmpty())
            show_odds_details();
    }));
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
            if (row.font == layout::Font::bold)
                control->setFont(heading_font());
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
    for (int i = 0; i < 6; ++i) {
        const auto index = static_cast<std::size_t>(i);
        accessible_name_formats.insert(Number[index], Runwatch::tr("Drawn number %1: %2").arg(i + 1));
        accessible_name_formats.insert(occurrences[index], Runwatch::tr("Occurrences, length %1: %2").arg(i + 1));
        accessible_name_formats.insert(probability[index], Runwatch::tr("Probability, length %1: 1 in %2").arg(i + 1));
    }
    accessible_name_formats.insert(iterations, Runwatch::tr("Number of iterations: %1"));
    accessible_name_formats.insert(sequence, Runwatch::tr("Longest sequence identified: %1"));
    accessible_name_formats.insert(label_count, Runwatch::tr("Longest sequence first seen at iteration: %1"));
    for (QLabel *label : value_labels())
        label->setAccessibleName(accessible_name_formats.value(label).arg(label->text()));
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
    QObject::connect(button_Start, &QPushButton::clicked, q, [this] { button_Start_Click(); });
    QObject::connect(button_Stop, &QPushButton::clicked, q, [this] { button_Stop_Click(); });
    QObject::connect(button_Reset, &QPushButton::clicked, q, [this] { button_Reset_Click(); });
    connect_option(radio_stepped, &RunwatchPrivate::radio_stepped_Click);
    connect_option(radio_continuous, &RunwatchPrivate::radio_continuous_Click);
    const std::array<QAbstractButton *, 5> buttons{button_Start, button_Stop, button_Reset, radio_stepped, radio_continuous};
    for (QAbstractButton *button : buttons)
        bind_access_key(button);

    run_timer.setSingleShot(true);
    run_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&run_timer, &QTimer::timeout, q, [this] { pause_elapsed(); });
    // The application's loop is ending: end the run as Stop does, so that no
    // draw follows once a later loop runs.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, q, [this] {
        if (is_running())
            button_Stop_Click();
    });
}

// An option's handler runs whenever the option becomes checked, however that
// happens: a click, an arrow key, an assistive technology's toggle or a host's
// setChecked. A click on the option that is already checked toggles nothing,
// and runs the handler too.
void RunwatchPrivate::connect_option(QRadioButton *option, void (RunwatchPrivate::*handler)())
{
    QObject::connect(option, &QRadioButton::pressed, q, [this] { option_toggled_since_press = false; });
    QObject::connect(option, &QRadioButton::toggled, q, [this, handler](bool checked) {
        if (!checked)
            return;
        option_toggled_since_press = true;
        (this->*handler)();
    });
    QObject::connect(option, &QRadioButton::clicked, q, [this, handler] {
        if (!option_toggled_since_press)
            (this->*handler)();
    });
}

// A button's own access key is window-wide, and Qt clicks nothing when two
// panels in one window both claim Alt+S. Each panel therefore owns its access
// keys, active while the focus is inside it; the caption keeps its underline.
void RunwatchPrivate::bind_access_key(QAbstractButton *button)
{
    auto *shortcut = new QShortcut(q);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    const bool option = qobject_cast<QRadioButton *>(button) != nullptr;
    QObject::connect(shortcut, &QShortcut::activated, button, [button, option] {
        if (!button->isEnabled())
            return;
        // An option is chosen before it takes the focus, so that a screen
        // reader announces it selected; a button shows its click as usual.
        if (option) {
            button->click();
            button->setFocus(Qt::ShortcutFocusReason);
        } else {
            button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        }
    });
    access_keys.insert(button, shortcut);
    set_caption(button, button->text());
}

void RunwatchPrivate::set_caption(QAbstractButton *button, const QString &caption)
{
    button->setText(caption);
    button->setShortcut(QKeySequence());
    access_keys.value(button)->setKey(QKeySequence::mnemonic(caption));
}
