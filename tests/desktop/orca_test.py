#!/usr/bin/python3
"""What a blind player hears of the built game through Orca itself.

Runs under dbus-run-session (orca_test.sh) on an X server with openbox (with_xvfb.sh): PulseAudio
with a null sink, speech-dispatcher with espeak-ng, Orca with a debug file (started as
`orca --debug-file=...` starts it, for this test alone: see run_orca), and the game with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, driven with xdotool. Reads the "SPEECH OUTPUT" lines of
Orca's debug file and checks what the player hears: the move keys' hint with the window only; the
focus after Alt+S pressed on Exit; what a move did, against the board read through AT-SPI; the two
"Entire  Puzzle" buttons told apart; the message beside the board as it changes and as a level is
set up afresh; How to Play read as it opens; and that Exit ends the game. Every wait is bounded
and waits for what is heard.

Then, given ONE_MOVE_GAME (one_move_game.cpp: the game whose every shuffle is one move from the
level), climbs its eight levels: each restored level's next message, the congratulation read as
its box opens, and Pattern Play's message after OK.

With --late-bridge in ONE_MOVE_GAME's place, the game starts while the accessibility bus's
launcher is stopped (SIGSTOP), and the launcher goes on only once the window manager has activated
the window and the game has taken that activation in and set its first level up: the toolkit's
bridge, which connects to the accessibility bus only as the launcher answers it, so comes up after
the window came to the player, as it may on a busy machine. With --late-bridge-unmapped the window
manager is stopped as well, and goes on once the bridge has joined: the bridge joins after the
first level's message, before the window is activated. Either way the player still hears the
window's title, the move keys' hint, the focus and the first level's message, each once, and Exit
ends the game.

Usage: orca_test.py GAME_BINARY [LANGUAGE [ONE_MOVE_GAME | --late-bridge[-unmapped]]]
(LANGUAGE: en unless given, or de)
"""

import ctypes
import ctypes.util
import os
import re
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)

# Orca, speech and the game on a machine that may be busy: each answer comes within a second or
# two; a bound this generous is reached only when one never comes.
WAIT_S = 30.0

# What the player hears and presses in each language: the game's texts, Orca's own words stay
# Orca's (only the game's are matched).
SPOKEN = {
    "en": {
        "lang": "C.UTF-8",
        "hint": "On a move button, Space makes its move; the context-menu key or Shift+F10 "
                "makes it backwards.",
        "shuffle": "Shuffle", "exit": "Exit", "four quadrants": "4 Quadrants",
        "whole grid": "Whole Grid",
        "moves": ["Entire  Puzzle", "Lower  Left", "Lower  Right", "Upper  Left",
                  "Upper  Right", "Entire  Puzzle"],
        "below": "Below the board", "above": "Above the board",
        "in place": r"In place: (\d+) of 100 cells, (\d+) of 5 rings\.",
        "real game": "This is the Real Game!", "pattern game": "This is the Pattern Game.",
        "level": "This is Level {n}",
        "how to play": ("How To Play Tessaloop", "The object of this game is to get all"),
        "congratulation": ("Tessaloop is Beat!!!", "Congratulations. You Have Done The "
                           "Impossible", "I Didn't Think Anyone Could Do That!!!!!!!!!!"),
        "keys": {"shuffle": "alt+s", "game": "alt+g", "pattern": "a", "regular": "r",
                 "exit": "alt+x"},
        "cell": r"Row (\d+), column (\d+): (\w+)", "blue": "Blue", "white": "White",
    },
    "de": {
        "lang": "de_DE.UTF-8",
        "hint": "Auf einem Zugschalter führt die Leertaste seinen Zug aus, die Kontextmenütaste "
                "oder Umschalt+F10 führt ihn rückwärts aus.",
        "shuffle": "Mischen", "exit": "Beenden", "four quadrants": "4 Quadranten",
        "whole grid": "Ganzes Gitter",
        "moves": ["Ganzes Puzzle", "Unten links", "Unten rechts", "Oben links", "Oben rechts",
                  "Ganzes Puzzle"],
        "below": "Unter dem Spielbrett", "above": "Über dem Spielbrett",
        "in place": r"An ihrem Platz: (\d+) von 100 Feldern, (\d+) von 5 Ringen\.",
        "real game": "Jetzt kommt das echte Spiel!", "pattern game": "Das ist das Musterspiel.",
        "level": "Das ist Level {n}",
        "how to play": ("Spielanleitung für Tessaloop", "Ziel des Spiels ist es, alle Felder"),
        "congratulation": ("Tessaloop ist besiegt!!!", "Herzlichen Glückwunsch. Du hast das "
                           "Unmögliche geschafft", "Ich hätte nicht gedacht, dass das jemand "
                           "schafft!!!!!!!!!!"),
        "keys": {"shuffle": "alt+m", "game": "alt+s", "pattern": "m", "regular": "n",
                 "exit": "alt+b"},
        "cell": r"Zeile (\d+), Spalte (\d+): (\w+)", "blue": "Blau", "white": "Weiß",
    },
}
LANGUAGE = SPOKEN[sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] != "--run-orca" else "en"]
LATE_BRIDGE = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3].startswith("--late-bridge") \
    else None

failures = []
SPEECH = None  # Orca's speech, once Orca runs


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


class Speech:
    """The lines Orca speaks, read from its debug file as it writes them."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
    KEY_DONE = re.compile(r"\^\^\^\^\^ PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT")
    # Orca 48 keeps what it read of an object for up to 2 s, and says it again unread.
    CACHE_CLEARED = "GENERATOR: Clearing cache."
    # Orca cuts short what it is saying (Orca 43 to 51; Orca 51 says so twice).
    INTERRUPT = re.compile(r"Interrupting presentation|SPEECH MANAGER: interrupt_speech")
    # Orca takes a window's going from its queue; Orca 51 drops it there when the game has gone
    # already ("from hung source or app"), which tells the same.
    DEACTIVATED = re.compile(r"EVENT MANAGER: (Dequeued|Dropping) window:deactivate")

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.cut_before = []  # for each line, the times Orca had cut its speech short before it
        self.cuts = 0
        self.cache_clears = 0
        self.deactivations = 0  # window deactivations Orca has taken from its queue
        self._offset = 0
        self._partial = ""
        self.mark = 0  # lines before the mark have been heard already
        self.keys_done = 0  # key presses and releases Orca has handled

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self._offset)
                chunk = f.read()
                self._offset = f.tell()
        except FileNotFoundError:
            return
        text = self._partial + chunk
        *complete, self._partial = text.split("\n")
        for line in complete:
            m = self.LINE.search(line)
            if m:
                self.lines.append(m.group(1).strip())
                self.cut_before.append(self.cuts)
            elif self.INTERRUPT.search(line):
                self.cuts += 1
            elif self.KEY_DONE.search(line):
                self.keys_done += 1
            elif self.CACHE_CLEARED in line:
                self.cache_clears += 1
            elif self.DEACTIVATED.search(line):
                self.deactivations += 1

    def since_mark(self):
        self.read()
        return self.lines[self.mark:]

    def wait(self, matches, what, timeout=WAIT_S):
        """Waits until a line heard since the mark matches; moves the mark past it and returns
        the lines up to it, or None with a failure noted."""
        deadline = time.monotonic() + timeout
        while True:
            heard = self.since_mark()
            for i, line in enumerate(heard):
                if matches(line):
                    taken = heard[:i + 1]
                    self.mark += i + 1
                    return taken
            if time.monotonic() > deadline:
                fail(f"after {timeout:.0f} s Orca has not said {what}; heard since: {heard!r}")
                return None
            time.sleep(0.02)

    def wait_text(self, text, what=None):
        return self.wait(lambda line: text in line, what or repr(text))

    def wait_all(self, wanted, begin=None, timeout=WAIT_S):
        """Waits until each of wanted ((what, text or test) pairs) has been heard since the mark
        (or since line begin), in whatever order Orca says them; moves the mark past the last of
        them and returns the index in lines of each one's first line, or None with a failure
        noted."""
        deadline = time.monotonic() + timeout
        tests = [t if callable(t) else (lambda line, t=t: t in line) for _, t in wanted]
        while True:
            self.read()
            first = self.mark if begin is None else begin
            found = [next((i for i in range(first, len(self.lines)) if test(self.lines[i])),
                          None) for test in tests]
            if None not in found:
                self.mark = max(found) + 1
                return found
            if time.monotonic() > deadline:
                missing = [what for (what, _), i in zip(wanted, found) if i is None]
                fail(f"after {timeout:.0f} s Orca has not said {' nor '.join(missing)}; heard "
                     f"since: {self.lines[self.mark:]!r}")
                return None
            time.sleep(0.02)


FUNCTION_KEY = re.compile(r"F([1-9]|[12][0-9]|3[0-5])")


def key_code(name):
    """A function key by the X server's key code for it, any other key by its name. Named by its
    symbol, xdotool presses whatever modifiers the level it picks for that symbol takes: with
    xkb-data 2.48 (Debian testing), whose function keys have a Ctrl+Alt level, it holds Alt_L
    around F1 and F10. A player's F10 is the key alone."""
    if not FUNCTION_KEY.fullmatch(name):
        return name
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return name
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    x11.XCloseDisplay(display)
    return str(code) if code else name


def key(chord):
    """Presses a key or a chord such as alt+s one key at a time, each press and release once
    Orca has handled the one before. The game waits for Orca's answer to every key before it takes
    it, and takes them out of order when an answer is late: a quick Alt+S may reach it as Alt and
    S apart."""
    parts = chord.split("+")
    steps = [("keydown", p) for p in parts] + [("keyup", p) for p in reversed(parts)]
    for action, name in steps:
        SPEECH.read()
        done = SPEECH.keys_done
        subprocess.run(["xdotool", action, key_code(name)], check=True, timeout=WAIT_S)
        # Orca reports nearly every key; one it does not costs this bound, not the test.
        deadline = time.monotonic() + 3.0
        while SPEECH.keys_done == done and time.monotonic() < deadline:
            time.sleep(0.01)
            SPEECH.read()


def keys_without_repeat():
    """The test's X server repeats no key: a key is held while Orca reads it, for longer than the
    repeat delay on a busy machine, and a repeat would be a second press for Orca and the game."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for name in ("XAutoRepeatOff", "XCloseDisplay"):
        getattr(x11, name).argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("the X server could not be opened to switch its key repeat off")
        return False
    x11.XAutoRepeatOff(display)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    return True


def came(speech, comings, *messages):
    """Each time the window came to the player: what, the first line heard since, the first line
    heard after it (once the hint has been heard, just before the player's next key), and where
    the focus lands; and the game's messages that came with it (see expect)."""
    speech.read()
    comings[-1][2] = len(speech.lines)
    ended(speech, *messages)


def hint_heard(speech, begin, what):
    """Waits until the move keys' hint has been heard since line begin: the window has come to
    the player once Orca has said it, whatever the order it takes the window's events in."""
    return wait_until(lambda: speech.read() or any(LANGUAGE["hint"] in line
                                                   for line in speech.lines[begin:]),
                      f"the move keys' hint as the window came ({what})")


def start(args, log, env):
    return subprocess.Popen(args, env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    os.killpg(proc.pid, signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait(5)


def wait_until(condition, what, timeout=WAIT_S):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            fail(f"after {timeout:.0f} s still waiting for {what}")
            return False
        time.sleep(0.05)
    return True


def board_names(pid):
    """The 100 cells' names, read through AT-SPI from the game's board."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            if node.get_role() == Atspi.Role.TABLE:
                return [node.get_child_at_index(c).get_name() for c in range(100)]
            stack.extend(node.get_child_at_index(c) for c in range(node.get_child_count()))
    return None


def level_one_progress(names):
    """Cells and rings that show level 1's colours: rings 1 to 4 blue, the centre white."""
    home = [LANGUAGE["blue"]] * 4 + [LANGUAGE["white"]]
    cells, per_ring = 0, [0] * 5
    for name in names:
        row, column, colour = re.fullmatch(LANGUAGE["cell"], name).groups()
        r, c = int(row) - 1, int(column) - 1
        ring = min(r, c, 9 - r, 9 - c)
        if colour == home[ring]:
            cells += 1
            per_ring[ring] += 1
    sizes = [36, 28, 20, 12, 4]
    return cells, sum(1 for k in range(5) if per_ring[k] == sizes[k])


def heard_in_place(speech, pid, what):
    """A move's announcement, and that it tells the board as it is."""
    pattern = re.compile(LANGUAGE["in place"])
    taken = speech.wait(lambda line: pattern.search(line), f"what {what} did")
    if taken is None:
        return
    said = tuple(int(n) for n in pattern.search(taken[-1]).groups())
    names = board_names(pid)
    if names is None:
        fail("the board is not on the accessibility bus")
        return
    shown = level_one_progress(names)
    if said != shown:
        fail(f"after {what} Orca said {taken[-1]!r}: {said}, where the board has {shown} cells "
             "and rings in place")


def speech_env(env):
    """speech-dispatcher as a desktop session starts it (Debian testing's user service, `-s -t 0`,
    on the session's socket in the runtime directory), before Orca, whose speech client then finds
    it there. Its locale is one every Debian has: it ends at once where the C library lacks its
    locale (setlocale fails), as the player's (de_DE.UTF-8) may be missing on a minimal machine,
    and its own locale names only its own messages; the language it speaks in is the one Orca asks
    for with each utterance."""
    server_env = {k: v for k, v in env.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    server_env["LANG"] = "C.UTF-8"
    return server_env


def accepts(path):
    """Whether a server listens on the Unix socket at path."""
    import socket
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        try:
            s.connect(path)
            return True
        except OSError:
            return False


def main():
    game_binary = sys.argv[1]
    run_dir = os.environ["XDG_RUNTIME_DIR"]
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    speechd_conf = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(speechd_conf, exist_ok=True)
    # Speech comes from the one server started below: a client that finds no server does not
    # start one of its own.
    with open(os.path.join(speechd_conf, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "pulse"\nDefaultModule espeak-ng\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                f'LogDir "{run_dir}"\nDisableAutoSpawn\n')
    procs = []
    log = open(os.path.join(run_dir, "processes.log"), "w")
    try:
        procs.append(start(["pulseaudio", "-n", "--load=module-null-sink",
                            "--load=module-native-protocol-unix", "--daemonize=no",
                            "--exit-idle-time=-1"], log, env))
        if not wait_until(lambda: os.path.exists(os.path.join(run_dir, "pulse", "native")),
                          "PulseAudio's socket"):
            return report(run_dir)
        procs.append(start(["speech-dispatcher", "-s", "-t", "0"], log, speech_env(env)))
        if not wait_until(lambda: accepts(os.path.join(run_dir, "speech-dispatcher",
                                                       "speechd.sock")),
                          "speech-dispatcher's socket"):
            return report(run_dir)
        debug_file = os.path.join(run_dir, "orca.debug")
        global SPEECH
        SPEECH = speech = Speech(debug_file)
        orca_env = dict(env, LANG=LANGUAGE["lang"])
        for v in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            orca_env.pop(v, None)
        procs.append(start(["/usr/bin/python3", os.path.abspath(__file__), "--run-orca",
                            debug_file], log, orca_env))
        if speech.wait(lambda line: True, "anything as it starts") is None:
            return report(run_dir)

        game_env = dict(orca_env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        Atspi.init()
        if LATE_BRIDGE:
            launcher = bus_launcher()
            if LATE_BRIDGE == "--late-bridge":
                with stopped(launcher):
                    game = start([game_binary], log, game_env)
                    procs.append(game)
                    qt = running_qt(game.pid)
                    came_unheard(game.pid)
            else:
                with stopped(int(os.environ["XVFB_WM_PID"])):
                    with stopped(launcher):
                        game = start([game_binary], log, game_env)
                        procs.append(game)
                        qt = running_qt(game.pid)
                        set_up_unheard(game.pid)
                    # The bridge has joined once the game is on the bus, and has sent what the
                    # game told it as it joined once the game has answered through it.
                    wait_until(lambda: window_back(game.pid) or on_bus(game.pid),
                               "the game on the accessibility bus")
            comings = run_late_bridge(speech, game) if not failures else None
            if failures:
                print(f"the accessibility bus's launcher ({launcher}) is "
                      f"{process_state(launcher)} now", flush=True)
            if qt and qt >= (6, 8):
                # The game tells a late bridge nothing there (qt_runtime.h): what was heard is
                # shown, not judged.
                speech.read()
                print(f"skipped: on Qt {'.'.join(map(str, qt))} the game does not tell a late "
                      f"bridge what it missed; Orca said {speech.lines!r}"
                      f"; {failures!r}")
                return 77
        else:
            game = start([game_binary], log, game_env)
            procs.append(game)
            comings = run(speech, game)
        # The eight levels climbed in the game whose every shuffle is one move from the level.
        if comings is not None and len(sys.argv) > 3 and not LATE_BRIDGE:
            climb(speech, ([sys.argv[3]], log, game_env), comings, procs)
        if comings is not None:
            check_hints(speech, comings)
            check_messages(speech)
        return report(run_dir)
    finally:
        for p in reversed(procs):
            stop(p)


def report(run_dir):
    if failures:
        print(f"{len(failures)} failure(s); Orca's debug file and the logs: {run_dir}")
        for name in ("processes.log",):
            path = os.path.join(run_dir, name)
            if os.path.exists(path):
                print(open(path, errors="replace").read()[-3000:])
        return 1
    print("Orca: the hint once, the focus after Shuffle, every move's effect, both Entire Puzzle "
          "buttons, the messages and the end heard as expected")
    return 0


def run(speech, game):
    L, keys = LANGUAGE, LANGUAGE["keys"]
    if not keys_without_repeat():
        return
    comings = [["the window shown", 0, None, L["shuffle"]]]
    entire, lower_left, lower_right, upper_left, upper_right, _ = L["moves"]

    # The window, the move keys' hint and the focus on Shuffle; the first level's message. The
    # hint comes with the window (Orca 43 says it as the window's description, after its title;
    # Orca 48, which says none as a window is activated, after the focused control's name: see
    # check_hints). The first level is set up 50 ms after the window shows: its message comes
    # before the window's title or after it, as the window is activated sooner or later, and
    # before the focus (Orca 51 says an application's announcement before the focus events
    # queued with it) or after it (Orca 43, 48). Once, before the player's first key.
    message = expect(L["real game"], 0, "the first level's message as the window came")
    if speech.wait_all([("the window's title", "Tessaloop"), ("the focus on Shuffle", L["shuffle"]),
                        ("the move keys' hint", L["hint"]),
                        ("the first level's message", L["real game"])]) is None:
        return

    # Shift+Tab from Shuffle: Reset is disabled, so Exit. Alt+S there: after the shuffle the focus
    # is on the first move button, the bottom "Entire  Puzzle", and says so.
    came(speech, comings, message)
    key("shift+Tab")
    if speech.wait_text(L["exit"], "the focus on Exit") is None:
        return
    key(keys["shuffle"])
    taken = speech.wait_text(entire, "the focus on the first move button after the shuffle")
    if taken is None:
        return
    if speech.wait_text(L["below"], "where that Entire Puzzle lies") is None:
        return

    # A move with Space, its inverse with Shift+F10: each says what it did. The game goes on:
    # Space on the focus Alt+S left ends nothing.
    key("space")
    heard_in_place(speech, game.pid, "Space on Entire Puzzle")
    key("shift+F10")
    heard_in_place(speech, game.pid, "Shift+F10 on Entire Puzzle")
    if game.poll() is not None:
        fail(f"the game ended (status {game.returncode}) after a move")
        return

    # Tab through the moves: each caption once, no hint after any of them; the top Entire Puzzle
    # tells where it lies.
    for caption in (lower_left, lower_right, upper_left, upper_right, entire):
        key("Tab")
        if speech.wait_text(caption, f"the focus on {caption!r}") is None:
            return
    if speech.wait_text(L["above"], "where the top Entire Puzzle lies") is None:
        return
    # One more move from here, Lower Left by Tab and Shift+Tab: said after the focus.
    key("Tab")
    if speech.wait_text(L["exit"], "the focus on Exit after the top Entire Puzzle") is None:
        return

    # Game > Pattern Play: the message changes and is said, with the focus staying on Exit.
    key(keys["game"])
    speech.read()
    chosen = len(speech.lines)
    message = expect(L["pattern game"], chosen, "Pattern Play's message")
    key(keys["pattern"])
    if speech.wait_text(L["pattern game"], "Pattern Play's message") is None:
        return
    ended(speech, message)
    # How to Play (F1) is read as a box opens, title and text; OK closes it, back on Exit.
    if not read_how_to_play(speech):
        return
    speech.read()
    closed = len(speech.lines)  # what comes from here on was heard after the box was closed
    key("Return")
    comings.append(["back after How to Play", closed, None, L["exit"]])
    if speech.wait_text(L["exit"], "the focus back on Exit after How to Play") is None:
        return
    if not hint_heard(speech, closed, "back after How to Play"):
        return
    came(speech, comings)
    # Tab to 4 Quadrants (the move buttons are disabled), then Game > Regular Game: level 1 is
    # set up afresh, the focus goes to Shuffle and its message is said with it.
    key("Tab")
    if speech.wait_text(L["four quadrants"], "the focus on 4 Quadrants") is None:
        return
    # How to Play once more, Orca kept from reading the Return that closes it until the box has
    # gone, as a busy machine may keep it: Orca then finds the window itself, and says it before
    # the focus (Orca 48). The player hears the hint once all the same.
    if not read_how_to_play(speech):
        return
    speech.read()
    closed = len(speech.lines)
    with orca_paused(game.pid):
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=WAIT_S)
    comings.append(["back after How to Play, Orca late", closed, None, L["four quadrants"]])
    if speech.wait_text(L["four quadrants"], "the focus back on 4 Quadrants, Orca late") is None:
        return
    if not hint_heard(speech, closed, "back after How to Play, Orca late"):
        return
    came(speech, comings)
    # On to Whole Grid before the menu: Orca 48 keeps what it read of a control for up to 2 s, and
    # would say 4 Quadrants' description from before again as the menu closes over it.
    key("Tab")
    if speech.wait_text(L["whole grid"], "the focus on Whole Grid") is None:
        return
    key(keys["game"])
    speech.read()
    message = expect(L["real game"], len(speech.lines),
                     "the first level's message after Regular Game")
    key(keys["regular"])
    # Said with the focus on Shuffle, after its name (and its shortcut, which Orca 50 and later
    # say on a line of their own), neither cutting the other short.
    found = speech.wait_all([("the first level's message again", L["real game"]),
                             ("the focus on Shuffle after Regular Game", L["shuffle"])])
    if found is None:
        return
    said_with_focus(speech, *found, "the first level's message after Regular Game")
    ended(speech, message)

    if not exit_heard(speech, game):
        return
    return comings


# A control's shortcut, said on a line of its own after the control's name (Orca 50 on: Alt+S).
SHORTCUT = re.compile(r"\S+\+\S+")


def said_with_focus(speech, message_at, focus_at, what, also=()):
    """The line at message_at was said after the focus's name at focus_at, with nothing between
    but the control's shortcut (or the lines at the indices in also); and Orca cut neither
    short."""
    lines = speech.lines
    between = [i for i in range(focus_at + 1, message_at) if i not in also]
    if message_at < focus_at or not all(SHORTCUT.fullmatch(lines[i]) for i in between):
        first, last = sorted((message_at, focus_at))
        fail(f"{what} was not said after the focus: {lines[first:last + 1]!r}")
    elif speech.cut_before[message_at] != speech.cut_before[focus_at]:
        fail(f"{what} and the focus were cut short, one by the other: "
             f"{lines[focus_at:message_at + 1]!r}")


# The game's messages, each to be heard once where it comes: [text, the first line heard since
# it came, the first line heard after (just before the player's next key), what].
EXPECTED = []


def expect(text, begin, what):
    EXPECTED.append([text, begin, None, what])
    return EXPECTED[-1]


def ended(speech, *expected):
    """What came has all been heard: the player's next key follows."""
    speech.read()
    for entry in expected:
        entry[2] = len(speech.lines)


def check_messages(speech):
    """Each expected message said exactly once where it comes, and never anywhere else."""
    speech.read()
    lines = speech.lines

    expected = [e for e in EXPECTED if e[2] is not None]  # a run cut short checks what it heard
    for text in {t for t, *_ in expected}:
        windows = [(b, e, w) for t, b, e, w in expected if t == text]
        said = [i for i, line in enumerate(lines) if text in line]
        for begin, end, what in windows:
            heard = [i for i in said if begin <= i < end]
            if len(heard) != 1:
                fail(f"{what} was heard {len(heard)} times: {[lines[i] for i in heard]!r}")
        for i in said:
            if not any(b <= i < e for b, e, _ in windows):
                fail(f"{text!r} was heard after {lines[max(i - 3, 0):i]!r}, where it did not "
                     "come")


def exit_heard(speech, game):
    """Exit ends the game, with status 0; and Orca hears its window go, so that it takes a game
    started next for a new one."""
    speech.read()
    deactivations = speech.deactivations
    key(LANGUAGE["keys"]["exit"])
    try:
        game.wait(WAIT_S)
    except subprocess.TimeoutExpired:
        fail("the game did not end after Exit")
        return False
    if game.returncode != 0:
        fail(f"the game ended with status {game.returncode} after Exit")
        return False
    return wait_until(lambda: speech.read() or speech.deactivations > deactivations,
                      "Orca to hear the game's window go")


def read_box(speech, title, text, what):
    """A message box read as it opens, its title and text; then a player reads it for longer than
    the 2 s an Orca that keeps what it has read (48) keeps the focus's description from before
    the box, and the box can be closed."""
    if speech.wait_text(title, f"{what}'s title") is None:
        return False
    if speech.wait_text(text, f"{what}'s text") is None:
        return False
    return cache_cleared(speech, f"what Orca read before {what}")


def keeps_what_it_read():
    """Whether this Orca keeps what it read of an object (48: it clears that every 2 s from its
    start, so a run that reaches a box sooner has seen no clearing yet)."""
    try:
        with open("/usr/lib/python3/dist-packages/orca/generator.py", encoding="utf-8") as f:
            return "GENERATOR: Clearing cache." in f.read()
    except OSError:
        return False


def cache_cleared(speech, what):
    """Waits until an Orca that keeps what it has read (48) has forgotten it."""
    speech.read()
    if speech.cache_clears or keeps_what_it_read():
        cleared = speech.cache_clears
        return wait_until(lambda: speech.read() or speech.cache_clears > cleared,
                          f"Orca to forget {what}")
    return True


def read_how_to_play(speech):
    key("F1")
    title, text = LANGUAGE["how to play"]
    return read_box(speech, title, text, "How to Play")


class orca_paused:
    """Orca stopped while the block runs, until the game's message box has gone and its window
    is active again; then Orca reads what came meanwhile, the key that closed the box first."""

    def __init__(self, game_pid):
        self.game_pid = game_pid
        self.orca = None
        for entry in os.listdir("/proc"):
            try:
                argv = open(f"/proc/{entry}/cmdline", "rb").read().split(b"\0")
            except OSError:
                continue
            if b"--run-orca" in argv and SPEECH.path.encode() in argv:
                self.orca = int(entry)

    def __enter__(self):
        os.kill(self.orca, signal.SIGSTOP)
        return self

    def __exit__(self, *exc):
        try:
            wait_until(lambda: window_back(self.game_pid), "the box to close while Orca waits")
        finally:
            os.kill(self.orca, signal.SIGCONT)
        return False


def window_back(pid):
    """The game's main window is active and no message box is up, read through AT-SPI; not yet
    while the box is going (its object gone as it is read)."""
    try:
        return window_active(pid)
    except GLib.Error:
        return False


def window_active(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        windows = [app.get_child_at_index(c) for c in range(app.get_child_count())]
        windows = [w for w in windows if w is not None]
        roles = [w.get_role() for w in windows]
        if Atspi.Role.ALERT in roles or Atspi.Role.DIALOG in roles:
            return False
        return any(w.get_role() == Atspi.Role.FRAME
                   and w.get_state_set().contains(Atspi.StateType.ACTIVE) for w in windows)
    return False


def bus_launcher():
    """The process id of the accessibility bus's launcher (at-spi-bus-launcher) of this test's own
    D-Bus session: an application that starts while it is stopped waits for its answer before it
    joins the accessibility bus (Qt asks it for the bus's address, GetAddress, and connects as it
    answers, within 25 s)."""
    from gi.repository import Gio
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "GetConnectionUnixProcessID", GLib.Variant("(s)", ("org.a11y.Bus",)),
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, int(WAIT_S * 1000),
                          None)
    return reply.unpack()[0]


class stopped:
    """A process of this test's (SIGSTOP) while the block runs."""

    def __init__(self, pid):
        self.pid = pid

    def __enter__(self):
        os.kill(self.pid, signal.SIGSTOP)
        return self

    def __exit__(self, *exc):
        os.kill(self.pid, signal.SIGCONT)
        return False


def process_state(pid):
    """What a process is doing, from /proc (R, S, T: stopped ...), or that it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return "gone"


# The game sets its first level up on its own 50 ms timer from the window's showing, which nothing
# outside it can drive; this long after the window's activation that timer has come due.
LEVEL_SET_UP_S = 0.2


def running_qt(pid):
    """The version of the Qt library the game runs on, from its mapped files, as a tuple."""
    found = []

    def mapped():
        try:
            maps = open(f"/proc/{pid}/maps").read()
        except OSError:
            return False
        m = re.search(r"libQt6Core\.so\.(\d+)\.(\d+)\.(\d+)", maps)
        if m:
            found.append(tuple(int(n) for n in m.groups()))
        return bool(m)

    wait_until(mapped, "the game's Qt library", 10.0)
    return found[0] if found else None


def set_up_unheard(pid):
    """Waits until the game, its window shown but not mapped (the window manager stopped), has set
    its first level up: it answers the X server once more after the set-up's timer has come due.
    Within the 25 s the game waits for the launcher."""
    found = []
    if not wait_until(lambda: found.append(game_window(pid)) or found[-1],
                      "the game's window on the X server", 10.0):
        return False
    time.sleep(LEVEL_SET_UP_S)
    return wait_until(lambda: answers_ping(found[-1]), "the game to answer the X server", 10.0)


def on_bus(pid):
    """Whether the game is on the accessibility bus and answers there."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app.get_child_count() > 0
        except GLib.Error:
            return False
    return False


def came_unheard(pid):
    """Waits until the game has taken its window's activation in, and its first level's set-up
    (the window shows before it is activated): the game answers the X server once more after the
    set-up's timer has come due. Within the 25 s the game waits for the launcher."""
    what = "the game to take its window's activation in"
    if not wait_until(lambda: activation_taken(pid), what, 10.0):
        return False
    time.sleep(LEVEL_SET_UP_S)
    return wait_until(lambda: activation_taken(pid), what + " again", 10.0)


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessage), ("pad", ctypes.c_long * 24)]


def x11_library():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int)]
    x11.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
        ctypes.POINTER(ctypes.c_uint)]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    for name in ("XFlush", "XCloseDisplay"):
        getattr(x11, name).argtypes = [ctypes.c_void_p]
    return x11


def window_pid(x11, display, window):
    """The _NET_WM_PID of an X window, or None."""
    kind, size, count, left = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                               ctypes.c_ulong())
    data = ctypes.c_void_p()
    atom = x11.XInternAtom(display, b"_NET_WM_PID", 0)
    if x11.XGetWindowProperty(display, window, atom, 0, 1, 0, 6, ctypes.byref(kind),
                              ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                              ctypes.byref(data)) != 0 or not data.value:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
    x11.XFree(data)
    return pid


def game_window(pid):
    """The game's top-level X window (the one with its _NET_WM_PID), or None."""
    x11 = x11_library()
    display = x11.XOpenDisplay(None)
    if not display:
        return None
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return None
        windows = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
        return next((w for w in windows if window_pid(x11, display, w) == pid), None)
    finally:
        x11.XCloseDisplay(display)


def answers_ping(window):
    """Whether the client of the X window answers a _NET_WM_PING sent to it now: then it has taken
    in every event the server sent it before (the toolkit answers as it reads the ping, in order,
    and hands on what the events before it started, an activation among them, before it waits
    again)."""
    x11 = x11_library()
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    try:
        root = x11.XDefaultRootWindow(display)
        x11.XSelectInput(display, root, 1 << 17)  # StructureNotifyMask: where the answer goes
        ping = x11.XInternAtom(display, b"_NET_WM_PING", 0)
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0], event.xclient.data[1], event.xclient.data[2] = ping, 0, window
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        deadline = time.monotonic() + WAIT_S / 3
        while time.monotonic() < deadline:
            while x11.XPending(display):
                answer = XEvent()
                x11.XNextEvent(display, ctypes.byref(answer))
                if (answer.type == 33 and answer.xclient.data[0] == ping
                        and answer.xclient.data[2] == window):
                    return True
            time.sleep(0.01)
        return False
    finally:
        x11.XCloseDisplay(display)


def activation_taken(pid):
    """Whether the X server's input focus is on the game's window, and the game has taken in its
    FocusIn, and so the window's activation: it answers a ping sent after it."""
    x11 = x11_library()
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    try:
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        x11.XGetInputFocus(display, ctypes.byref(focus), ctypes.byref(revert))
        if focus.value in (0, 1) or window_pid(x11, display, focus.value) != pid:
            return False
    finally:
        x11.XCloseDisplay(display)
    return answers_ping(focus.value)


def run_late_bridge(speech, game):
    """The first level was set up, and the window came to the player (or came only after), before
    the toolkit's bridge had joined the accessibility bus: all the same the player hears the
    window's title, the move keys' hint, the focus on Shuffle and the first level's message, each
    once, whatever the order; then Exit ends the game."""
    L = LANGUAGE
    comings = [["the window shown before the bridge", 0, None, L["shuffle"]]]
    message = expect(L["real game"], 0, "the first level's message, the bridge late")
    if speech.wait_all([("the window's title", "Tessaloop"), ("the focus on Shuffle", L["shuffle"]),
                        ("the move keys' hint", L["hint"]),
                        ("the first level's message", L["real game"])]) is None:
        return
    came(speech, comings, message)
    if not exit_heard(speech, game):
        return
    return comings


def climb(speech, game, comings, procs):
    """The eight levels of the game whose every shuffle is one move from the level: Shuffle, the
    inverse of that move on Lower Left, and the next level's message; after the
    eighth the congratulation is read as its box opens, and after OK Pattern Play's message."""
    L, keys = LANGUAGE, LANGUAGE["keys"]
    # Orca 48 keeps what it read of an object for up to 2 s, and takes the new game's controls for
    # the old one's (the same paths on the bus): the new game starts once it has forgotten them.
    if not cache_cleared(speech, "the game before"):
        return
    game = start(*game)
    procs.append(game)
    speech.read()
    comings.append(["the window shown again", len(speech.lines), None, L["shuffle"]])
    message = expect(L["real game"], len(speech.lines), "the first level's message as the "
                     "second game came")
    if speech.wait_all([("the second game's title", "Tessaloop"),
                        ("the focus on Shuffle in the second game", L["shuffle"]),
                        ("the move keys' hint in the second game", L["hint"]),
                        ("the first level's message in the second game", L["real game"])]) \
       is None:
        return
    # The player reads the window for longer than the 2 s Orca 48 keeps what it read of Shuffle:
    # the focus comes back to Shuffle as the level is restored.
    if not cache_cleared(speech, "what Orca read as the second game came"):
        return
    came(speech, comings, message)
    in_place = re.compile(L["in place"])

    def restored(line):
        m = in_place.search(line)
        return m is not None and m.groups() == ("100", "5")

    for level in range(1, 9):
        key(keys["shuffle"])
        if speech.wait_text(L["moves"][0], f"the focus on Entire Puzzle after level {level}'s "
                            "shuffle") is None:
            return
        key("Tab")
        if speech.wait_text(L["moves"][1], f"the focus on Lower Left at level {level}") is None:
            return
        speech.read()
        moved = len(speech.lines)
        key("shift+F10")
        if level == 8:
            break
        # The move's effect, then the next level's message, after the focus on Shuffle, offered
        # again: the move's effect before the focus or between the focus and the message (Orca 48
        # takes a focus event before the announcements queued ahead of it).
        text = L["level"].format(n=level + 1)
        message = expect(text, moved, f"level {level + 1}'s message")
        found = speech.wait_all([(f"level {level} restored", restored),
                                 (f"level {level + 1}'s message", text),
                                 (f"the focus on Shuffle at level {level + 1}", L["shuffle"])],
                                begin=moved)
        if found is None:
            return
        if found[0] > found[1]:
            fail(f"level {level + 1}'s message came before the move that restored level {level}: "
                 f"{speech.lines[moved:]!r}")
        said_with_focus(speech, found[1], found[2], f"level {level + 1}'s message",
                        also=(found[0],))
        ended(speech, message)
    # The last move's effect, and the congratulation read as its box opens, in either order.
    title, text, end = L["congratulation"]
    if not read_box(speech, title, text, "the congratulation"):
        return
    heard = speech.lines[speech.mark - 1]
    if not read_as(end, heard):
        fail(f"the congratulation was read as {heard!r}, without {end!r}")
    speech.read()
    if not any(restored(line) for line in speech.lines[moved:]):
        fail(f"the move that restored level 8 was not heard: {speech.lines[moved:]!r}")
    speech.read()
    closed = len(speech.lines)
    key("Return")
    comings.append(["back after the congratulation", closed, None, L["four quadrants"]])
    # Pattern Play's message and the move keys' hint; and the focus on 4 Quadrants, unless Orca
    # took it unsaid (Orca 48 does, for the key it reads after the box it closed has gone).
    message = expect(L["pattern game"], closed, "Pattern Play's message after the congratulation")
    if speech.wait_text(L["pattern game"], "Pattern Play's message after the congratulation") \
       is None:
        return
    if not hint_heard(speech, closed, "back after the congratulation"):
        return
    came(speech, comings, message)
    exit_heard(speech, game)


def read_as(text, heard):
    """Whether heard says text, each run of four or more of one mark in it said as it is or by
    its count, as Orca 50 and later say it ("10 ! characters", "10 mal das Zeichen !")."""
    pattern, last = "", 0
    for run in re.finditer(r"([^\w\s])\1{3,}", text):
        mark = re.escape(run.group(1))
        pattern += re.escape(text[last:run.start()]) + (
            rf"(?:{re.escape(run.group(0))}|\s*{len(run.group(0))}\b[^\w{mark}]*(?:\w+\s+)*{mark})")
        last = run.end()
    return re.search(pattern + re.escape(text[last:]), heard) is not None


def check_hints(speech, comings):
    # The hint comes with the window each time the player comes to it (at the start, after a
    # message box): once among what Orca says as the window comes, after the window's title or the
    # name of the control the focus lands on (with it, or as the focus's description changes, if
    # Orca took the focus unsaid); before the player's next key; never anywhere else.
    L = LANGUAGE
    speech.read()
    lines = speech.lines
    hints = [i for i, line in enumerate(lines) if L["hint"] in line]

    comings = [c for c in comings if c[2] is not None]  # a run cut short checks what it heard

    def within(i, begin, end):
        return begin <= i < end

    for what, begin, end, focus in comings:
        heard = [i for i in hints if within(i, begin, end)]
        if len(heard) != 1:
            fail(f"the move keys' hint was heard {len(heard)} times as the window came ({what}): "
                 f"{lines[begin:end]!r}")
            continue
        i = heard[0]
        said_before = [lines[i].replace(L["hint"], "")] + lines[begin:i]
        if not any("Tessaloop" in line or focus in line for line in said_before):
            fail(f"the move keys' hint ({what}) came after {lines[begin:i]!r}, before the "
                 f"window's title or the focus on {focus!r}")
    elsewhere = [i for i in hints if not any(within(i, b, p) for _, b, p, _ in comings)]
    for i in elsewhere:
        fail(f"the move keys' hint was heard after {lines[max(i - 2, 0):i]!r}, where the window "
             "did not come to the player")


def run_orca(debug_file):
    """Orca as `orca --debug-file=FILE` starts it, for this test alone. The orca command, asked to
    --replace, kills every process named orca of this user, and without it refuses to start where
    one runs: the tests side by side, or a user's own screen reader, would end each other. Its
    debug file is written a block at a time; here a line at a time, so that what Orca says is read
    as it says it."""
    sys.path.insert(1, "/usr/lib/python3/dist-packages")
    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1)
    import importlib.util
    if importlib.util.find_spec("orca.gsettings_registry"):
        # Orca 51 and later (Debian testing): its settings in GSettings, no settings manager. The
        # modules its launcher imports before Orca itself, in its order: imported from Orca
        # itself first, they meet in a circle.
        from orca import debugging_tools_manager, extension_loader  # noqa: F401
        from orca import gsettings_registry, messages  # noqa: F401
        from orca import screen_reader_manager, speech_manager  # noqa: F401
        from orca import orca
        return orca.main()
    from orca import orca
    if hasattr(orca, "getSettingsManager"):  # Orca 43 (Debian 12)
        manager = orca.getSettingsManager()
        prefs_dir = manager.getPrefsDir
    else:  # Orca 48 (Debian 13): the same manager, its names in snake case
        from orca import settings_manager
        manager = settings_manager.get_manager()
        prefs_dir = manager.get_prefs_dir
    manager.activate(None, {})
    sys.path.insert(0, prefs_dir())
    return orca.main()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--run-orca":
        sys.exit(run_orca(sys.argv[2]))
    sys.exit(main())
