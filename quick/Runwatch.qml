// SPDX-License-Identifier: MIT
// The Runwatch panel for Qt Quick: the draw, the summary lines, the
// probabilities, the mode and the Step/Start, Stop and Reset buttons over a
// RunwatchSession, with the widget panel's texts, object names, accessible
// names and access keys. Laid out by Qt Quick Layouts, it follows the
// Controls style, the font and the layout direction it is given.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ballrun

Pane {
    id: root

    // The session shown and driven: the panel's own unless the host assigns
    // one, which a chart or another panel may share.
    property RunwatchSession session: RunwatchSession {}
    // Whether Reset asks first ("Are you sure?"), as the widget does by default.
    property bool confirmsReset: true
    // Whether the panel asks for a beep when a run meets its stop condition.
    property bool beeps: true

    // Where the widget beeps: Qt Quick has no beep of its own, so a host that
    // wants one connects here.
    signal beep

    // The numbers' font to the panel's as 18 points to 8.25.
    readonly property real largeFontRatio: 18 / 8.25
    readonly property bool running: session ? session.running : false
    readonly property bool continuous: session ? session.mode === RunwatchSession.Continuous : false
    readonly property int drawCount: session ? session.drawCount : 0
    readonly property var drawnNumbers: session ? session.drawnNumbers : [0, 0, 0, 0, 0, 0]
    readonly property var runCounts: session ? session.runCounts : [0, 0, 0, 0, 0, 0]

    objectName: "Runwatch"
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTranslate("Runwatch", "Runwatch")

    function start() {
        if (session)
            session.start();
    }
    function stop() {
        if (session)
            session.stop();
    }
    function reset() {
        if (!session)
            return;
        if (confirmsReset)
            confirmReset.open();
        else
            session.resetTallies();
    }
    function choose(mode) {
        if (session)
            session.mode = mode;
    }

    // The controls with access keys, and what each does.
    function accessKeyTarget(key) {
        for (const control of [buttonStart, buttonStop, buttonReset, radioStepped, radioContinuous]) {
            if (control.enabled && RunwatchTexts.accessKey(control.caption) === key)
                return control;
        }
        return null;
    }
    function isAccessKey(event) {
        return (event.modifiers & Qt.AltModifier) && accessKeyTarget(event.key) !== null;
    }

    Connections {
        target: root.session
        function onStopConditionMet() {
            if (root.beeps)
                root.beep();
        }
    }

    // While the focus is inside the panel, its Alt+letter keys act on it
    // before any shortcut of the window is asked, so that two panels, or a
    // panel and a menu, never make a key ambiguous.
    Keys.onShortcutOverride: event => event.accepted = root.isAccessKey(event)
    Keys.onPressed: event => {
        if (!root.isAccessKey(event))
            return;
        event.accepted = true;
        root.accessKeyTarget(event.key).act();
    }

    // What the repeated labels show, worked out here, so that each delegate
    // needs nothing but its own element.
    readonly property var numberTexts: drawnNumbers.map(number => RunwatchTexts.drawnNumber(number))
    readonly property var probabilityCells: {
        const cells = [];
        for (let length = 1; length <= 6; ++length) {
            const count = runCounts[length - 1];
            const estimate = RunwatchTexts.estimate(drawCount, count);
            const basis = count === 0
                ? qsTranslate("Runwatch", "Estimate: none yet, no draw had a run of %1 or more.").arg(length)
                : qsTranslate("Runwatch", "Estimate: 1 in %1, as %2 of %3 draws had a run of %4 or more.")
                    .arg(estimate).arg(count).arg(drawCount).arg(length);
            const details = [basis,
                qsTranslate("Runwatch", "Exact odds under this draw rule: 1 in %1, to the nearest hundredth")
                    .arg(RunwatchTexts.exactOdds(length, RunwatchSession.PanelDraw)),
                qsTranslate("Runwatch", "Exact odds for a fair draw: 1 in %1, to the nearest hundredth")
                    .arg(RunwatchTexts.exactOdds(length, RunwatchSession.FairDraw))].join("\n");
            const index = length - 1;
            cells.push({
                    "name": "label_length_" + index,
                    "text": String(length),
                    "column": 0,
                    "accessibleName": "",
                    "details": ""
                }, {
                    "name": "occurrences_" + index,
                    "text": String(count),
                    "column": 1,
                    "accessibleName": qsTranslate("Runwatch", "Occurrences, length %1: %2").arg(length).arg(count),
                    "details": ""
                }, {
                    "name": "label_1in_" + index,
                    "text": qsTranslate("Runwatch", "1 in"),
                    "column": 2,
                    "accessibleName": "",
                    "details": ""
                }, {
                    "name": "probability_" + index,
                    "text": estimate,
                    "column": 3,
                    "accessibleName": qsTranslate("Runwatch", "Probability, length %1: 1 in %2").arg(length).arg(estimate),
                    "details": details
                });
        }
        return cells;
    }

    ColumnLayout {
        anchors.fill: parent

        // The draw, in the large font, which the labels take from here.
        Control {
            font.pointSize: root.font.pointSize * root.largeFontRatio
            Layout.fillWidth: true
            contentItem: RowLayout {
                Label {
                    objectName: "label_Numbers"
                    text: qsTranslate("Runwatch", "Numbers:")
                    Layout.fillWidth: true
                }
                Repeater {
                    model: root.numberTexts
                    Label {
                        required property string modelData
                        required property int index
                        objectName: "Number_" + index
                        text: modelData
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTranslate("Runwatch", "Drawn number %1: %2").arg(index + 1).arg(modelData)
                    }
                }
            }
        }

        GridLayout {
            columns: 4
            Label {
                objectName: "label_iterations"
                text: qsTranslate("Runwatch", "Number of iterations:")
            }
            Label {
                objectName: "iterations"
                text: root.drawCount
                Layout.columnSpan: 3
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("Runwatch", "Number of iterations: %1").arg(text)
            }
            Label {
                objectName: "label_sequence"
                text: qsTranslate("Runwatch", "Longest sequence identified:")
            }
            Label {
                objectName: "sequence"
                text: root.session ? root.session.longestRun : 0
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("Runwatch", "Longest sequence identified: %1").arg(text)
            }
            Label {
                objectName: "label_after"
                text: qsTranslate("Runwatch", "after iteration no.")
            }
            Label {
                objectName: "label_count"
                text: root.session ? root.session.longestRunAt : 0
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("Runwatch", "Longest sequence first seen at iteration: %1").arg(text)
            }
        }

        GroupBox {
            objectName: "frame_Probabilities"
            title: qsTranslate("Runwatch", "Probabilities")
            Layout.fillWidth: true

            GridLayout {
                id: probabilities
                anchors.fill: parent
                columns: 4
                rowSpacing: 0

                Label {
                    objectName: "heading_sequence"
                    text: qsTranslate("Runwatch", "Sequence length")
                    font.bold: true
                }
                Label {
                    objectName: "heading_occurrences"
                    text: qsTranslate("Runwatch", "No. of Occurrences")
                    font.bold: true
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    objectName: "heading_probability"
                    text: qsTranslate("Runwatch", "Probability")
                    font.bold: true
                    Layout.columnSpan: 2
                }

                // Six rows of four cells: length, count, "1 in", estimate.
                Repeater {
                    model: root.probabilityCells
                    Label {
                        id: cell
                        required property var modelData
                        readonly property int column: modelData.column
                        objectName: modelData.name
                        text: modelData.text
                        horizontalAlignment: column === 0 || column === 1 ? Text.AlignHCenter : Text.AlignLeft
                        Layout.fillWidth: column === 1 || column === 3
                        Accessible.role: Accessible.StaticText
                        Accessible.ignored: modelData.accessibleName === ""
                        Accessible.name: modelData.accessibleName
                        Accessible.description: modelData.details

                        HoverHandler {
                            id: hover
                            enabled: cell.modelData.details !== ""
                        }
                        ToolTip.visible: hover.hovered
                        ToolTip.text: modelData.details
                    }
                }
            }
        }

        GroupBox {
            objectName: "frame_mode"
            title: qsTranslate("Runwatch", "Mode")
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                RadioButton {
                    id: radioStepped
                    readonly property string caption: qsTranslate("Runwatch", "Ste&pped")
                    function act() {
                        root.choose(RunwatchSession.Stepped);
                    }
                    objectName: "radio_stepped"
                    text: root.activeFocus ? caption : RunwatchTexts.plainCaption(caption)
                    Accessible.name: RunwatchTexts.plainCaption(caption)
                    checked: !root.continuous
                    onClicked: act()
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                }
                RadioButton {
                    id: radioContinuous
                    readonly property string caption: qsTranslate("Runwatch", "&Continuous")
                    function act() {
                        root.choose(RunwatchSession.Continuous);
                    }
                    objectName: "radio_continuous"
                    text: root.activeFocus ? caption : RunwatchTexts.plainCaption(caption)
                    Accessible.name: RunwatchTexts.plainCaption(caption)
                    checked: root.continuous
                    onClicked: act()
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                    KeyNavigation.tab: radioStepped
                }
            }
        }

        RowLayout {
            Button {
                id: buttonStart
                readonly property string caption: root.continuous ? qsTranslate("Runwatch", "&Start") : qsTranslate("Runwatch", "&Step")
                function act() {
                    root.start();
                }
                objectName: "button_Start"
                text: root.activeFocus ? caption : RunwatchTexts.plainCaption(caption)
                Accessible.name: RunwatchTexts.plainCaption(caption)
                Accessible.description: root.running ? "" : qsTranslate("Runwatch", "Iteration %1: %2").arg(root.drawCount).arg(root.drawnNumbers.map(n => RunwatchTexts.drawnNumber(n)).join(" "))
                onClicked: act()
                Layout.fillWidth: true
                KeyNavigation.tab: radioContinuous
            }
            Button {
                id: buttonStop
                readonly property string caption: qsTranslate("Runwatch", "S&top")
                function act() {
                    root.stop();
                }
                objectName: "button_Stop"
                text: root.activeFocus ? caption : RunwatchTexts.plainCaption(caption)
                Accessible.name: RunwatchTexts.plainCaption(caption)
                enabled: root.running
                onClicked: act()
                Layout.fillWidth: true
                KeyNavigation.tab: buttonStart
            }
            Button {
                id: buttonReset
                readonly property string caption: qsTranslate("Runwatch", "&Reset")
                function act() {
                    root.reset();
                }
                objectName: "button_Reset"
                text: root.activeFocus ? caption : RunwatchTexts.plainCaption(caption)
                Accessible.name: RunwatchTexts.plainCaption(caption)
                enabled: !root.running
                onClicked: act()
                Layout.fillWidth: true
                KeyNavigation.tab: buttonStop.enabled ? buttonStop : buttonStart
            }
        }
    }

    Dialog {
        id: confirmReset
        objectName: "confirmReset"
        modal: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        onAccepted: if (root.session)
            root.session.resetTallies()
        // The texts are given as the box opens, in the language of the
        // moment, rather than bound: re-evaluated by a change of language
        // while the box is closed, they would change the box's width in the
        // middle of working it out.
        onAboutToShow: {
            title = qsTranslate("Runwatch", "Confirm Reset");
            prompt.text = qsTranslate("Runwatch", "Are you sure?  This will reset all values.");
        }

        Label {
            id: prompt
            objectName: "confirmReset_prompt"
        }

        footer: DialogButtonBox {
            id: answers
            standardButtons: Dialog.Yes | Dialog.No
            // Yes is the default: it has the focus, and Enter accepts.
            Keys.onReturnPressed: confirmReset.accept()
            Keys.onEnterPressed: confirmReset.accept()
        }
        onOpened: answers.standardButton(Dialog.Yes).forceActiveFocus()
    }
}
