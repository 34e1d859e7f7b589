// SPDX-License-Identifier: MIT
// Runs the tst_*.qml files given with -input; BallrunTestSupport's types are
// registered by this program itself.
#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(ballrun_quick)
