// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// Runwatch's picture in Designer's widget box: 16 x 15 pixels in the 16
// standard colours, with a copy at twice the size for high-DPI screens.
QIcon runwatch_toolbox_icon();
