#!/usr/bin/python3
"""What a screen reader hears of the built game, read through AT-SPI as Orca reads it.

Runs under dbus-run-session on an X server of its own (with_xvfb.sh, atspi_test.sh); the game,
on the display TESSALOOP_TEST_DISPLAY names, runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Finds the window, the board's 100 cells by their names and
every button by its caption; makes moves through the accessible actions and checks that the names
of exactly the cells that changed colour change, announced one event each, and that no cell lies
past the hundredth; reads what a screen reader says after the names, the descriptions of the move
buttons, the board and its cells. Every wait is bounded.

Usage: atspi_test.py GAME_BINARY [LANGUAGE]

LANGUAGE (en unless given) is one of SPOKEN's: the game runs under that LANG and must speak it.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A real bus and the game, under the sanitizers, on a machine that may be busy: answers come in
# well under a second, so a bound this generous is reached only when one never comes.
WAIT_S = 60.0
warnings.simplefilter("ignore", DeprecationWarning)  # older names kept for older libatspi

# For every cell after 4 Quadrants and after Whole Grid: the cell whose former colour it shows,
# "=" where it keeps its own.
FOUR_QUADRANTS = [
    "1,0 0,0 0,1 0,2 0,3 0,6 0,7 0,8 0,9 1,9", "2,0 1,2 1,3 2,3 0,4 0,5 2,6 1,6 1,7 2,9",
    "3,0 1,1 =   3,3 1,4 1,5 3,6 =   1,8 3,9", "4,0 2,1 3,1 3,2 2,4 2,5 3,7 3,8 2,8 4,9",
    "4,1 4,2 4,3 4,4 3,4 3,5 4,5 4,6 4,7 4,8", "5,1 5,2 5,3 5,4 6,4 6,5 5,5 5,6 5,7 5,8",
    "5,0 7,1 6,1 6,2 7,4 7,5 6,7 6,8 7,8 5,9", "6,0 8,1 =   6,3 8,4 8,5 6,6 =   8,8 6,9",
    "7,0 8,2 8,3 7,3 9,4 9,5 7,6 8,6 8,7 7,9", "8,0 9,0 9,1 9,2 9,3 9,6 9,7 9,8 9,9 8,9",
]
WHOLE_GRID = [
    "0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 1,9", "0,0 2,1 1,1 1,2 1,3 1,4 1,5 1,6 1,7 2,9",
    "1,0 3,1 2,3 2,4 2,5 2,6 2,7 3,7 1,8 3,9", "2,0 4,1 2,2 4,3 3,3 3,4 3,5 4,7 2,8 4,9",
    "3,0 5,1 3,2 5,3 4,5 5,5 3,6 5,7 3,8 5,9", "4,0 6,1 4,2 6,3 4,4 5,4 4,6 6,7 4,8 6,9",
    "5,0 7,1 5,2 6,4 6,5 6,6 5,6 7,7 5,8 7,9", "6,0 8,1 6,2 7,2 7,3 7,4 7,5 7,6 6,8 8,9",
    "7,0 8,2 8,3 8,4 8,5 8,6 8,7 8,8 7,8 9,9", "8,0 9,0 9,1 9,2 9,3 9,4 9,5 9,6 9,7 9,8",
]

# What a screen reader says in each language the test runs in: the LANG the game starts under,
# a cell's name, the board's name, every button by its caption (the move buttons first, then 4
# Quadrants, Shuffle, Whole Grid, Reset, Exit), the Pattern Play menu item and the colour words.
SPOKEN = {
    "en": {
        "lang": "C", "cell": "Row {row}, column {column}: {colour}", "board": "Board",
        "buttons": ["Upper  Left", "Entire  Puzzle", "Upper  Right", "Lower  Left",
                    "Entire  Puzzle", "Lower  Right",
                    "4 Quadrants", "Shuffle", "Whole Grid", "Reset", "Exit"],
        "pattern": "Pattern Play", "colours": {"Blue": "Blue", "White": "White"},
        "move hint": "On a move button, Space makes its move; the context-menu key or "
                     "Shift+F10 makes it backwards.",
        "below": "Below the board", "above": "Above the board",
        "board description": "Ten rows of ten cells in five square rings", "ring": "Ring {ring}",
    },
    "de": {
        "lang": "de_DE.UTF-8", "cell": "Zeile {row}, Spalte {column}: {colour}",
        "board": "Spielbrett",
        "buttons": ["Oben links", "Ganzes Puzzle", "Oben rechts", "Unten links", "Ganzes Puzzle",
                    "Unten rechts",
                    "4 Quadranten", "Mischen", "Ganzes Gitter", "Zurücksetzen", "Beenden"],
        "pattern": "Musterspiel", "colours": {"Blue": "Blau", "White": "Weiß"},
        "move hint": "Auf einem Zugschalter führt die Leertaste seinen Zug aus, die "
                     "Kontextmenütaste oder Umschalt+F10 führt ihn rückwärts aus.",
        "below": "Unter dem Spielbrett", "above": "Über dem Spielbrett",
        "board description": "Zehn Zeilen zu je zehn Feldern in fünf quadratischen Ringen",
        "ring": "{ring}. Ring",
    },
}
LANGUAGE = SPOKEN[sys.argv[2] if len(sys.argv) > 2 else "en"]
# Every button of the window by the caption a screen reader says.
BUTTONS = sorted(LANGUAGE["buttons"])
FOUR_QUADRANTS_BUTTON, WHOLE_GRID_BUTTON, EXIT_BUTTON = (LANGUAGE["buttons"][i] for i in (6, 8, 10))

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def ring_of(r, c):
    return min(r, c, 9 - r, 9 - c) + 1


def ring_board(colours):
    """The board with every ring in one colour, colours[0] the outer ring; row-major."""
    return [colours[ring_of(r, c) - 1] for r in range(10) for c in range(10)]


def after_move(board, table):
    out = []
    for r in range(10):
        entries = table[r].split()
        for c in range(10):
            e = entries[c]
            fr, fc = (r, c) if e == "=" else (int(e[0]), int(e[2]))
            out.append(board[fr * 10 + fc])
    return out


def names_of(board):
    return [LANGUAGE["cell"].format(row=i // 10 + 1, column=i % 10 + 1,
                                    colour=LANGUAGE["colours"][colour])
            for i, colour in enumerate(board)]


def pump():
    ctx = GLib.MainContext.default()
    while ctx.pending():
        ctx.iteration(False)


def wait_for(condition, what, timeout=WAIT_S):
    """Runs the main loop until condition() holds; False, and a failure noted, after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            if condition():
                return True
        except (GLib.Error, AttributeError):
            pass  # the application is still coming up, or busy: an object not there yet
        if time.monotonic() > deadline:
            fail(f"after {timeout:.0f} s still waiting for {what}")
            return False
        time.sleep(0.02)


def descendants(node, depth=0):
    yield node
    if depth > 6 or node.get_role() == Atspi.Role.TABLE:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child, depth + 1)


def press(node):
    """Runs the node's press action, as a screen reader's user would."""
    for i in range(node.get_n_actions()):
        if node.get_action_name(i).lower() in ("press", "click", "toggle"):
            node.do_action(i)
            return
    fail(f"{node.get_role_name()} {node.get_name()!r} has no press action")


class NameEvents:
    """The cells whose name changes were announced, by index in the board; the labels' are not
    counted here."""

    def __init__(self):
        self.cells = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:property-change:accessible-name")

    def on_event(self, event):
        try:
            source = event.source
            parent = source.get_parent()
            if parent is not None and parent.get_role() == Atspi.Role.TABLE:
                self.cells.append(source.get_index_in_parent())
        except GLib.Error as e:
            print(f"an announcement from a source that cannot be read: {e}")

    def clear(self):
        pump()
        self.cells = []


def main():
    game = sys.argv[1]
    Atspi.init()
    events = NameEvents()  # listening before the game starts, so it knows from the first event
    display = os.environ.get("TESSALOOP_TEST_DISPLAY", os.environ.get("DISPLAY", ""))
    env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", LANG=LANGUAGE["lang"])
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        env.pop(variable, None)
    proc = subprocess.Popen([game], env=env)
    try:
        run(proc, events)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait(10)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("AT-SPI: window, 100 cells, 11 buttons, their descriptions and three moves read as "
          "expected")
    return 0


def seen_apps():
    """The applications on the accessibility bus, by name and process, as far as they answer."""
    seen = []
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        try:
            a = desktop.get_child_at_index(i)
            seen.append((a.get_name(), a.get_process_id()) if a is not None else None)
        except GLib.Error as e:
            seen.append(str(e))
    return seen


# What a screen reader says after a control's name: the window tells how to make a move and its
# inverse from the keyboard, once, not every move button on every Tab; the two "Entire  Puzzle"
# buttons where they lie; the board what it is.
MOVE_HINT = LANGUAGE["move hint"]
UPPER_LEFT, ENTIRE_PUZZLE, UPPER_RIGHT, LOWER_LEFT, _, LOWER_RIGHT = LANGUAGE["buttons"][:6]
DESCRIPTIONS = [
    # role, name, the descriptions of the controls of that name
    (Atspi.Role.PUSH_BUTTON, UPPER_LEFT, [""]),
    (Atspi.Role.PUSH_BUTTON, UPPER_RIGHT, [""]),
    (Atspi.Role.PUSH_BUTTON, LOWER_LEFT, [""]),
    (Atspi.Role.PUSH_BUTTON, LOWER_RIGHT, [""]),
    (Atspi.Role.PUSH_BUTTON, ENTIRE_PUZZLE, sorted([LANGUAGE["above"], LANGUAGE["below"]])),
    (Atspi.Role.TABLE, LANGUAGE["board"], [LANGUAGE["board description"]]),
]


def check_descriptions(window, nodes, board):
    # Before Qt 6.8 the window itself; from 6.8 on the control the focus lands on as the window is
    # activated, and never the window as well, which a screen reader would say a second time.
    version = tuple(int(n) for n in window.get_application().get_toolkit_version().split(".")[:2])
    hint = MOVE_HINT if version < (6, 8) else ""
    if window.get_description() != hint:
        fail(f"the window is described as {window.get_description()!r}, not {hint!r}")
    for role, name, expected in DESCRIPTIONS:
        found = [n for n in nodes if n.get_role() == role and n.get_name() == name]
        said = sorted(n.get_description() or "" for n in found)
        if said != expected:
            fail(f"the controls named {name!r} are described as {said!r}, not {expected!r}")
    # Each cell names its ring, counted from 1 at the edge.
    wrong = []
    for i in range(100):
        said = board.get_child_at_index(i).get_description()
        expected = LANGUAGE["ring"].format(ring=ring_of(i // 10, i % 10))
        if said != expected:
            wrong.append(f"cell {i + 1}: {said!r}, not {expected!r}")
    if wrong:
        fail(f"{len(wrong)} cells described wrongly, first: {wrong[:3]}")


def check_cells(board, table):
    """Each cell is a leaf that a screen reader reads, never edits, selects or walks into."""
    wrong = []
    for i in range(100):
        cell = board.get_child_at_index(i)
        states = cell.get_state_set()
        if cell.get_child_count() != 0:
            wrong.append(f"cell {i + 1}: {cell.get_child_count()} children")
        if states.contains(Atspi.StateType.EDITABLE) or not states.contains(
                Atspi.StateType.READ_ONLY):
            wrong.append(f"cell {i + 1}: editable")
        if states.contains(Atspi.StateType.SELECTED):
            wrong.append(f"cell {i + 1}: selected")
        if table is not None and table.is_selected(i // 10, i % 10):
            wrong.append(f"cell {i + 1}: selected in the table")
    if wrong:
        fail(f"{len(wrong)} wrong things of the cells, first: {wrong[:4]}")


def run(proc, events):
    app = None

    def app_found():
        nonlocal app
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is not None and a.get_name() == "Tessaloop" and a.get_process_id() == proc.pid:
                app = a
                return True
        return False

    if not wait_for(app_found, "the game on the accessibility bus"):
        print(f"the game, process {proc.pid}, {'running' if proc.poll() is None else 'ended'};"
              f" the bus shows: {seen_apps()!r}")
        return
    frames = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    frames = [f for f in frames if f is not None and f.get_role() == Atspi.Role.FRAME]
    if [f.get_name() for f in frames] != [" Tessaloop"]:
        fail(f"windows {[f.get_name() for f in frames]!r}, not one named ' Tessaloop'")
        return
    window = frames[0]
    nodes = list(descendants(window))

    tables = [n for n in nodes if n.get_role() == Atspi.Role.TABLE]
    if [t.get_name() for t in tables] != [LANGUAGE["board"]]:
        fail(f"tables {[t.get_name() for t in tables]!r}, not one named {LANGUAGE['board']!r}")
        return
    board = tables[0]
    if board.get_child_count() != 100:
        fail(f"the board has {board.get_child_count()} cells, not 100")
    try:
        past = board.get_child_at_index(100)
    except GLib.Error:
        past = None
    if past is not None:
        fail(f"a cell past the hundredth: {past.get_name()!r}")
    table = board.get_table_iface()
    if table is None:
        fail("the board is no table")
    else:
        if (table.get_n_rows(), table.get_n_columns()) != (10, 10):
            fail(f"the board has {table.get_n_rows()} x {table.get_n_columns()} cells")
        for r, c in ((10, 0), (0, 10), (-1, 0)):
            try:
                cell = table.get_accessible_at(r, c)
            except GLib.Error:
                cell = None
            if cell is not None:
                fail(f"a cell at row {r}, column {c}: {cell.get_name()!r}")

    def names():
        return [board.get_child_at_index(i).get_name() for i in range(100)]

    def cells_show(expected):
        return lambda: names() == names_of(expected)

    def check_names(expected, what):
        if not wait_for(cells_show(expected), what):
            seen = names()
            wrong = [f"{s!r} (expected {e!r})" for s, e in zip(seen, names_of(expected)) if s != e]
            print(f"  {len(wrong)} cells differ, first: {wrong[:3]}")
            return False
        return True

    def check_announced(before, after, what):
        changed = sorted(i for i in range(100) if before[i] != after[i])
        wait_for(lambda: set(changed) <= set(events.cells), f"an announcement of each of the "
                 f"{len(changed)} cells that {what} changed")
        pump()
        if sorted(events.cells) != changed:
            extra = sorted(set(events.cells) - set(changed))
            missing = sorted(set(changed) - set(events.cells))
            fail(f"{what}: {len(events.cells)} name announcements for {len(changed)} changed "
                 f"cells; unchanged cells announced {extra[:10]}, changed cells unannounced "
                 f"{missing[:10]}, repeated {len(events.cells) - len(set(events.cells))}")
        bad = [i for i in events.cells if not 0 <= i < 100]
        if bad:
            fail(f"{what}: announcements of cells past the board: {bad[:10]}")

    # Level 1 after the start-up tick: the outer four rings blue, the centre white.
    level_one = ring_board(["Blue", "Blue", "Blue", "Blue", "White"])
    if not check_names(level_one, "the 100 cells named for level 1"):
        return

    buttons = sorted(n.get_name() for n in nodes if n.get_role() == Atspi.Role.PUSH_BUTTON)
    if buttons != BUTTONS:
        fail(f"buttons {buttons!r}, not {BUTTONS!r}")
    by_name = {n.get_name(): n for n in nodes if n.get_role() == Atspi.Role.PUSH_BUTTON}
    check_descriptions(window, nodes, board)
    check_cells(board, table)

    # Game > Pattern Play: every ring repainted.
    items = [n for n in nodes if n.get_role() == Atspi.Role.MENU_ITEM]
    pattern_items = [n for n in items if n.get_name() == LANGUAGE["pattern"]]
    if len(pattern_items) != 1:
        fail(f"{len(pattern_items)} menu items named {LANGUAGE['pattern']!r}")
        return
    events.clear()
    press(pattern_items[0])
    pattern = ring_board(["White", "Blue", "White", "White", "Blue"])
    if not check_names(pattern, "the cells named for Pattern Play"):
        return
    check_announced(level_one, pattern, "Pattern Play")

    board_now = pattern
    for caption, move in ((FOUR_QUADRANTS_BUTTON, FOUR_QUADRANTS), (WHOLE_GRID_BUTTON, WHOLE_GRID)):
        button = by_name.get(caption)
        if button is None:
            fail(f"no button {caption!r}")
            return
        if not wait_for(lambda: button.get_state_set().contains(Atspi.StateType.VISIBLE) and
                        button.get_state_set().contains(Atspi.StateType.SENSITIVE),
                        f"{caption!r} shown and enabled"):
            return
        events.clear()
        press(button)
        moved = after_move(board_now, move)
        if not check_names(moved, f"the cells named after {caption!r}"):
            return
        check_announced(board_now, moved, caption)
        board_now = moved

    press(by_name[EXIT_BUTTON])
    deadline = time.monotonic() + WAIT_S
    while proc.poll() is None and time.monotonic() < deadline:
        pump()
        time.sleep(0.02)
    if proc.poll() is None:
        fail("the game did not end after Exit")
    elif proc.returncode != 0:
        fail(f"the game ended with status {proc.returncode} after Exit")


if __name__ == "__main__":
    sys.exit(main())
