// SPDX-License-Identifier: MIT
// A process that builds a second application after destroying the first, as
// test programs and plugin hosts do: the panel is as accessible in each.
#include "runwatch_p.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_SecondApplication : public QObject
{
    Q_OBJECT

private slots:
    void panelIsAccessible();
};

void tst_SecondApplication::panelIsAccessible()
{
    Runwatch panel;
    panel.step();
    auto text = [](QObject *object, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(object)->text(text);
    };
    QCOMPARE(text(&panel, QAccessible::Name), QStringLiteral("Runwatch"));
    auto *iterations = panel.findChild<QLabel *>(QStringLiteral("iterations"));
    QCOMPARE(text(iterations, QAccessible::Name), QStringLiteral("Number of iterations: 1"));
    auto *start = panel.findChild<QPushButton *>(QStringLiteral("button_Start"));
    QCOMPARE(text(start, QAccessible::Accelerator), QKeySequence(QStringLiteral("Alt+S")).toString(QKeySequence::NativeText));
}

// Runs the test once in each of two applications, one after the other.
int main(int argc, char *argv[])
{
    int failures = 0;
    for (int application_number = 1; application_number <= 2; ++application_number) {
        QApplication application(argc, argv);
        tst_SecondApplication test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

#include "tst_second_application.moc"
