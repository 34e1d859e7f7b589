// SPDX-License-Identifier: MIT
// Runwatch's API for hosts: every call does what the matching click does and
// emits the same signals.
#include "panel_fixture.h"

#include <QMessageBox>
#include <QMetaProperty>
#include <QSignalSpy>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

enum class Setup { stepped_idle, continuous_idle, running };
enum class Call { start, stop, reset_tallies, set_stepped, set_continuous, set_invalid };

// The panel's signals, in the order they came.
class SignalLog
{
public:
    explicit SignalLog(Runwatch *panel)
    {
        QObject::connect(panel, &Runwatch::modeChanged, panel, [this](Runwatch::Mode mode) {
            entries << (mode == Runwatch::Continuous ? QStringLiteral("mode Continuous") : QStringLiteral("mode Stepped"));
        });
        QObject::connect(panel, &Runwatch::runningChanged, panel, [this](bool running) {
            entries << (running ? QStringLiteral("running") : QStringLiteral("not running"));
        });
        QObject::connect(panel, &Runwatch::resultsChanged, panel, [this] { entries << QStringLiteral("results"); });
    }
    QStringList entries;
};

void perform(Runwatch *panel, Call call)
{
    switch (call) {
    case Call::start:
        panel->start();
        break;
    case Call::stop:
        panel->stop();
        break;
    case Call::reset_tallies:
        panel->resetTallies();
        break;
    case Call::set_stepped:
        panel->setMode(Runwatch::Stepped);
        break;
    case Call::set_continuous:
        panel->setMode(Runwatch::Continuous);
        break;
    case Call::set_invalid:
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a mode")));
        panel->setMode(static_cast<Runwatch::Mode>(7));
        break;
    }
}

} // namespace

class tst_Api : public QObject
{
    Q_OBJECT

private slots:
    void propertiesForDesignerAndForms();
    void callsChangeStateAndSignal_data();
    void callsChangeStateAndSignal();
    void resultsMatchThePanel();
    void clicksAndKeysSignalAsCallsDo();
};

void tst_Api::propertiesForDesignerAndForms()
{
    const QMetaObject &meta = Runwatch::staticMetaObject;
    const QMetaProperty mode = meta.property(meta.indexOfProperty("mode"));
    QVERIFY(mode.isWritable() && mode.isDesignable() && mode.isStored() && mode.isEnumType());
    QCOMPARE(mode.notifySignal().name(), QByteArray("modeChanged"));
    for (const char *name : {"drawCount", "longestRun", "longestRunAt", "drawnNumbers", "runCounts", "running"}) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        QVERIFY2(property.isValid(), name);
        QVERIFY2(!property.isWritable() && !property.isStored() && !property.isDesignable(), name);
        QVERIFY2(property.hasNotifySignal(), name);
    }
}

void tst_Api::callsChangeStateAndSignal_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("newDraws");
    QTest::addColumn<bool>("running");
    QTest::addColumn<Runwatch::Mode>("mode");
    QTest::addColumn<QStringList>("emitted");

    const QStringList none;
    QTest::newRow("start, Stepped") << Setup::stepped_idle << Call::start << 1 << false << Runwatch::Stepped
                                    << QStringList{"results"};
    QTest::newRow("start, Continuous") << Setup::continuous_idle << Call::start << 2 << true << Runwatch::Continuous
                                       << QStringList{"results", "results", "running"};
    QTest::newRow("stop during a run") << Setup::running << Call::stop << 0 << false << Runwatch::Continuous
                                       << QStringList{"not running"};
    QTest::newRow("stop when idle") << Setup::stepped_idle << Call::stop << 0 << false << Runwatch::Stepped << none;
    QTest::newRow("resetTallies when idle") << Setup::stepped_idle << Call::reset_tallies << -1 << false
                                            << Runwatch::Stepped << QStringList{"results"};
    QTest::newRow("resetTallies during a run") << Setup::running << Call::reset_tallies << -1 << false
                                               << Runwatch::Continuous << QStringList{"results", "not running"};
    QTest::newRow("setMode Continuous") << Setup::stepped_idle << Call::set_continuous << 0 << false
                                        << Runwatch::Continuous << QStringList{"mode Continuous"};
    QTest::newRow("setMode Stepped") << Setup::continuous_idle << Call::set_stepped << 0 << false << Runwatch::Stepped
                                     << QStringList{"mode Stepped"};
    QTest::newRow("setMode Stepped during a run") << Setup::running << Call::set_stepped << 0 << false
                                                  << Runwatch::Stepped << QStringList{"mode Stepped", "not running"};
    QTest::newRow("setMode Continuous during a run") << Setup::running << Call::set_continuous << 0 << true
                                                     << Runwatch::Continuous << none;
    QTest::newRow("setMode to the mode it has") << Setup::stepped_idle << Call::set_stepped << 0 << false
                                                << Runwatch::Stepped << none;
    QTest::newRow("setMode with no mode") << Setup::continuous_idle << Call::set_invalid << 0 << false
                                          << Runwatch::Continuous << none;
}

// Each call from a given state: the draws it adds (-1: the tallies are
// cleared), whether a run goes on, the mode, the buttons, and the signals.
void tst_Api::callsChangeStateAndSignal()
{
    QFETCH(Setup, setup);
    QFETCH(Call, call);
    QFETCH(int, newDraws);
    QFETCH(bool, running);
    QFETCH(Runwatch::Mode, mode);
    QFETCH(QStringList, emitted);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    w->start();
    w->start();
    if (setup != Setup::stepped_idle)
        w->setMode(Runwatch::Continuous);
    if (setup == Setup::running)
        w->start();
    QCOMPARE(w->isRunning(), setup == Setup::running);
    const int draws_before = w->drawCount();

    SignalLog log(w);
    perform(w, call);
    QCOMPARE(log.entries, emitted);
    QCOMPARE(w->drawCount(), newDraws < 0 ? 0 : draws_before + newDraws);
    QCOMPARE(w->isRunning(), running);
    QCOMPARE(w->mode(), mode);
    QCOMPARE(panel.d->radio_continuous->isChecked(), mode == Runwatch::Continuous);
    QCOMPARE(panel.d->button_Start->text(), mode == Runwatch::Continuous ? QStringLiteral("&Start") : QStringLiteral("&Step"));
    QCOMPARE(panel.d->button_Stop->isEnabled(), running);
    QCOMPARE(panel.d->button_Reset->isEnabled(), !running);

    // A run that goes on keeps drawing; one that ended draws no more.
    const int draws_after_call = w->drawCount();
    if (running) {
        QTRY_VERIFY(w->drawCount() >= draws_after_call + 2);
        w->stop();
    } else {
        QVERIFY(panel.draws_no_more());
    }
}

// The read-only properties say what the panel shows.
void tst_Api::resultsMatchThePanel()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    QCOMPARE(w->drawnNumbers(), QList<int>(6, 0));
    QCOMPARE(w->runCounts(), QList<int>(6, 0));

    panel.script_draw({40, 4, 30, 3, 20, 10});
    panel.script_draw({7, 8, 9, 20, 31, 40});
    w->start();
    w->start();
    QCOMPARE(w->drawnNumbers(), (QList<int>{7, 8, 9, 20, 31, 40}));
    QCOMPARE(w->property("drawCount").toInt(), 2);
    QCOMPARE(w->property("runCounts").value<QList<int>>(), (QList<int>{2, 2, 1, 0, 0, 0}));
    QCOMPARE(w->longestRun(), 3);
    QCOMPARE(w->longestRunAt(), 2);

    w->resetTallies();
    QCOMPARE(w->drawnNumbers(), QList<int>(6, 0));
    QCOMPARE(w->drawCount(), 0);
    QCOMPARE(w->longestRun(), 0);
    QCOMPARE(w->longestRunAt(), 0);
    QCOMPARE(panel.d->iterations->text(), QStringLiteral("0"));
    QCOMPARE(panel.d->Number[0]->text(), QStringLiteral("00"));
}

// The same session, once with clicks and access keys and once with calls,
// gives the same signals in the same order.
void tst_Api::clicksAndKeysSignalAsCallsDo()
{
    std::array<QStringList, 2> logs;
    for (const bool by_user : {true, false}) {
        PanelFixture panel;
        QVERIFY(panel.exposed());
        Runwatch *w = panel.widget.get();
        RunwatchPrivate *d = panel.d;
        SignalLog log(w);
        // The run ends after its fifth draw, by a click on Stop or a call.
        QObject::connect(w, &Runwatch::resultsChanged, w, [w, d, by_user] {
            if (w->isRunning() && w->drawCount() >= 5) {
                if (by_user)
                    click(d->button_Stop);
                else
                    w->stop();
            }
        });

        if (by_user) {
            click(d->button_Start);
            d->button_Start->setFocus();
            press_access_key(d->button_Start, 'c');
            QTRY_VERIFY(w->mode() == Runwatch::Continuous);
            press_access_key(d->button_Start, 's');
            QTRY_VERIFY(!w->isRunning() && w->drawCount() >= 5);
            QTimer::singleShot(0, w, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                click(box->button(QMessageBox::Yes));
            });
            click(d->button_Reset);
        } else {
            w->start();
            w->setMode(Runwatch::Continuous);
            w->start();
            QTRY_VERIFY(!w->isRunning() && w->drawCount() >= 5);
            w->resetTallies();
        }
        logs[by_user ? 0 : 1] = log.entries;
    }
    QCOMPARE(logs[0], logs[1]);
    QCOMPARE(logs[1], (QStringList{"results", "mode Continuous", "results", "results", "running", "results", "results",
                                   "not running", "results"}));
}

QTEST_MAIN(tst_Api)
#include "tst_api.moc"
