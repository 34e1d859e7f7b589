// SPDX-License-Identifier: MIT
// The Runwatch panel driven as a user drives it: clicks and Alt+letter keys
// on its real buttons and options, the real Reset confirmation.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Ballrun
import BallrunTestSupport

// The TestCase does not pass the mouse to items made in it: the panels stand
// beside it, in the window's root item.
Item {
    id: window
    width: 900
    height: 600

    TestCase {
        id: testCase
        name: "RunwatchPanel"
        when: windowShown

        Component {
            id: panelComponent
            Runwatch {}
        }
        Component {
            id: twoPanelsComponent
            RowLayout {
                property alias first: first
                property alias second: second
                Runwatch { id: first }
                Runwatch { id: second }
            }
        }

        function makePanel(seed) {
            const panel = createTemporaryObject(panelComponent, window);
            verify(panel);
            panel.session.setSeed(seed === undefined ? 11 : seed);
            return panel;
        }
        function child(panel, name) {
            const found = findChild(panel, name);
            verify(found, name);
            return found;
        }
        // What the panel shows, read from its labels.
        function shownNumbers(panel) {
            const numbers = [];
            for (let i = 0; i < 6; ++i) {
                const text = child(panel, "Number_" + i).text;
                compare(text.length, 2, "two digits");
                numbers.push(parseInt(text, 10));
            }
            return numbers;
        }
        function verifyShowsSession(panel) {
            const session = panel.session;
            compare(shownNumbers(panel), session.drawnNumbers);
            compare(child(panel, "iterations").text, String(session.drawCount));
            compare(child(panel, "sequence").text, String(session.longestRun));
            compare(child(panel, "label_count").text, String(session.longestRunAt));
            for (let i = 0; i < 6; ++i)
                compare(child(panel, "occurrences_" + i).text, String(session.runCounts[i]));
        }

        function test_initial_state() {
            const panel = makePanel();
            compare(shownNumbers(panel), [0, 0, 0, 0, 0, 0]);
            compare(child(panel, "iterations").text, "0");
            compare(child(panel, "probability_5").text, "0");
            verify(child(panel, "radio_stepped").checked);
            compare(child(panel, "button_Start").Accessible.name, "Step");
            verify(child(panel, "button_Start").enabled);
            verify(!child(panel, "button_Stop").enabled);
            verify(child(panel, "button_Reset").enabled);
        }

        function test_step_click() {
            const panel = makePanel();
            mouseClick(child(panel, "button_Start"));
            compare(panel.session.drawCount, 1);
            verifyShowsSession(panel);
            compare(child(panel, "probability_0").text, "1");
            mouseClick(child(panel, "button_Start"));
            compare(panel.session.drawCount, 2);
            verifyShowsSession(panel);
            verify(!panel.session.running, "Stepped mode starts no run");
        }

        function test_continuous_run_stopped_by_stop() {
            const panel = makePanel();
            panel.session.stopsAtSix = false;
            mouseClick(child(panel, "radio_continuous"));
            compare(panel.session.mode, RunwatchSession.Continuous);
            compare(child(panel, "button_Start").Accessible.name, "Start");
            mouseClick(child(panel, "button_Start"));
            verify(panel.session.running);
            verify(child(panel, "button_Stop").enabled);
            verify(!child(panel, "button_Reset").enabled);
            tryVerify(() => panel.session.drawCount > 3, 5000);
            mouseClick(child(panel, "button_Stop"));
            verify(!panel.session.running);
            verify(!child(panel, "button_Stop").enabled);
            verify(child(panel, "button_Reset").enabled);
            const drawn = panel.session.drawCount;
            wait(150);
            compare(panel.session.drawCount, drawn, "no draw after Stop");
            verifyShowsSession(panel);
        }

        function test_mode_options_data() {
            return [
                { tag: "Continuous", option: "radio_continuous", mode: RunwatchSession.Continuous, caption: "Start" },
                { tag: "Stepped", option: "radio_stepped", mode: RunwatchSession.Stepped, caption: "Step" }
            ];
        }
        function test_mode_options(data) {
            const panel = makePanel();
            panel.session.mode = data.mode === RunwatchSession.Stepped ? RunwatchSession.Continuous : RunwatchSession.Stepped;
            mouseClick(child(panel, data.option));
            compare(panel.session.mode, data.mode);
            verify(child(panel, data.option).checked);
            compare(child(panel, "button_Start").Accessible.name, data.caption);
            // The options follow the session when the host changes it.
            panel.session.mode = data.mode === RunwatchSession.Stepped ? RunwatchSession.Continuous : RunwatchSession.Stepped;
            verify(!child(panel, data.option).checked);
        }

        function test_stepped_ends_a_run() {
            const panel = makePanel();
            panel.session.stopsAtSix = false;
            mouseClick(child(panel, "radio_continuous"));
            mouseClick(child(panel, "button_Start"));
            verify(panel.session.running);
            mouseClick(child(panel, "radio_stepped"));
            verify(!panel.session.running);
            compare(child(panel, "button_Start").Accessible.name, "Step");
        }

        function test_reset_data() {
            return [
                { tag: "Yes clicked", answer: box => mouseClick(box.footer.standardButton(Dialog.Yes)), resets: true },
                { tag: "Enter: Yes is the default", answer: () => keyClick(Qt.Key_Return), resets: true },
                { tag: "No clicked", answer: box => mouseClick(box.footer.standardButton(Dialog.No)), resets: false },
                { tag: "Escape", answer: () => keyClick(Qt.Key_Escape), resets: false }
            ];
        }
        function test_reset(data) {
            const panel = makePanel();
            mouseClick(child(panel, "button_Start"));
            mouseClick(child(panel, "button_Start"));
            mouseClick(child(panel, "button_Reset"));
            const box = child(panel, "confirmReset");
            tryVerify(() => box.opened);
            compare(box.title, "Confirm Reset");
            compare(child(panel, "confirmReset_prompt").text, "Are you sure?  This will reset all values.");
            compare(panel.session.drawCount, 2, "nothing is reset before the answer");
            data.answer(box);
            tryVerify(() => !box.visible);
            compare(panel.session.drawCount, data.resets ? 0 : 2);
            verifyShowsSession(panel);
        }

        function test_reset_without_confirmation() {
            const panel = makePanel();
            panel.confirmsReset = false;
            mouseClick(child(panel, "button_Start"));
            mouseClick(child(panel, "button_Reset"));
            compare(panel.session.drawCount, 0);
            verify(!child(panel, "confirmReset").visible);
        }

        function test_access_keys_data() {
            return [
                { tag: "Alt+S steps", key: Qt.Key_S, draws: 1, mode: RunwatchSession.Stepped },
                { tag: "Alt+C chooses Continuous", key: Qt.Key_C, draws: 0, mode: RunwatchSession.Continuous },
                { tag: "Alt+R resets", key: Qt.Key_R, draws: 0, mode: RunwatchSession.Stepped, confirms: true },
                { tag: "Alt+T: Stop is disabled", key: Qt.Key_T, draws: 0, mode: RunwatchSession.Stepped }
            ];
        }
        function test_access_keys(data) {
            const both = createTemporaryObject(twoPanelsComponent, window);
            const focused = both.first;
            const other = both.second;
            other.session.step();
            child(focused, "radio_stepped").forceActiveFocus();
            keyClick(data.key, Qt.AltModifier);
            if (data.confirms) {
                const box = child(focused, "confirmReset");
                tryVerify(() => box.opened);
                keyClick(Qt.Key_Return);
                tryVerify(() => !box.visible);
            }
            compare(focused.session.drawCount, data.draws);
            compare(focused.session.mode, data.mode);
            compare(other.session.drawCount, 1, "the other panel is left alone");
            compare(other.session.mode, RunwatchSession.Stepped);
        }

        // A host installs the German catalog while the panel is shown: the
        // panel speaks German at once, and English again when it goes.
        function test_language_switched_at_run_time() {
            const panel = makePanel();
            compare(child(panel, "button_Start").text, "Step");
            verify(TestHost.useLanguage("de"));
            tryCompare(child(panel, "button_Start"), "text", "Schritt");
            compare(child(panel, "label_Numbers").text, "Zahlen:");
            verify(TestHost.useLanguage("en"));
            tryCompare(child(panel, "button_Start"), "text", "Step");
        }

        function test_access_keys_need_the_focus() {
            const panel = makePanel();
            testCase.forceActiveFocus();
            keyClick(Qt.Key_S, Qt.AltModifier);
            compare(panel.session.drawCount, 0);
        }

        function test_shared_session() {
            const both = createTemporaryObject(twoPanelsComponent, window);
            both.second.session = both.first.session;
            mouseClick(child(both.first, "button_Start"));
            verifyShowsSession(both.second);
            compare(child(both.second, "iterations").text, "1");
        }

        function test_accessible_names_data() {
            return [
                { tag: "number", name: "Number_2", text: "Drawn number 3: " },
                { tag: "occurrences", name: "occurrences_0", text: "Occurrences, length 1: 1" },
                { tag: "probability", name: "probability_0", text: "Probability, length 1: 1 in 1" },
                { tag: "iterations", name: "iterations", text: "Number of iterations: 1" },
                { tag: "Start button", name: "button_Start", text: "Step" }
            ];
        }
        function test_accessible_names(data) {
            const panel = makePanel();
            mouseClick(child(panel, "button_Start"));
            const name = child(panel, data.name).Accessible.name;
            verify(name.startsWith(data.text), name);
        }

        function test_tooltip_exact_odds() {
            const panel = makePanel();
            const estimate = child(panel, "probability_5");
            compare(estimate.Accessible.description.split("\n")[1],
                    "Exact odds under this draw rule: 1 in " + RunwatchTexts.exactOdds(6, RunwatchSession.PanelDraw)
                    + ", to the nearest hundredth");
            mouseMove(estimate);
            tryVerify(() => estimate.ToolTip.visible, 3000);
            compare(estimate.ToolTip.text, estimate.Accessible.description);
        }
    }
}
