// SPDX-License-Identifier: MIT
#include "test_host.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

QString TestHost::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

QUrl TestHost::temporaryFile(const QString &name) const
{
    return QUrl::fromLocalFile(folder.filePath(name));
}

bool TestHost::useLanguage(const QString &language)
{
    // A catalog from an earlier call is removed and deleted first, so this object has at most one
    // installed at a time.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // English is the language of the texts before translation, so removing the catalog is all it
    // takes.
    if (language == QLatin1String("en"))
        return true;
    translator = new QTranslator(this);
    // Looks for ballrun, "_" and the locale's name in the resource folder; if none loads, the
    // translator is kept but left uninstalled.
    if (!translator->load(QLocale(language), QStringLiteral("ballrun"), QStringLiteral("_"),
                          QStringLiteral(":/ballrun/i18n")))
        return false;
    return QCoreApplication::installTranslator(translator);
}
