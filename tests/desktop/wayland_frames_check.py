#!/usr/bin/env python3
"""Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) and checks that no surface was
destroyed while the compositor's answer to a frame it asked for was still due. A frame the
compositor left unanswered for longer than it ever takes (ANSWER_MS) is counted apart: it was
never going to be answered (a window that ends before the compositor showed it). Prints what it
counted; exit status 1 on any surface destroyed with an answer due, or when the log shows too
few surfaces destroyed to tell."""
import re
import sys

STAMP = re.compile(r"^\[\s*(\d+\.\d+)\]")
FRAME = re.compile(r"-> wl_surface@(\d+)\.frame\(new id wl_callback@(\d+)\)")
DONE = re.compile(r"\] wl_callback@(\d+)\.done\(")
DESTROY = re.compile(r"-> wl_surface@(\d+)\.destroy\(\)")
ANSWER_MS = 150  # answers come within about two frames, 35 ms, even on a busy machine


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: wayland_frames_check.py LOG FEWEST_DESTROYED")
    log, fewest = sys.argv[1], int(sys.argv[2])
    pending = {}  # surface -> (its last frame's callback, when asked), until that frame is answered
    destroyed = due = never = frames = 0
    with open(log, errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            stamp = STAMP.match(line)
            if not stamp:
                continue
            now = float(stamp.group(1))
            if m := FRAME.search(line):
                pending[m.group(1)] = (m.group(2), now)
                frames += 1
            elif m := DONE.search(line):
                for surface, (callback, _) in list(pending.items()):
                    if callback == m.group(1):
                        del pending[surface]
            elif m := DESTROY.search(line):
                destroyed += 1
                if m.group(1) not in pending:
                    continue
                callback, asked = pending.pop(m.group(1))
                if now - asked >= ANSWER_MS:
                    never += 1
                    continue
                due += 1
                if due <= 20:
                        print(f"line {number}: wl_surface@{m.group(1)} destroyed {now - asked:.1f} "
                          f"ms after asking for frame wl_callback@{callback}, still unanswered")
    print(f"{frames} frames asked for, {destroyed} surfaces destroyed: {due} with the frame's "
          f"answer due, {never} with a frame left unanswered for {ANSWER_MS} ms or more")
    if destroyed < fewest:
        print(f"fewer than {fewest} surfaces destroyed: the run did not show enough")
        sys.exit(1)
    sys.exit(1 if due else 0)


if __name__ == "__main__":
    main()
