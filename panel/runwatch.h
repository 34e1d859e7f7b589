// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballrun_export.h>

#include <QByteArray>
#include <QList>
#include <QVersionNumber>
#include <QWidget>

#include <memory>

class RunwatchPrivate;

/**
 * A panel that estimates by simulation how likely a draw of six distinct
 * numbers out of 1..49 is to contain a run of consecutive numbers of each
 * length from 1 to 6.
 *
 * \headerfile runwatch.h <ballrun/runwatch.h>
 *
 * \image html runwatch-panel.png "A panel after twelve steps"
 *
 * The user steps one draw per click (Stepped) or runs draws continuously,
 * twenty a second by default (Continuous, see interval), until Stop or until
 * a draw of six consecutive numbers turns up. The panel shows the current draw, the number
 * of draws, the longest run seen and when it first appeared, and for every run
 * length how many draws reached it and an estimate "1 in N".
 *
 * Every instance keeps its own tallies, from zero at construction; a host may
 * keep them with saveState() and bring them back with restoreState(). The
 * panel lays itself out for its font: 395 x 367 logical pixels at its design
 * font (MS Sans Serif 8.25 points, or FreeSans in its place), scaled to any
 * other font, and grown where a style sheet, a language or a long text needs
 * room. A host's setFont(), and style sheet rules for the panel's controls,
 * reach every text of it; setFont(QFont()) makes it follow the application's
 * font. Right to left, it is mirrored. Its access
 * keys (Alt plus the underlined letter) act on the panel that holds the focus,
 * so several panels can share one window.
 *
 * A continuous run is driven by the application's event loop: starting one
 * never blocks the caller, and panels run independently of each other and of
 * the host's menus and dialogs.
 *
 * Destroying the panel is safe at any moment: during a run, while its Reset
 * confirmation or its context menu is open, when the application quits, and
 * from any slot connected to its signals (with delete or deleteLater()). The
 * panel emits a signal only once its own children have finished changing, so
 * a slot may also stop, reset, step, change the mode, disable, hide or
 * reparent the panel. No draw follows the panel's destruction.
 *
 * The whole API belongs to the GUI thread: a call from another thread does
 * nothing but warn, once per process. Every call does what the matching
 * click does and emits the same signals, and acts whatever the panel's
 * enabled or visible state: a disabled panel refuses only the user's clicks
 * and keys, never a host's call.
 *
 * \section runwatch_access_keys Access keys
 *
 * | Control                 | English | German                    |
 * |-------------------------|---------|---------------------------|
 * | Step (Stepped mode)     | Alt+S   | Alt+S (Schritt)           |
 * | Start (Continuous mode) | Alt+S   | Alt+S (Starten)           |
 * | Stop                    | Alt+T   | Alt+A (Anhalten)          |
 * | Reset                   | Alt+R   | Alt+Z (Zur&uuml;cksetzen) |
 * | Stepped                 | Alt+P   | Alt+E (Einzeln)           |
 * | Continuous              | Alt+C   | Alt+F (Fortlaufend)       |
 *
 * Ctrl+C copies the results, in both languages. The keys act only while the
 * focus is inside the panel.
 *
 * A menu bar in the same window may use the same letters. While the focus is
 * inside the panel, the panel takes its keys first: Alt+S steps the panel and
 * a "&Simulation" menu stays shut. While the focus is elsewhere, the key is
 * the menu bar's. So a user whose focus is in the panel cannot open that menu
 * by its key; a host avoids this by giving its menus letters the panel does
 * not use, in every language it ships: "Si&mulation" rather than
 * "&Simulation", and in German "Fe&nster" rather than "&Fenster" (Alt+F there
 * chooses Fortlaufend).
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
    /// Milliseconds between two draws of a continuous run, default 50; 0 draws as fast as the machine allows.
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    /// Whether a run of six consecutive numbers ends a continuous run (the stop condition), default true.
    Q_PROPERTY(bool stopsAtSix READ stopsAtSix WRITE setStopsAtSix)
    /// Whether the stop condition and full tallies sound the system beep, default true.
    Q_PROPERTY(bool beeps READ beeps WRITE setBeeps)
    /// Whether Reset asks the user for confirmation first, default true.
    Q_PROPERTY(bool confirmsReset READ confirmsReset WRITE setConfirmsReset)

public:
    /// The two options of the panel's Mode frame.
    enum Mode {
        Stepped,   ///< Start draws once.
        Continuous ///< Start runs draws until stopped.
    };
    Q_ENUM(Mode)
    /// The draw behind exactOdds(): this panel's own (PanelDraw) or one where every set of six is equally likely (FairDraw).
    enum DrawRule { PanelDraw, FairDraw };
    Q_ENUM(DrawRule)
    /// Why a continuous run ended: Stop (or stop(), restoreState(), the application quitting), Stepped chosen, six consecutive numbers, full tallies, or a reset.
    enum RunEnd { Stopped, SteppedChosen, SixConsecutive, TalliesFull, Reset };
    Q_ENUM(RunEnd)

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
    /// Chooses an option as a click on it does, also on a disabled panel; nothing if it is already chosen, a warning for a value that is no Mode.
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

    /// Milliseconds between two draws of a continuous run (default 50). 0 draws as fast as the machine allows: in slices per pass of the event loop, all fast panels of the application sharing a few milliseconds per pass, with the panel refreshed at most once a frame (each less often when many fast panels would hold up the window's painting). The results the API reports (drawCount(), runCounts(), estimate(), ...) are always those the panel shows, so during such a run they are up to a frame old; saveState() saves every draw.
    int interval() const;
    /// Sets interval(), also during a run (the pause under way is measured against the new value); a negative value gives a warning and changes nothing.
    void setInterval(int milliseconds);
    /// Whether a draw of six consecutive numbers ends a continuous run and beeps (default true). With false, a run goes on until Stop or full tallies.
    bool stopsAtSix() const;
    /// Sets stopsAtSix(); it takes effect at the next draw.
    void setStopsAtSix(bool stops);
    /// Whether the stop condition and full tallies sound the system beep (default true).
    bool beeps() const;
    /// Sets beeps().
    void setBeeps(bool beeps);
    /// Whether a click on Reset asks "Are you sure?" first (default true); resetTallies() never asks.
    bool confirmsReset() const;
    /// Sets confirmsReset().
    void setConfirmsReset(bool confirms);

    /// The estimate "1 in N" for a run of at least length (1..6) as the panel shows it: draws / count rounded down to hundredths; 0 while that count is 0 or for a length outside 1..6.
    double estimate(int length) const;
    /// The exact N of "1 in N" for a run of at least length (1..6), unrounded, under the given draw rule; 0 for a length outside 1..6. Worked out on first use (about a millisecond) and kept.
    static double exactOdds(int length, DrawRule rule = PanelDraw);

    /// The tallies, the current draw and the mode, never a run in progress, for restoreState().
    /// The format: the magic number 0x4252554E and the format version 1, each a big-endian quint32, then
    /// in QDataStream's Qt 6.4 format the mode (qint32: 0 Stepped, 1 Continuous), drawCount(), the six
    /// runCounts(), longestRun() and longestRunAt() (qint32 each), and the six drawnNumbers() (quint8 each).
    QByteArray saveState() const;
    /// Brings back what saveState() saved: a run in progress ends first, as Stop ends it; then resultsChanged() and, if the mode changed, modeChanged().
    /// Returns false and changes nothing if state is not a saved state of a known version, or its tallies could not come from
    /// draws. It takes exactly the tallies that some sequence of draws since a reset leaves: runCounts()[0] equals drawCount()
    /// and no count exceeds the one before; longestRun() is the longest length whose count is not 0; longestRunAt() is in
    /// 1..drawCount() (0 with no draw) and no earlier draw reached that length; the draw is six distinct ascending numbers in
    /// 1..49 (all 0 with no draw) whose longest run is at most longestRun(), and equals it when longestRunAt() is drawCount();
    /// some draw's longest run is exactly the current draw's; when longestRunAt() is before drawCount(), the record draw and
    /// the current draw are two draws that both count: the count of longestRun() is at least 2 if the current draw reaches it,
    /// and at most drawCount() - longestRunAt() if it does not; the mode is a Mode.
    bool restoreState(const QByteArray &state);

    /// The version of the library loaded at run time (the headers' version is BALLRUN_VERSION_STRING).
    static QVersionNumber libraryVersion();

public Q_SLOTS:
    /// Does what a click on Start does, also on a disabled panel: one draw in Stepped mode, a continuous run in Continuous mode. Never blocks.
    void start();
    /// Does what a click on Stop does, also on a disabled panel: ends a run at once; nothing when no run goes on.
    void stop();
    /// Clears the tallies and the panel without asking, as a confirmed Reset does; a run in progress ends first.
    void resetTallies();
    /// One draw whatever the mode, with the same stop rules as a Step; nothing during a run.
    void step();

Q_SIGNALS:
    /// The selected option changed, by a click, an access key, an assistive technology or setMode().
    void modeChanged(Runwatch::Mode mode);
    /// A continuous run started or ended.
    void runningChanged(bool running);
    /// Emitted after the panel shows new results: after every draw, reset and restoreState(). At interval 0 it comes
    /// once per refresh of a running panel, at most once a frame, covering every draw since the last one.
    void resultsChanged();
    /// A continuous run ended, and why; emitted exactly once per run, right after runningChanged(false), and before a next run's runningChanged(true), also when a slot starts that run from runningChanged(false). A run shown as running ends with both, even when the Start's second draw ends it. A panel destroyed mid-run emits nothing; a Start whose first draw meets the stop condition starts no run and emits neither.
    void runEnded(Runwatch::RunEnd reason);
    /// interval() changed.
    void intervalChanged(int interval);

protected:
    /// Opens the panel's context menu (Copy Results, and any action a host added) without blocking.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class RunwatchPrivate;
    std::unique_ptr<RunwatchPrivate> const d;
};
