// SPDX-License-Identifier: MIT
// Whatever a host does from its slots, and whenever it destroys the panel,
// nothing crashes, nothing draws once the panel is gone, and the panel's
// state stays what its buttons and labels say.
#include "panel_fixture.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// Counts the uniform values the panel takes: six per draw.
class CountingSource final : public UniformSource
{
public:
    // Counts each value taken, then hands back the next value of a source seeded with 7, so the
    // values are the same on every test run. gone_without_drawing reads taken to detect a draw
    // after the panel is gone.
    float next_uniform() override
    {
        ++taken;
        return seeded.next_uniform();
    }
    std::size_t taken = 0;

private:
    SeededSource seeded{7};
};

// randomWalk casts a number from 0 to 3 to Signal, so these four enumerators and their order must
// stay as they are.
enum class Signal { mode, running, results, run_ended };
enum class Deletion { now, later };
// Each trigger names one way of making the panel act: a click, an access key, or a direct call,
// some of them only during a run.
enum class Trigger {
    click_continuous,
    key_continuous,
    call_set_continuous,
    click_stepped_in_run,
    key_stepped_in_run,
    call_set_stepped_in_run,
    click_step,
    key_step,
    call_step,
    click_start_continuous,
    call_start_continuous,
    click_stop,
    call_stop,
    timer_draw,
    reset_confirmed,
    call_reset,
    call_reset_in_run,
};

// The QPointer check makes repeat calls harmless. now deletes the panel at once, inside whatever
// slot is running; later leaves the deletion to the event loop.
void destroy(QPointer<Runwatch> &panel, Deletion how)
{
    if (!panel)
        return;
    if (how == Deletion::now)
        delete panel.data();
    else
        panel->deleteLater();
}

// Connects action to the panel's signal for its next emission only.
void once(Runwatch *panel, Signal signal, std::function<void()> action)
{
    // Kept in a shared_ptr so the slot can hold the very connection that calls it. The slot
    // disconnects before it acts, so it runs only once even if action makes the panel emit the
    // same signal again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto slot = [connection, action] {
        QObject::disconnect(*connection);
        action();
    };
    // Each connection uses the panel as context, so it is dropped if the panel is destroyed before
    // the signal comes.
    switch (signal) {
    case Signal::mode:
        *connection = QObject::connect(panel, &Runwatch::modeChanged, panel, slot);
        break;
    case Signal::running:
        *connection = QObject::connect(panel, &Runwatch::runningChanged, panel, slot);
        break;
    case Signal::results:
        *connection = QObject::connect(panel, &Runwatch::resultsChanged, panel, slot);
        break;
    case Signal::run_ended:
        *connection = QObject::connect(panel, &Runwatch::runEnded, panel, slot);
        break;
    }
}

// Answers the next Reset box, while context lives.
void answer_next_box(QObject *context, QMessageBox::StandardButton answer)
{
    // The watch ends when context is destroyed. Until then it clicks the chosen button of the
    // message box that next becomes the active modal widget.
    when(context, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
         [answer] {
             auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
             click(box->button(answer));
         });
}

void open_context_menu(RunwatchPrivate *d)
{
    // The right click lands in the centre of the iterations label, which gives the panel's context
    // menu.
    const QPoint inside = d->iterations->rect().center();
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, inside, d->iterations->mapToGlobal(inside));
    QApplication::sendEvent(d->iterations, &right_click);
}

// A window with two places for a panel, so that a host can move it.
class Host
{
public:
    Host()
    {
        // Each place gets a layout of its own, so that add_panel and randomWalk can move the panel
        // between places with addWidget.
        auto *layout = new QHBoxLayout(&window);
        for (QWidget *place : places) {
            layout->addWidget(place);
            new QHBoxLayout(place);
        }
        // Shown and activated so that access keys and clicks reach the panel.
        window.show();
        window.activateWindow();
        add_panel();
    }

    void add_panel()
    {
        // Called again each time the panel has been destroyed. Every panel draws from the same
        // CountingSource, so taken counts across all of them.
        panel = new Runwatch;
        d = RunwatchPrivate::get(panel);
        engine(d).set_draw_source(&source);
        // The beep is replaced with a function that does nothing, so draws in these tests make no
        // sound.
        d->beep = [] {};
        places[0]->layout()->addWidget(panel);
        panel->show();
    }

    // Stop is enabled (for the user, whatever the ancestors) exactly while a
    // run goes on, and the iterations label shows the draw count.
    bool consistent() const
    {
        // With no panel there is nothing to compare. isEnabledTo(panel) ignores disabled
        // ancestors, so disabling the window or a place does not change the result.
        return !panel
               || (panel->isRunning() == d->button_Stop->isEnabledTo(panel)
                   && panel->drawCount() == number_in(d->iterations));
    }

    // What consistent() compares, for a failure's message.
    QString state() const
    {
        if (!panel)
            return QStringLiteral("no panel");
        return QStringLiteral("running %1, Stop enabled %2, drawCount %3, iterations label %4, interval %5")
            .arg(panel->isRunning())
            .arg(d->button_Stop->isEnabledTo(panel))
            .arg(panel->drawCount())
            .arg(d->iterations->text())
            .arg(panel->interval());
    }

    void start_run()
    {
        // start() is called only after the mode is Continuous; in Stepped mode start() makes a
        // single draw, as hostCallsActOnADisabledPanel checks.
        panel->setMode(Runwatch::Continuous);
        panel->start();
    }

    QWidget window;
    std::array<QWidget *, 2> places{new QWidget, new QWidget};
    CountingSource source;
    // The QPointer becomes null once the panel is deleted, by any route. d is not cleared along
    // with it, so code checks panel before using d.
    QPointer<Runwatch> panel;
    RunwatchPrivate *d = nullptr;
};

// True once the panel is gone and no draw follows it.
bool gone_without_drawing(Host &host)
{
    // qWaitFor keeps the event loop running, so a deleteLater is carried out while it waits. It
    // gives up after its default timeout.
    if (!QTest::qWaitFor([&host] { return host.panel.isNull(); }))
        return false;
    // Then, for 150 ms, no value may be taken and no message box or menu of the panel may be left
    // open.
    const std::size_t taken = host.source.taken;
    QTest::qWait(150);
    return host.source.taken == taken && QApplication::activeModalWidget() == nullptr
           && QApplication::activePopupWidget() == nullptr;
}

} // namespace

class tst_HostChaos : public QObject
{
    Q_OBJECT

private slots:
    void slotDestroysThePanel_data();
    void slotDestroysThePanel();
    void destroyedWhilePopupOpen_data();
    void destroyedWhilePopupOpen();
    void hostCallsActOnADisabledPanel_data();
    void hostCallsActOnADisabledPanel();
    void randomWalk();
};

void tst_HostChaos::slotDestroysThePanel_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<Signal>("signal");
    QTest::addColumn<Deletion>("deletion");

    const struct {
        const char *name;
        Trigger trigger;
        Signal signal;
    } hazards[] = {
        {"modeChanged, Continuous clicked", Trigger::click_continuous, Signal::mode},
        {"modeChanged, Alt+C", Trigger::key_continuous, Signal::mode},
        {"modeChanged, setMode", Trigger::call_set_continuous, Signal::mode},
        {"modeChanged, Stepped clicked in a run", Trigger::click_stepped_in_run, Signal::mode},
        {"runningChanged, Stepped clicked in a run", Trigger::click_stepped_in_run, Signal::running},
        {"runningChanged, Alt+P in a run", Trigger::key_stepped_in_run, Signal::running},
        {"runningChanged, setMode(Stepped) in a run", Trigger::call_set_stepped_in_run, Signal::running},
        {"runningChanged, Start clicked", Trigger::click_start_continuous, Signal::running},
        {"runningChanged, start()", Trigger::call_start_continuous, Signal::running},
        {"runningChanged, Stop clicked", Trigger::click_stop, Signal::running},
        {"runningChanged, stop()", Trigger::call_stop, Signal::running},
        {"resultsChanged, Step clicked", Trigger::click_step, Signal::results},
        {"resultsChanged, Alt+S", Trigger::key_step, Signal::results},
        {"resultsChanged, step()", Trigger::call_step, Signal::results},
        {"runEnded, Stop clicked", Trigger::click_stop, Signal::run_ended},
        {"runEnded, Alt+P in a run", Trigger::key_stepped_in_run, Signal::run_ended},
        {"runEnded, resetTallies() in a run", Trigger::call_reset_in_run, Signal::run_ended},
        {"resultsChanged, Start clicked", Trigger::click_start_continuous, Signal::results},
        {"resultsChanged, a draw of the run", Trigger::timer_draw, Signal::results},
        {"resultsChanged, Reset confirmed", Trigger::reset_confirmed, Signal::results},
        {"resultsChanged, resetTallies()", Trigger::call_reset, Signal::results},
    };
    // Each of the 21 hazards runs once with each kind of deletion, which gives 42 rows.
    for (const auto &hazard : hazards) {
        QTest::addRow("%s, delete", hazard.name) << hazard.trigger << hazard.signal << Deletion::now;
        QTest::addRow("%s, deleteLater", hazard.name) << hazard.trigger << hazard.signal << Deletion::later;
    }
}

// Each signal, answered by a slot that destroys the panel, from each way it
// can be emitted.
void tst_HostChaos::slotDestroysThePanel()
{
    QFETCH(Trigger, trigger);
    QFETCH(Signal, signal);
    QFETCH(Deletion, deletion);

    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Runwatch *panel = host.panel;
    RunwatchPrivate *d = host.d;
    // These triggers only mean something while a run is going on, so a run is started first. The
    // two Start triggers need Continuous mode but no run, and QCOMPARE confirms the starting
    // state.
    const bool needs_run = trigger == Trigger::click_stepped_in_run || trigger == Trigger::key_stepped_in_run
                           || trigger == Trigger::call_set_stepped_in_run || trigger == Trigger::click_stop
                           || trigger == Trigger::call_stop || trigger == Trigger::timer_draw
                           || trigger == Trigger::call_reset_in_run;
    if (needs_run)
        host.start_run();
    if (trigger == Trigger::click_start_continuous || trigger == Trigger::call_start_continuous)
        panel->setMode(Runwatch::Continuous);
    QCOMPARE(panel->isRunning(), needs_run);

    // The destroying slot is connected before the trigger, so it answers the very emission the
    // trigger causes.
    once(panel, signal, [&host, deletion] { destroy(host.panel, deletion); });
    // Focus is put on a panel widget so the access keys pressed below reach the panel.
    d->button_Start->setFocus();
    switch (trigger) {
    case Trigger::click_continuous:
        click(d->radio_continuous);
        break;
    case Trigger::key_continuous:
        press_access_key(d->button_Start, 'c');
        break;
    case Trigger::call_set_continuous:
        panel->setMode(Runwatch::Continuous);
        break;
    case Trigger::click_stepped_in_run:
        click(d->radio_stepped);
        break;
    case Trigger::key_stepped_in_run:
        press_access_key(d->button_Start, 'p');
        break;
    case Trigger::call_set_stepped_in_run:
        panel->setMode(Runwatch::Stepped);
        break;
    // Start is the same button in both cases, and what it does depends on the mode set above.
    case Trigger::click_step:
    case Trigger::click_start_continuous:
        click(d->button_Start);
        break;
    case Trigger::key_step:
        press_access_key(d->button_Start, 's');
        break;
    case Trigger::call_step:
        panel->step();
        break;
    case Trigger::call_start_continuous:
        panel->start();
        break;
    case Trigger::click_stop:
        click(d->button_Stop);
        break;
    case Trigger::call_stop:
        panel->stop();
        break;
    // Nothing is done here: the running timer's next draw emits resultsChanged by itself.
    case Trigger::timer_draw:
        break;
    case Trigger::reset_confirmed:
        // Registered before the click, because the Reset box is modal and the click only returns
        // once the box is answered.
        answer_next_box(&host.window, QMessageBox::Yes);
        click(d->button_Reset);
        break;
    case Trigger::call_reset:
    case Trigger::call_reset_in_run:
        panel->resetTallies();
        break;
    }
    QVERIFY(gone_without_drawing(host));
}

void tst_HostChaos::destroyedWhilePopupOpen_data()
{
    QTest::addColumn<bool>("resetBox");
    QTest::addColumn<Deletion>("deletion");
    QTest::newRow("context menu, delete") << false << Deletion::now;
    QTest::newRow("context menu, deleteLater") << false << Deletion::later;
    QTest::newRow("Reset box, delete") << true << Deletion::now;
    QTest::newRow("Reset box, deleteLater") << true << Deletion::later;
}

// A host's timer destroys the panel while its context menu or its Reset box
// is open, with a run going on where one can.
void tst_HostChaos::destroyedWhilePopupOpen()
{
    QFETCH(bool, resetBox);
    QFETCH(Deletion, deletion);

    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // Only the context menu case runs a draw loop while the popup is open.
    if (!resetBox)
        host.start_run();
    auto popup_open = [resetBox] {
        return resetBox ? qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr
                        : qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr;
    };
    bool destroyed_while_open = false;
    // destroyed_while_open shows the destruction came while the popup was open, not after it
    // closed. gone_without_drawing then requires that no menu or box is left open.
    when(&host.window, popup_open, [&host, &destroyed_while_open, deletion] {
        destroyed_while_open = true;
        destroy(host.panel, deletion);
    });
    if (resetBox)
        click(host.d->button_Reset);
    else
        open_context_menu(host.d);
    QVERIFY(gone_without_drawing(host));
    QVERIFY(destroyed_while_open);
}

void tst_HostChaos::hostCallsActOnADisabledPanel_data()
{
    QTest::addColumn<bool>("disableWindow");
    QTest::newRow("panel disabled") << false;
    QTest::newRow("window disabled") << true;
}

// A host that disables its window during a run can still stop it, change the
// mode, reset and start; the user's clicks and keys are refused meanwhile.
void tst_HostChaos::hostCallsActOnADisabledPanel()
{
    QFETCH(bool, disableWindow);
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Runwatch *panel = host.panel;
    host.start_run();
    (disableWindow ? &host.window : static_cast<QWidget *>(panel))->setEnabled(false);

    // Host calls must still act while the panel or its window is disabled: the run stops, and no
    // value is taken during the next 150 ms.
    panel->stop();
    QVERIFY(!panel->isRunning());
    QVERIFY(panel->drawCount() > 0);
    QVERIFY(host.consistent());
    const std::size_t taken = host.source.taken;
    QTest::qWait(150);
    QCOMPARE(host.source.taken, taken);

    panel->setMode(Runwatch::Stepped);
    QCOMPARE(panel->mode(), Runwatch::Stepped);
    // In Stepped mode the Start button reads "&Step", and start() makes a single draw that the
    // label then shows.
    QCOMPARE(host.d->button_Start->text(), QStringLiteral("&Step"));
    panel->start();
    QCOMPARE(panel->drawCount(), number_in(host.d->iterations));
    panel->resetTallies();
    QCOMPARE(panel->drawCount(), 0);
    panel->setMode(Runwatch::Continuous);
    panel->start();
    QVERIFY(panel->isRunning());

    // The user's click and access key are refused while disabled, so the run started by the host
    // call above is still going on.
    click(host.d->button_Stop);
    press_access_key(host.d->button_Start, 't');
    QVERIFY(panel->isRunning());
    panel->stop();
    QVERIFY(host.consistent());
}

// A seeded random walk of clicks, keys, calls, enabling, hiding, moving and
// slots that act on or destroy the panel. After every step the panel is
// consistent, and after every destruction nothing draws.
void tst_HostChaos::randomWalk()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // A fixed seed makes the same walk every time, so a failing step number can be run again and
    // looked at.
    QRandomGenerator random(20261213);
    // chance(in) is true with a probability of 1 in `in`.
    auto chance = [&random](int in) { return random.bounded(in) == 0; };
    const std::array<char, 5> access_letters{'s', 't', 'r', 'p', 'c'};
    int destructions = 0;

    for (int step = 0; step < 3000; ++step) {
        // A slot or a deferred deletion from an earlier step may have destroyed the panel. Nothing
        // may draw after that, and a new panel takes its place.
        if (!host.panel) {
            QVERIFY2(gone_without_drawing(host), qPrintable(QStringLiteral("step %1").arg(step)));
            ++destructions;
            host.add_panel();
        }
        Runwatch *panel = host.panel;
        RunwatchPrivate *d = host.d;
        // Whatever box this step opens is answered within it.
        QObject answerer;
        answer_next_box(&answerer, chance(2) ? QMessageBox::Yes : QMessageBox::No);

        // Values from 0 to 18 each have their own case; the default takes only 19.
        switch (random.bounded(20)) {
        case 0:
            click(d->button_Start);
            break;
        case 1:
            click(d->button_Stop);
            break;
        case 2:
            click(d->button_Reset);
            break;
        case 3:
            click(chance(2) ? d->radio_stepped : d->radio_continuous);
            break;
        case 4:
            d->button_Start->setFocus();
            press_access_key(d->button_Start, access_letters[random.bounded(5)]);
            break;
        case 5:
            panel->start();
            break;
        case 6:
            panel->stop();
            break;
        case 7:
            panel->setMode(chance(2) ? Runwatch::Stepped : Runwatch::Continuous);
            break;
        case 8:
            panel->resetTallies();
            break;
        case 9:
            // Toggling enabled, visible or the parent place changes what the user can reach, but
            // consistent() must still hold.
            panel->setEnabled(!panel->isEnabled());
            break;
        case 10:
            host.places[0]->setEnabled(!host.places[0]->isEnabled());
            break;
        case 11:
            panel->setVisible(!panel->isVisible());
            break;
        case 12:
            // Moving the panel changes its parent, which hides it, so it is shown again.
            host.places[random.bounded(2)]->layout()->addWidget(panel);
            panel->show();
            break;
        case 13: {
            const auto signal = static_cast<Signal>(random.bounded(4));
            const auto deletion = chance(2) ? Deletion::now : Deletion::later;
            once(panel, signal, [&host, deletion] { destroy(host.panel, deletion); });
            break;
        }
        case 14: {
            const auto signal = static_cast<Signal>(random.bounded(4));
            const int act = random.bounded(8);
            // The slot captures the raw panel pointer. That is covered by once() using the panel
            // as context, so the slot cannot run after the panel is deleted.
            once(panel, signal, [panel, act, &host] {
                switch (act) {
                case 0: panel->stop(); break;
                case 1: panel->resetTallies(); break;
                case 2: panel->start(); break;
                case 3: panel->setMode(panel->mode() == Runwatch::Stepped ? Runwatch::Continuous : Runwatch::Stepped); break;
                case 4: panel->setEnabled(false); break;
                case 5: panel->step(); break;
                case 6: host.places[1]->layout()->addWidget(panel); break;
                default: panel->hide(); break;
                }
            });
            break;
        }
        case 15:
            // One chance in 20 within this case, so about one step in 400 destroys the panel
            // directly.
            if (chance(20))
                destroy(host.panel, chance(2) ? Deletion::now : Deletion::later);
            break;
        case 16:
            open_context_menu(d);
            // Gives the menu time to appear. Half the time it is closed; otherwise it is left open
            // while the following steps go on.
            QTest::qWait(1);
            if (QWidget *menu = QApplication::activePopupWidget(); menu && chance(2))
                menu->close();
            break;
        case 17:
            panel->step();
            break;
        case 18:
            // Now and then as fast as the machine allows.
            panel->setInterval(chance(4) ? 0 : 1 + random.bounded(60));
            break;
        default:
            QTest::qWait(random.bounded(60));
            break;
        }
        // consistent() is checked after every step, and a failure reports the step number and the
        // panel's state.
        QVERIFY2(host.consistent(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(host.state())));
    }
    if (host.panel)
        destroy(host.panel, Deletion::now);
    QVERIFY(gone_without_drawing(host));
    // Requires that the walk destroyed and replaced the panel more than ten times, so the
    // destruction paths were exercised.
    QVERIFY(destructions > 10);
}

QTEST_MAIN(tst_HostChaos)
#include "tst_host_chaos.moc"
