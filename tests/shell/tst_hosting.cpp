// SPDX-License-Identifier: MIT
// Hosts Runwatch the ways a host application does: through the Designer
// plugin's class factory and from a .ui form loaded with QUiLoader.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// Reads the draw count as the integer text of the panel's child QLabel named "iterations". The
// label must exist, because findChild's result is used without a null check.
int iterations_of(const QWidget *panel)
{
    return panel->findChild<QLabel *>(QStringLiteral("iterations"))->text().toInt();
}

// A real left click on the child button "button_Start". The tests use it both to step a Stepped
// panel and to start a Continuous one.
void step(QWidget *panel)
{
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("button_Start")), Qt::LeftButton);
}

// The form with two panels, "left" and "right", loaded as a host loads it.
std::unique_ptr<QWidget> load_two_panels()
{
    // The plugin directory is added before load() so the loader can build Runwatch elements. An
    // unknown class only warns here, and the callers' QVERIFYs on the window and panels then fail.
    QUiLoader loader;
    loader.addPluginPath(QStringLiteral(BALLRUN_PLUGIN_DIR));
    if (!loader.availableWidgets().contains(QStringLiteral("Runwatch")))
        qWarning("QUiLoader does not know Runwatch");
    QFile form(QStringLiteral(BALLRUN_TWO_PANELS_UI));
    // A form file that cannot be opened yields null, which every caller checks with QVERIFY.
    if (!form.open(QIODevice::ReadOnly))
        return nullptr;
    // The unique_ptr owns the loaded top-level widget, and through parenthood both panels.
    std::unique_ptr<QWidget> window(loader.load(&form));
    if (!window)
        qWarning("%s", qPrintable(loader.errorString()));
    return window;
}

} // namespace

class tst_Hosting : public QObject
{
    Q_OBJECT

private slots:
    void pluginDescribesAndCreatesRunwatch();
    void formWithTwoPanelsGivesIndependentControls();
    void formSetsTheMode();
};

void tst_Hosting::pluginDescribesAndCreatesRunwatch()
{
    // The plugin is loaded by its full file path, not by a search.
    QPluginLoader loader(QStringLiteral(BALLRUN_PLUGIN_DIR "/libballrun_designer.so"));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    QVERIFY(plugin);

    QCOMPARE(plugin->name(), QStringLiteral("Runwatch"));
    QCOMPARE(plugin->group(), QStringLiteral("Ballrun"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("ballrun/runwatch.h"));
    QVERIFY(!plugin->isContainer());
    QVERIFY(plugin->whatsThis().contains(QStringLiteral(BALLRUN_VERSION_STRING)));
    QVERIFY(!plugin->toolTip().isEmpty());
    const QIcon icon = plugin->icon();
    // The icon must offer a 16x15 size, and at device pixel ratio 2.0 its pixmap must be 32x30
    // device pixels.
    QVERIFY(icon.availableSizes().contains(QSize(16, 15)));
    QCOMPARE(icon.pixmap(QSize(16, 15), 2.0).size(), QSize(32, 30));

    QXmlStreamReader xml(plugin->domXml());
    QString widget_class;
    QMap<QString, int> geometry;
    QString element;
    // Each non-whitespace text is stored as an integer under the name of the last start element.
    // The width and height inside the geometry therefore end up as geometry["width"] and
    // geometry["height"], and the class attribute of the widget element is kept separately.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("widget"))
                widget_class = xml.attributes().value(QLatin1String("class")).toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            geometry[element] = xml.text().toInt();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(widget_class, QStringLiteral("Runwatch"));
    // The panel's laid-out size at the application's font, which a new
    // panel on a form takes.
    const QSize laid_out = Runwatch().sizeHint();
    // A new panel dropped on a form takes the geometry from domXml, so that geometry must equal
    // the size hint at the current font.
    QCOMPARE(geometry.value(QStringLiteral("width")), laid_out.width());
    QCOMPARE(geometry.value(QStringLiteral("height")), laid_out.height());

    QWidget parent;
    // The factory must return a Runwatch parented to the widget it was given, with the same size
    // hint as one built directly.
    QWidget *created = plugin->createWidget(&parent);
    QVERIFY(qobject_cast<Runwatch *>(created));
    QCOMPARE(created->parentWidget(), &parent);
    QCOMPARE(created->sizeHint(), laid_out);
    // Under designFont() the hint is the fixed 395x367, whatever the application font is.
    created->setFont(Runwatch::designFont());
    QCOMPARE(created->sizeHint(), QSize(395, 367));
}

void tst_Hosting::formWithTwoPanelsGivesIndependentControls()
{
    // Left is driven only by clicks and right only through start() and stop(), and each label is
    // read from its own panel. A count shared between the panels would change what one of the
    // labels shows.
    const std::unique_ptr<QWidget> window = load_two_panels();
    QVERIFY(window);
    auto *left = window->findChild<Runwatch *>(QStringLiteral("left"));
    auto *right = window->findChild<Runwatch *>(QStringLiteral("right"));
    QVERIFY(left && right);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Once shown, the form lays the panel out at its size hint.
    QCOMPARE(left->size(), left->sizeHint());
    step(left);
    step(left);
    right->start();
    right->stop();
    QCOMPARE(iterations_of(left), 2);
    QCOMPARE(iterations_of(right), 2);
}

// The form opens its right panel in Continuous mode through the mode property.
void tst_Hosting::formSetsTheMode()
{
    const std::unique_ptr<QWidget> window = load_two_panels();
    QVERIFY(window);
    auto *left = window->findChild<Runwatch *>(QStringLiteral("left"));
    auto *right = window->findChild<Runwatch *>(QStringLiteral("right"));
    QVERIFY(left && right);

    QCOMPARE(left->mode(), Runwatch::Stepped);
    QCOMPARE(right->mode(), Runwatch::Continuous);
    // Continuous mode keeps the "&Start" label with its access key.
    QCOMPARE(right->findChild<QPushButton *>(QStringLiteral("button_Start"))->text(), QStringLiteral("&Start"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // In Continuous mode a click starts a run rather than a single draw. QTRY_VERIFY keeps the
    // event loop going until at least four draws have shown in the label.
    step(right);
    QVERIFY(right->isRunning());
    QTRY_VERIFY(iterations_of(right) >= 4);
    right->stop();
    QVERIFY(!right->isRunning());
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(tst_Hosting)
#include "tst_hosting.moc"
