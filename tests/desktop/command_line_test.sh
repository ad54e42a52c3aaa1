#!/usr/bin/env bash
# The game's command line where no display is open: --help and --version answer and end with
# status 0; a mistaken option or argument prints one line on stderr and ends with status 2; a text
# that cannot be written (standard output on a full disk) one line and status 1.
# Usage: command_line_test.sh path/to/tessaloop
set -uo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# arguments | status | stdout must contain (empty: be empty) | stderr, exactly (one line or none)
# | where stdout goes (a file of the test's unless given)
cases=(
  "--help|0|--color-marks|"
  "-h|0|Usage: tessaloop [options]|"
  "--version|0|Tessaloop 1.0.0|"
  "--colour-marks|2||tessaloop: Unknown option 'colour-marks'. Try 'tessaloop --help'."
  "--color-marks extra|2||tessaloop: Unexpected argument 'extra'. Try 'tessaloop --help'."
  "--version|1||tessaloop: write error: No space left on device|/dev/full"
  "--help|1||tessaloop: write error: No space left on device|/dev/full"
  "-v|1||tessaloop: write error: No space left on device|/dev/full"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r args status out err to <<<"$c"
  read -ra arguments <<<"$args"
  : >"$work/out"
  (cd "$work" && env -i PATH="$PATH" HOME="$work" "$game" "${arguments[@]}" >"${to:-$work/out}" 2>"$work/err")
  got=$?
  problems=()
  [ "$got" -eq "$status" ] || problems+=("exit status $got, not $status")
  if [ -n "$out" ]; then
    grep -qF -- "$out" "$work/out" || problems+=("stdout lacks: $out")
  else
    [ ! -s "$work/out" ] || problems+=("stdout is not empty")
  fi
  if [ -n "$err" ]; then
    [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on stderr, not 1")
    [ "$(cat "$work/err")" = "$err" ] || problems+=("stderr is not: $err")
  else
    [ ! -s "$work/err" ] || problems+=("stderr is not empty")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $args${to:+ >$to}"
  else
    failed=$((failed + 1))
    echo "FAILED: $args${to:+ >$to}"
    printf '  %s\n' "${problems[@]}"
    sed 's/^/  stderr: /' "$work/err"
  fi
done
[ "$failed" -eq 0 ]
