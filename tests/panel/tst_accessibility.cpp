// SPDX-License-Identifier: MIT
// What a screen reader finds in the panel through Qt's accessibility layer:
// names with values, roles, key bindings, options however they are checked,
// and the draw spoken on the Start button.
#include "panel_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QHBoxLayout>

#include <vector>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString name_of(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// Counts the notifications that appear, with what each is named and where
// it stands: Qt tells assistive technologies of a widget's appearance as
// it shows it.
class NotificationWatcher : public QObject
{
public:
    NotificationWatcher() { qApp->installEventFilter(this); }
    struct Shown
    {
        QString name;
        QRect rect;
        QAccessible::Role holder_role;
        QString holder_name;
        bool holder_showing;
    };
    std::vector<Shown> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        QAccessibleInterface *appeared = QAccessible::queryAccessibleInterface(watched);
        if (appeared && appeared->role() == QAccessible::Notification) {
            QAccessibleInterface *holder = appeared->parent();
            shown.push_back({appeared->text(QAccessible::Name), appeared->rect(), holder->role(),
                             holder->text(QAccessible::Name), !holder->state().invisible});
        }
        return false;
    }
};

enum class CheckBy { click, arrow_key, access_key, accessible_toggle, set_checked, set_mode };
enum class HostThen { nothing, disables_panel, starts };
enum class DrawBy { step, run_stopped };

// Notes whether an option was already checked when it took the focus.
class FocusWatcher : public QObject
{
public:
    explicit FocusWatcher(QRadioButton *option) : option(option) { option->installEventFilter(this); }
    bool checked_at_focus = false;
    bool focused = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            focused = true;
            checked_at_focus = option->isChecked();
        }
        return false;
    }

private:
    QRadioButton *option;
};

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void namesCarryValues_data();
    void namesCarryValues();
    void panelsAreNamedGroups();
    void captionsThatNamesRepeatStayQuiet();
    void buttonsReportThePanelsAccessKeys_data();
    void buttonsReportThePanelsAccessKeys();
    void assistivePressActsAsAClick_data();
    void assistivePressActsAsAClick();
    void optionsFollowEveryWayOfChecking_data();
    void optionsFollowEveryWayOfChecking();
    void startButtonSpeaksTheDraw();
    void drawIsAnnouncedOnceByItsName_data();
    void drawIsAnnouncedOnceByItsName();
    void optionsAreNotLabelledByTheirFrame_data();
    void optionsAreNotLabelledByTheirFrame();
    void optionChosenBeforeItTakesTheFocus_data();
    void optionChosenBeforeItTakesTheFocus();
};

void tst_Accessibility::namesCarryValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("iterations") << "iterations" << "Number of iterations: 0" << "Number of iterations: 3";
    QTest::newRow("Number_0") << "Number_0" << "Drawn number 1: 00" << "Drawn number 1: 21";
    QTest::newRow("Number_5") << "Number_5" << "Drawn number 6: 00" << "Drawn number 6: 31";
    QTest::newRow("occurrences_1") << "occurrences_1" << "Occurrences, length 2: 0" << "Occurrences, length 2: 1";
    QTest::newRow("probability_1") << "probability_1" << "Probability, length 2: 1 in 0"
                                   << "Probability, length 2: 1 in 3";
    QTest::newRow("sequence") << "sequence" << "Longest sequence identified: 0" << "Longest sequence identified: 2";
    QTest::newRow("label_count") << "label_count" << "Longest sequence first seen at iteration: 0"
                                 << "Longest sequence first seen at iteration: 3";
    QTest::newRow("button_Start") << "button_Start" << "Step" << "Step";
    QTest::newRow("radio_stepped") << "radio_stepped" << "Stepped" << "Stepped";
    QTest::newRow("frame_mode") << "frame_mode" << "Mode" << "Mode";
}

// Every value label's name says what it shows and its value; a change of
// value is announced as a change of name.
void tst_Accessibility::namesCarryValues()
{
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, after);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    QWidget *widget = panel.widget->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(name_of(widget), before);

    panel.script_draw({1, 3, 5, 7, 9, 11});
    panel.script_draw({2, 11, 19, 27, 35, 44});
    panel.script_draw({21, 22, 24, 25, 27, 31});
    for (int step = 0; step < 3; ++step)
        click(panel.d->button_Start);
    QCOMPARE(name_of(widget), after);
}

void tst_Accessibility::panelsAreNamedGroups()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *unnamed = new Runwatch;
    auto *named = new Runwatch;
    named->setAccessibleName(QStringLiteral("Left panel"));
    layout->addWidget(unnamed);
    layout->addWidget(named);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(accessible(unnamed)->role(), QAccessible::Grouping);
    QCOMPARE(name_of(unnamed), QStringLiteral("Runwatch"));
    QCOMPARE(name_of(named), QStringLiteral("Left panel"));
    QVERIFY(accessible(named)->childCount() > 0);
}

// "Number of iterations:" beside "Number of iterations: 0" would be read
// twice: such captions are not showing for assistive technologies, while the
// values and the table's headings are.
void tst_Accessibility::captionsThatNamesRepeatStayQuiet()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    auto showing = [&](const char *name) {
        return !accessible(panel.widget->findChild<QLabel *>(name))->state().invisible;
    };
    for (const char *caption : {"label_Numbers", "label_iterations", "label_sequence", "label_after", "label_length_0",
                                "label_1in_5"})
        QVERIFY2(!showing(caption), caption);
    for (const char *shown : {"iterations", "Number_0", "probability_5", "heading_occurrences"})
        QVERIFY2(showing(shown), shown);
    QCOMPARE(name_of(panel.widget->findChild<QLabel *>("label_iterations")), QStringLiteral("Number of iterations:"));
}

void tst_Accessibility::buttonsReportThePanelsAccessKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("binding");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("Step") << "button_Start" << QAccessible::PushButton << press << "Alt+S";
    QTest::newRow("Stop") << "button_Stop" << QAccessible::PushButton << press << "Alt+T";
    QTest::newRow("Reset") << "button_Reset" << QAccessible::PushButton << press << "Alt+R";
    QTest::newRow("Stepped") << "radio_stepped" << QAccessible::RadioButton << toggle << "Alt+P";
    QTest::newRow("Continuous") << "radio_continuous" << QAccessible::RadioButton << toggle << "Alt+C";
}

void tst_Accessibility::buttonsReportThePanelsAccessKeys()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, action);
    QFETCH(QString, binding);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    panel.d->button_Stop->setEnabled(true);
    QAccessibleInterface *button = accessible(panel.widget->findChild<QAbstractButton *>(control));
    QCOMPARE(button->role(), role);
    QAccessibleActionInterface *actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));
    QCOMPARE(actions->keyBindingsForAction(action), QStringList{binding});
}

void tst_Accessibility::assistivePressActsAsAClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Runwatch::Mode>("mode");
    QTest::addColumn<bool>("disabledFirst");
    QTest::addColumn<HostThen>("hostThen");
    QTest::addColumn<int>("drawsAtOnce");
    QTest::addColumn<bool>("runningAfter");

    // The panel has drawn once before each press.
    QTest::newRow("Step, then the panel disabled")
        << "button_Start" << Runwatch::Stepped << false << HostThen::disables_panel << 2 << false;
    QTest::newRow("Step on a disabled panel")
        << "button_Start" << Runwatch::Stepped << true << HostThen::nothing << 1 << false;
    QTest::newRow("Reset, then a host's start()")
        << "button_Reset" << Runwatch::Continuous << false << HostThen::starts << 2 << true;
}

// An assistive technology's press acts at once, as a click does and with its
// checks: nothing follows later, on a control that has been disabled since.
void tst_Accessibility::assistivePressActsAsAClick()
{
    QFETCH(QString, control);
    QFETCH(Runwatch::Mode, mode);
    QFETCH(bool, disabledFirst);
    QFETCH(HostThen, hostThen);
    QFETCH(int, drawsAtOnce);
    QFETCH(bool, runningAfter);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    w->setConfirmsReset(false);
    w->step();
    w->setMode(mode);
    w->setEnabled(!disabledFirst);
    accessible(w->findChild<QAbstractButton *>(control))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    switch (hostThen) {
    case HostThen::nothing:
        break;
    case HostThen::disables_panel:
        w->setEnabled(false);
        break;
    case HostThen::starts:
        w->start();
        break;
    }
    QCOMPARE(w->drawCount(), drawsAtOnce);
    QTest::qWait(200);
    QCOMPARE(w->isRunning(), runningAfter);
    if (!runningAfter)
        QCOMPARE(w->drawCount(), drawsAtOnce);
    QVERIFY(w->drawCount() >= drawsAtOnce);
    w->stop();
}

void tst_Accessibility::optionsFollowEveryWayOfChecking_data()
{
    QTest::addColumn<CheckBy>("checkBy");
    QTest::newRow("click") << CheckBy::click;
    QTest::newRow("arrow key") << CheckBy::arrow_key;
    QTest::newRow("access key") << CheckBy::access_key;
    QTest::newRow("assistive technology's toggle") << CheckBy::accessible_toggle;
    QTest::newRow("host's setChecked") << CheckBy::set_checked;
    QTest::newRow("setMode") << CheckBy::set_mode;
}

// However Continuous gets checked, and Stepped again after it, the panel ends
// as a click leaves it: the Start caption, the buttons and what Start does.
void tst_Accessibility::optionsFollowEveryWayOfChecking()
{
    QFETCH(CheckBy, checkBy);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    auto check = [&](QRadioButton *option, char access_letter) {
        switch (checkBy) {
        case CheckBy::click:
            click(option);
            break;
        case CheckBy::arrow_key: {
            QRadioButton *other = option == d->radio_stepped ? d->radio_continuous : d->radio_stepped;
            other->setFocus();
            QTest::keyClick(other, option == d->radio_continuous ? Qt::Key_Right : Qt::Key_Left);
            break;
        }
        case CheckBy::access_key:
            d->button_Start->setFocus();
            press_access_key(d->button_Start, access_letter);
            break;
        case CheckBy::accessible_toggle:
            accessible(option)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            break;
        case CheckBy::set_checked: {
            // Followed on the next pass of the event loop, never from inside setChecked.
            option->setChecked(true);
            const QString caption = option == d->radio_continuous ? QStringLiteral("&Start") : QStringLiteral("&Step");
            QTRY_COMPARE(d->button_Start->text(), caption);
            break;
        }
        case CheckBy::set_mode:
            panel.widget->setMode(option == d->radio_continuous ? Runwatch::Continuous : Runwatch::Stepped);
            break;
        }
        QVERIFY(option->isChecked());
    };

    check(d->radio_continuous, 'c');
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Start"));
    QCOMPARE(panel.widget->mode(), Runwatch::Continuous);
    click(d->button_Start);
    QVERIFY(panel.widget->isRunning());
    QVERIFY(!d->button_Reset->isEnabled());

    check(d->radio_stepped, 'p');
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Step"));
    QVERIFY(!panel.widget->isRunning());
    QVERIFY(!d->button_Stop->isEnabled());
    QVERIFY(d->button_Reset->isEnabled());
    const int draws = panel.draws();
    click(d->button_Start);
    QCOMPARE(panel.draws(), draws + 1);
    QVERIFY(!panel.widget->isRunning());
}

// After a Step and when a run ends, the Start button's description carries
// the draw; during a run it stays as it was.
void tst_Accessibility::startButtonSpeaksTheDraw()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    auto description = [d] { return accessible(d->button_Start)->text(QAccessible::Description); };
    panel.script_draw({31, 21, 22, 27, 24, 25});
    click(d->button_Start);
    QCOMPARE(description(), QStringLiteral("Iteration 1: 21 22 24 25 27 31"));

    click(d->radio_continuous);
    click(d->button_Start);
    const QString at_start = description();
    QTRY_VERIFY(panel.draws() >= 6);
    QCOMPARE(description(), at_start);
    click(d->button_Stop);
    QStringList numbers;
    for (const QLabel *number : d->Number)
        numbers << number->text();
    QCOMPARE(description(), QStringLiteral("Iteration %1: %2").arg(panel.draws()).arg(numbers.join(' ')));
}

void tst_Accessibility::drawIsAnnouncedOnceByItsName_data()
{
    QTest::addColumn<DrawBy>("drawBy");
    QTest::newRow("Step") << DrawBy::step;
    QTest::newRow("a run's end") << DrawBy::run_stopped;
}

// Screen readers speak a notification as it appears. One appears for a Step
// or a run's end, named with the draw and showing nothing; it stands in a
// status bar without a name that is not showing, in which Orca speaks a
// notification by its name alone and which it never takes for the host's
// status bar.
void tst_Accessibility::drawIsAnnouncedOnceByItsName()
{
    QFETCH(DrawBy, drawBy);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    d->assistive_technology_listens = [] { return true; };
    NotificationWatcher notifications;
    if (drawBy == DrawBy::step) {
        panel.script_draw({31, 21, 22, 27, 24, 25});
        click(d->button_Start);
    } else {
        click(d->radio_continuous);
        click(d->button_Start);
        QTRY_VERIFY(panel.draws() >= 6);
        click(d->button_Stop);
    }

    QCOMPARE(notifications.shown.size(), std::size_t{1});
    const NotificationWatcher::Shown &shown = notifications.shown.front();
    QCOMPARE(shown.name, accessible(d->button_Start)->text(QAccessible::Description));
    QVERIFY(shown.name.startsWith(QStringLiteral("Iteration %1: ").arg(panel.draws())));
    QVERIFY(shown.rect.isEmpty());
    QCOMPARE(shown.holder_role, QAccessible::StatusBar);
    QCOMPARE(shown.holder_name, QString());
    QVERIFY(!shown.holder_showing);
}

void tst_Accessibility::optionsAreNotLabelledByTheirFrame_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("Stepped") << "radio_stepped";
    QTest::newRow("Continuous") << "radio_continuous";
}

// A screen reader names the Mode frame as the group the focus enters; were
// the frame also each option's label, Orca would say "Mode" twice.
void tst_Accessibility::optionsAreNotLabelledByTheirFrame()
{
    QFETCH(QString, option);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    QAccessibleInterface *frame = accessible(panel.widget->findChild<QGroupBox *>("frame_mode"));
    QAccessibleInterface *button = accessible(panel.widget->findChild<QRadioButton *>(option));
    QCOMPARE(frame->role(), QAccessible::Grouping);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Mode"));
    QCOMPARE(button->parent()->object(), frame->object());
    QVERIFY(button->relations(QAccessible::Label).isEmpty());
}

void tst_Accessibility::optionChosenBeforeItTakesTheFocus_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<char>("letter");
    QTest::newRow("Alt+C") << "radio_continuous" << 'c';
    QTest::newRow("Alt+P") << "radio_stepped" << 'p';
}

// An access key chooses its option before moving the focus there, so that a
// screen reader announces the option as selected.
void tst_Accessibility::optionChosenBeforeItTakesTheFocus()
{
    QFETCH(QString, option);
    QFETCH(char, letter);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    if (letter == 'p')
        click(d->radio_continuous);
    d->button_Reset->setFocus();
    auto *target = panel.widget->findChild<QRadioButton *>(option);
    FocusWatcher watcher(target);
    press_access_key(d->button_Reset, letter);
    QTRY_VERIFY(watcher.focused);
    QVERIFY(watcher.checked_at_focus);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
