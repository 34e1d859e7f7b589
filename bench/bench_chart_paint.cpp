// SPDX-License-Identifier: MIT
// Prints the time of one paint of the chart at 800 x 500 into a QImage, with
// the history of a run of 10^3, 10^6, 10^8 and 2^31 - 1 draws (the goal is at
// most 2 ms, and the same at every count), the time to make the painted
// series from the whole history once, and the time to bring it up to date
// after a draw, as a face does on every change of the history. The histories
// are sampled, not drawn: between checkpoints each count grows by a binomial
// sample at its exact odds, which gives the spread a real run has. The
// platform is offscreen unless given; with --save DIR it also writes each
// chart as DIR/chart-<draws>.png.
#include "chart_painting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace ballrun;

namespace {

RunHistory sampled_history(std::int64_t draws, std::mt19937_64 &generator, TallyState &state)
{
    const std::array<double, numbers_per_draw> odds = exact_one_in_n();
    RunHistory history;
    std::int64_t previous = 0;
    for (std::int64_t draw = 1;; draw = std::min(draws, draw + std::max<std::int64_t>(1, draw / 1000))) {
        for (int length = 1; length <= numbers_per_draw; ++length) {
            std::binomial_distribution<std::int64_t> hits(draw - previous, 1.0 / odds[std::size_t(length - 1)]);
            state.run_counts[length] += std::int32_t(hits(generator));
        }
        state.draw_count = std::int32_t(draw);
        history.record(state);
        previous = draw;
        if (draw == draws)
            break;
    }
    return history;
}

double cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Timing
{
    double wall_ms;
    double cpu_ms;
};

// The median of five batches of wall-clock and of CPU time (the process's,
// helper threads included), in milliseconds per call: on a machine that
// other work shares, the CPU time is the steadier figure.
template<typename Call>
Timing median_ms(int calls_per_batch, Call call)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int batch = 0; batch < 5; ++batch) {
        QElapsedTimer timer;
        timer.start();
        const double cpu_start = cpu_ms();
        for (int i = 0; i < calls_per_batch; ++i)
            call();
        cpu.push_back((cpu_ms() - cpu_start) / calls_per_batch);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6 / calls_per_batch);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[2], cpu[2]};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype save_at = arguments.indexOf(QStringLiteral("--save"));
    const QString save_dir = save_at >= 0 && save_at + 1 < arguments.size() ? arguments[save_at + 1] : QString();

    const QSize size(800, 500);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    ChartLook look;
    look.font = QGuiApplication::font();
    std::mt19937_64 generator(20240522);

    std::printf("%12s %11s %14s %14s %14s %16s\n", "draws", "checkpoints", "paint ms", "layered ms", "make_series ms",
                "update_series ms");
    std::printf("%12s %11s %14s %14s %14s %16s\n", "", "", "wall / CPU", "wall / CPU", "wall / CPU", "wall / CPU");
    for (const std::int64_t draws : {std::int64_t{1000}, std::int64_t{1000000}, std::int64_t{100000000}, std::int64_t{max_draw_count}}) {
        TallyState state;
        const RunHistory history = sampled_history(draws, generator, state);
        ChartSeries series;
        const Timing make_ms = median_ms(1, [&] { series = make_series(history.checkpoints()); });

        // After a draw the latest checkpoint moves: its ranges are worked
        // out again, the others kept.
        const Timing update_ms = median_ms(20, [&] {
            series.points.back().checkpoint.draw_count = -1;
            update_series(series, history.checkpoints());
        });

        QPainter painter(&image);
        const QRectF area(QPointF(0, 0), size);
        for (int warm_up = 0; warm_up < 10; ++warm_up)
            paint_chart(painter, area, series, look);
        const Timing paint_ms = median_ms(100, [&] { paint_chart(painter, area, series, look); });
        // As the faces paint: the grid, axes and legend kept as pictures.
        ChartLayers layers;
        paint_chart(painter, area, series, look, layers);
        const Timing layered_ms = median_ms(100, [&] { paint_chart(painter, area, series, look, layers); });
        painter.end();

        std::printf("%12lld %11zu %6.2f / %5.2f %6.2f / %5.2f %6.1f / %5.1f %7.3f / %6.3f\n",
                    static_cast<long long>(draws), history.checkpoints().size(), paint_ms.wall_ms, paint_ms.cpu_ms,
                    layered_ms.wall_ms, layered_ms.cpu_ms, make_ms.wall_ms, make_ms.cpu_ms, update_ms.wall_ms,
                    update_ms.cpu_ms);
        if (!save_dir.isEmpty())
            image.save(QDir(save_dir).filePath(QStringLiteral("chart-%1.png").arg(draws)));
    }
    return 0;
}
