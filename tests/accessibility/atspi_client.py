#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the demo host as a screen reader sees it, through AT-SPI.

Finds the application "Ballrun" on the accessibility bus, then checks:
  1. two panels, role panel (what Qt's AT-SPI bridge makes of
     QAccessible::Grouping), named "Left" and "Right" (screen readers add
     the role: "Left panel");
  2. in the left panel, a push button "Step" whose "Press" action has the
     panel's access key for Step as its key binding, "Alt+S" (the form of
     QKeySequence::toString that Qt reports);
  3. in the left panel, a label "Number of iterations: 0"; after the Press
     action on Step, the left panel's label becomes "Number of iterations: 1"
     while the right panel's stays "Number of iterations: 0";
  4. the draw is announced once: after the press, one notification in the
     left panel appears (object:state-changed:showing, which screen readers
     such as Orca speak whatever holds the focus), named with the draw,
     "Iteration 1: " and six two-digit numbers; it stands in a status bar
     without a name that is not showing (Orca speaks a notification in a
     status bar by its name alone, and looks for a window's status bar among
     the showing ones);
  5. the left panel's options Stepped and Continuous stand in a panel named
     "Mode" and are not labelled by it (Orca would say "Mode" again after
     the group's name).

Runs with the system Python, where Debian's python3-pyatspi is. Prints one
line per check and exits 1 if any fails, 2 if the application never shows up.
"""

import argparse
import os
import re
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

APPLICATION_NAME = "Ballrun"
LEFT_PANEL = "Left"
RIGHT_PANEL = "Right"
MODE_FRAME = "Mode"
MODE_OPTIONS = ("Stepped", "Continuous")
STEP_BUTTON = "Step"
PRESS_ACTION = "Press"
STEP_KEY_BINDING = "Alt+S"
ITERATIONS = "Number of iterations: %d"
ANNOUNCED_DRAW = re.compile(r"^Iteration 1: (\d\d ){5}\d\d$")
POLL_INTERVAL = 0.1


class Checks:
    """Counts and prints the outcome of each check."""

    def __init__(self):
        self.failed = []
        self.passed = 0

    def check(self, ok, what, found=None):
        if ok:
            self.passed += 1
            print("PASS: %s" % what)
        else:
            self.failed.append(what)
            print("FAIL: %s" % what + ("" if found is None else " (found: %s)" % found))
        return ok


def poll(timeout, attempt):
    """Calls attempt() every POLL_INTERVAL until it returns something other
    than None, at most for timeout seconds; returns that, or None."""
    deadline = time.monotonic() + timeout
    while True:
        result = attempt()
        if result is not None or time.monotonic() >= deadline:
            return result
        time.sleep(POLL_INTERVAL)


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def descendants(root):
    """Every accessible below root, depth first, in tree order."""
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(root, role, name):
    return [obj for obj in descendants(root) if obj.getRole() == role and obj.name == name]


def describe(obj):
    return "%s %r" % (obj.getRoleName(), obj.name)


def outline(root, depth, indent="  "):
    """The top of the tree as role and name, for messages about what is there."""
    lines = []

    def walk(obj, level):
        for child in obj:
            if child is None:
                continue
            lines.append(indent * level + describe(child))
            if level < depth:
                walk(child, level + 1)

    walk(root, 1)
    return "\n".join(lines)


def forget_cached(obj):
    # libatspi may keep names, roles and children from earlier replies;
    # clearing the cache makes the next reads ask the application.
    Atspi.Accessible.clear_cache(obj)


def find_application(timeout, pid):
    desktop = pyatspi.Registry.getDesktop(0)

    def attempt():
        if pid is not None and not process_alive(pid):
            return False
        try:
            forget_cached(desktop)
            for app in desktop:
                if app is not None and app.name == APPLICATION_NAME:
                    if pid is None or app.get_process_id() == pid:
                        return app
        except Exception as error:  # the registry or the application is still starting
            print("(waiting for the application: %s)" % error)
        return None

    found = poll(timeout, attempt)
    if found is False:
        print("FAIL: the demo host (process %d) exited before it appeared on the accessibility bus" % pid)
        return None
    if found is None:
        names = sorted(app.name for app in desktop if app is not None)
        print("FAIL: no application named %r on the accessibility bus within %d s (there: %s)"
              % (APPLICATION_NAME, timeout, names or "none"))
    return found


def only(objects):
    return objects[0] if len(objects) == 1 else None


def action_index(action, name):
    names = [action.getName(i) for i in range(action.nActions)]
    return (names.index(name) if name in names else None), names


class Announcements:
    """The notifications that appear (object:state-changed:showing), as
    (name, the panel holding them, what holds them: role name, name and
    whether it is showing) in the order they came."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.on_showing)
        self.listener.register("object:state-changed:showing")

    def on_showing(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            parent = event.source.parent
            holder = parent
            while holder is not None and holder.getRole() != pyatspi.ROLE_PANEL:
                holder = holder.parent
            self.seen.append((event.source.name, holder.name if holder is not None else None,
                              (parent.getRoleName(), parent.name, parent.getState().contains(pyatspi.STATE_SHOWING))))

    def take_events(self):
        """Lets libatspi deliver the events that have come in."""
        while GLib.MainContext.default().iteration(False):
            pass


def iteration_labels(panel):
    return [obj.name for obj in descendants(panel)
            if obj.getRole() == pyatspi.ROLE_LABEL and obj.name.startswith("Number of iterations")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pid", type=int, help="process id of the demo host, to stop waiting if it exits")
    parser.add_argument("--timeout", type=int, default=30,
                        help="seconds to wait for the application, and for the label to change")
    args = parser.parse_args()

    app = find_application(args.timeout, args.pid)
    if app is None:
        return 2
    print("PASS: application %r found (process %d)" % (app.name, app.get_process_id()))

    checks = Checks()
    # 1. The two panels, by role and name.
    left = only(named(app, pyatspi.ROLE_PANEL, LEFT_PANEL))
    right = only(named(app, pyatspi.ROLE_PANEL, RIGHT_PANEL))
    for panel, name in ((left, LEFT_PANEL), (right, RIGHT_PANEL)):
        checks.check(panel is not None, "exactly one panel named %r" % name,
                     [describe(obj) for obj in descendants(app) if obj.name == name])
    if left is None or right is None:
        print("The application's tree, three levels deep:\n" + outline(app, 3))
        # The remaining checks still say something when the window holds just
        # two objects, whatever their role and name: they are taken as the
        # left and the right panel.
        in_window = [child for window in app if window is not None for child in window if child is not None]
        if len(in_window) != 2:
            print("%d of %d checks failed" % (len(checks.failed), len(checks.failed) + checks.passed))
            return 1
        left, right = in_window
        print("(the remaining checks take the window's first child, %s, as the left panel"
              " and its second, %s, as the right one)" % (describe(left), describe(right)))

    # 2. Step, its Press action and that action's key binding.
    step = only(named(left, pyatspi.ROLE_PUSH_BUTTON, STEP_BUTTON))
    press = None
    if checks.check(step is not None, "exactly one push button %r in the left panel" % STEP_BUTTON,
                    [describe(obj) for obj in descendants(left) if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON]):
        action = step.queryAction()
        press, action_names = action_index(action, PRESS_ACTION)
        if checks.check(press is not None, "Step has an action %r" % PRESS_ACTION, action_names):
            binding = action.getKeyBinding(press)
            checks.check(binding == STEP_KEY_BINDING,
                         "Step's %r action has the key binding %r" % (PRESS_ACTION, STEP_KEY_BINDING), repr(binding))

    # 3. The iterations label before and after a press of Step.
    before = ITERATIONS % 0
    after = ITERATIONS % 1
    checks.check(bool(named(left, pyatspi.ROLE_LABEL, before)),
                 "a label %r in the left panel" % before, iteration_labels(left))
    if press is not None:
        announcements = Announcements()
        pressed = step.queryAction().doAction(press)
        checks.check(pressed, "the %r action on Step is carried out" % PRESS_ACTION)

        def left_updated():
            forget_cached(left)
            return True if named(left, pyatspi.ROLE_LABEL, after) else None

        updated = poll(args.timeout, left_updated)
        checks.check(updated is not None,
                     "after the press, a label %r in the left panel (waited up to %d s)" % (after, args.timeout),
                     iteration_labels(left))
        forget_cached(right)
        checks.check(bool(named(right, pyatspi.ROLE_LABEL, before)) and not named(right, pyatspi.ROLE_LABEL, after),
                     "after the press, the right panel still has %r" % before, iteration_labels(right))

        # 4. The announcement, and no second one: events are taken for a
        # further second after the first.
        def announced():
            announcements.take_events()
            return True if announcements.seen else None

        poll(args.timeout, announced)
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline:
            announcements.take_events()
            time.sleep(POLL_INTERVAL)
        seen = announcements.seen
        checks.check(len(seen) == 1 and ANNOUNCED_DRAW.match(seen[0][0] or "") and seen[0][1] == LEFT_PANEL,
                     "after the press, one notification appears in the left panel, named 'Iteration 1: ' and "
                     "the draw", seen)
        checks.check(len(seen) == 1 and seen[0][2] == ("status bar", "", False),
                     "the notification stands in a status bar without a name that is not showing",
                     [holder for _, _, holder in seen])
    else:
        checks.check(False, "Step pressed through AT-SPI (no %r action to carry out)" % PRESS_ACTION)

    # 5. The Mode options, in their frame and not labelled by it.
    frame = only(named(left, pyatspi.ROLE_PANEL, MODE_FRAME))
    if checks.check(frame is not None, "exactly one panel %r in the left panel" % MODE_FRAME,
                    [describe(obj) for obj in descendants(left) if obj.getRole() == pyatspi.ROLE_PANEL]):
        for option in MODE_OPTIONS:
            button = only(named(frame, pyatspi.ROLE_RADIO_BUTTON, option))
            if checks.check(button is not None, "exactly one radio button %r in the %r panel" % (option, MODE_FRAME)):
                labelled_by = [describe(relation.getTarget(i)) for relation in button.getRelationSet()
                               if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                               for i in range(relation.getNTargets())]
                checks.check(not labelled_by, "the radio button %r is labelled by nothing" % option, labelled_by)

    total = len(checks.failed) + checks.passed
    if checks.failed:
        print("%d of %d checks failed:" % (len(checks.failed), total))
        for what in checks.failed:
            print("  - " + what)
        return 1
    print("all %d checks passed" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main())
