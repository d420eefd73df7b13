#!/bin/sh
# Usage: check_file_local_names_test.sh CXX CHECKER
# Builds small objects in the layout of a CMake build and runs the checker on
# them: two files of one target with same-named file-local functions must
# fail it, and the names it must leave alone must pass.
set -e
cxx=$1
checker=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"

# One overload in each file: in one unit, Pick(2) in second.cpp would take
# first.cpp's Pick(int).
cat > first.cpp <<'EOF'
#include <string>
namespace demo {
namespace {
int Pick(int v) { return v + 1; }
}  // namespace
static double Twice(double v) { return 2 * v; }
int First() {
  const auto square = [](int q) { return q * q; };
  return Pick(2) + static_cast<int>(Twice(1)) + square(3) + static_cast<int>(std::string("a").size());
}
}  // namespace demo
EOF
cat > second.cpp <<'EOF'
namespace demo {
namespace {
double Pick(double v) { return v * 3; }
}  // namespace
int Second() { return static_cast<int>(Pick(2)); }
}  // namespace demo
EOF
# Same names as first.cpp, but in a namespace of its own, with a lambda and a
# static function's name that only a function scope sees.
cat > third.cpp <<'EOF'
#include <string>
namespace demo::other {
namespace {
int Pick(int v) { return v - 1; }
}  // namespace
int Third() {
  const auto square = [](int q) { return q * q; };
  struct Local {
    static int Twice(int v) { return 2 * v; }
  };
  return Pick(2) + square(3) + Local::Twice(4) + static_cast<int>(std::string("b").size());
}
}  // namespace demo::other
EOF
# A file-local template called with lambdas, as the calculators call their
# steps: the lambdas are in its template arguments, and differ from file to
# file. Its instantiations in one file are one function, and a lambda inside
# a lambda calls it too.
cat > fourth.cpp <<'EOF'
#include <optional>
namespace demo {
namespace {
template <class Body>
std::optional<double> Step(bool present, Body&& body) {
  if (!present) return std::nullopt;
  return body();
}
}  // namespace
int Fourth(int x) {
  struct Local {
    static int Twice(int v) { return 2 * v; }
  };
  const auto a = Step(x > 0, [&] { return 1.0 * x; });
  const auto b = Step(x > 1, [&] { return Step(true, [] { return 2.0; }).value_or(0) * Local::Twice(x); });
  return static_cast<int>(a.value_or(0) + b.value_or(0));
}
}  // namespace demo
EOF
cat > fifth.cpp <<'EOF'
namespace demo {
namespace {
template <class Body>
void Step(int& count, Body&& body) {
  count += body();
}
}  // namespace
int Fifth() {
  int count = 0;
  Step(count, [] { return 1; });
  return count;
}
}  // namespace demo
EOF
for f in first second third fourth fifth; do
  "$cxx" -std=c++20 -O0 -g1 -c "$f.cpp" -o "$f.cpp.o"
done

layout() {
  rm -rf build
  mkdir -p build/CMakeFiles/one.dir build/sub/CMakeFiles/two.dir
}

failures=0
expect() {
  want=$1
  what=$2
  set +e
  "$checker" build > out.txt 2>&1
  got=$?
  set -e
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: exit $got, expected $want"
    cat out.txt
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

layout
cp first.cpp.o second.cpp.o build/CMakeFiles/one.dir/
expect 1 "two files of one target with file-local overloads of Pick"
if ! grep -q "one: file-local demo::{anon}::Pick is defined in 2 files" out.txt; then
  echo "FAILED: the report does not name the function and its target"
  cat out.txt
  failures=$((failures + 1))
fi

layout
cp fourth.cpp.o fifth.cpp.o build/CMakeFiles/one.dir/
expect 1 "two files of one target with file-local templates of one name called with lambdas"
if ! grep -q "one: file-local demo::{anon}::Step is defined in 2 files" out.txt; then
  echo "FAILED: the report does not name the template by its own name"
  cat out.txt
  failures=$((failures + 1))
fi

layout
cp fourth.cpp.o build/CMakeFiles/one.dir/
expect 0 "a template called with several lambdas of its one file"

layout
cp first.cpp.o third.cpp.o build/CMakeFiles/one.dir/
expect 0 "the same names in another namespace and inside a function"

layout
cp first.cpp.o build/CMakeFiles/one.dir/
cp second.cpp.o build/sub/CMakeFiles/two.dir/
expect 0 "the two files in different targets"

# The sanitizers add module constructors of their own to every object.
layout
for f in first third; do
  "$cxx" -std=c++20 -O0 -g1 -fsanitize=address,undefined -c "$f.cpp" -o "build/CMakeFiles/one.dir/$f.cpp.o"
done
expect 0 "objects built with the sanitizers"

layout
"$cxx" -std=c++20 -O0 -c first.cpp -o build/CMakeFiles/one.dir/first.cpp.o
expect 2 "objects without debug information"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
