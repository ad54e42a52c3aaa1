#!/usr/bin/python3
"""The game's --help read against its manual page, as a terminal shows both.

The manual page is rendered by groff with lines too long to wrap, so that each paragraph is one
line; --help comes from the built game, started with nothing in its environment. Line by line,
--help must name the program and describe it as the manual's NAME does, then list the options of
the manual's OPTIONS in the same order and with the same names, each described in the sentences
its manual paragraph begins with, wrapped into one column.

Usage: help_test.py GAME_BINARY MANUAL_PAGE
"""

import os
import re
import subprocess
import sys

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def manual(page):
    """The rendered page: its sections by heading, each a list of its lines, indents kept."""
    text = subprocess.run(
        ["groff", "-man", "-Tutf8", "-rLL=5000n", "-P-c", "-P-b", "-P-u", "-P-o", page],
        check=True, capture_output=True, text=True, env={"PATH": "/usr/bin:/bin"}).stdout
    sections, name = {}, None
    for line in text.splitlines():
        if re.fullmatch(r"[A-Z][A-Z ]*", line):
            name = line
            sections[name] = []
        elif name is not None and line.strip():
            sections[name].append(line)
    return sections


def manual_options(lines):
    """(names, paragraph) for every option the OPTIONS section describes, in its order."""
    options = []
    tag = None
    for line in lines:
        indent = len(line) - len(line.lstrip())
        if line.lstrip().startswith("-") and tag is None:
            tag = line.strip()
        elif tag is not None and indent > 7:
            options.append((tag, line.strip()))
            tag = None
        else:
            tag = None  # a paragraph of the section's own, not an option's
    return options


def help_options(lines):
    """(names, description, problems) for every option --help lists after its "Options:" line."""
    options, problems = [], []
    column = None
    for number, line in enumerate(lines, 1):
        entry = re.fullmatch(r"  (-\S.*?)  +(\S.*)", line)
        if entry:
            options.append([entry.group(1), entry.group(2)])
            start = entry.start(2)
            if column is not None and start != column:
                problems.append(f"line {number}: description starts in column {start + 1}, "
                                f"the others in {column + 1}")
            column = start
        elif options and column is not None and re.fullmatch(r" +\S.*", line):
            indent = len(line) - len(line.lstrip())
            if indent != column:
                problems.append(f"line {number}: continued in column {indent + 1}, not "
                                f"{column + 1}: {line!r}")
            options[-1][1] += " " + line.strip()
        else:
            problems.append(f"line {number} is neither an option nor its continuation: {line!r}")
        if len(line) > 79:
            problems.append(f"line {number} is {len(line)} characters wide: {line!r}")
    return [tuple(o) for o in options], problems


def main():
    game, page = sys.argv[1], sys.argv[2]
    sections = manual(page)
    # Nothing of the test's environment but the sanitizers' settings.
    env = {k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")}
    run = subprocess.run([game, "--help"], capture_output=True, text=True, env=env, timeout=30)
    if run.returncode != 0 or run.stderr:
        fail(f"--help ended with status {run.returncode}, stderr {run.stderr!r}")
    lines = run.stdout.split("\n")
    if lines[-1] != "":
        fail("--help does not end with a newline")
    lines = lines[:-1]

    # NAME reads "tessaloop - colour puzzle of five concentric rings".
    program, _, summary = " ".join(sections.get("NAME", [])).strip().partition(" - ")
    expected_head = [f"Usage: {program} [options]", None, "", "Options:"]
    head = lines[:4]
    for number, (seen, expected) in enumerate(zip(head, expected_head), 1):
        if expected is None:
            if not (seen.endswith(f" {summary}.") and summary):
                fail(f"line {number}, {seen!r}, does not describe the game as NAME does: "
                     f"{summary!r}")
        elif seen != expected:
            fail(f"line {number} is {seen!r}, not {expected!r}")
    if len(head) < 4:
        fail(f"--help has {len(lines)} lines, no list of options")
        return 1

    listed, problems = help_options(lines[4:])
    for p in problems:
        fail(f"--help {p}")
    described = manual_options(sections.get("OPTIONS", []))
    if not described:
        fail("the manual page's OPTIONS describes no option")
    if [n for n, _ in listed] != [n for n, _ in described]:
        fail(f"--help lists {[n for n, _ in listed]}, the manual page "
             f"{[n for n, _ in described]}")
    manual_words = dict(described)
    for names, words in listed:
        paragraph = manual_words.get(names)
        if paragraph is None:
            continue
        if paragraph != words and not (words.endswith(".") and paragraph.startswith(words + " ")):
            at = next((i for i, (a, b) in enumerate(zip(words, paragraph)) if a != b),
                      min(len(words), len(paragraph)))
            fail(f"{names}: --help says {words!r}, the manual page {paragraph!r} (they part at "
                 f"character {at + 1}: {words[at:at + 12]!r} against {paragraph[at:at + 12]!r})")

    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print(f"--help: {len(listed)} options, as the manual page names and describes them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
