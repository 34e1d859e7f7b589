// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

// The draws a C++ RunwatchSession seeded with seed makes at its first count
// steps: what a session seeded alike in QML must draw too.
class SeededDraws : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantList draws(int seed, int count) const;
};
