// SPDX-License-Identifier: MIT
// Creates a Runwatch, clicks Step and checks that one draw was counted.
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Runwatch panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 2;
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("button_Start")), Qt::LeftButton);
    const QString iterations = panel.findChild<QLabel *>(QStringLiteral("iterations"))->text();
    std::printf("iterations: %s\n", qPrintable(iterations));
    return iterations == QLatin1String("1") ? 0 : 1;
}
