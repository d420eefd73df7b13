#!/bin/sh
# Usage: count_instructions_test.sh CXX SCRIPT
# Runs the instruction counter on a small program that writes two figures the
# way the benchmarks do and then ends in each of the ways a benchmark can: a
# program killed after its first figure, or ending with a status that is none
# of its own, must fail the count however good its figures were. Exits 77
# (skipped) where valgrind or its headers are missing.
set -e
cxx=$1
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"

cat > figures.cpp <<'EOF'
#include <valgrind/callgrind.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
// Each figure is its own dump, named by its goal in millions of instructions.
int main(int argc, char** argv) {
  const char* end = argc > 1 ? argv[1] : "";
  CALLGRIND_ZERO_STATS;
  CALLGRIND_DUMP_STATS_AT("first figure [<= 5 M]");
  if (std::strcmp(end, "segfault") == 0) std::raise(SIGSEGV);
  if (std::strcmp(end, "abort") == 0) std::abort();
  CALLGRIND_DUMP_STATS_AT("second figure [<= 5 M]");
  if (std::strcmp(end, "status") == 0) return 3;
  // A benchmark's missed time goal, which under callgrind means nothing.
  if (std::strcmp(end, "time goal missed") == 0) return 1;
  return 0;
}
EOF
"$cxx" -O0 figures.cpp -o figures 2>/dev/null || { echo "valgrind's headers are not installed"; exit 77; }

failures=0
expect() {
  want=$1
  end=$2
  shift 2
  set +e
  "$script" ./figures "$end" > out.txt 2>&1
  got=$?
  set -e
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $end: exit $got, expected $want"
    cat out.txt
    failures=$((failures + 1))
    return
  fi
  for text in "$@"; do
    if ! grep -q "$text" out.txt; then
      echo "FAILED: $end: the report does not say \"$text\""
      cat out.txt
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok: $end"
}

expect 0 "ends" "second figure .* ok"
expect 0 "time goal missed" "second figure .* ok"
expect 2 "segfault" "first figure .* ok" "killed by signal 11"
expect 2 "abort" "first figure .* ok" "killed by signal 6"
expect 2 "status" "second figure .* ok" "exited with status 3"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
