// SPDX-License-Identifier: MIT
// What the user reads beyond the captions: the odds behind every estimate,
// the results on the clipboard, and the longest values the labels must show.
#include "panel_fixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTranslator>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// Seven draws: every one with a run of 1, three with a run of 2, one with a
// run of 3; the last one is 22 23 24 40 42 44.
void make_seven_draws(PanelFixture &panel)
{
    for (const std::array<int, 6> &draw : {std::array<int, 6>{40, 4, 30, 3, 20, 10}, {2, 11, 19, 27, 35, 44},
                                           {7, 8, 20, 31, 40, 49}, {1, 12, 23, 34, 45, 48}, {1, 3, 5, 7, 9, 11},
                                           {2, 4, 6, 8, 10, 12}, {22, 23, 24, 40, 42, 44}})
        panel.script_draw(draw);
    for (int draw = 0; draw < 7; ++draw)
        click(panel.d->button_Start);
}

} // namespace

class tst_ResultsText : public QObject
{
    Q_OBJECT

private slots:
    void tooltipsAreMadeWhenAskedFor();
    void estimatesShowTheExactOdds_data();
    void estimatesShowTheExactOdds();
    void resultsGoToTheClipboard_data();
    void resultsGoToTheClipboard();
    void hostsActionsFollowASeparator_data();
    void hostsActionsFollowASeparator();
    void longestTextsFitTheirLabels_data();
    void longestTextsFitTheirLabels();
};

// Building a panel (as Designer and forms do) and drawing work nothing out:
// an estimate's tooltip is made when the user asks for it.
void tst_ResultsText::tooltipsAreMadeWhenAskedFor()
{
    Runwatch panel;
    QLabel *estimate = RunwatchPrivate::get(&panel)->probability[1];
    QVERIFY(estimate->toolTip().isEmpty());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.step();
    panel.resetTallies();
    QVERIFY(estimate->toolTip().isEmpty());
    QCOMPARE(tooltip_shown(estimate), QStringLiteral("Estimate: none yet, no draw had a run of 2 or more.\n"
                                                 "Exact odds under this draw rule: 1 in 1.99, to the nearest hundredth\n"
                                                 "Exact odds for a fair draw: 1 in 2.02, to the nearest hundredth"));
}

void tst_ResultsText::estimatesShowTheExactOdds_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("details");

    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("C, length 1") << c << 1
                                 << "Estimate: 1 in 1, as 7 of 7 draws had a run of 1 or more.\n"
                                    "Exact odds under this draw rule: 1 in 1, to the nearest hundredth\nExact odds for a fair draw: 1 in 1, to the nearest hundredth";
    QTest::newRow("C, length 2") << c << 2
                                 << "Estimate: 1 in 2.33, as 3 of 7 draws had a run of 2 or more.\n"
                                    "Exact odds under this draw rule: 1 in 1.99, to the nearest hundredth\nExact odds for a fair draw: 1 in 2.02, to the nearest hundredth";
    QTest::newRow("C, length 4, none yet") << c << 4
                                           << "Estimate: none yet, no draw had a run of 4 or more.\n"
                                              "Exact odds under this draw rule: 1 in 304.03, to the nearest hundredth\n"
                                              "Exact odds for a fair draw: 1 in 321.02, to the nearest hundredth";
    QTest::newRow("C, length 6") << c << 6
                                 << "Estimate: none yet, no draw had a run of 6 or more.\n"
                                    "Exact odds under this draw rule: 1 in 288170.14, to the nearest hundredth\n"
                                    "Exact odds for a fair draw: 1 in 317814, to the nearest hundredth";
    QTest::newRow("German, length 3")
        << german << 3
        << QString::fromUtf8("Schätzung: 1 zu 7 (in 1 von 7 Ziehungen eine Folge von 3 oder mehr Zahlen).\n"
                             "Exakte Chance bei dieser Ziehungsregel: 1 zu 20,27, auf Hundertstel gerundet\n"
                             "Exakte Chance bei fairer Ziehung: 1 zu 20,97, auf Hundertstel gerundet");
    QTest::newRow("German, length 5")
        << german << 5
        << QString::fromUtf8("Schätzung: noch keine, bisher hatte keine Ziehung eine Folge von 5 oder mehr Zahlen.\n"
                             "Exakte Chance bei dieser Ziehungsregel: 1 zu 6695,94, auf Hundertstel gerundet\n"
                             "Exakte Chance bei fairer Ziehung: 1 zu 7223,05, auf Hundertstel gerundet");
}

// Each estimate's tooltip, and its accessible description, give the estimate
// with its basis and the exact odds under both rules, in the language of the
// locale and with its decimal separator.
void tst_ResultsText::estimatesShowTheExactOdds()
{
    QFETCH(QLocale, locale);
    QFETCH(int, length);
    QFETCH(QString, details);

    QTranslator catalog;
    if (locale.language() != QLocale::C) {
        QVERIFY(catalog.load(locale, QStringLiteral("ballrun"), QStringLiteral("_"), QStringLiteral(":/ballrun/i18n")));
        QCoreApplication::installTranslator(&catalog);
    }
    const QLocale previous;
    QLocale::setDefault(locale);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    make_seven_draws(panel);
    QLabel *estimate = panel.d->probability[static_cast<std::size_t>(length - 1)];
    const QString tooltip = tooltip_shown(estimate);
    const QString description = accessible_text(estimate, QAccessible::Description);
    QLocale::setDefault(previous);

    QCOMPARE(tooltip, details);
    QCOMPARE(description, details);
}

void tst_ResultsText::resultsGoToTheClipboard_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+C") << false;
    QTest::newRow("Copy Results in the context menu") << true;
}

// The results as tab-separated text with a number alone in every cell of a
// number, "1 in N" in the headings, and the two columns of exact odds added
// to the Probabilities table.
void tst_ResultsText::resultsGoToTheClipboard()
{
    QFETCH(bool, byMenu);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    make_seven_draws(panel);
    QGuiApplication::clipboard()->setText(QString());

    if (byMenu) {
        bool clicked = false;
        when(qApp, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, [&clicked] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *copy = menu->actions().value(0);
            QCOMPARE(copy->text(), QStringLiteral("Copy Results"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
            clicked = true;
        });
        // What the platform sends for a right click on a value label.
        const QPoint inside = panel.d->iterations->rect().center();
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, inside, panel.d->iterations->mapToGlobal(inside));
        QApplication::sendEvent(panel.d->iterations, &right_click);
        QTRY_VERIFY(clicked);
    } else {
        panel.d->radio_stepped->setFocus();
        QTest::keyClick(panel.d->radio_stepped, Qt::Key_C, Qt::ControlModifier);
    }
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Numbers:\t22\t23\t24\t40\t42\t44\n"
                            "Number of iterations:\t7\n"
                            "Longest sequence identified:\t3\tafter iteration no.\t7\n"
                            "Sequence length\tNo. of Occurrences\tProbability (1 in N)\t"
                            "Exact odds, this draw rule (1 in N)\tExact odds, fair draw (1 in N)\n"
                            "1\t7\t1\t1\t1\n"
                            "2\t3\t2.33\t1.99\t2.02\n"
                            "3\t1\t7\t20.27\t20.97\n"
                            "4\t0\t0\t304.03\t321.02\n"
                            "5\t0\t0\t6695.94\t7223.05\n"
                            "6\t0\t0\t288170.14\t317814\n"));
    // Pasted into a spreadsheet, every cell after a row's caption is a number.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        const bool heading = line.startsWith(QLatin1String("Sequence length"));
        for (qsizetype column = heading ? cells.size() : 1; column < cells.size(); ++column) {
            if (cells[column] == QLatin1String("after iteration no."))
                continue;
            bool number = false;
            QLocale().toDouble(cells[column], &number);
            QVERIFY2(number, qPrintable(line));
        }
    }
}

enum class HostAdds { nothing, one_action, two_actions_one_before_copy };

void tst_ResultsText::hostsActionsFollowASeparator_data()
{
    QTest::addColumn<HostAdds>("hostAdds");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("no action") << HostAdds::nothing << QStringList{"Copy Results"};
    QTest::newRow("one action") << HostAdds::one_action << QStringList{"Copy Results", "-", "Save As"};
    QTest::newRow("one inserted before Copy Results")
        << HostAdds::two_actions_one_before_copy << QStringList{"Copy Results", "-", "Print", "Save As"};
}

// The context menu as the user opens it: the panel's own actions, and a
// separator before those a host added, wherever the host put them.
void tst_ResultsText::hostsActionsFollowASeparator()
{
    QFETCH(HostAdds, hostAdds);
    QFETCH(QStringList, menu);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    if (hostAdds != HostAdds::nothing)
        w->addAction(new QAction(QStringLiteral("Save As"), w));
    if (hostAdds == HostAdds::two_actions_one_before_copy)
        w->insertAction(w->actions().constFirst(), new QAction(QStringLiteral("Print"), w));

    QStringList shown;
    when(qApp, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, [&shown] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (const QAction *action : popup->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        popup->close();
    });
    const QPoint inside = panel.d->iterations->rect().center();
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, inside, panel.d->iterations->mapToGlobal(inside));
    QApplication::sendEvent(panel.d->iterations, &right_click);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, menu);
}

void tst_ResultsText::longestTextsFitTheirLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    // The draw counter's largest value.
    QTest::newRow("iterations") << "iterations" << "2147483647";
    // A count reaches nine digits after more than a year and a half of
    // running: the widest a count column can show in full.
    QTest::newRow("occurrences_0") << "occurrences_0" << "999999999";
    QTest::newRow("occurrences_3") << "occurrences_3" << "999999999";
    // Six digits: a run of six, which ends a run, is seen about every
    // 288,000 draws.
    QTest::newRow("label_count") << "label_count" << "999999";
    // Each estimate as long as its exact odds print. The estimate for a
    // length of six, about 288170, is wider than its label: its tooltip and
    // accessible name carry it in full.
    QTest::newRow("probability_1") << "probability_1" << "1.99";
    QTest::newRow("probability_2") << "probability_2" << "20.27";
    QTest::newRow("probability_3") << "probability_3" << "304.03";
    QTest::newRow("probability_4") << "probability_4" << "6695.94";
}

// The longest values each label must show in full fit it by painted ink.
void tst_ResultsText::longestTextsFitTheirLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    auto *value = panel.widget->findChild<QLabel *>(label);
    panel.d->show_value(value, text);
    QVERIFY2(fits_by_ink(value, value->text()), qPrintable(text));
}

QTEST_MAIN(tst_ResultsText)
#include "tst_results_text.moc"
