// SPDX-License-Identifier: MIT
// RunwatchSession driven from QML: its properties, slots and signals as a QML
// host sees them, and a seeded session that draws what C++ draws.
import QtQuick
import QtTest
import Ballrun
import BallrunTestSupport

TestCase {
    id: testCase
    name: "RunwatchSession"

    Component {
        id: sessionComponent
        RunwatchSession {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function makeSession() {
        const session = createTemporaryObject(sessionComponent, testCase);
        verify(session);
        return session;
    }
    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName });
    }

    function test_step() {
        const session = makeSession();
        const results = spyOn(session, "resultsChanged");
        session.step();
        compare(results.count, 1);
        compare(session.drawCount, 1);
        compare(session.drawnNumbers.length, 6);
        for (let i = 1; i < 6; ++i)
            verify(session.drawnNumbers[i - 1] < session.drawnNumbers[i], "ascending: " + session.drawnNumbers);
        compare(session.runCounts[0], 1);
        verify(session.longestRun >= 1);
        compare(session.longestRunAt, 1);
    }

    function test_run_ends_data() {
        return [
            { tag: "stop()", end: session => session.stop(), reason: RunwatchSession.Stopped },
            { tag: "Stepped chosen", end: session => session.mode = RunwatchSession.Stepped, reason: RunwatchSession.SteppedChosen },
            { tag: "resetTallies()", end: session => session.resetTallies(), reason: RunwatchSession.Reset }
        ];
    }
    function test_run_ends(data) {
        const session = makeSession();
        session.stopsAtSix = false;
        session.interval = 0;
        const running = spyOn(session, "runningChanged");
        const ended = spyOn(session, "runEnded");
        session.mode = RunwatchSession.Continuous;
        session.start();
        verify(session.running);
        tryVerify(() => session.drawCount > 100, 5000, "draws go on from the event loop");
        data.end(session);
        verify(!session.running);
        compare(running.count, 2);
        compare(running.signalArguments[1][0], false);
        compare(ended.count, 1);
        compare(ended.signalArguments[0][0], data.reason);
        const drawn = session.drawCount;
        wait(50);
        compare(session.drawCount, drawn, "no draw follows the end of a run");
    }

    function test_options_notify_data() {
        return [
            { tag: "mode", property: "mode", signalName: "modeChanged", value: RunwatchSession.Continuous },
            { tag: "interval", property: "interval", signalName: "intervalChanged", value: 120 },
            { tag: "stopsAtSix", property: "stopsAtSix", signalName: "stopsAtSixChanged", value: false }
        ];
    }
    function test_options_notify(data) {
        const session = makeSession();
        const spy = spyOn(session, data.signalName);
        session[data.property] = data.value;
        compare(session[data.property], data.value);
        compare(spy.count, 1);
        session[data.property] = data.value;
        compare(spy.count, 1, "setting the same value again says nothing");
    }

    function test_reset() {
        const session = makeSession();
        session.step();
        session.step();
        const reset = spyOn(session, "resultsReset");
        session.resetTallies();
        compare(reset.count, 1);
        compare(session.drawCount, 0);
        compare(session.drawnNumbers, [0, 0, 0, 0, 0, 0]);
        compare(session.runCounts, [0, 0, 0, 0, 0, 0]);
    }

    function test_saved_state_round_trip() {
        const session = makeSession();
        session.setSeed(7);
        for (let i = 0; i < 5; ++i)
            session.step();
        const copy = makeSession();
        verify(copy.restoreState(session.saveState()));
        compare(copy.drawCount, 5);
        compare(copy.drawnNumbers, session.drawnNumbers);
        compare(copy.runCounts, session.runCounts);
    }

    function test_seeded_as_in_cpp_data() {
        return [{ tag: "seed 1", seed: 1 }, { tag: "seed 2024", seed: 2024 }, { tag: "seed 987654321", seed: 987654321 }];
    }
    function test_seeded_as_in_cpp(data) {
        const expected = SeededDraws.draws(data.seed, 20);
        const session = makeSession();
        session.setSeed(data.seed);
        for (let i = 0; i < expected.length; ++i) {
            session.step();
            compare(session.drawnNumbers, expected[i], "draw " + (i + 1));
        }
    }

    function test_results_model() {
        const session = makeSession();
        const model = createTemporaryQmlObject("import Ballrun; RunwatchResultsModel {}", testCase);
        model.session = session;
        compare(model.rowCount(), 6);
        session.setSeed(3);
        for (let i = 0; i < 10; ++i)
            session.step();
        const occurrences = model.index(0, RunwatchResultsModel.Occurrences);
        compare(model.data(occurrences), "10");
        compare(model.data(occurrences, RunwatchResultsModel.ValueRole), 10);
    }

    function test_estimate() {
        const session = makeSession();
        session.setSeed(5);
        for (let i = 0; i < 23; ++i)
            session.step();
        compare(session.estimate(1), 1);
        compare(session.estimate(0), 0);
        compare(session.estimate(7), 0);
    }
}
