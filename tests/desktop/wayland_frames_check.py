#!/usr/bin/env python3
"""Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) and checks that no window went
while the compositor's answer to a frame its surface asked for was still due. A window goes when
its surface is destroyed or, where the toolkit keeps the surface of a hidden window, when the
surface's xdg_surface is destroyed: either way the window is off the screen and its frame's
answer has nowhere to go. A frame the compositor left unanswered for longer than it ever takes
(ANSWER_MS) is counted apart: it was never going to be answered (a window that ends before the
compositor showed it). Prints what it counted; exit status 1 on any window gone with an answer
due, or when the log shows too few windows gone to tell.

The log is read as libwayland 1.21 to 1.26 write it: objects as wl_surface@13 or wl_surface#13,
messages with or without the name of their event queue ({Default Queue}), times in milliseconds
since an arbitrary start ([1676700.977]) or as the time of day ([12:11:50.298755])."""
import re
import sys

ID = r"[@#](\d+)"
QUEUE = r"(?: \{[^}]*\})?"  # the queue's name, where libwayland gives it
STAMP_MS = re.compile(r"^\[\s*(\d+\.\d+)\]")
STAMP_CLOCK = re.compile(r"^\[(\d+):(\d\d):(\d\d(?:\.\d+)?)\]")
SENT = re.compile(r"^\[[^\]]*\]" + QUEUE + r"\s+-> (\w+)" + ID + r"\.(\w+)\((.*)\)\s*$")
RECEIVED = re.compile(r"^\[[^\]]*\]" + QUEUE + r" (\w+)" + ID + r"\.(\w+)\((.*)\)\s*$")
NEW_ID = re.compile(r"new id (\w+)" + ID)
OBJECT = re.compile(r"(\w+)" + ID)
ANSWER_MS = 150  # answers come within about two frames, 35 ms, even on a busy machine
DAY_MS = 24 * 3600 * 1000


def stamp_ms(line):
    """The line's time in milliseconds, or None for a line that is not the protocol's."""
    if m := STAMP_MS.match(line):
        return float(m.group(1))
    if m := STAMP_CLOCK.match(line):
        return ((int(m.group(1)) * 60 + int(m.group(2))) * 60 + float(m.group(3))) * 1000
    return None


class Windows:
    """What the log tells of the surfaces: frames asked for and answered, windows gone."""

    def __init__(self):
        self.pending = {}  # surface -> (its last frame's callback, when asked), until answered
        self.roles = {}  # xdg_surface -> the wl_surface it shows
        self.gone_surfaces = set()  # surfaces whose window went, the surface itself kept
        self.frames = self.gone = self.due = self.never = 0
        self.reports = []

    def frame(self, surface, callback, now):
        self.pending[surface] = (callback, now)
        self.frames += 1

    def answered(self, callback):
        for surface, (asked, _) in list(self.pending.items()):
            if asked == callback:
                del self.pending[surface]

    def shown(self, xdg_surface, surface):
        self.roles[xdg_surface] = surface
        self.gone_surfaces.discard(surface)

    def role_ended(self, xdg_surface, now, number):
        surface = self.roles.pop(xdg_surface, None)
        if surface is not None:
            self.went(surface, now, number)
            self.gone_surfaces.add(surface)

    def destroyed(self, surface, now, number):
        for xdg_surface in [x for x, s in self.roles.items() if s == surface]:
            del self.roles[xdg_surface]
        if surface in self.gone_surfaces:  # its window went with its role already
            self.gone_surfaces.discard(surface)
            return
        self.went(surface, now, number)

    def went(self, surface, now, number):
        self.gone += 1
        if surface not in self.pending:
            return
        callback, asked = self.pending.pop(surface)
        if now - asked >= ANSWER_MS:
            self.never += 1
            return
        self.due += 1
        if self.due <= 20:
            self.reports.append(f"line {number}: wl_surface {surface} went {now - asked:.1f} ms "
                                f"after asking for frame wl_callback {callback}, still unanswered")


def read(lines):
    windows = Windows()
    last = None
    day = 0.0  # days passed, for times of day that pass midnight
    for number, line in enumerate(lines, 1):
        now = stamp_ms(line)
        if now is None:
            continue
        if last is not None and now + day < last - DAY_MS / 2:
            day += DAY_MS
        now += day
        last = now
        if m := SENT.match(line):
            interface, target, request, arguments = m.groups()
            if interface == "wl_surface" and request == "frame":
                if new := NEW_ID.search(arguments):
                    windows.frame(target, new.group(2), now)
            elif interface == "wl_surface" and request == "destroy":
                windows.destroyed(target, now, number)
            elif interface == "xdg_wm_base" and request == "get_xdg_surface":
                new = NEW_ID.search(arguments)
                shown = [o for o in OBJECT.findall(arguments) if o[0] == "wl_surface"]
                if new and shown:
                    windows.shown(new.group(2), shown[0][1])
            elif interface == "xdg_surface" and request == "destroy":
                windows.role_ended(target, now, number)
        elif m := RECEIVED.match(line):
            interface, target, event, _ = m.groups()
            if interface == "wl_callback" and event == "done":
                windows.answered(target)
    return windows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: wayland_frames_check.py LOG FEWEST_GONE")
    log, fewest = sys.argv[1], int(sys.argv[2])
    with open(log, errors="replace") as lines:
        windows = read(lines)
    for report in windows.reports:
        print(report)
    print(f"{windows.frames} frames asked for, {windows.gone} windows gone: {windows.due} with "
          f"the frame's answer due, {windows.never} with a frame left unanswered for "
          f"{ANSWER_MS} ms or more")
    if windows.gone < fewest:
        print(f"fewer than {fewest} windows gone: the run did not show enough")
        sys.exit(1)
    sys.exit(1 if windows.due else 0)


if __name__ == "__main__":
    main()
