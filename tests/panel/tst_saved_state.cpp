// SPDX-License-Identifier: MIT
// saveState() and restoreState(): a round trip through the panel, a run that
// ends first, and a fuzz of mutated and random inputs, each of which either
// is refused with nothing changed or leaves a panel whose tallies hold.
#include "panel_fixture.h"
#include "run_analysis.h"

#include <QRandomGenerator>
#include <QSignalSpy>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// Everything a host or the user can see of a panel.
struct Seen
{
    QByteArray saved;
    Runwatch::Mode mode;
    bool running;
    QStringList texts;

    explicit Seen(RunwatchPrivate *d, Runwatch *panel)
        : saved(panel->saveState()), mode(panel->mode()), running(panel->isRunning())
    {
        for (const QLabel *label : d->value_labels())
            texts << label->text();
        texts << d->button_Start->text() << QString::number(d->button_Stop->isEnabled())
              << QString::number(d->radio_continuous->isChecked());
    }
    bool operator==(const Seen &other) const
    {
        return saved == other.saved && mode == other.mode && running == other.running && texts == other.texts;
    }
};

QByteArray mutated(QByteArray data, QRandomGenerator &random)
{
    const int size = static_cast<int>(data.size());
    switch (random.bounded(6)) {
    case 0: // one bit
        if (size > 0)
            data[random.bounded(size)] = static_cast<char>(data[random.bounded(size)] ^ (1 << random.bounded(8)));
        break;
    case 1: // one field of the tallies a little off
        if (size >= 48) {
            const int offset = 8 + 4 * random.bounded(10);
            const qint32 value = qFromBigEndian<qint32>(data.constData() + offset) + random.bounded(-2, 3);
            qToBigEndian(value, data.data() + offset);
        }
        break;
    case 2: // one drawn number a little off
        if (size >= 54) {
            const int offset = 48 + random.bounded(6);
            data[offset] = static_cast<char>(data[offset] + random.bounded(-2, 3));
        }
        break;
    case 3: // cut short or made longer
        if (random.bounded(2) == 0)
            data.truncate(random.bounded(size + 1));
        else
            data.append(static_cast<char>(random.bounded(256)));
        break;
    case 4: // a byte anywhere
        if (size > 0)
            data[random.bounded(size)] = static_cast<char>(random.bounded(256));
        break;
    default: { // random bytes, mostly behind a good header
        QByteArray noise(random.bounded(80), '\0');
        for (char &byte : noise)
            byte = static_cast<char>(random.bounded(256));
        data = random.bounded(4) == 0 ? noise : data.left(8) + noise;
        break;
    }
    }
    return data;
}

} // namespace

class tst_SavedState : public QObject
{
    Q_OBJECT

private slots:
    void roundTripThroughAnotherPanel();
    void restoringEndsARunFirst();
    void badInputChangesNothing();
    void fuzz();
};

void tst_SavedState::roundTripThroughAnotherPanel()
{
    PanelFixture source;
    QVERIFY(source.exposed());
    for (int step = 0; step < 40; ++step)
        source.widget->step();
    source.widget->setMode(Runwatch::Continuous);
    const QByteArray saved = source.widget->saveState();

    PanelFixture target;
    QVERIFY(target.exposed());
    QSignalSpy results(target.widget.get(), &Runwatch::resultsChanged);
    QSignalSpy mode(target.widget.get(), &Runwatch::modeChanged);
    QVERIFY(target.widget->restoreState(saved));
    QCOMPARE(results.size(), 1);
    QCOMPARE(mode.size(), 1);
    QCOMPARE(target.widget->saveState(), saved);
    QCOMPARE(target.widget->drawnNumbers(), source.widget->drawnNumbers());
    QCOMPARE(target.widget->runCounts(), source.widget->runCounts());
    QCOMPARE(target.widget->longestRunAt(), source.widget->longestRunAt());
    QCOMPARE(target.widget->mode(), Runwatch::Continuous);
    QVERIFY(Seen(target.d, target.widget.get()).texts == Seen(source.d, source.widget.get()).texts);
}

// Restoring into a running panel ends the run as Stop does; no draw follows.
void tst_SavedState::restoringEndsARunFirst()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    const QByteArray empty = panel.widget->saveState();
    QVERIFY(panel.start_run(3));
    QVERIFY(panel.widget->restoreState(empty));
    QVERIFY(!panel.widget->isRunning());
    QVERIFY(!panel.d->button_Stop->isEnabled());
    QCOMPARE(panel.widget->drawCount(), 0);
    QCOMPARE(panel.d->iterations->text(), QStringLiteral("0"));
    QVERIFY(panel.draws_no_more());
}

void tst_SavedState::badInputChangesNothing()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    for (int step = 0; step < 5; ++step)
        panel.widget->step();
    QVERIFY(panel.start_run(8));
    const Seen before(panel.d, panel.widget.get());
    QSignalSpy results(panel.widget.get(), &Runwatch::resultsChanged);
    QByteArray wrong_version = before.saved;
    wrong_version[7] = 3;
    for (const QByteArray &bad : {QByteArray(), QByteArray("BRUN"), wrong_version, before.saved + '\0'})
        QVERIFY(!panel.widget->restoreState(bad));
    QVERIFY(panel.widget->isRunning());
    QCOMPARE(results.size(), 0);
    panel.widget->stop();
}

// A version 2 state as version 1 wrote it: the options cut off the end.
QByteArray as_first_version(QByteArray state)
{
    state.chop(7);
    state[7] = 1;
    return state;
}

// Each input either is refused and leaves the panel as it was, or is taken
// and leaves tallies that meet every invariant, shown as they are and saved
// back byte for byte. Some inputs arrive during a run.
void tst_SavedState::fuzz()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    QList<QByteArray> seeds{w->saveState()};
    for (int steps : {1, 3, 40, 500}) {
        for (int step = 0; step < steps; ++step)
            w->step();
        seeds << w->saveState();
    }
    panel.script_draw({10, 11, 12, 13, 14, 15});
    w->step();
    seeds << w->saveState();
    // The same states in format version 1, as 1.2 saved them: without the
    // options at the end.
    for (qsizetype i = 0, count = seeds.size(); i < count; ++i)
        seeds << as_first_version(seeds[i]);

    QRandomGenerator random(20261213);
    QElapsedTimer clock;
    clock.start();
    int taken = 0;
    int tried = 0;
    for (; tried < 200000 && clock.elapsed() < 3000; ++tried) {
        QByteArray input = seeds[random.bounded(static_cast<int>(seeds.size()))];
        for (int changes = 1 + random.bounded(3); changes > 0; --changes)
            input = mutated(input, random);
        if (tried % 500 == 0) {
            w->setMode(Runwatch::Continuous);
            w->start();
        }
        const Seen before(panel.d, w);
        if (!w->restoreState(input)) {
            QVERIFY2(Seen(panel.d, w) == before, input.toHex().constData());
            continue;
        }
        ++taken;
        QVERIFY(!w->isRunning());
        QVERIFY2(tallies_consistent(engine(panel.d).tallies()), input.toHex().constData());
        // A version 1 state comes back as version 2, with the options the
        // panel had.
        const bool first_version = input.at(7) == 1;
        QCOMPARE(first_version ? as_first_version(w->saveState()) : w->saveState(), input);
        QCOMPARE(panel.d->iterations->text(), QString::number(w->drawCount()));
        if (taken % 16 == 0)
            seeds << input;
    }
    w->stop();
    qInfo("%d inputs, %d taken", tried, taken);
    QVERIFY(taken > 0 && taken < tried);
}

QTEST_MAIN(tst_SavedState)
#include "tst_saved_state.moc"
