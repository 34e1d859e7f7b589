// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The confirmation box, the one platform service the panel needs beyond its
// widgets, the beep and its run's timer.
namespace ballrun::platform {

// Asks a Yes/No question in a modal message box with no icon, Yes the
// default. True only if the user chose Yes: closing the box, quitting the
// application or destroying the parent while the box is open all give false.
bool confirm(QWidget *parent, const QString &title, const QString &prompt);

} // namespace ballrun::platform
