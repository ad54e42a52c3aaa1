#!/usr/bin/env bash
# The game under the player's language settings, good and bad: --help and a mistaken option
# printed in the language the game has, byte for byte the English of LANG=C where it has none;
# and the window started in each setting (offscreen) runs quietly, with nothing on stderr.
# Usage: languages_test.sh path/to/tessaloop
set -uo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

run() {  # LANG LANGUAGE args...: the game in a bare environment of that language
  local lang=$1 language=$2
  shift 2
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LANG="$lang" \
    ${language:+LANGUAGE="$language"} "$game" "$@"
}

failed=0
check() {  # what, expected, got
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    failed=$((failed + 1))
    echo "FAILED: $1"
    diff <(echo "$2") <(echo "$3") | sed 's/^/  /'
  fi
}

english_help=$(run C "" --help)
english_error=$(run C "" --bogus 2>&1)
[ "$(head -n 1 <<<"$english_help")" = "Usage: tessaloop [options]" ] || {
  echo "FAILED: LANG=C --help begins: $(head -n 1 <<<"$english_help")"
  exit 1
}

# French sets a no-break space before ":" and inside « ». In bytes: $'\u00a0' is UTF-8 only where
# the shell's own locale is.
nb=$'\xc2\xa0'
# Qt's own French for its parser's "Usage:" has a plain space before the colon up to Qt 6.4 and a
# no-break one from 6.8: either is French, so --help's first line is read with no-break spaces as
# plain ones.
plain_spaces() { sed "s/$nb/ /g"; }
# LANG | LANGUAGE | --help's first line ("english": all of LANG=C's --help) | the error line
cases=(
  "C.UTF-8||english|"
  "||english|"
  "xx_XX.UTF-8||english|"
  "en_US.UTF-8||english|"
  "nl_NL.UTF-8||english|"
  "de_DE.UTF-8|en:de|english|"
  "de_DE.UTF-8||Aufruf: tessaloop [Optionen]|tessaloop: Unbekannte Option 'bogus'. „tessaloop --help“ gibt weitere Auskunft."
  "de_DE@euro||Aufruf: tessaloop [Optionen]|tessaloop: Unbekannte Option 'bogus'. „tessaloop --help“ gibt weitere Auskunft."
  "fr_FR.UTF-8||Utilisation : tessaloop [options]|tessaloop${nb}: Option inconnue \"bogus\". Voir «${nb}tessaloop --help${nb}» pour plus d’informations."
  "de_DE.UTF-8|fr:de|Utilisation : tessaloop [options]|tessaloop${nb}: Option inconnue \"bogus\". Voir «${nb}tessaloop --help${nb}» pour plus d’informations."
  "es_ES.UTF-8||Uso: tessaloop [opciones]|tessaloop: Opción desconocida «bogus». Prueba «tessaloop --help» para más información."
  "it_IT.UTF-8||Utilizzo: tessaloop [opzioni]|tessaloop: Opzione sconosciuta 'bogus'. Usare «tessaloop --help» per maggiori informazioni."
  # A first language the game has not, and one after it that it has: Qt puts a "C" of its own
  # between them, which is no English the player asked for.
  "de_DE.UTF-8|bar:de|Aufruf: tessaloop [Optionen]|tessaloop: Unbekannte Option 'bogus'. „tessaloop --help“ gibt weitere Auskunft."
  "de_DE.UTF-8|xx:de|Aufruf: tessaloop [Optionen]|tessaloop: Unbekannte Option 'bogus'. „tessaloop --help“ gibt weitere Auskunft."
  "it_IT.UTF-8|nap:it|Utilizzo: tessaloop [opzioni]|tessaloop: Opzione sconosciuta 'bogus'. Usare «tessaloop --help» per maggiori informazioni."
  "it_IT.UTF-8|vec:it|Utilizzo: tessaloop [opzioni]|tessaloop: Opzione sconosciuta 'bogus'. Usare «tessaloop --help» per maggiori informazioni."
  "de_DE.UTF-8|lij:it|Utilizzo: tessaloop [opzioni]|tessaloop: Opzione sconosciuta 'bogus'. Usare «tessaloop --help» per maggiori informazioni."
  "de_DE.UTF-8|frp:fr|Utilisation : tessaloop [options]|tessaloop${nb}: Option inconnue \"bogus\". Voir «${nb}tessaloop --help${nb}» pour plus d’informations."
  "es_ES.UTF-8|ext:es|Uso: tessaloop [opciones]|tessaloop: Opción desconocida «bogus». Prueba «tessaloop --help» para más información."
  # The player's own C first is English.
  "de_DE.UTF-8|C:de|english|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r lang language first error <<<"$c"
  what="LANG=$lang${language:+ LANGUAGE=$language}"
  help=$(run "$lang" "$language" --help)
  wrong=$(run "$lang" "$language" --bogus 2>&1)
  if [ "$first" = english ]; then
    check "$what: --help is LANG=C's" "$english_help" "$help"
    check "$what: a mistake is told as under LANG=C" "$english_error" "$wrong"
  else
    check "$what: --help" "$first" "$(head -n 1 <<<"$help" | plain_spaces)"
    check "$what: a mistake" "$error" "$wrong"
  fi
done

# The window, offscreen, under every setting at once: each runs until stopped and has said no more
# than under LANG=C (where Qt's offscreen platform says one line of its own). Qt says that line as
# the window is shown, after every translation is loaded: a game is stopped once it has said it,
# however long a busy machine takes to get there (120 s at most, the bound on a game that never
# shows its window).
marker="This plugin does not support propagateSizeHints()"
cases=("C||" "${cases[@]}")
pids=()
for c in "${cases[@]}"; do
  IFS='|' read -r lang language _ <<<"$c"
  n=${#pids[@]}
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    LANG="$lang" ${language:+LANGUAGE="$language"} "$game" >"$work/out$n" 2>"$work/err$n" &
  pids+=($!)
done
for n in "${!pids[@]}"; do
  IFS='|' read -r lang language _ <<<"${cases[$n]}"
  what="LANG=$lang${language:+ LANGUAGE=$language}"
  for ((i = 0; i < 1200; i++)); do
    grep -qxF "$marker" "$work/err$n" 2>/dev/null && break
    kill -0 "${pids[$n]}" 2>/dev/null || break
    sleep 0.1
  done
  running=ended
  kill -0 "${pids[$n]}" 2>/dev/null && running=running
  kill -TERM "${pids[$n]}" 2>/dev/null
  wait "${pids[$n]}"
  check "$what: the window shows and runs until stopped" running "$running"
  check "$what: said what LANG=C says" \
    "$(cat "$work/out0" "$work/err0")" "$(cat "$work/out$n" "$work/err$n")"
done
[ "$failed" -eq 0 ]
