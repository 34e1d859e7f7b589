// SPDX-License-Identifier: MIT
#include "quick_types.h"
#include "result_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLocale>
#include <QQmlEngine>

using namespace ballrun;

// The engine is kept so that it can be retranslated. The filter is installed only when an
// application object already exists, so an object made before one gets no language changes.
RunwatchTexts::RunwatchTexts(QQmlEngine *engine, QObject *parent) : QObject(parent), engine(engine)
{
    // LanguageChange goes to the application object when a translator comes
    // or goes; the engine then evaluates every qsTranslate() binding again.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

RunwatchTexts *RunwatchTexts::create(QQmlEngine *engine, QJSEngine *)
{
    // The QML singleton factory: each engine gets its own object.
    return new RunwatchTexts(engine);
}

QString RunwatchTexts::drawnNumber(int number) const
{
    return drawn_number_text(number);
}

QString RunwatchTexts::estimate(int draws, int count) const
{
    return estimate_text(draws, count, QLocale());
}

QString RunwatchTexts::exactOdds(int length, RunwatchSession::DrawRule rule) const
{
    // Any rule other than FairDraw is written as the panel's own draw rule.
    return exact_odds_text(length, rule == RunwatchSession::FairDraw ? OddsRule::fair_draw : OddsRule::panel_draw,
                           QLocale());
}

QString RunwatchTexts::plainCaption(const QString &caption) const
{
    return caption_without_access_key_marker(caption);
}

int RunwatchTexts::accessKey(const QString &caption) const
{
    // mnemonic finds the key after a single &: "&Step" gives Alt+S, of which key() keeps only S.
    // "&&" marks no key, so the result is 0.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? 0 : int(key[0].key());
}

bool RunwatchTexts::eventFilter(QObject *watched, QEvent *event)
{
    // Only a LanguageChange sent to the application object retranslates. The event still goes on
    // to its receiver, since the base filter is returned.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        engine->retranslate();
    return QObject::eventFilter(watched, event);
}
