#!/usr/bin/env bash
# The game's command line where no display is open: --help and --version answer and end with
# status 0, with the same text however few descriptors are free; a mistaken option or argument
# prints one line on stderr and ends with status 2; a text that cannot be written (standard output
# on a full disk) one line and status 1. What the options do to the window is
# tests/shell/command_line_test.cpp's.
# Usage: command_line_test.sh path/to/tessaloop
set -uo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# arguments | status | stdout must contain (empty: be empty) | stderr, exactly (one line or none)
# | descriptor limit (ulimit -n; empty: none): stdout must then be what it is without one
# | where stdout goes (a file of the test's unless given)
cases=(
  "--help|0|--color-marks||"
  "-h|0|Usage: tessaloop [options]||"
  "--version|0|Tessaloop 1.0.0||"
  "--help|0|--color-marks||8"
  "--version|0|Tessaloop 1.0.0||8"
  "--colour-marks|2||tessaloop: Unknown option 'colour-marks'. Try 'tessaloop --help'.|"
  "--colour-marks|2||tessaloop: Unknown option 'colour-marks'. Try 'tessaloop --help'.|8"
  "--color-marks extra|2||tessaloop: Unexpected argument 'extra'. Try 'tessaloop --help'.|"
  "level3|2||tessaloop: Unexpected argument 'level3'. Try 'tessaloop --help'.|"
  "--color-marks=yes|2||tessaloop: Unexpected value after '--color-marks'. Try 'tessaloop --help'.|"
  "--version|1||tessaloop: write error: No space left on device||/dev/full"
  "--help|1||tessaloop: write error: No space left on device||/dev/full"
  "-v|1||tessaloop: write error: No space left on device||/dev/full"
  # Standard output closed when the game starts: nothing can be written there.
  "--version|1||tessaloop: write error: Bad file descriptor||closed"
  "--help|1||tessaloop: write error: Bad file descriptor||closed"
)
# Runs the game with these arguments under a descriptor limit (none where empty), the test's own
# descriptors above 2 closed first, so that the limit is what the game has.
run() {
  local limit=$1
  shift
  # shellcheck disable=SC2016 # the inner shell expands them
  local script='for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done; '
  [ -z "$limit" ] || script+="ulimit -n $limit || exit 99; "
  # shellcheck disable=SC2016
  script+='exec "$0" "$@"'
  (cd "$work" && env -i PATH="$PATH" HOME="$work" bash -c "$script" "$game" "$@")
}
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r args status out err limit to <<<"$c"
  read -ra arguments <<<"$args"
  : >"$work/out"
  if [ "$to" = closed ]; then
    run "$limit" "${arguments[@]}" >&- 2>"$work/err"
  else
    run "$limit" "${arguments[@]}" >"${to:-$work/out}" 2>"$work/err"
  fi
  got=$?
  problems=()
  [ "$got" -eq "$status" ] || problems+=("exit status $got, not $status")
  if [ -n "$out" ]; then
    grep -qF -- "$out" "$work/out" || problems+=("stdout lacks: $out")
    [ "$(tail -c 1 "$work/out" | od -An -c | tr -d ' ')" = '\n' ] || problems+=("stdout does not end its last line")
  else
    [ ! -s "$work/out" ] || problems+=("stdout is not empty")
  fi
  if [ -n "$err" ]; then
    [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on stderr, not 1")
    [ "$(cat "$work/err")" = "$err" ] || problems+=("stderr is not: $err")
  else
    [ ! -s "$work/err" ] || problems+=("stderr is not empty")
  fi
  if [ -n "$limit" ]; then
    run "" "${arguments[@]}" >"$work/unlimited" 2>/dev/null
    cmp -s "$work/out" "$work/unlimited" || problems+=("stdout differs from the run without a limit")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $args${limit:+ (ulimit -n $limit)}${to:+ >$to}"
  else
    failed=$((failed + 1))
    echo "FAILED: $args${limit:+ (ulimit -n $limit)}${to:+ >$to}"
    printf '  %s\n' "${problems[@]}"
    sed 's/^/  stderr: /' "$work/err"
  fi
done

# The write error in the player's language: the game's words for it, and the system's reason as
# the C library gives it in that locale (English where the locale is not installed).
for row in "de_DE.UTF-8|Schreibfehler" "fr_FR.UTF-8|erreur d’écriture" \
  "es_ES.UTF-8|error de escritura" "it_IT.UTF-8|errore di scrittura" "nl_NL.UTF-8|write error"; do
  IFS='|' read -r lang words <<<"$row"
  reason=$(env -i LANG="$lang" /usr/bin/python3 -c 'import locale, os
try:
    locale.setlocale(locale.LC_ALL, "")
except locale.Error:
    pass
print(os.strerror(28))')
  colon=":"
  [ "${lang%%_*}" = fr ] && colon=$'\xc2\xa0:'  # in bytes: $'\u00a0' is UTF-8 only where the shell's locale is
  want="tessaloop$colon $words$colon $reason"
  (cd "$work" && env -i PATH="$PATH" HOME="$work" LANG="$lang" "$game" --help >/dev/full 2>"$work/err")
  got=$?
  if [ "$got" -eq 1 ] && [ "$(cat "$work/err")" = "$want" ]; then
    echo "ok: LANG=$lang --help >/dev/full"
  else
    failed=$((failed + 1))
    echo "FAILED: LANG=$lang --help >/dev/full: status $got, stderr:"
    sed 's/^/  /' "$work/err"
    echo "  wanted: $want"
  fi
done
[ "$failed" -eq 0 ]
