// SPDX-License-Identifier: MIT
// Prints what laying out a Runwatch panel costs, in a shown window on the
// offscreen platform with real painting: building a panel, building it and
// painting it for the first time, and laying it out again when its font,
// style sheet, language or direction changes, with and without the painting
// that follows.
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Paints everything that is due now, as the event loop would before its next wait.
void paint_pending()
{
    QApplication::processEvents();
}

void measure_building(QWidget &window)
{
    constexpr int panels = 300;
    std::vector<std::unique_ptr<Runwatch>> built;
    built.reserve(panels);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < panels; ++i)
        built.push_back(std::make_unique<Runwatch>(&window));
    const double build_ms = milliseconds(timer) / panels;
    built.clear();

    constexpr int shown = 100;
    auto *row = window.layout();
    double shown_ms = 0;
    for (int i = 0; i < shown; ++i) {
        timer.restart();
        auto panel = std::make_unique<Runwatch>();
        row->addWidget(panel.get());
        paint_pending();
        shown_ms += milliseconds(timer);
    }
    shown_ms /= shown;
    std::printf("building a panel: %.3f ms; building it in a shown window and painting it: %.3f ms\n", build_ms,
                shown_ms);
}

// Alternates between two states of a shown panel: the change alone (the
// panel lays itself out again synchronously), then the change with the
// painting that follows.
void measure_change(const char *what, Runwatch &panel, const std::function<void(bool)> &change)
{
    constexpr int changes = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i)
        change(i % 2 == 0);
    const double change_ms = milliseconds(timer) / changes;
    paint_pending();
    timer.restart();
    for (int i = 0; i < changes; ++i) {
        change(i % 2 == 0);
        paint_pending();
    }
    const double painted_ms = milliseconds(timer) / changes;
    std::printf("%-34s %.3f ms (%.3f ms with the painting that follows)\n", what, change_ms, painted_ms);
}

void measure_relayouts()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *panel = new Runwatch;
    row->addWidget(panel);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    paint_pending();

    const QFont design = panel->font();
    QFont larger = design;
    larger.setPointSizeF(12);
    measure_change("relayout on a font change:", *panel,
                   [&](bool first) { panel->setFont(first ? larger : design); });
    measure_change("relayout on a style sheet change:", *panel, [&](bool first) {
        panel->setStyleSheet(first ? QStringLiteral("QGroupBox { padding: 4px; }") : QString());
    });
    measure_change("relayout on a direction change:", *panel, [&](bool first) {
        panel->setLayoutDirection(first ? Qt::RightToLeft : Qt::LeftToRight);
    });
    QTranslator german;
    if (german.load(QLocale(QLocale::German), QStringLiteral("ballrun"), QStringLiteral("_"),
                    QStringLiteral(":/ballrun/i18n"))) {
        // The application posts LanguageChange: the painting step delivers it.
        measure_change("retranslation and relayout:", *panel, [&](bool first) {
            if (first)
                QCoreApplication::installTranslator(&german);
            else
                QCoreApplication::removeTranslator(&german);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QWidget window;
    new QHBoxLayout(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The first panel loads fonts and fills caches: not part of the figures.
    {
        Runwatch first(&window);
        first.show();
        paint_pending();
    }
    measure_building(window);
    measure_relayouts();
    return 0;
}
