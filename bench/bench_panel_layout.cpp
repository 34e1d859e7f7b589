// SPDX-License-Identifier: MIT
// Prints what building and laying out a Runwatch panel costs, in a shown
// window on the offscreen platform with real painting: building the first
// panel of a process and later ones, building one and painting it, and laying
// a shown panel out again when its font, style sheet, language or direction
// changes, with and without the painting that follows.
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

// Makes a change to a shown panel many times: the change alone (the panel
// lays itself out again at once), then the change with the painting that
// follows. change(i) makes the i-th change.
void measure_change(const char *what, const std::function<void(int)> &change)
{
    constexpr int changes = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i)
        change(i);
    const double change_ms = milliseconds(timer) / changes;
    paint_pending();
    timer.restart();
    for (int i = changes; i < 2 * changes; ++i) {
        change(i);
        paint_pending();
    }
    const double painted_ms = milliseconds(timer) / changes;
    std::printf("%-48s %.3f ms (%.3f ms with the painting that follows)\n", what, change_ms, painted_ms);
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
    // Text sizes are kept per font: a font the panel had before measures
    // nothing again, a new one measures every text.
    measure_change("relayout on a change to a font it had:",
                   [&](int i) { panel->setFont(i % 2 == 0 ? larger : design); });
    measure_change("relayout on a change to a new font:", [&](int i) {
        QFont font = design;
        font.setPointSizeF(9 + i * 0.01);
        panel->setFont(font);
    });
    panel->setFont(design);
    measure_change("relayout on a style sheet change:", [&](int i) {
        panel->setStyleSheet(i % 2 == 0 ? QStringLiteral("QGroupBox { padding: 4px; }") : QString());
    });
    measure_change("relayout on a direction change:", [&](int i) {
        panel->setLayoutDirection(i % 2 == 0 ? Qt::RightToLeft : Qt::LeftToRight);
    });
    QTranslator german;
    if (german.load(QLocale(QLocale::German), QStringLiteral("ballrun"), QStringLiteral("_"),
                    QStringLiteral(":/ballrun/i18n"))) {
        // The application posts LanguageChange: the painting step delivers it.
        measure_change("retranslation and relayout:", [&](int i) {
            if (i % 2 == 0)
                QCoreApplication::installTranslator(&german);
            else
                QCoreApplication::removeTranslator(&german);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
    }
}

// The offscreen platform warns on every window it shows; the figures are what
// this program prints.
void without_platform_warnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%d: %s\n", int(type), qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(without_platform_warnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QWidget window;
    new QHBoxLayout(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The first panel loads the fonts and measures its texts, which later
    // panels find measured.
    {
        QElapsedTimer timer;
        timer.start();
        Runwatch first(&window);
        const double first_ms = milliseconds(timer);
        first.show();
        paint_pending();
        std::printf("building the first panel of the process: %.3f ms\n", first_ms);
    }
    measure_building(window);
    measure_relayouts();
    return 0;
}
