// SPDX-License-Identifier: MIT
#include "platform.h"

#include <QMessageBox>
#include <QPointer>

namespace ballrun::platform {

bool confirm(QWidget *parent, const QString &title, const QString &prompt)
{
    // On the heap: if the parent is destroyed while the box is open, the box
    // goes with it, which a box on this stack would not survive.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, title, prompt, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    const int answer = box->exec();
    if (!box)
        return false;
    delete box.data();
    return answer == QMessageBox::Yes;
}

} // namespace ballrun::platform
