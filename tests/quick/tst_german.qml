// SPDX-License-Identifier: MIT
// The panel in German (run with LANG=de_DE.UTF-8): the library's catalog,
// loaded at start, translates the QML panel's and chart's texts as it does
// the widget's.
import QtQuick
import QtQuick.Controls
import QtTest
import Ballrun

// The TestCase does not pass the mouse to items made in it: the panels stand
// beside it, in the window's root item.
Item {
    id: window
    width: 900
    height: 500

    TestCase {
        id: testCase
        name: "GermanPanel"
        when: windowShown

        Component {
            id: panelComponent
            Runwatch {}
        }
        Component {
            id: chartComponent
            RunwatchChart {}
        }

        function test_texts_data() {
            return [
                { tag: "caption", name: "label_Numbers", property: "text", german: "Zahlen:" },
                { tag: "Step button", name: "button_Start", property: "text", german: "Schritt" },
                { tag: "frame", name: "frame_Probabilities", property: "title", german: "Wahrscheinlichkeiten" },
                { tag: "1 in", name: "label_1in_0", property: "text", german: "1 zu" }
            ];
        }
        function test_texts(data) {
            const panel = createTemporaryObject(panelComponent, window);
            compare(findChild(panel, data.name)[data.property], data.german);
        }

        function test_reset_confirmation() {
            const panel = createTemporaryObject(panelComponent, window);
            mouseClick(findChild(panel, "button_Reset"));
            const box = findChild(panel, "confirmReset");
            tryVerify(() => box.opened);
            compare(box.title, "Zurücksetzen bestätigen");
            compare(findChild(panel, "confirmReset_prompt").text, "Sind Sie sicher?  Dadurch werden alle Werte zurückgesetzt.");
            box.reject();
        }

        // The chart's texts come from the same catalog, in context RunwatchChart.
        function test_chart_summary() {
            const chart = createTemporaryObject(chartComponent, window);
            compare(chart.summary, "Noch keine Ziehungen.");
            const panel = createTemporaryObject(panelComponent, window);
            chart.session = panel.session;
            panel.session.step();
            const lines = chart.summary.split("\n");
            compare(lines[0], "Ziehungen: 1");
            verify(lines[1].startsWith("Folge von 1: Schätzung 1 zu 1, Bereich "), lines[1]);
        }
    }
}
