// SPDX-License-Identifier: MIT
// The Qt help file as Qt Creator's F1 and Assistant use it: registered in a
// fresh help collection, every class and member found by its qualified name,
// on the page and at the anchor where it is documented.

#include <ballrun/runwatch.h>
#include <ballrun/runwatchchart.h>
#include <ballrun/runwatchresultsmodel.h>
#include <ballrun/runwatchsession.h>

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where a link lands: the text of its page from its anchor on, without
// tags and spaces, as far as the next entry's start.
QString textAtLink(const QHelpEngineCore &engine, const QUrl &url)
{
    const QString page = QString::fromUtf8(engine.fileData(url));
    if (!url.hasFragment())
        return page;
    const qsizetype anchor = page.indexOf(QLatin1String("id=\"%1\"").arg(url.fragment()));
    if (anchor < 0)
        return {};
    QString text = page.mid(anchor, 600);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>|&#160;|\\s")));
    return text;
}

} // namespace

class tst_HelpIdentifiers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QHelpEngineCore> m_engine;

    QList<QHelpLink> documentsFor(const QString &identifier) const
    {
        return m_engine->documentsForIdentifier(identifier);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_engine = std::make_unique<QHelpEngineCore>(m_folder.filePath(QStringLiteral("collection.qhc")));
        m_engine->setReadOnly(false); // a new collection, written as Qt Creator writes its own
        QVERIFY2(m_engine->setupData(), qPrintable(m_engine->error()));
        QVERIFY2(m_engine->registerDocumentation(QStringLiteral(BALLRUN_QCH)), qPrintable(m_engine->error()));
        QCOMPARE(m_engine->registeredDocumentations().size(), 1);
    }

    // What F1 asks for, from a use of the class in code: one document each,
    // where that name is documented.
    void identifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("textAtAnchor");

        const QString runwatch = QStringLiteral("classRunwatch.html");
        QTest::newRow("class") << "Runwatch" << runwatch << "";
        QTest::newRow("constructor") << "Runwatch::Runwatch" << runwatch << "Runwatch(QWidget*parent=nullptr)";
        QTest::newRow("slot") << "Runwatch::start" << runwatch << "start(";
        QTest::newRow("setter") << "Runwatch::setInterval" << runwatch << "setInterval(";
        QTest::newRow("getter, not its property") << "Runwatch::interval" << runwatch << "interval()const";
        QTest::newRow("property without a getter of its name") << "Runwatch::running" << runwatch << "running";
        QTest::newRow("enum") << "Runwatch::Mode" << runwatch << "Runwatch::Mode";
        QTest::newRow("enum value in the class") << "Runwatch::Stepped" << runwatch << "Stepped";
        QTest::newRow("enum value in its enum") << "Runwatch::Mode::Stepped" << runwatch << "Stepped";
        QTest::newRow("value without a comment of its own") << "Runwatch::RunEnd::Reset" << runwatch << "enumRunwatch::RunEnd";
        QTest::newRow("signal") << "Runwatch::resultsChanged" << runwatch << "resultsChanged(";
        QTest::newRow("signal with an argument") << "Runwatch::runEnded" << runwatch << "runEnded(Runwatch::RunEnd";
        QTest::newRow("function") << "Runwatch::saveState" << runwatch << "saveState()const";
        QTest::newRow("static function") << "Runwatch::exactOdds" << runwatch << "exactOdds(";
        QTest::newRow("protected override") << "Runwatch::contextMenuEvent" << runwatch << "contextMenuEvent(";
        const QString session = QStringLiteral("classRunwatchSession.html");
        QTest::newRow("session") << "RunwatchSession" << session << "";
        QTest::newRow("session's seed") << "RunwatchSession::setSeed" << session << "setSeed(";
        QTest::newRow("session's history") << "RunwatchSession::history" << session << "history()const";
        QTest::newRow("session's signal") << "RunwatchSession::historyChanged" << session << "historyChanged(";
        QTest::newRow("checkpoint") << "RunwatchCheckpoint" << QStringLiteral("structRunwatchCheckpoint.html") << "";
        const QString model = QStringLiteral("classRunwatchResultsModel.html");
        QTest::newRow("results model") << "RunwatchResultsModel" << model << "";
        QTest::newRow("model's column") << "RunwatchResultsModel::Column::Lower" << model << "Lower";
        const QString chart = QStringLiteral("classRunwatchChart.html");
        QTest::newRow("chart") << "RunwatchChart" << chart << "";
        QTest::newRow("chart's session") << "RunwatchChart::setSession" << chart << "setSession(";
    }

    void identifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, page);
        QFETCH(QString, textAtAnchor);

        const QList<QHelpLink> documents = documentsFor(identifier);
        QCOMPARE(documents.size(), 1);
        const QUrl url = documents.first().url;
        QCOMPARE(url.fileName(), page);
        QCOMPARE(url.hasFragment(), !textAtAnchor.isEmpty());
        const QString text = textAtLink(*m_engine, url);
        QVERIFY2(text.startsWith(QLatin1String("id=")) || !url.hasFragment(),
                 qPrintable(QStringLiteral("no anchor %1 on %2").arg(url.fragment(), page)));
        QVERIFY2(text.contains(textAtAnchor), qPrintable(QStringLiteral("at %1: %2").arg(url.toString(), text)));
    }

    // Whatever moc knows of the class, signals, slots, properties, enums and
    // their values, is found under the class's name: a member added later
    // without documentation, or a mechanism that loses one kind, fails here.
    void everyMetaObjectMember_data()
    {
        QTest::addColumn<const QMetaObject *>("meta_object");
        QTest::newRow("Runwatch") << &Runwatch::staticMetaObject;
        QTest::newRow("RunwatchSession") << &RunwatchSession::staticMetaObject;
        QTest::newRow("RunwatchResultsModel") << &RunwatchResultsModel::staticMetaObject;
        QTest::newRow("RunwatchChart") << &RunwatchChart::staticMetaObject;
    }

    void everyMetaObjectMember()
    {
        QFETCH(const QMetaObject *, meta_object);
        const QMetaObject &meta = *meta_object;
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            names << QString::fromLatin1(meta.method(i).name());
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name());
        for (int i = meta.enumeratorOffset(); i < meta.enumeratorCount(); ++i) {
            const QMetaEnum enumerator = meta.enumerator(i);
            names << QString::fromLatin1(enumerator.name());
            for (int k = 0; k < enumerator.keyCount(); ++k)
                names << QString::fromLatin1(enumerator.key(k))
                      << QString::fromLatin1(enumerator.name()) + QLatin1String("::") + QString::fromLatin1(enumerator.key(k));
        }
        QVERIFY(!names.isEmpty());
        for (const QString &name : std::as_const(names)) {
            const QString identifier = QString::fromLatin1(meta.className()) + QLatin1String("::") + name;
            QVERIFY2(!documentsFor(identifier).isEmpty(), qPrintable(identifier + QLatin1String(" finds nothing")));
        }
    }

    // Assistant's index lists qualified names: "Runwatch::Stopped" is there,
    // the bare "Stopped" and Doxygen's "start()" are not.
    void indexListsQualifiedNames()
    {
        QVERIFY(!m_engine->documentsForKeyword(QStringLiteral("Runwatch::Stopped")).isEmpty());
        QVERIFY(!m_engine->documentsForKeyword(QStringLiteral("Runwatch::start()")).isEmpty());
        QVERIFY(m_engine->documentsForKeyword(QStringLiteral("Stopped")).isEmpty());
        QVERIFY(m_engine->documentsForKeyword(QStringLiteral("start()")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_HelpIdentifiers)
#include "tst_help_identifiers.moc"
