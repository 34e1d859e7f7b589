// SPDX-License-Identifier: MIT
// A window with a Runwatch panel and a speed control that sets the pause
// between two draws of a continuous run.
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

    ColumnLayout {
        id: layout
        anchors.fill: parent

        Runwatch {
            id: panel
            Layout.fillWidth: true
            Layout.fillHeight: true
            session.interval: speed.value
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
