// SPDX-License-Identifier: MIT
// What the panel's access keys do in a host window whose menu bar uses the
// same letter: a QMainWindow with a menu and a panel, with the key pressed
// through the window, as the window system delivers it. CTest runs it in
// English and in German.
#include <ballrun/runwatch.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {

// A host window: a menu bar with one menu, a panel, and a line edit and a
// button that can take the focus away from the panel.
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
        other = new QPushButton(QStringLiteral("Other"));
        layout->addWidget(panel);
        layout->addWidget(search);
        layout->addWidget(other);
        window.setCentralWidget(central);
    }

    QMainWindow window;
    QMenu *menu = nullptr;
    Runwatch *panel = nullptr;
    QLineEdit *search = nullptr;
    QPushButton *other = nullptr;
};

// Where a host puts its own Copy on Ctrl+C.
enum class HostCopy { window_menu, application_wide };

} // namespace

class tst_AccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void altLetter_data();
    void altLetter();
    void copyBesideTheHostsCopy_data();
    void copyBesideTheHostsCopy();
};

void tst_AccessKeys::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void tst_AccessKeys::altLetter_data()
{
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focusInPanel");
    QTest::addColumn<bool>("panelActs");
    QTest::addColumn<int>("pressesThatOpenTheMenu");

    // A letter of the panel's, with the name of a host menu that uses it.
    // Alt+S steps the panel in both languages; Alt+F chooses Fortlaufend
    // (Continuous) in German.
    struct Clash
    {
        const char *menu;
        const char *menu_on_another_letter;
        Qt::Key key;
    };
    QList<Clash> clashes{{"&Simulation", "Si&mulation", Qt::Key_S}};
    if (QLocale::system().language() == QLocale::German)
        clashes.append({"&Fenster", "Fe&nster", Qt::Key_F});

    // Two claims on one key in one window. With the focus inside, the panel
    // takes its key first and the menu stays shut; with the focus elsewhere
    // the key is the menu bar's.
    for (const Clash &clash : clashes) {
        const QString menu = QString::fromUtf8(clash.menu);
        const QString other = QString::fromUtf8(clash.menu_on_another_letter);
        QTest::addRow("%s, focus in the panel", clash.menu) << menu << clash.key << true << true << 0;
        QTest::addRow("%s, focus outside", clash.menu) << menu << clash.key << false << false << 1;
        QTest::addRow("%s, focus in the panel", clash.menu_on_another_letter) << other << clash.key << true << true << 0;
        QTest::addRow("%s, focus outside", clash.menu_on_another_letter) << other << clash.key << false << false << 0;
    }
}

void tst_AccessKeys::altLetter()
{
    QFETCH(QString, menuTitle);
    QFETCH(Qt::Key, key);
    QFETCH(bool, focusInPanel);
    QFETCH(bool, panelActs);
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
        QTest::keyClick(host.window.windowHandle(), key, Qt::AltModifier);
        // The panel's access key shows its click on a button first (the
        // button is held down a moment) and acts once the button is up
        // again: a button that is up and nothing done means nothing follows.
        QTRY_VERIFY(!step->isDown());
        const bool acted = host.panel->drawCount() > 0 || host.panel->mode() != Runwatch::Stepped;
        QCOMPARE(acted, press == 1 && panelActs);
        QCOMPARE(QApplication::activePopupWidget() == host.menu, press == pressesThatOpenTheMenu);
    }
}

void tst_AccessKeys::copyBesideTheHostsCopy_data()
{
    QTest::addColumn<HostCopy>("hostCopy");
    QTest::addColumn<bool>("focusInPanel");

    // Two claims on Ctrl+C, as on an access key: with the focus inside, the
    // panel copies its results and the host's action stays quiet; with the
    // focus elsewhere, the key is the host's.
    QTest::newRow("Edit > Copy in the window, focus in the panel") << HostCopy::window_menu << true;
    QTest::newRow("Edit > Copy in the window, focus outside") << HostCopy::window_menu << false;
    QTest::newRow("application-wide Copy, focus in the panel") << HostCopy::application_wide << true;
    QTest::newRow("application-wide Copy, focus outside") << HostCopy::application_wide << false;
}

void tst_AccessKeys::copyBesideTheHostsCopy()
{
    QFETCH(HostCopy, hostCopy);
    QFETCH(bool, focusInPanel);

    HostWindow host(QStringLiteral("&Edit"));
    auto *copy = new QAction(QStringLiteral("&Copy"), &host.window);
    copy->setShortcut(QKeySequence::Copy);
    if (hostCopy == HostCopy::window_menu) {
        host.menu->addAction(copy);
    } else {
        copy->setShortcutContext(Qt::ApplicationShortcut);
        host.window.addAction(copy);
    }
    int host_copies = 0;
    connect(copy, &QAction::triggered, this, [&host_copies] { ++host_copies; });
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QApplication::setActiveWindow(&host.window);
    host.panel->step();
    auto *step = host.panel->findChild<QPushButton *>(QStringLiteral("button_Start"));
    QWidget *focus = focusInPanel ? static_cast<QWidget *>(step) : host.other;
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());

    const QString before = QStringLiteral("nothing copied yet");
    QGuiApplication::clipboard()->setText(before);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous")));
    QTest::keyClick(host.window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied != before, focusInPanel);
    if (focusInPanel)
        QVERIFY2(copied.contains(QString::number(host.panel->drawnNumbers().constLast())), qPrintable(copied));
    QCOMPARE(host_copies, focusInPanel ? 0 : 1);
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_access_keys.moc"
