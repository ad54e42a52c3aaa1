#!/usr/bin/env python3
"""The frame checker (wayland_frames_check.py) on small protocol logs, each written as libwayland
1.21, 1.23 and 1.26 write them, of a toolkit that destroys a hidden window's surface and of one
that keeps it: a window that goes with its frame's answer due fails, one that went after the
answer passes, and one whose frame was never going to be answered is counted apart."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("wayland_frames_check.py")


def spell(release, ms, message, sent, queue="Default Queue"):
    """One line of the log, as that libwayland release writes it."""
    arrow = " -> " if sent else ""
    if release == "1.21":
        return f"[{ms:10.3f}] {arrow}{message.replace('#', '@')}"
    prefix = f" {{{queue}}}" if queue else ""
    if release == "1.23":
        return f"[{ms:10.3f}]{prefix} {arrow}{message}"
    seconds = 23 * 3600 + 59 * 60 + 59.898 + ms / 1000  # 1.26: the time of day; midnight at 102 ms
    h, rest = divmod(seconds % (24 * 3600), 3600)
    m, s = divmod(rest, 60)
    return f"[{int(h):02d}:{int(m):02d}:{s:09.6f}]{prefix} {arrow}{message}"


def window_log(release, keeps_surface, hide_after_ms, answer_after_ms):
    """A window shown, asking for a frame at 100 ms, answered answer_after_ms later (never, for
    None), and hidden hide_after_ms after asking: its xdg_surface destroyed, and its wl_surface
    too unless the toolkit keeps it. Then the window shown again and ended cleanly."""
    lines = []

    def at(ms, message, sent=True, queue="Default Queue"):
        lines.append((ms, spell(release, ms, message, sent, queue)))

    at(10, "xdg_wm_base#3.get_xdg_surface(new id xdg_surface#14, wl_surface#13)")
    at(100, "wl_surface#13.frame(new id wl_callback#68)", queue=None)
    at(100.5, "wl_surface#13.commit()")
    if answer_after_ms is not None:
        at(100 + answer_after_ms, "wl_callback#68.done(1285939)", sent=False, queue=None)
    at(100 + hide_after_ms, "xdg_toplevel#15.destroy()")
    at(100 + hide_after_ms, "xdg_surface#14.destroy()")
    if not keeps_surface:
        at(100 + hide_after_ms, "wl_surface#13.destroy()")
        at(900, "xdg_wm_base#3.get_xdg_surface(new id xdg_surface#14, wl_surface#17)")
        at(1000, "xdg_surface#14.destroy()")
        at(1000, "wl_surface#17.destroy()")
    else:
        at(900, "xdg_wm_base#3.get_xdg_surface(new id xdg_surface#14, wl_surface#13)")
        at(1000, "xdg_surface#14.destroy()")
        at(1000, "wl_surface#13.destroy()")
    lines.sort(key=lambda line: line[0])
    return "\n".join(text for _, text in lines) + "\nThe program's own line\n"


def check(log, fewest=2):
    with tempfile.NamedTemporaryFile("w", suffix=".log") as f:
        f.write(log)
        f.flush()
        run = subprocess.run([sys.executable, str(CHECK), f.name, str(fewest)],
                             capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout


class FramesCheck(unittest.TestCase):
    def test_each_release_and_toolkit(self):
        # hide after (ms) | answer after (ms, None: never) | status | what the summary says
        cases = [
            (20, 10, 0, "2 windows gone: 0 with the frame's answer due, 0 with a frame left"),
            (5, 10, 1, "2 windows gone: 1 with the frame's answer due, 0 with a frame left"),
            (400, None, 0, "2 windows gone: 0 with the frame's answer due, 1 with a frame left"),
        ]
        for release in ("1.21", "1.23", "1.26"):
            for keeps_surface in (False, True):
                for hide, answer, status, summary in cases:
                    with self.subTest(release=release, keeps_surface=keeps_surface, hide=hide):
                        got, out = check(window_log(release, keeps_surface, hide, answer))
                        self.assertEqual(got, status, out)
                        self.assertIn(f"1 frames asked for, {summary}", out)

    def test_too_few_windows_gone_to_tell(self):
        got, out = check(window_log("1.23", True, 20, 10), fewest=3)
        self.assertEqual(got, 1, out)
        self.assertIn("fewer than 3 windows gone", out)


if __name__ == "__main__":
    unittest.main()
