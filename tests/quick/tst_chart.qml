// SPDX-License-Identifier: MIT
// RunwatchChart as a QML host uses it: its session, its pixels with no
// draws and after a run, the mirrored layout, the summary assistive
// technologies read, the values under the pointer, and the copied and saved
// data.
import QtQuick
import QtTest
import Ballrun
import BallrunTestSupport

TestCase {
    id: testCase
    name: "RunwatchChart"
    width: 480
    height: 300
    // A TestCase is hidden by default, and grabImage() grabs what the window shows.
    visible: true
    when: windowShown

    SystemPalette {
        id: systemPalette
    }
    Component {
        id: chartComponent
        RunwatchChart {
            width: 480
            height: 300
        }
    }
    Component {
        id: sessionComponent
        RunwatchSession {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: imageComponent
        Image {
            cache: false
        }
    }

    // The second length's colour on a light background: a run of one is in
    // every draw, so its estimate lies on the x axis; the run of two is the
    // first that the plot shows above it.
    readonly property color runOfTwoColour: "#e69f00"

    function makeChart(properties) {
        const chart = createTemporaryObject(chartComponent, testCase, properties || {});
        verify(chart);
        return chart;
    }
    function makeSession(steps) {
        const session = createTemporaryObject(sessionComponent, testCase);
        verify(session);
        session.setSeed(23);
        for (let i = 0; i < (steps || 0); ++i)
            session.step();
        return session;
    }
    function near(colour, expected, tolerance) {
        return Math.abs(colour.r - expected.r) <= tolerance && Math.abs(colour.g - expected.g) <= tolerance
            && Math.abs(colour.b - expected.b) <= tolerance;
    }
    // Pixels within tolerance of colour inside rect (in item pixels).
    function countNear(image, rect, colour, tolerance) {
        let count = 0;
        for (let y = Math.ceil(rect.y); y < Math.floor(rect.y + rect.height); ++y) {
            for (let x = Math.ceil(rect.x); x < Math.floor(rect.x + rect.width); ++x) {
                if (near(image.pixel(x, y), colour, tolerance))
                    ++count;
            }
        }
        return count;
    }
    // A copy: a rect read from a property follows the property.
    function plotOf(chart) {
        const plot = chart.plotArea;
        return Qt.rect(plot.x, plot.y, plot.width, plot.height);
    }
    function frameOf(chart) {
        waitForRendering(chart);
        return grabImage(chart);
    }

    function test_session_property() {
        const chart = makeChart();
        compare(chart.session, null, "no session by default");
        const changed = createTemporaryObject(spyComponent, testCase, { target: chart, signalName: "sessionChanged" });
        const session = makeSession();
        chart.session = session;
        compare(chart.session, session);
        compare(changed.count, 1);
        chart.session = session;
        compare(changed.count, 1, "no signal for the same session");
        session.destroy();
        tryCompare(chart, "session", null);
        compare(changed.count, 2, "a destroyed session leaves the chart");
    }

    // Every empty state paints the axes in the palette's text colour along
    // the plot's bottom and its left edge.
    function test_empty_states_data() {
        return [
            { tag: "no session", session: false, steps: 0, summary: "No draws yet." },
            { tag: "no draws", session: true, steps: 0, summary: "No draws yet." },
            { tag: "one draw", session: true, steps: 1, summary: "Draws: 1" }
        ];
    }
    function test_empty_states(data) {
        const chart = makeChart(data.session ? { session: makeSession(data.steps) } : {});
        const plot = chart.plotArea;
        verify(plot.width > 100 && plot.height > 100, "a plot of " + plot.width + " x " + plot.height);
        const image = frameOf(chart);
        const bottom = Math.floor(plot.y + plot.height);
        let axisPixels = 0;
        for (let x = Math.ceil(plot.x) + 1; x < plot.x + plot.width - 1; ++x)
            axisPixels += Qt.colorEqual(image.pixel(x, bottom), systemPalette.text) ? 1 : 0;
        verify(axisPixels > plot.width / 2, axisPixels + " x axis pixels of the text colour");
        verify(Qt.colorEqual(image.pixel(Math.floor(plot.x), Math.floor(plot.y + plot.height / 2)), systemPalette.text),
               "the y axis on the left");
        compare(chart.summary.split("\n")[0], data.summary);
    }

    function test_fast_run_draws_the_estimates() {
        const session = makeSession();
        const chart = makeChart({ session: session });
        // Inside the plot, clear of the axes; the exact odds' dashed line of
        // the run of two is there before the run too.
        const inside = () => {
            const plot = plotOf(chart);
            return Qt.rect(plot.x + 2, plot.y, plot.width - 4, plot.height - 3);
        };
        const before = countNear(frameOf(chart), inside(), runOfTwoColour, 0.2);
        session.stopsAtSix = false;
        session.interval = 0;
        session.mode = RunwatchSession.Continuous;
        session.start();
        tryVerify(() => session.drawCount >= 20000, 10000);
        session.stop();
        const after = countNear(frameOf(chart), inside(), runOfTwoColour, 0.2);
        verify(after > before + 50, "estimate line pixels: " + before + " before the run, " + after + " after");
    }

    function test_mirrored() {
        const plain = makeChart();
        const mirrored = makeChart({ "LayoutMirroring.enabled": true });
        verify(!plain.mirrored);
        verify(mirrored.mirrored);
        fuzzyCompare(mirrored.plotArea.x + mirrored.plotArea.width, mirrored.width - plain.plotArea.x, 1,
                     "the plot's margins change sides");
        const image = frameOf(mirrored);
        const plot = mirrored.plotArea;
        verify(Qt.colorEqual(image.pixel(Math.floor(plot.x + plot.width) - 1, Math.floor(plot.y + plot.height / 2)),
                             systemPalette.text), "the y axis on the right");
        plain.LayoutMirroring.enabled = true;
        verify(plain.mirrored, "follows a change");
        compare(plain.plotArea, mirrored.plotArea);
    }

    // A larger font moves the plot in from the legend and the labels; with
    // the font reset, the application's font counts again.
    function test_font() {
        const chart = makeChart();
        const plot = plotOf(chart);
        const changed = createTemporaryObject(spyComponent, testCase, { target: chart, signalName: "fontChanged" });
        chart.font.pixelSize = 20;
        compare(changed.count, 1);
        verify(chart.plotArea.y > plot.y && chart.plotArea.x > plot.x, JSON.stringify(chart.plotArea));
        chart.font = undefined;
        compare(changed.count, 2);
        compare(chart.plotArea, plot);
    }

    function test_summary() {
        const session = makeSession(300);
        const chart = makeChart({ session: session });
        const lines = chart.summary.split("\n");
        compare(lines.length, 7);
        compare(lines[0], "Draws: 300");
        for (let length = 1; length <= 6; ++length) {
            const count = session.runCounts[length - 1];
            const exact = "exact odds 1 in " + RunwatchTexts.exactOdds(length, RunwatchSession.PanelDraw);
            const line = lines[length];
            verify(line.startsWith("Run of " + length + ": "), line);
            verify(line.endsWith(exact), line + " ends with " + exact);
            if (count > 0) {
                verify(line.includes("estimate 1 in " + RunwatchTexts.estimate(300, count) + ", range "), line);
                const range = line.match(/range ([0-9.]+) to ([0-9.]+)/);
                verify(range, line);
                verify(Number(range[1]) <= 300 / count && 300 / count <= Number(range[2]), line);
            } else {
                verify(line.includes("none yet, 1 in "), line);
            }
        }
        compare(chart.Accessible.description, chart.summary);
        compare(chart.Accessible.role, Accessible.Chart);
        const changed = createTemporaryObject(spyComponent, testCase, { target: chart, signalName: "summaryChanged" });
        session.step();
        compare(changed.count, 1);
        compare(chart.summary.split("\n")[0], "Draws: 301");
        session.resetTallies();
        compare(chart.summary, "No draws yet.");
        compare(chart.Accessible.description, "No draws yet.");
    }

    function test_hover() {
        const chart = makeChart({ session: makeSession(200) });
        const plot = chart.plotArea;
        mouseMove(chart, plot.x + plot.width - 2, plot.y + plot.height / 2);
        tryVerify(() => chart.hoverText.startsWith("Draws: 200\nRun of 1: 1 in 1 ("), 2000, chart.hoverText);
        compare(chart.hoverText.split("\n").length, 7);
        mouseMove(chart, plot.x + 2, plot.y + plot.height / 2);
        tryVerify(() => chart.hoverText.startsWith("Draws: 1\n"), 2000, chart.hoverText);
        mouseMove(chart, 1, 1);
        tryCompare(chart, "hoverText", "", 2000, "nothing outside the plot");
    }

    function test_copy_and_save() {
        const session = makeSession(150);
        const chart = makeChart({ session: session });
        chart.copyData();
        const lines = TestHost.clipboardText().trim().split("\n");
        compare(lines[0], "draws,count1,count2,count3,count4,count5,count6");
        compare(lines.length, session.history.length + 1);
        let latest = "150";
        for (const count of session.runCounts)
            latest += "," + count;
        compare(lines[lines.length - 1], latest);

        const file = TestHost.temporaryFile("chart.png");
        verify(chart.saveImage(file));
        const image = createTemporaryObject(imageComponent, testCase, { source: file });
        tryCompare(image, "status", Image.Ready);
        compare(image.sourceSize.width, chart.width);
        compare(image.sourceSize.height, chart.height);

        ignoreWarning(/not a local file/);
        verify(!chart.saveImage("https://example.invalid/chart.png"));
    }
}
