// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballrun_export.h>

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QVersionNumber>
#include <QWidget>

#include <memory>

class RunwatchPrivate;
class RunwatchSession;

/**
 * A panel that estimates by simulation how likely a draw of six distinct
 * numbers out of 1..49 is to contain a run of consecutive numbers of each
 * length from 1 to 6.
 *
 * \headerfile runwatch.h <ballrun/runwatch.h>
 * \since 1.0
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
 * keep them with saveState() and bring them back with restoreState(). The run
 * itself is a RunwatchSession, session(), which further views may follow.
 *
 * Like every Qt widget, the panel takes its font from its parent and the
 * application, and lays itself out for it: 395 x 367 logical pixels at its
 * design font (designFont(), which a host sets for the classic look), scaled
 * to any other font, and grown where a style sheet, a language or a long text
 * needs room. A host's setFont(), and style sheet rules for the panel's
 * controls, reach every text of it. The panel is never smaller than its
 * laid-out size and takes any room it is given, keeping its content at the
 * top leading corner. Right to left, it is mirrored. Its access
 * keys (Alt plus the underlined letter) act on the panel that holds the focus,
 * so several panels can share one window.
 *
 * Screen readers see the panel as a group named by its accessibleName(), or
 * "Runwatch" without one. They say the role after the name, so a name
 * without the word "panel" reads best ("Left" is read "Left panel"). After
 * a Step and at a run's end they speak the new draw wherever the focus is.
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
    /// How Start draws: once per click, or continuously until stopped. \since 1.1
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    /// Draws since the last reset. \since 1.1
    Q_PROPERTY(int drawCount READ drawCount NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The longest run of consecutive numbers seen since the last reset, 0 before the first draw. \since 1.1
    Q_PROPERTY(int longestRun READ longestRun NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The draw at which longestRun was first reached, 0 before the first draw. \since 1.1
    Q_PROPERTY(int longestRunAt READ longestRunAt NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// The six numbers shown, ascending; 0 where the panel shows "00". \since 1.1
    Q_PROPERTY(QList<int> drawnNumbers READ drawnNumbers NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// Six counts: element i counts the draws whose longest run is at least i + 1. \since 1.1
    Q_PROPERTY(QList<int> runCounts READ runCounts NOTIFY resultsChanged STORED false DESIGNABLE false)
    /// True while a continuous run goes on. \since 1.1
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged STORED false DESIGNABLE false)
    /// The least time in milliseconds between two draws of a continuous run, default 50; 0 draws as fast as the machine allows. \since 1.2
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    /// Whether a run of six consecutive numbers ends a continuous run (the stop condition), default true. \since 1.2
    Q_PROPERTY(bool stopsAtSix READ stopsAtSix WRITE setStopsAtSix NOTIFY stopsAtSixChanged)
    /// Whether the stop condition and full tallies sound the system beep, default true. \since 1.2
    Q_PROPERTY(bool beeps READ beeps WRITE setBeeps NOTIFY beepsChanged)
    /// Whether Reset asks the user for confirmation first, default true. \since 1.2
    Q_PROPERTY(bool confirmsReset READ confirmsReset WRITE setConfirmsReset NOTIFY confirmsResetChanged)

public:
    /// The two options of the panel's Mode frame. \since 1.1
    enum Mode {
        Stepped,   ///< Start draws once.
        Continuous ///< Start runs draws until stopped.
    };
    Q_ENUM(Mode)
    /// The draw behind exactOdds(): this panel's own (PanelDraw) or one where every set of six is equally likely (FairDraw). \since 1.2
    enum DrawRule { PanelDraw, FairDraw };
    Q_ENUM(DrawRule)
    /// Why a continuous run ended: Stop (or stop(), restoreState(), the application quitting), Stepped chosen, six consecutive numbers, full tallies, or a reset. \since 1.2
    enum RunEnd { Stopped, SteppedChosen, SixConsecutive, TalliesFull, Reset };
    Q_ENUM(RunEnd)

    /// Creates the panel, idle, in Stepped mode and with zeroed tallies; it starts nothing. \since 1.0
    explicit Runwatch(QWidget *parent = nullptr);
    /// Destroys the panel, ending a run in progress. \since 1.0
    ~Runwatch() override;

    /// The laid-out size: 395 x 367 at the design font, scaled to other fonts and grown where texts need it. \since 1.0
    QSize sizeHint() const override;
    /// The laid-out size, as sizeHint(): the panel is never smaller. Given more room (its size policy is Minimum in both directions), it keeps its content at the top leading corner.
    QSize minimumSizeHint() const override;

    /// The panel's own session, which holds its tallies, mode, interval and run: never null, owned by the panel.
    /// Whatever a host does to it shows in the panel at once, and further views (a RunwatchChart, a
    /// RunwatchResultsModel) may follow it. The panel shows the results at each of the session's resultsChanged()
    /// (at interval 0 at most once a frame) and then emits its own; the panel's getters report what it shows, the
    /// session's the run as it stands, which at interval 0 may be ahead by the draws of the current frame. Connect
    /// to the panel to follow what the user sees, to the session to follow the run.
    /// \since 1.3
    RunwatchSession *session() const;
    /// The design font: MS Sans Serif 8.25 points, or FreeSans in its place. The panel takes its font from its
    /// parent and the application like any widget; setFont(Runwatch::designFont()) gives it the classic look, at
    /// which it is exactly 395 x 367. Its headings are this font in bold, its drawn numbers 18 / 8.25 of it.
    /// \since 1.3
    static QFont designFont();

    /// The selected option of the Mode frame.
    Mode mode() const;
    /// Chooses an option as a click on it does, also on a disabled panel; nothing if it is already chosen, a warning for a value that is no Mode. \since 1.1
    void setMode(Mode mode);
    /// Draws since the last reset. \since 1.1
    int drawCount() const;
    /// The longest run seen since the last reset, 1..6, or 0 before the first draw. \since 1.1
    int longestRun() const;
    /// The draw at which longestRun() was first reached, or 0 before the first draw. \since 1.1
    int longestRunAt() const;
    /// The six numbers of the current draw, ascending, or six zeros before the first draw and after a reset. \since 1.1
    QList<int> drawnNumbers() const;
    /// Six counts: element i is the number of draws since the last reset whose longest run is at least i + 1. \since 1.1
    QList<int> runCounts() const;
    /// True from a Start in Continuous mode until Stop, Stepped, a reset, six consecutive numbers or full tallies end the run. \since 1.1
    bool isRunning() const;

    /// The least time in milliseconds between two draws of a continuous run (default 50). Each draw comes at least this
    /// long after the one before (but for the two back to back that begin a run), so a run makes at most 1000 / interval()
    /// draws a second. The draw, its painting and the event loop's other work come on top of the pause: from about 10 ms
    /// up a run keeps close to that rate (about 90 % of it at 10 ms with one panel shown), below about 5 ms it falls well
    /// short (about 55 to 65 % at 1 ms, more so with several panels or a slow display). 0 draws as fast as the machine
    /// allows: in slices per pass of the event loop, all fast panels of the application sharing a few milliseconds per
    /// pass, with the panel refreshed at most once a frame (each less often when many fast panels would hold up the
    /// window's painting). The results the API reports (drawCount(), runCounts(), estimate(), ...) are always those the
    /// panel shows, so during such a run they are up to a frame old; saveState() saves every draw. \since 1.2
    int interval() const;
    /// Sets interval(), also during a run (the pause under way is measured against the new value); a negative value gives a warning and changes nothing. \since 1.2
    void setInterval(int milliseconds);
    /// Whether a draw of six consecutive numbers ends a continuous run and beeps (default true). With false, a run goes on until Stop or full tallies. \since 1.2
    bool stopsAtSix() const;
    /// Sets stopsAtSix(); it takes effect at the next draw. \since 1.2
    void setStopsAtSix(bool stops);
    /// Whether the stop condition and full tallies sound the system beep (default true). \since 1.2
    bool beeps() const;
    /// Sets beeps(). \since 1.2
    void setBeeps(bool beeps);
    /// Whether a click on Reset asks "Are you sure?" first (default true); resetTallies() never asks. \since 1.2
    bool confirmsReset() const;
    /// Sets confirmsReset(). \since 1.2
    void setConfirmsReset(bool confirms);

    /// The estimate "1 in N" for a run of at least length (1..6) as the panel shows it: draws / count rounded down to hundredths; 0 while that count is 0 or for a length outside 1..6. \since 1.2
    double estimate(int length) const;
    /// The exact N of "1 in N" for a run of at least length (1..6), unrounded, under the given draw rule; 0 for a length outside 1..6. Worked out on first use (about a millisecond) and kept. \since 1.2
    static double exactOdds(int length, DrawRule rule = PanelDraw);

    /// The tallies, the current draw, the mode and the options (interval(), stopsAtSix(), beeps(), confirmsReset()),
    /// never a run in progress, for restoreState().
    /// The format (version 2): the magic number 0x4252554E and the format version, each a big-endian quint32, then
    /// in QDataStream's Qt 6.4 format the mode (qint32: 0 Stepped, 1 Continuous), drawCount(), the six
    /// runCounts(), longestRun() and longestRunAt() (qint32 each), the six drawnNumbers() (quint8 each), then
    /// interval() (qint32) and stopsAtSix(), beeps() and confirmsReset() (quint8 0 or 1 each). Version 1, which
    /// 1.2 wrote, ends after the numbers. \since 1.2
    QByteArray saveState() const;
    /// Brings back what saveState() saved, in format version 1 or 2 (also a RunwatchSession's state): a run in progress
    /// ends first, as Stop ends it; then resultsChanged(), modeChanged() if the mode changed, and the signals of the
    /// options that changed. A version 1 state leaves the options as they are.
    /// Returns false and changes nothing if state is not a saved state of a known version, or its tallies could not come from
    /// draws. It takes exactly the tallies that some sequence of draws since a reset leaves: runCounts()[0] equals drawCount()
    /// and no count exceeds the one before; longestRun() is the longest length whose count is not 0; longestRunAt() is in
    /// 1..drawCount() (0 with no draw) and no earlier draw reached that length; the draw is six distinct ascending numbers in
    /// 1..49 (all 0 with no draw) whose longest run is at most longestRun(), and equals it when longestRunAt() is drawCount();
    /// some draw's longest run is exactly the current draw's; when longestRunAt() is before drawCount(), the record draw and
    /// the current draw are two draws that both count: the count of longestRun() is at least 2 if the current draw reaches it,
    /// and at most drawCount() - longestRunAt() if it does not; the mode is a Mode. \since 1.2
    bool restoreState(const QByteArray &state);

    /// The version of the library loaded at run time (the headers' version is BALLRUN_VERSION_STRING). \since 1.2
    static QVersionNumber libraryVersion();

public Q_SLOTS:
    /// Does what a click on Start does, also on a disabled panel: one draw in Stepped mode, a continuous run in Continuous mode. Never blocks. \since 1.1
    void start();
    /// Does what a click on Stop does, also on a disabled panel: ends a run at once; nothing when no run goes on. \since 1.1
    void stop();
    /// Clears the tallies and the panel without asking, as a confirmed Reset does; a run in progress ends first. \since 1.1
    void resetTallies();
    /// One draw whatever the mode, with the same stop rules as a Step; nothing during a run. \since 1.2
    void step();

Q_SIGNALS:
    /// The selected option changed, by a click, an access key, an assistive technology or setMode(). \since 1.1
    void modeChanged(Runwatch::Mode mode);
    /// A continuous run started or ended. \since 1.1
    void runningChanged(bool running);
    /// Emitted after the panel shows new results: after every draw, reset and restoreState(). At interval 0 it comes
    /// once per refresh of a running panel, at most once a frame, covering every draw since the last one. \since 1.1
    void resultsChanged();
    /// A continuous run ended, and why; emitted exactly once per run, right after runningChanged(false), and before a next run's runningChanged(true), also when a slot starts that run from runningChanged(false). A run shown as running ends with both, even when the Start's second draw ends it. A panel destroyed mid-run emits nothing; a Start whose first draw meets the stop condition starts no run and emits neither. \since 1.2
    void runEnded(Runwatch::RunEnd reason);
    /// interval() changed. \since 1.2
    void intervalChanged(int interval);
    /// stopsAtSix() changed. \since 1.3
    void stopsAtSixChanged(bool stops);
    /// beeps() changed. \since 1.3
    void beepsChanged(bool beeps);
    /// confirmsReset() changed. \since 1.3
    void confirmsResetChanged(bool confirms);

protected:
    /// Opens the panel's context menu without blocking: its own Copy Results, then, after a separator, any action a host added with addAction(). \since 1.2
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class RunwatchPrivate;
    std::unique_ptr<RunwatchPrivate> const d;
};
