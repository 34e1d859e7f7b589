// SPDX-License-Identifier: MIT
#include "seeded_draws.h"

#include <ballrun/runwatchsession.h>

// Each step replaces the drawn numbers, so entry i is the list drawn at step i + 1, wrapped as one
// QVariant.
QVariantList SeededDraws::draws(int seed, int count) const
{
    RunwatchSession session;
    session.setSeed(quint64(seed));
    QVariantList draws;
    for (int i = 0; i < count; ++i) {
        session.step();
        draws << QVariant::fromValue(session.drawnNumbers());
    }
    return draws;
}
