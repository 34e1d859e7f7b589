// SPDX-License-Identifier: MIT
// What the panel's access keys do in a host window whose menu bar uses the
// same letter: a QMainWindow with a "Simulation" menu and a panel, with the
// key pressed through the window, as the window system delivers it.
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {

// A host window: a menu bar with one menu, a panel and a line edit that can
// take the focus away from the panel.
struct HostWindow
{
    explicit HostWindow(const QString &menu_title)
    {
        menu = window.menuBar()->addMenu(menu_title);
        menu->addAction(QStringLiteral("&Start"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        panel = new Runwatch;
        search = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(search);
        window.setCentralWidget(central);
    }

    QMainWindow window;
    QMenu *menu = nullptr;
    Runwatch *panel = nullptr;
    QLineEdit *search = nullptr;
};

} // namespace

class tst_AccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void altLetter_data();
    void altLetter();
};

void tst_AccessKeys::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void tst_AccessKeys::altLetter_data()
{
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<bool>("focusInPanel");
    QTest::addColumn<int>("expectedDraws");
    QTest::addColumn<int>("pressesThatOpenTheMenu");

    // Two claims on one key in one window: Qt's shortcut map gives each
    // press to one claimant in turn and marks it ambiguous. The panel acts on
    // no ambiguous key; the menu bar opens its menu all the same.
    QTest::newRow("same letter, focus in the panel") << QStringLiteral("&Simulation") << true << 0 << 2;
    QTest::newRow("same letter, focus outside") << QStringLiteral("&Simulation") << false << 0 << 1;
    QTest::newRow("other letter, focus in the panel") << QStringLiteral("Si&mulation") << true << 1 << 0;
    QTest::newRow("other letter, focus outside") << QStringLiteral("Si&mulation") << false << 0 << 0;
}

void tst_AccessKeys::altLetter()
{
    QFETCH(QString, menuTitle);
    QFETCH(bool, focusInPanel);
    QFETCH(int, expectedDraws);
    QFETCH(int, pressesThatOpenTheMenu);

    HostWindow host(menuTitle);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QApplication::setActiveWindow(&host.window);
    auto *step = host.panel->findChild<QPushButton *>(QStringLiteral("button_Start"));
    if (focusInPanel)
        step->setFocus();
    else
        host.search->setFocus();
    QTRY_VERIFY(focusInPanel ? step->hasFocus() : host.search->hasFocus());

    for (int press = 1; press <= std::max(pressesThatOpenTheMenu, 1); ++press) {
        QTest::keyClick(host.window.windowHandle(), Qt::Key_S, Qt::AltModifier);
        // The panel's access key shows its click on the button first (the
        // button is held down a moment) and draws once the button is up
        // again: a button that is up and no draw means that none follows.
        QTRY_VERIFY(!step->isDown());
        QCOMPARE(host.panel->drawCount(), press == 1 ? expectedDraws : 0);
        QCOMPARE(QApplication::activePopupWidget() == host.menu, press == pressesThatOpenTheMenu);
    }
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_access_keys.moc"
