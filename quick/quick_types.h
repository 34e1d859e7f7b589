// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/runwatchresultsmodel.h>
#include <ballrun/runwatchsession.h>

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// The Core library's classes as QML types of their own names: they are
// registered from here, as they are, so that Core needs no QML at all.
struct RunwatchSessionForeign
{
    Q_GADGET
    QML_FOREIGN(RunwatchSession)
    QML_NAMED_ELEMENT(RunwatchSession)
};

struct RunwatchResultsModelForeign
{
    Q_GADGET
    QML_FOREIGN(RunwatchResultsModel)
    QML_NAMED_ELEMENT(RunwatchResultsModel)
};

// The texts of results for QML, written by the same functions the widget
// panel and the results model use, so that every face writes a result alike.
// One per engine; it also retranslates its engine when the application's
// language changes, so that qsTranslate() bindings follow at run time.
class RunwatchTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RunwatchTexts(QQmlEngine *engine, QObject *parent = nullptr);
    static RunwatchTexts *create(QQmlEngine *engine, QJSEngine *);

    // A drawn number: two digits, "00" before the first draw.
    Q_INVOKABLE QString drawnNumber(int number) const;
    // The estimate "N" of "1 in N" for count draws of draws, "0" while count is 0.
    Q_INVOKABLE QString estimate(int draws, int count) const;
    // The exact N of "1 in N" for a run of at least length, to the nearest hundredth.
    Q_INVOKABLE QString exactOdds(int length, RunwatchSession::DrawRule rule) const;
    // A caption without its access-key marker ("&Step" is "Step"; "&&" is "&").
    Q_INVOKABLE QString plainCaption(const QString &caption) const;
    // The key that goes with Alt for the caption's access key, or 0 for none.
    Q_INVOKABLE int accessKey(const QString &caption) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQmlEngine *engine;
};
