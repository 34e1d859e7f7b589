// SPDX-License-Identifier: MIT
// A window with a Runwatch panel, a chart of its estimates converging on the
// exact odds, and a speed control that sets the pause between two draws of a
// continuous run.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ballrun 1.3

ApplicationWindow {
    id: window
    title: "Runwatch"
    visible: true
    width: layout.implicitWidth
    height: layout.implicitHeight

    // Right to left in a language written so.
    LayoutMirroring.enabled: Qt.locale().textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    ColumnLayout {
        id: layout
        anchors.fill: parent

        Runwatch {
            id: panel
            Layout.fillWidth: true
            Layout.fillHeight: true
            session.interval: speed.value
        }

        // The panel's session, drawn: the chart follows every draw the panel makes.
        RunwatchChart {
            id: chart
            objectName: "chart"
            session: panel.session
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 200
            Accessible.name: qsTr("Estimates")

            ToolTip.visible: hoverText !== ""
            ToolTip.text: hoverText

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: chartMenu.popup()
            }
            Menu {
                id: chartMenu
                MenuItem {
                    text: qsTr("Copy Data")
                    onTriggered: chart.copyData()
                }
            }
        }

        RowLayout {
            Layout.margins: 8
            Label {
                text: qsTr("Pause between draws: %1 ms").arg(speed.value)
            }
            Slider {
                id: speed
                objectName: "speed"
                from: 0
                to: 500
                stepSize: 10
                value: 50
                Layout.fillWidth: true
            }
        }
    }
}
