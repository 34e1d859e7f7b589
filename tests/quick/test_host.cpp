// SPDX-License-Identifier: MIT
#include "test_host.h"

#include <QClipboard>
#include <QGuiApplication>

QString TestHost::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

QUrl TestHost::temporaryFile(const QString &name) const
{
    return QUrl::fromLocalFile(folder.filePath(name));
}
