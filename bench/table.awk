# Reads the benchmarks' JSON reports and bench_startup's "name value" lines, and prints one
# Markdown table of the medians with their ratios against the floors and targets.
# Plain POSIX awk (Debian's mawk will do): no JSON library, so it reads the reports line by line,
# one "key": value pair a line, as Google Benchmark writes them.

function trim(s) {
    sub(/^[ \t]+/, "", s)
    sub(/[ \t,]+$/, "", s)
    return s
}

function unquote(s) {
    sub(/^"/, "", s)
    sub(/"$/, "", s)
    return s
}

function nsPer(unit) {
    if (unit == "us") return 1e3
    if (unit == "ms") return 1e6
    if (unit == "s") return 1e9
    return 1
}

# "window/x/iterations:1/repeats:40/manual_time" -> "window/x"
function shortName(name) {
    sub(/\/iterations:[0-9]+/, "", name)
    sub(/\/repeats:[0-9]+/, "", name)
    sub(/\/manual_time$/, "", name)
    return name
}

function duration(ns) {
    if (ns == "") return "n/a"
    if (ns < 1e3) return sprintf("%.1f ns", ns)
    if (ns < 1e4) return sprintf("%.2f µs", ns / 1e3)
    if (ns < 1e6) return sprintf("%.0f µs", ns / 1e3)
    if (ns < 1e7) return sprintf("%.2f ms", ns / 1e6)
    return sprintf("%.1f ms", ns / 1e6)
}

function mib(kib) {
    return sprintf("%.1f MiB", kib / 1024)
}

# The figure a benchmark's median reports, in ns; "" when it did not run or failed.
function median(name) {
    return (name in med) ? med[name] : ""
}

function counter(name, key) {
    return ((name SUBSEP key) in ctr) ? ctr[name SUBSEP key] : ""
}

function ratio(value, floor) {
    if (value == "" || floor == "" || floor + 0 == 0) return ""
    return value / floor
}

# A limit is a ratio ("2" is within 2x of what the row is held against); its label, if given, is
# how the target column shows it.
function row(figure, value, against, r, limit, notes, limitLabel,    result, rs, ls) {
    rs = (r == "") ? "—" : sprintf("%.2f×", r)
    if (limit == "") {
        ls = "—"
        result = "—"
    } else {
        ls = (limitLabel != "") ? limitLabel : sprintf("≤ %.1f×", limit)
        if (r == "") result = "FAILED"
        else result = (r <= limit) ? "ok" : "over"
    }
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, value, against, rs, ls, result, notes
}

# A row of display_memory.sh's figures for one Wayland compositor (its names' prefix: weston is the
# pixman renderer's), against the same window on X; nothing where that compositor gave no figure.
function displayRow(name, figure,    key, runs, one) {
    key = (name == "weston_pixman") ? "display.weston" : "display." name
    if (!((key "_rss_kib") in st)) return
    runs = st[key "_runs"] + 0
    one = ""
    if ((key "_rss_one_kib") in st)
        one = sprintf("; the runs that kept one: %s (%.2f×)", mib(st[key "_rss_one_kib"]),
                      ratio(st[key "_rss_one_kib"], st["display.x_rss_kib"]))
    row(figure, mib(st[key "_rss_kib"]), "the same window on X (Xvfb, openbox)",
        ratio(st[key "_rss_kib"], st["display.x_rss_kib"]), 1.1,
        sprintf("%s on X; GL driver libraries mapped: %d, on X %d; window buffers in shared memory: %s (%s window-sized; runs that kept two: %d of %d), on X %s",
                mib(st["display.x_rss_kib"]), st[key "_gl_maps"], st["display.x_gl_maps"],
                mib(st[key "_shared_kib"]), st[key "_buffers"], st[key "_runs_two"], runs,
                mib(st["display.x_shared_kib"])) one)
}

function benchRow(figure, name, floorName, floorLabel, limit, notes, limitLabel,    v) {
    v = median(name)
    if (v == "" && (name in err)) notes = "FAILED: " err[name]
    row(figure, duration(v), floorLabel, ratio(v, median(floorName)), limit, notes, limitLabel)
}

# The slowest of several benchmarks: sets slowName, returns its median.
function slowest(list,    n, names, i, v, best) {
    n = split(list, names, " ")
    best = ""
    slowName = ""
    for (i = 1; i <= n; ++i) {
        v = median(names[i])
        if (v != "" && (best == "" || v > best)) {
            best = v
            slowName = names[i]
        }
    }
    return best
}

function pixels(n) {
    if (n >= 1e6) return sprintf("%.2f Mpx", n / 1e6)
    if (n >= 1e3) return sprintf("%.0f kpx", n / 1e3)
    return sprintf("%.0f px", n)
}

function windowNotes(n) {
    return sprintf("%s board paint a click, %s cells change colour; of it the board's paint " \
                   "event %s, the window's whole update %s; repainted a move: %s of the board, " \
                   "%s elsewhere (device pixels)",
                   counter(n, "board_paints") + 0, counter(n, "cells_changed") + 0,
                   duration(counter(n, "board_paint_us") * 1e3),
                   duration(counter(n, "window_update_us") * 1e3),
                   pixels(counter(n, "board_painted_px") + 0),
                   pixels(counter(n, "other_painted_px") + 0))
}

function moveLabel(name) {
    sub(/^model\/move\//, "", name)
    gsub(/_/, " ", name)
    sub(/\//, ", ", name)
    return name
}

BEGIN {
    split("name family_index per_family_instance_index run_name run_type repetitions " \
          "repetition_index threads aggregate_name aggregate_unit iterations real_time cpu_time " \
          "time_unit error_occurred error_message", fields, " ")
    for (i in fields) notCounter[fields[i]] = 1
}

FILENAME ~ /\.json$/ {
    if ($0 ~ /^[ \t]*\{[ \t]*$/) {
        split("", cur)
        next
    }
    if ($0 ~ /^[ \t]*"[^"]+": /) {
        key = $0
        sub(/^[ \t]*"/, "", key)
        sub(/".*$/, "", key)
        value = $0
        sub(/^[ \t]*"[^"]+":[ \t]*/, "", value)
        cur[key] = unquote(trim(value))
        next
    }
    if ($0 ~ /^[ \t]*\},?[ \t]*$/ && ("run_name" in cur)) {
        name = shortName(cur["run_name"])
        if (cur["error_occurred"] == "true") err[name] = cur["error_message"]
        if (cur["aggregate_name"] == "median") {
            f = nsPer(cur["time_unit"])
            med[name] = cur["real_time"] * f
            for (k in cur) {
                if (!(k in notCounter)) ctr[name SUBSEP k] = cur[k]
            }
        }
        split("", cur)
    }
    next
}

# bench_startup's "name value" lines.
NF >= 2 {
    k = $1
    $1 = ""
    st[k] = trim($0)
}

END {
    print "| Figure | Median | Held against | Ratio | Target | Result | Notes |"
    print "|---|---|---|---|---|---|---|"

    floor = "model/floor_gather_100"
    row("Floor: 100 colours gathered through an index table", duration(median(floor)), "—", "",
        "", "out[i] = in[from[i]], the whole-board move's permutation")
    benchRow("Model move: Upper Left, left click (quadrant, 24 cells)",
             "model/move/upper_left/left_click", floor, "floor", 2)
    benchRow("Model move: Entire Puzzle, left click (whole board, 100 cells)",
             "model/move/whole_board_below/left_click", floor, "floor", 2)
    m = "model/move/"
    q = slowest(m "lower_left/left_click " m "lower_left/right_press " \
                m "lower_right/left_click " m "lower_right/right_press " \
                m "upper_left/left_click " m "upper_left/right_press " \
                m "upper_right/left_click " m "upper_right/right_press")
    row("Model move: slowest of the 8 quadrant moves", duration(q), "floor",
        ratio(q, median(floor)), 2, moveLabel(slowName))
    w = slowest(m "whole_board_below/left_click " m "whole_board_below/right_press " \
                m "whole_board_above/left_click " m "whole_board_above/right_press")
    row("Model move: slowest of the 4 whole-board moves", duration(w), "floor",
        ratio(w, median(floor)), 2, moveLabel(slowName))
    benchRow("Pattern move: Whole Grid (one whole-board move)", "model/pattern/whole_grid",
             floor, "floor", 2)
    benchRow("Pattern move: 4 Quadrants (four quadrant moves)", "model/pattern/four_quadrants",
             floor, "floor", "")
    benchRow("Game::cmdMixClick(3), the handler with its checks",
             "model/game/cmdMixClick/upper_left", floor, "floor", "")
    benchRow("Game::cmdMixClick(0)", "model/game/cmdMixClick/whole_board", floor, "floor", "")
    benchRow("Goal poll tick, level 8, unsolved board", "model/goal_poll/level8_unsolved", "",
             "—", "", "timerTick(9) after 99 shuffle moves")
    benchRow("Goal poll tick, level 8, one move from solved",
             "model/goal_poll/level8_one_move_away", "", "—", "",
             "timerTick(9), one Lower Left click from the goal")

    med["target/1ms"] = 1e6
    n = "window/move/upper_left"
    benchRow("Window move + repaint: Upper Left click", n, "target/1ms", "1 ms", 1,
             windowNotes(n), "< 1 ms")
    n = "window/move/whole_board"
    benchRow("Window move + repaint: Entire Puzzle click", n, "target/1ms", "1 ms", 1,
             windowNotes(n), "< 1 ms")
    n = "window/tap/upper_left"
    benchRow("Window move + repaint: Upper Left tapped by a finger", n, "target/1ms", "1 ms", 1,
             windowNotes(n), "< 1 ms")
    n = "window/move/upper_left_marks"
    benchRow("Window move + repaint with Color Marks: Upper Left click", n, "target/1ms", "1 ms",
             1, windowNotes(n), "< 1 ms")
    n = "window/move/whole_board_marks"
    benchRow("Window move + repaint with Color Marks: Entire Puzzle click", n, "target/1ms",
             "1 ms", 1, windowNotes(n), "< 1 ms")
    ns = split(screens, screenList, " ")
    for (i = 1; i <= ns; ++i) {
        split(screenList[i], parts, "@")
        label = parts[1]
        sub(/x/, " × ", label)
        label = label ", scale " parts[2]
        n = "window/move/upper_left/screen:" screenList[i]
        benchRow("Window move + repaint at " label ": Upper Left click", n, "target/1ms", "1 ms",
                 1, windowNotes(n), "< 1 ms")
        n = "window/move/whole_board/screen:" screenList[i]
        benchRow("Window move + repaint at " label ": Entire Puzzle click", n, "target/1ms",
                 "1 ms", 1, windowNotes(n), "< 1 ms")
    }
    n = "window/shuffle_99"
    v = median(n)
    benchRow("Shuffle of 99 moves through the window", n, "", "—", "",
             sprintf("%s a move with its pump; %s board paints",
                     (v == "") ? "n/a" : duration(v / 99), counter(n, "board_paints") + 0))
    n = "window/completing_move_to_next_level"
    med["target/50ms"] = 50e6
    benchRow("Completing right press → level 2 set up", n, "target/50ms", "50 ms poll", "",
             sprintf("poll wait %s, tick's own work %s, level 2 painted %s later; the press " \
                     "is swept over the poll's cycle",
                     duration(counter(n, "poll_wait_ms") * 1e6),
                     duration(counter(n, "tick_work_us") * 1e3),
                     duration(counter(n, "then_paint_us") * 1e3)))

    bare = st["bare.exposed_ms"] * 1e6
    text = st["text.exposed_ms"] * 1e6
    row("Start-up: bare QMainWindow exposed", duration(bare), "—", "", "",
        sprintf("process start to first expose handled; main() reached at %s",
                duration(st["bare.main_ms"] * 1e6)))
    row("Start-up: bare QMainWindow with a menu bar and a label", duration(text), "bare",
        ratio(text, bare), "", "the first text loads the fonts")
    v = st["game.exposed_ms"] * 1e6
    row("Start-up: game window exposed", duration(v), "bare", ratio(v, bare), "",
        sprintf("window built at %s", duration(st["game.timer1_started_ms"] * 1e6)))
    v = st["game.level1_painted_ms"] * 1e6
    row("Start-up: game at level 1, painted (raw)", duration(v), "bare", ratio(v, bare), "",
        sprintf("includes Timer1's wait: its tick came %s after the expose",
                duration(st["game.timer1_idle_ms"] * 1e6)))
    v = st["game.level1_less_idle_ms"] * 1e6
    # Held against the window with text: any window with a menu bar and a label pays for loading
    # the fonts, and the game's own cost is what it does beyond that.
    row("Start-up: game at level 1, painted, less Timer1's idle wait", duration(v),
        "window with text", ratio(v, text), 1.15,
        sprintf("against the bare window: %.2f×", ratio(v, bare)), "≤ 1.15×")
    v = ("game.paired_ratio" in st) ? st["game.paired_ratio"] + 0 : ""
    row("Start-up, run by run: game at level 1, less Timer1's wait, / window with text",
        (v == "") ? "n/a" : sprintf("%.2f×", v), "window with text", v, 1.15,
        "the median of each run's own ratio, its two probes started one after the other",
        "≤ 1.15×")
    v = st["game.cpu_ms"] * 1e6
    row("Start-up CPU time: game, to level 1 and its exit", duration(v), "window with text",
        ratio(v, st["text.cpu_ms"] * 1e6), "",
        sprintf("user and system time of the whole process; the window with text %s",
                duration(st["text.cpu_ms"] * 1e6)))
    v = st["marks.level1_less_idle_ms"] * 1e6
    row("Start-up with --color-marks: level 1 painted, less Timer1's idle wait", duration(v),
        "game", ratio(v, st["game.level1_less_idle_ms"] * 1e6), "", "every cell marked")
    v = st["german.level1_less_idle_ms"] * 1e6
    row("Start-up in German (LANG=de_DE.UTF-8): level 1 painted, less Timer1's idle wait",
        duration(v), "game", ratio(v, st["game.level1_less_idle_ms"] * 1e6), 1.05,
        "the game's and Qt's translations loaded, every text translated", "≤ 1.05×")
    row("Peak memory: bare QMainWindow", mib(st["bare.peak_kib"]), "—", "", "",
        "ru_maxrss of the child")
    row("Peak memory: bare QMainWindow with a menu bar and a label", mib(st["text.peak_kib"]),
        "bare", ratio(st["text.peak_kib"], st["bare.peak_kib"]), "", "")
    row("Peak memory: game at level 1", mib(st["game.peak_kib"]), "window with text",
        ratio(st["game.peak_kib"], st["text.peak_kib"]), 1.1,
        sprintf("against the bare window: %.2f×",
                ratio(st["game.peak_kib"], st["bare.peak_kib"])))
    # Held against the English game by the difference: the translations may add 1 MiB at most.
    more = (st["german.peak_kib"] - st["game.peak_kib"]) / 1024
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", "Peak memory: game at level 1 in German",
        mib(st["german.peak_kib"]), "game", sprintf("%+.2f MiB", more), "≤ +1 MiB",
        (st["german.peak_kib"] == "") ? "FAILED" : (more <= 1 ? "ok" : "over"),
        "the difference from the English game"

    if ("desktop.text.exposed_ms" in st) {
        text = st["desktop.text.exposed_ms"] * 1e6
        v = st["desktop.game.level1_less_idle_ms"] * 1e6
        row("Start-up with a desktop's fonts (Noto added): game at level 1, less Timer1's wait",
            duration(v), "window with text", ratio(v, text), 1.15,
            sprintf("the window with text %s, the bare window %s", duration(text),
                    duration(st["desktop.bare.exposed_ms"] * 1e6)), "≤ 1.15×")
        v = ("desktop.game.paired_ratio" in st) ? st["desktop.game.paired_ratio"] + 0 : ""
        row("Start-up with a desktop's fonts, run by run: game / window with text",
            (v == "") ? "n/a" : sprintf("%.2f×", v), "window with text", v, 1.15,
            "the median of each run's own ratio", "≤ 1.15×")
        row("Peak memory with a desktop's fonts: game at level 1", mib(st["desktop.game.peak_kib"]),
            "window with text", ratio(st["desktop.game.peak_kib"], st["desktop.text.peak_kib"]),
            1.1, sprintf("the window with text %s, the bare window %s",
                         mib(st["desktop.text.peak_kib"]), mib(st["desktop.bare.peak_kib"])))
    }
    if ("display.weston_rss_kib" in st) {
        displayRow("weston_pixman", "Resident memory, window up, on weston's pixman renderer (headless, as the tests run it; holds the shown buffer, so Qt draws into a second)")
        displayRow("weston_gl", "Resident memory, window up, on weston's GL renderer (Mesa's llvmpipe; copies the buffer at its next repaint, then releases it)")
        displayRow("mutter", "Resident memory, window up, on mutter (GNOME's compositor, headless; copies the buffer as it is committed and releases it at once, as a desktop does)")
        row("Resident memory on weston (pixman), title bar turned off (QT_WAYLAND_DISABLE_WINDOWDECORATION=1)",
            mib(st["display.weston_plain_rss_kib"]), "the same window on X",
            ratio(st["display.weston_plain_rss_kib"], st["display.x_rss_kib"]), "",
            sprintf("the title bar costs %s; GL driver libraries mapped: %d; window buffers: %s",
                    mib(st["display.weston_rss_kib"] - st["display.weston_plain_rss_kib"]),
                    st["display.weston_plain_gl_maps"], mib(st["display.weston_plain_shared_kib"])))
    }

    failures = 0
    for (e in err) ++failures
    if (failures > 0) printf "\n%d benchmark(s) failed; see the logs.\n", failures
}
