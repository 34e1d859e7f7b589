// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QtQml/qqml.h>

// What a QML test cannot reach by itself: the clipboard's text, a folder of
// its own for files it writes, and the application's language.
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
    // Installs the library's catalog for the language (as a host does), or
    // with "en" removes the one installed so; false if there is none.
    Q_INVOKABLE bool useLanguage(const QString &language);

private:
    QTemporaryDir folder;
    QTranslator *translator = nullptr;
};
