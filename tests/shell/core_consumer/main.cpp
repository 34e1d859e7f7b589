// SPDX-License-Identifier: MIT
// Two sessions seeded alike, in a QCoreApplication: each steps 1000 times,
// then runs continuously, as fast as it can, until its first draw of six
// consecutive numbers. Their draws, and where their runs end, must be the
// same. Exits 0 if they are.
#include <ballrun/runwatchsession.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    RunwatchSession sessions[2];
    QList<QList<int>> stepped[2];
    int ended = 0;
    for (int i = 0; i < 2; ++i) {
        RunwatchSession &session = sessions[i];
        session.setSeed(42);
        for (int draw = 0; draw < 1000; ++draw) {
            session.step();
            stepped[i] << session.drawnNumbers();
        }
        session.setInterval(0);
        session.setMode(RunwatchSession::Continuous);
        QObject::connect(&session, &RunwatchSession::runEnded, &application, [&ended, &application] {
            if (++ended == 2)
                application.quit();
        });
        session.start();
    }
    application.exec();

    const bool alike = stepped[0] == stepped[1] && sessions[0].saveState() == sessions[1].saveState();
    std::printf("%s: 1000 steps, then runs that ended at draws %d and %d with %s\n", alike ? "alike" : "DIFFERENT",
                sessions[0].longestRunAt(), sessions[1].longestRunAt(),
                sessions[0].drawnNumbers() == sessions[1].drawnNumbers() ? "the same draw" : "different draws");
    return alike ? 0 : 1;
}
