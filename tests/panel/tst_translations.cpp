// SPDX-License-Identifier: MIT
// The German panel. CTest starts this program with LANG=de_DE.UTF-8, so the
// library's startup loader has installed the German catalog before the first
// panel is built, as it does for any host.
#include "panel_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QMessageBox>
#include <QTranslator>

#include <algorithm>
#include <utility>

using namespace ballrun::testing;

namespace {

// The texts a person or an assistive technology meets on a named part of the
// panel, by kind.
QList<std::pair<const char *, QString>> texts_of(QObject *object)
{
    QList<std::pair<const char *, QString>> texts;
    if (auto *label = qobject_cast<QLabel *>(object))
        texts.append({"caption", label->text()});
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        texts.append({"caption", button->text()});
    if (auto *frame = qobject_cast<QGroupBox *>(object))
        texts.append({"caption", frame->title()});
    if (auto *action = qobject_cast<QAction *>(object))
        texts.append({"caption", action->text()});
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        texts.append({"tooltip", tooltip_shown(widget)});
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        texts.append({"accessible name", accessible->text(QAccessible::Name)});
        texts.append({"accessible description", accessible->text(QAccessible::Description)});
    }
    return texts;
}

bool has_letters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Every named part's texts, by name.
QHash<QString, QList<std::pair<const char *, QString>>> texts_by_part(const QWidget *panel)
{
    QHash<QString, QList<std::pair<const char *, QString>>> texts;
    for (QObject *part : panel->findChildren<QObject *>()) {
        const QString name = part->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            texts.insert(name, texts_of(part));
    }
    return texts;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextTranslated();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void accessKeysUnique_data();
    void accessKeysUnique();
    void resetBoxInGerman();

private:
    QTranslator *translator = nullptr;
};

void tst_Translations::initTestCase()
{
    QCOMPARE(QLocale::system().language(), QLocale::German);
    translator = qApp->findChild<QTranslator *>();
    QVERIFY2(translator, "the startup loader installed no catalog");
    QCOMPARE(translator->language(), QStringLiteral("de"));
}

// Builds a second panel with the catalog taken away and compares the texts of
// the two, part by part: every text with a letter in it differs from the
// English one. The texts are taken while each panel's language holds: panels
// follow the catalog being taken away and put back, and tooltips and
// descriptions are made when asked for, in the language of that moment.
void tst_Translations::everyTextTranslated()
{
    PanelFixture german;
    QVERIFY(german.exposed());
    const auto german_parts = texts_by_part(german.widget.get());
    QCoreApplication::removeTranslator(translator);
    PanelFixture english;
    const bool english_exposed = english.exposed();
    const auto english_parts = texts_by_part(english.widget.get());
    QCoreApplication::installTranslator(translator);
    QVERIFY(english_exposed);

    QStringList untranslated;
    int compared = 0;
    for (auto part = english_parts.cbegin(); part != english_parts.cend(); ++part) {
        const QString &name = part.key();
        QVERIFY2(german_parts.contains(name), qPrintable(name));
        const auto &english_texts = part.value();
        const auto &german_texts = german_parts[name];
        for (qsizetype i = 0; i < english_texts.size(); ++i) {
            const QString &text = english_texts[i].second;
            if (!has_letters(text))
                continue;
            ++compared;
            if (german_texts[i].second == text)
                untranslated << QStringLiteral("%1's %2 \"%3\"").arg(name, QLatin1String(english_texts[i].first), text);
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String("; "))));
    QVERIFY(compared >= 30);
}

// The Start button's caption depends on the mode.
void tst_Translations::captionsFitTheirControls_data()
{
    QTest::addColumn<Runwatch::Mode>("mode");
    QTest::newRow("Stepped") << Runwatch::Stepped;
    QTest::newRow("Continuous") << Runwatch::Continuous;
}

// Judged as tst_Runwatch judges the English captions: labels by painted ink,
// buttons and options by their size hint, frames by the title's advance.
void tst_Translations::captionsFitTheirControls()
{
    QFETCH(Runwatch::Mode, mode);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    click(mode == Runwatch::Continuous ? panel.d->radio_continuous : panel.d->radio_stepped);
    QCOMPARE(panel.widget->mode(), mode);

    for (QLabel *label : panel.widget->findChildren<QLabel *>())
        QVERIFY2(fits_by_ink(label, label->text()), qPrintable(label->objectName() + QLatin1String(": ") + label->text()));
    for (QAbstractButton *button : panel.widget->findChildren<QAbstractButton *>())
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    for (QGroupBox *frame : panel.widget->findChildren<QGroupBox *>())
        QVERIFY2(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width(), qPrintable(frame->title()));
}

void tst_Translations::accessKeysUnique_data()
{
    captionsFitTheirControls_data();
}

// The five buttons and options shown at once each have an access key, and no
// two share one, whichever caption the Start button shows.
void tst_Translations::accessKeysUnique()
{
    QFETCH(Runwatch::Mode, mode);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    click(mode == Runwatch::Continuous ? d->radio_continuous : d->radio_stepped);
    QCOMPARE(panel.widget->mode(), mode);

    QStringList keys;
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             d->radio_stepped, d->radio_continuous, d->button_Start, d->button_Stop, d->button_Reset}) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        QVERIFY2(!key.isEmpty(), qPrintable(button->text()));
        keys << key.toString();
    }
    QStringList distinct = keys;
    distinct.removeDuplicates();
    QVERIFY2(distinct.size() == keys.size(), qPrintable(keys.join(QLatin1String(", "))));
}

void tst_Translations::resetBoxInGerman()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    QString title;
    QString prompt;
    when(qApp, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        title = box->windowTitle();
        prompt = box->text();
        click(box->button(QMessageBox::No));
    });
    click(panel.d->button_Reset);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(title, QCoreApplication::translate("Runwatch", "Confirm Reset"));
    QCOMPARE(prompt, QCoreApplication::translate("Runwatch", "Are you sure?  This will reset all values."));
    QVERIFY(title != QLatin1String("Confirm Reset"));
    QVERIFY(prompt != QLatin1String("Are you sure?  This will reset all values."));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
