// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballrun_export.h>

#include <QList>
#include <QWidget>

#include <memory>

class RunwatchPrivate;

/**
 * A panel that estimates by simulation how likely a draw of six distinct
 * numbers out of 1..49 is to contain a run of consecutive numbers of each
 * length from 1 to 6.
 *
 * The user steps one draw per click (Stepped) or runs draws continuously,
 * about twenty a second (Continuous), until Stop or until a draw of six
 * consecutive numbers turns up. The panel shows the current draw, the number
 * of draws, the longest run seen and when it first appeared, and for every run
 * length how many draws reached it and an estimate "1 in N".
 *
 * Every instance keeps its own tallies, from zero at construction; nothing is
 * saved. The panel lays itself out for its font: 395 x 367 logical pixels at
 * its design font (MS Sans Serif 8.25 points, or FreeSans in its place),
 * scaled to any other font, and grown where a style sheet, a language or a
 * long text needs room. A host's setFont(), and style sheet rules for the
 * panel's controls, reach every text of it; setFont(QFont()) makes it follow
 * the application's font. Right to left, it is mirrored. Its access
 * keys (Alt plus the underlined letter) act on the panel that holds the focus,
 * so several panels can share one window.
 *
 * A continuous run is driven by the application's event loop: starting one
 * never blocks the caller, and panels run independently of each other and of
 * the host's menus and dialogs. Destroying the panel, or quitting the
 * application, during a run or while the Reset confirmation is open is safe.
 *
 * The whole API belongs to the GUI thread. Every call does what the matching
 * click does and emits the same signals.
 */
class BALLRUN_EXPORT Runwatch : public QWidget
{
    Q_OBJECT
    /// How Start draws: once per click, or continuously until stopped.
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    /// Draws since the last reset.
    Q_PROPERTY(int drawCount READ drawCount NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The longest run of consecutive numbers seen since the last reset, 0 before the first draw.
    Q_PROPERTY(int longestRun READ longestRun NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The draw at which longestRun was first reached, 0 before the first draw.
    Q_PROPERTY(int longestRunAt READ longestRunAt NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The six numbers shown, ascending; 0 where the panel shows "00".
    Q_PROPERTY(QList<int> drawnNumbers READ drawnNumbers NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// Six counts: element i counts the draws whose longest run is at least i + 1.
    Q_PROPERTY(QList<int> runCounts READ runCounts NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// True while a continuous run goes on.
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged STORED false DESIGNABLE false)

public:
    /// The two options of the panel's Mode frame.
    enum Mode { Stepped, Continuous };
    Q_ENUM(Mode)

    /// Creates the panel, idle, in Stepped mode and with zeroed tallies; it starts nothing.
    explicit Runwatch(QWidget *parent = nullptr);
    /// Destroys the panel, ending a run in progress.
    ~Runwatch() override;

    /// The laid-out size: 395 x 367 at the design font, scaled to other fonts and grown where texts need it.
    QSize sizeHint() const override;
    /// The laid-out size, as sizeHint(): the panel's controls keep their places at any size.
    QSize minimumSizeHint() const override;

    /// The selected option of the Mode frame.
    Mode mode() const;
    /// Chooses an option as a click on it does; nothing if it is already chosen, a warning for a value that is no Mode.
    void setMode(Mode mode);
    /// Draws since the last reset.
    int drawCount() const;
    /// The longest run seen since the last reset, 1..6, or 0 before the first draw.
    int longestRun() const;
    /// The draw at which longestRun() was first reached, or 0 before the first draw.
    int longestRunAt() const;
    /// The six numbers of the current draw, ascending, or six zeros before the first draw and after a reset.
    QList<int> drawnNumbers() const;
    /// Six counts: element i is the number of draws since the last reset whose longest run is at least i + 1.
    QList<int> runCounts() const;
    /// True from a Start in Continuous mode until Stop, Stepped, a reset, six consecutive numbers or full tallies end the run.
    bool isRunning() const;

public Q_SLOTS:
    /// Does what a click on Start does: one draw in Stepped mode, a continuous run in Continuous mode. Never blocks.
    void start();
    /// Does what a click on Stop does: ends a run at once; nothing when no run goes on.
    void stop();
    /// Clears the tallies and the panel without asking, as a confirmed Reset does; a run in progress ends first.
    void resetTallies();

Q_SIGNALS:
    /// The selected option changed, by a click, an access key, an assistive technology or setMode().
    void modeChanged(Runwatch::Mode mode);
    /// A continuous run started or ended.
    void runningChanged(bool running);
    /// Emitted once after every draw and once after every reset.
    void resultsChanged();

private:
    friend class RunwatchPrivate;
    std::unique_ptr<RunwatchPrivate> const d;
};
