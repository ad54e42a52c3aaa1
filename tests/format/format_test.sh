#!/usr/bin/env bash
# The C++ sources as .clang-format lays them out: clang-format --dry-run -Werror over every .cpp
# and .h file of src/, tests/, bench/ and packaging/, each file it would change named with the
# first lines it would change. The tree is laid out by clang-format 14, Debian 12's; other major
# versions lay some constructs out otherwise, so under one of them the check reports itself
# skipped rather than failing on a file nobody changed.
# Usage: format_test.sh source-dir [clang-format]
set -uo pipefail
root=$1
tool=${2:-clang-format}
kept=14

if ! command -v "$tool" >/dev/null; then
  echo "FAILED: $tool not found (Debian's clang-format; scripts/setup.sh test installs it)"
  exit 1
fi
version=$("$tool" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')
if [ "$version" != "$kept" ]; then
  echo "skipped: $("$tool" --version); the tree is laid out by clang-format $kept"
  exit 77
fi

cd "$root" || exit 1
mapfile -d '' files < <(find src tests bench packaging \( -name '*.cpp' -o -name '*.h' \) -print0 |
                        sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "FAILED: no C++ sources found under $root"
  exit 1
fi
if ! report=$("$tool" --dry-run -Werror "${files[@]}" 2>&1); then
  echo "FAILED: not laid out as .clang-format says (fix with: clang-format -i FILE):"
  printf '%s\n' "$report" | grep -E '^[^ ].*: error:' | cut -d: -f1 | sort | uniq -c
  printf '%s\n' "$report" | head -40
  exit 1
fi
echo "ok: ${#files[@]} files laid out as .clang-format says (clang-format $version)"
