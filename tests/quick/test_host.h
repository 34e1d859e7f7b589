// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqml.h>

// What a QML test cannot reach by itself: the clipboard's text and a folder
// of its own for files it writes.
class TestHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString clipboardText() const;
    // A file name in a temporary folder that goes with this object.
    Q_INVOKABLE QUrl temporaryFile(const QString &name) const;

private:
    QTemporaryDir folder;
};
