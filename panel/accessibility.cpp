// SPDX-License-Identifier: MIT
// What assistive technologies see of a panel: a group named by the host (or
// "Runwatch"), buttons and options that report the panel's own access keys,
// which the buttons' mnemonics cannot carry (see claim_access_keys), and value
// labels without the captions that their names already say.
#include "accessibility.h"
#include "result_texts.h"
#include "runwatch_p.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <initializer_list>

namespace {

Runwatch *panel_holding(QWidget *widget)
{
    for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *panel = qobject_cast<Runwatch *>(ancestor))
            return panel;
    }
    return nullptr;
}

class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = Runwatch::tr("Runwatch");
        return text;
    }
};

// A button or option of the panel, as Qt presents buttons, with the panel's
// access key as the key binding of its action.
class PanelButtonAccessible : public QAccessibleWidget
{
public:
    PanelButtonAccessible(QAbstractButton *button, Runwatch *panel)
        : QAccessibleWidget(button, qobject_cast<QRadioButton *>(button) ? QAccessible::RadioButton
                                                                           : QAccessible::PushButton),
          panel(panel)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return ballrun::caption_without_access_key_marker(button()->text());
        if (t == QAccessible::Accelerator)
            return access_key().toString(QKeySequence::NativeText);
        if (t == QAccessible::Description && panel && button()->accessibleDescription().isEmpty()
            && button() == RunwatchPrivate::get(panel)->button_Start)
            return RunwatchPrivate::get(panel)->draw_description;
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << own_action();
        return names + QAccessibleWidget::actionNames();
    }

    // A press or toggle acts at once, as a click does and with its checks:
    // Qt's animated click would act 100 ms later without asking again, on a
    // button disabled meanwhile. An option's handler follows its click, not
    // its toggle.
    void doAction(const QString &action) override
    {
        if (!button()->isEnabled())
            return;
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == own_action() && !access_key().isEmpty())
            return {access_key().toString()};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // Qt gives every control in a titled frame the frame as its label.
    // Screen readers already name the frame as the group the focus enters
    // ("Mode panel"), and Orca would say its title again before the option.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        QObject *frame = qobject_cast<QGroupBox *>(button()->parentWidget());
        relations.removeIf([frame](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
            return frame && relation.second == QAccessible::Label && relation.first->object() == frame;
        });
        return relations;
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    QString own_action() const { return button()->isCheckable() ? toggleAction() : pressAction(); }

    QKeySequence access_key() const
    {
        if (!panel)
            return {};
        return RunwatchPrivate::get(panel)->access_keys.value(button());
    }

    QPointer<Runwatch> panel;
};

// A caption whose words the name of the value beside it repeats ("Number of
// iterations:" beside "Number of iterations: 3"). Screen readers would read
// them twice; it is kept out of their way, as not showing.
class RepeatedCaptionAccessible : public QAccessibleWidget
{
public:
    explicit RepeatedCaptionAccessible(QWidget *caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A label that shows a value. Its name says what it shows and the value, so
// that a screen reader reads both; an estimate's description gives its basis
// and the exact odds. Both are made when asked for, so that they cost nothing
// while no assistive technology listens.
class ValueLabelAccessible : public QAccessibleWidget
{
public:
    ValueLabelAccessible(QLabel *label, Runwatch *panel)
        : QAccessibleWidget(label, QAccessible::StaticText), panel(panel)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        // The panel's private part goes before its children while the panel
        // is destroyed.
        const RunwatchPrivate *d = panel ? RunwatchPrivate::get(panel) : nullptr;
        if (!d || !label->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        if (t == QAccessible::Name)
            return d->accessible_name_of(label);
        if (t == QAccessible::Description && label->accessibleDescription().isEmpty()) {
            const auto estimate = std::find(d->probability.begin(), d->probability.end(), label);
            if (estimate != d->probability.end())
                return d->odds_details(static_cast<int>(estimate - d->probability.begin()) + 1);
        }
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<Runwatch> panel;
};

// The announcement of a draw (see announce_draw): a notification named
// with the draw, which screen readers speak as it appears.
class DrawAnnouncementAccessible : public QAccessibleWidget
{
public:
    DrawAnnouncementAccessible(QWidget *announcement, Runwatch *panel)
        : QAccessibleWidget(announcement, QAccessible::Notification), panel(panel)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && panel)
            return RunwatchPrivate::get(panel)->draw_description;
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<Runwatch> panel;
};

// The status bar that holds the draw's announcement (see announce_draw):
// without a name, and not showing, so that screen readers take it neither
// for the host's status bar nor for something to read.
class AnnouncementStatusAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncementStatusAccessible(QWidget *status) : QAccessibleWidget(status, QAccessible::StatusBar) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// Names of the panel's labels, the elements of control arrays included. They
// are asked for every label as its interface is made, also while a panel is
// built: sets of names rather than patterns.
QSet<QString> names_of(std::initializer_list<const char *> arrays, std::initializer_list<const char *> singles)
{
    QSet<QString> names;
    for (const char *array : arrays) {
        for (int i = 0; i < ballrun::numbers_per_draw; ++i)
            names.insert(ballrun::element_name(array, i));
    }
    for (const char *single : singles)
        names.insert(QLatin1String(single));
    return names;
}

bool is_value_label(const QWidget *label)
{
    static const QSet<QString> values =
        names_of({"Number", "occurrences", "probability"}, {"iterations", "sequence", "label_count"});
    return values.contains(label->objectName());
}

bool is_repeated_caption(const QWidget *label)
{
    static const QSet<QString> captions = names_of(
        {"label_length", "label_1in"}, {"label_Numbers", "label_iterations", "label_sequence", "label_after"});
    return captions.contains(label->objectName());
}

QAccessibleInterface *panel_accessible(const QString &class_name, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (class_name == QLatin1String("Runwatch"))
        return new PanelAccessible(widget);
    if (class_name == QLatin1String("RunwatchChart"))
        return chart_accessible(widget);
    if (class_name == QLatin1String("QPushButton") || class_name == QLatin1String("QRadioButton")) {
        if (Runwatch *panel = panel_holding(widget))
            return new PanelButtonAccessible(static_cast<QAbstractButton *>(widget), panel);
    }
    if (class_name == QLatin1String("QWidget") && widget->objectName() == QLatin1String("draw_announcement")) {
        if (Runwatch *panel = panel_holding(widget))
            return new DrawAnnouncementAccessible(widget, panel);
    }
    if (class_name == QLatin1String("QWidget") && widget->objectName() == QLatin1String("draw_announcement_status")
        && panel_holding(widget))
        return new AnnouncementStatusAccessible(widget);
    if (class_name == QLatin1String("QLabel") && is_repeated_caption(widget) && panel_holding(widget))
        return new RepeatedCaptionAccessible(widget);
    if (class_name == QLatin1String("QLabel") && is_value_label(widget)) {
        if (Runwatch *panel = panel_holding(widget))
            return new ValueLabelAccessible(static_cast<QLabel *>(widget), panel);
    }
    return nullptr;
}

} // namespace

// Qt asks the factories installed last first, and QApplication installs the
// one for its own widgets while it is built: installed with the first panel,
// this one comes before it and can take the panel's buttons. Qt forgets the
// installed factories when an application is destroyed, so it is installed
// once per application: a test program or a plugin host may build another.
void install_panel_accessible_once()
{
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(panel_accessible);
    installed = true;
    qAddPostRoutine([] { installed = false; });
}
