// SPDX-License-Identifier: MIT
// A host built with nothing but what `pkg-config --cflags --libs ballrun`
// gives: one panel, stepped once.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Runwatch panel;
    panel.start();
    std::printf("Ballrun %s: %d draw(s)\n", BALLRUN_VERSION_STRING, panel.drawCount());
    return panel.drawCount() == 1 ? 0 : 1;
}
