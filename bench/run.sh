#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/ unless told otherwise), runs every one of them
# and prints all figures as one Markdown table, with the machine they came from.
# Needs only what scripts/setup.sh test installs, plus bash and awk from Debian's base system.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--build-dir DIR] [--no-build] [--quick]" >&2
    exit 2
}

build=build-bench
rebuild=1
repetitions=15       # model benchmarks, interleaved at random with each other
window_repetitions=7 # window benchmarks; the level change takes 40 single samples of its own
startup_runs=15      # each start-up probe
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --no-build) rebuild=0; shift ;;
        --quick) repetitions=5; window_repetitions=3; startup_runs=5; shift ;;
        *) usage ;;
    esac
done

if [ "$rebuild" = 1 ]; then
    # The table alone goes to stdout.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALOOP_BENCHMARKS=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target bench_model bench_window bench_startup \
        tessaloop >&2
fi
bin="$build/bench"
out="$bin/results"
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
status=0
echo "Running the model benchmarks ..." >&2
"$bin/bench_model" --benchmark_repetitions="$repetitions" --benchmark_min_time=0.05 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/model.json" --benchmark_out_format=json \
    >"$out/model.txt" 2>&1 || status=1
echo "Running the window benchmarks ..." >&2
"$bin/bench_window" --benchmark_repetitions="$window_repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/window.json" --benchmark_out_format=json \
    >"$out/window.txt" 2>&1 || status=1
# The two move benchmarks again on screens of these sizes (logical pixels) and scales. The offscreen
# platform's screen is read from a file, in device pixels, and Qt's scale factor makes the scale,
# as on an X desktop: the window opens maximized on each and paints every device pixel. (A ratio
# given in the file itself would paint the window at one pixel a logical pixel.)
screens="640x480@1 640x480@2 1920x1080@1 1920x1080@2 3840x2160@1 3840x2160@2"
screens+=" 640x480@3 1280x720@3 2560x1440@1.5 3072x1728@1.25 3840x2160@1.5"
echo "Running the move benchmarks on each screen size ..." >&2
for screen in $screens; do
    size=${screen%@*}
    scale=${screen#*@}
    config="$out/screen-$screen.json"
    device=$(awk -v w="${size%x*}" -v h="${size#*x}" -v s="$scale" \
        'BEGIN { printf "\"width\": %d, \"height\": %d", w * s + 0.5, h * s + 0.5 }')
    printf '{"windowFrameMargins": false, "screens": [{"name": "Screen", "x": 0, "y": 0, %s, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' \
        "$device" >"$config"
    QT_QPA_PLATFORM="offscreen:configfile=$config" QT_SCALE_FACTOR="$scale" "$bin/bench_window" \
        --benchmark_filter='^window/move/(upper_left|whole_board)/' \
        --benchmark_repetitions="$window_repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/window-$screen.json" --benchmark_out_format=json \
        >"$out/window-$screen.txt" 2>&1 || status=1
done
echo "Running the start-up probes ..." >&2
"$bin/bench_startup" --runs "$startup_runs" >"$out/startup.txt" 2>"$out/startup.log" || status=1
# The start-up probes again with a desktop's fonts: fonts-noto-core's files, unpacked into the
# build folder (never installed), added to the system's fonts by a private fontconfig file whose
# own cache folder comes first, so that nothing is written to the system's font cache.
noto="$(cd "$out" && pwd)/desktop-fonts"
if [ ! -d "$noto/root" ]; then
    rm -rf "$noto" && mkdir -p "$noto"
    (cd "$noto" && apt-get download fonts-noto-core >/dev/null 2>&1) &&
        dpkg-deb -x "$noto"/fonts-noto-core_*.deb "$noto/root" || rm -rf "$noto/root"
fi
rm -f "$noto/fonts.conf"
if [ -d "$noto/root" ]; then
    printf '%s\n' '<?xml version="1.0"?>' \
        '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">' '<fontconfig>' \
        "  <cachedir>$noto/cache</cachedir>" \
        '  <include ignore_missing="no">/etc/fonts/fonts.conf</include>' \
        "  <dir>$noto/root/usr/share/fonts</dir>" '</fontconfig>' >"$noto/fonts.conf"
else
    echo "fonts-noto-core could not be fetched: no rows with a desktop's fonts" >&2
fi
: >"$out/startup-desktop-fonts.txt"
if [ -f "$noto/fonts.conf" ]; then
    echo "Running the start-up probes with a desktop's fonts ..." >&2
    FONTCONFIG_FILE="$noto/fonts.conf" "$bin/bench_startup" --runs "$startup_runs" \
        2>"$out/startup-desktop-fonts.log" | sed 's/^/desktop./' >"$out/startup-desktop-fonts.txt" ||
        status=1
fi
echo "Measuring resident memory on weston and on X ..." >&2
bash bench/display_memory.sh "$build/tessaloop" "$startup_runs" >"$out/display.txt" 2>&1 || status=1
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
ram=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
# Read-only: status must not even refresh the index.
if [ -n "$(git --no-optional-locks status --porcelain 2>/dev/null)" ]; then
    commit="$commit with local changes"
fi

echo "Machine: $(nproc) CPUs ($cpu), $ram RAM; Linux $(uname -r); Qt $qt;"
echo "platform $QT_QPA_PLATFORM. Load average before and after: $load_before / $load_after."
echo "Commit $commit, $(date -u +%F). Medians of $repetitions repetitions (model),"
echo "$window_repetitions (window; the level change 40 single changes) and $startup_runs runs of"
echo "each start-up probe."
echo
screen_reports=()
for screen in $screens; do screen_reports+=("$out/window-$screen.json"); done
awk -v screens="$screens" -f bench/table.awk "$out/model.json" "$out/window.json" \
    "${screen_reports[@]}" "$out/startup.txt" "$out/startup-desktop-fonts.txt" "$out/display.txt"
if [ "$status" != 0 ]; then
    echo >&2
    echo "A benchmark program failed; its output is in $out/." >&2
fi
exit "$status"
