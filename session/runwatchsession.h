// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballruncore_export.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>

#include <memory>

class RunwatchSessionPrivate;

/**
 * The tallies of a RunwatchSession at one draw count: one point of its
 * history().
 *
 * \headerfile runwatchsession.h <ballrun/runwatchsession.h>
 * \since 1.3
 */
struct BALLRUNCORE_EXPORT RunwatchCheckpoint
{
    Q_GADGET
    /// The draws since the last reset at this point. \since 1.3
    Q_PROPERTY(int drawCount MEMBER drawCount)
    /// Six counts at this point: element i counts the draws whose longest run is at least i + 1. \since 1.3
    Q_PROPERTY(QList<int> runCounts MEMBER runCounts)

public:
    /// The draws since the last reset at this point. \since 1.3
    int drawCount = 0;
    /// Six counts at this point: element i counts the draws whose longest run is at least i + 1. \since 1.3
    QList<int> runCounts;

    /// Equal draw counts and counts. \since 1.3
    friend bool operator==(const RunwatchCheckpoint &a, const RunwatchCheckpoint &b)
    {
        return a.drawCount == b.drawCount && a.runCounts == b.runCounts;
    }
    /// Not equal. \since 1.3
    friend bool operator!=(const RunwatchCheckpoint &a, const RunwatchCheckpoint &b) { return !(a == b); }
};

/**
 * One run of draws and its tallies, with no face: what a Runwatch panel
 * shows, as an object that needs only Qt Core.
 *
 * \headerfile runwatchsession.h <ballrun/runwatchsession.h>
 * \since 1.3
 *
 * Each draw takes six distinct numbers out of 1..49; the session counts, for
 * every length from 1 to 6, the draws whose longest run of consecutive
 * numbers is at least that long. step() draws once; in Continuous mode
 * start() draws continuously, one draw every interval() milliseconds, until
 * stop(), until Stepped is chosen, until a draw of six consecutive numbers
 * (while stopsAtSix() is set) or until the tallies are full.
 *
 * A session works with a QCoreApplication alone: a command-line program, a
 * server or a Qt Quick host can run it, and any number of views can follow
 * one session. A Runwatch panel has its own, Runwatch::session(); a host may
 * attach further views to that one.
 *
 * A continuous run is driven by the application's event loop: starting one
 * never blocks the caller. Destroying the session is safe at any moment,
 * also from a slot connected to any of its signals; no draw follows.
 *
 * Signals come once an operation has finished, in this order: the run's end
 * (runningChanged(false), then runEnded()), then resultsChanged(), then
 * modeChanged(); a new run's runningChanged(true) comes after the results of
 * its first draws. At interval 0 the session draws in slices of a few
 * milliseconds per pass of the event loop (all fast sessions of a thread
 * share one budget per pass) and emits resultsChanged() at most once a frame,
 * covering every draw since the last; the results a run reached come before
 * its end. Between two resultsChanged() the getters already report the
 * draws made since.
 *
 * The session and its API belong to the thread it lives in (the GUI thread
 * for a panel's session); a call from another thread gives a warning and
 * does nothing.
 */
class BALLRUNCORE_EXPORT RunwatchSession : public QObject
{
    Q_OBJECT
    /// How start() draws: once per call, or continuously until stopped. \since 1.3
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    /// Milliseconds between two draws of a continuous run, default 50; 0 draws as fast as the machine allows. \since 1.3
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    /// Whether a draw of six consecutive numbers ends a continuous run (the stop condition), default true. \since 1.3
    Q_PROPERTY(bool stopsAtSix READ stopsAtSix WRITE setStopsAtSix NOTIFY stopsAtSixChanged)
    /// True while a continuous run goes on. \since 1.3
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    /// Draws since the last reset. \since 1.3
    Q_PROPERTY(int drawCount READ drawCount NOTIFY resultsChanged)
    /// The longest run of consecutive numbers seen since the last reset, 0 before the first draw. \since 1.3
    Q_PROPERTY(int longestRun READ longestRun NOTIFY resultsChanged)
    /// The draw at which longestRun was first reached, 0 before the first draw. \since 1.3
    Q_PROPERTY(int longestRunAt READ longestRunAt NOTIFY resultsChanged)
    /// The six numbers of the current draw, ascending; six zeros before the first draw. \since 1.3
    Q_PROPERTY(QList<int> drawnNumbers READ drawnNumbers NOTIFY resultsChanged)
    /// Six counts: element i counts the draws whose longest run is at least i + 1. \since 1.3
    Q_PROPERTY(QList<int> runCounts READ runCounts NOTIFY resultsChanged)
    /// The tallies' path since the last reset. \since 1.3
    Q_PROPERTY(QList<RunwatchCheckpoint> history READ history NOTIFY historyChanged)

public:
    /// How start() draws. The same values as Runwatch::Mode. \since 1.3
    enum Mode {
        Stepped,   ///< start() draws once.
        Continuous ///< start() runs draws until stopped.
    };
    Q_ENUM(Mode)
    /// Why a continuous run ended. The same values as Runwatch::RunEnd. \since 1.3
    enum RunEnd {
        Stopped,        ///< stop(), restoreState() or the application quitting.
        SteppedChosen,  ///< Stepped was chosen.
        SixConsecutive, ///< A draw of six consecutive numbers, while stopsAtSix() is set.
        TalliesFull,    ///< drawCount() reached the largest int.
        Reset           ///< resetTallies().
    };
    Q_ENUM(RunEnd)
    /// The draw behind exactOdds(). The same values as Runwatch::DrawRule. \since 1.3
    enum DrawRule {
        PanelDraw, ///< The draw this library simulates.
        FairDraw   ///< A draw where every set of six is equally likely.
    };
    Q_ENUM(DrawRule)

    /// Creates an idle session in Stepped mode with zeroed tallies; it starts nothing. \since 1.3
    explicit RunwatchSession(QObject *parent = nullptr);
    /// Destroys the session, ending a run in progress without a signal. \since 1.3
    ~RunwatchSession() override;

    /// The mode. \since 1.3
    Mode mode() const;
    /// Chooses a mode: Stepped ends a run in progress; Continuous during a run changes nothing. A value that is no Mode gives a warning and changes nothing. \since 1.3
    void setMode(Mode mode);
    /// Milliseconds between two draws of a continuous run (default 50): at least that long passes between two draws. 0 draws as fast as the machine allows. \since 1.3
    int interval() const;
    /// Sets interval(), also during a run (the pause under way is measured against the new value); a negative value gives a warning and changes nothing. \since 1.3
    void setInterval(int milliseconds);
    /// Whether a draw of six consecutive numbers ends a continuous run (default true). With false, a run goes on until stop() or full tallies. \since 1.3
    bool stopsAtSix() const;
    /// Sets stopsAtSix(); it takes effect at the next draw. \since 1.3
    void setStopsAtSix(bool stops);
    /// True from a start() in Continuous mode until the run ends. \since 1.3
    bool isRunning() const;

    /// Draws since the last reset. \since 1.3
    int drawCount() const;
    /// The longest run seen since the last reset, 1..6, or 0 before the first draw. \since 1.3
    int longestRun() const;
    /// The draw at which longestRun() was first reached, or 0 before the first draw. \since 1.3
    int longestRunAt() const;
    /// The six numbers of the current draw, ascending, or six zeros before the first draw and after a reset. \since 1.3
    QList<int> drawnNumbers() const;
    /// Six counts: element i is the number of draws since the last reset whose longest run is at least i + 1. \since 1.3
    QList<int> runCounts() const;

    /// The estimate "1 in N" for a run of at least length (1..6): drawCount() / count rounded down to hundredths; 0 while that count is 0 or for a length outside 1..6. \since 1.3
    Q_INVOKABLE double estimate(int length) const;
    /// The exact N of "1 in N" for a run of at least length (1..6), unrounded, under the given draw rule; 0 for a length outside 1..6. Worked out on first use (about a millisecond) and kept. \since 1.3
    static double exactOdds(int length, DrawRule rule = PanelDraw);

    /// The tallies' path since the last reset, ascending in drawCount: every draw up to 100, then checkpoints about 5 %
    /// apart, and the latest draw last (which moves on as draws follow). It grows with the logarithm of the draws: about
    /// 450 checkpoints at 2147483647 draws. A reset empties it; restoreState() leaves the restored tallies as its one
    /// checkpoint. \since 1.3
    QList<RunwatchCheckpoint> history() const;

    /// The range of N in "1 in N" that count hits in draws support at the confidence (0.95 for 95 %): below 50 hits
    /// or 50 misses the exact Clopper-Pearson interval, above it Wilson's score interval, each for the hit
    /// probability p and turned into N = 1 / p. With count 0 the upper end is qInf(). Bad input (a negative number,
    /// count above draws, no draw, a confidence outside (0, 1)) gives a warning and the pair (0, 0). \since 1.3
    static QPair<double, double> oddsRange(int count, int draws, double confidence = 0.95);
    /// oddsRange() at 95 % for a run of at least length (1..6) in the current tallies; (0, 0) before the first draw
    /// and for a length outside 1..6. \since 1.3
    QPair<double, double> oddsRange(int length) const;

    /// From now on the session draws from a generator of its own seeded with seed: two sessions seeded alike draw the
    /// same numbers in the same order, on every machine, as long as the major version of the library stays the same.
    /// Unseeded sessions draw from one generator the process shares, seeded at random. A reset does not reseed. \since 1.3
    Q_INVOKABLE void setSeed(quint64 seed);

    /// The tallies, the current draw, the mode, interval() and stopsAtSix(), never a run in progress, for restoreState().
    /// The format (version 2): the magic number 0x4252554E and the format version, each a big-endian quint32, then in
    /// QDataStream's Qt 6.4 format the mode (qint32: 0 Stepped, 1 Continuous), drawCount(), the six runCounts(),
    /// longestRun() and longestRunAt() (qint32 each), the six drawnNumbers() (quint8 each), then interval() (qint32),
    /// and stopsAtSix(), Runwatch::beeps() and Runwatch::confirmsReset() as quint8 0 or 1 each (a session, which has
    /// no beep and no Reset box, writes 1 for both and ignores them when restoring). Version 1 ends after the numbers. \since 1.3
    Q_INVOKABLE QByteArray saveState() const;
    /// Brings back what saveState() (of a session or of a Runwatch panel, format version 1 or 2) saved: a run in
    /// progress ends first, as stop() ends it; then resultsChanged(), modeChanged() if the mode changed, and the
    /// signals of the options that changed. A version 1 state leaves interval() and stopsAtSix() as they are.
    /// Returns false and changes nothing if state is not a saved state, or its tallies could not come from draws
    /// (see Runwatch::restoreState() for the rules). \since 1.3
    Q_INVOKABLE bool restoreState(const QByteArray &state);

public Q_SLOTS:
    /// One draw in Stepped mode; in Continuous mode two draws back to back, then a run on the event loop. During a run it draws twice more and the run goes on. Never blocks. \since 1.3
    void start();
    /// Ends a run at once; no draw follows. Nothing when no run goes on. \since 1.3
    void stop();
    /// One draw whatever the mode, with the same stop rules as start() in Stepped mode; nothing during a run. \since 1.3
    void step();
    /// Clears the tallies; a run in progress ends first (runEnded(Reset)). \since 1.3
    void resetTallies();

Q_SIGNALS:
    /// The mode changed. \since 1.3
    void modeChanged(RunwatchSession::Mode mode);
    /// interval() changed. \since 1.3
    void intervalChanged(int interval);
    /// stopsAtSix() changed. \since 1.3
    void stopsAtSixChanged(bool stops);
    /// A continuous run started or ended. \since 1.3
    void runningChanged(bool running);
    /// After every draw, reset and restoreState(); at interval 0 at most once a frame during a run. \since 1.3
    void resultsChanged();
    /// The tallies were cleared (resetTallies()) or replaced (restoreState()), rather than added to by draws; resultsChanged() follows. \since 1.3
    void resultsReset();
    /// history() changed; at most once per resultsChanged(), right after it. \since 1.3
    void historyChanged();
    /// A continuous run ended, and why; exactly once per run, after runningChanged(false). A start() whose first draw meets the stop condition starts no run and emits neither. \since 1.3
    void runEnded(RunwatchSession::RunEnd reason);
    /// A draw met the stop condition (six consecutive numbers while stopsAtSix() is set), or the tallies are full; comes before that draw's resultsChanged(). \since 1.3
    void stopConditionMet();

private:
    friend class RunwatchSessionPrivate;
    std::unique_ptr<RunwatchSessionPrivate> const d;
};
