// The entry point of a folder's window-test program: picks the test file
// named by the first argument and runs it the way QTEST_MAIN would have.

#include <QApplication>
#include <QByteArray>
#include <QMetaMethod>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/program_fonts.h"
#include "support/qt_test_group.h"

namespace rafton::test {
namespace {

std::vector<GroupedTest>& Registry() {
  static std::vector<GroupedTest> tests;
  return tests;
}

// "tests/lines/tst_microstrip.cpp" -> "tst_microstrip"
std::string_view Stem(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.rfind('.');
  if (dot != std::string_view::npos) path.remove_suffix(path.size() - dot);
  return path;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s TEST_FILE [QtTest options]\nTest files in this program:\n", program);
  for (const GroupedTest& test : Registry()) {
    const std::string_view stem = Stem(test.file);
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(stem.size()), stem.data());
  }
  return 2;
}

}  // namespace

bool RegisterGroupedTest(const GroupedTest& test) {
  Registry().push_back(test);
  return true;
}

namespace {

// The object's test functions as QtTest finds them: private slots without
// arguments, less the set-up and clean-up ones and the data tables.
std::vector<QByteArray> TestFunctions(const QObject& test) {
  std::vector<QByteArray> names;
  const QMetaObject* meta = test.metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0)
      continue;
    const QByteArray name = m.name();
    if (name == "initTestCase" || name == "cleanupTestCase" || name == "init" || name == "cleanup" ||
        name.endsWith("_data"))
      continue;
    names.push_back(name);
  }
  return names;
}

bool IsScreenshotFunction(const QByteArray& name) { return name.startsWith("screenshot"); }

}  // namespace

int RunGroupedTest(QObject& test, int argc, char** argv) {
  const std::vector<QByteArray> functions = TestFunctions(test);
  // Functions named on the command line ("name" or "name:row") run as named.
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg = QByteArray(argv[i]).split(':').first();
    for (const QByteArray& f : functions)
      if (arg == f) return QTest::qExec(&test, argc, argv);
  }
  if (!qEnvironmentVariable("RAFTON_SCREENSHOT_DIR").isEmpty()) return QTest::qExec(&test, argc, argv);
  std::vector<char*> args(argv, argv + argc);
  std::vector<QByteArray> kept;
  for (const QByteArray& f : functions)
    if (!IsScreenshotFunction(f)) kept.push_back(f);
  if (kept.size() == functions.size()) return QTest::qExec(&test, argc, argv);
  for (QByteArray& f : kept) args.push_back(f.data());
  return QTest::qExec(&test, static_cast<int>(args.size()), args.data());
}

}  // namespace rafton::test

int main(int argc, char* argv[]) {
  using rafton::test::GroupedTest;
  if (argc < 2) return rafton::test::Usage(argv[0]);
  const GroupedTest* chosen = nullptr;
  for (const GroupedTest& test : rafton::test::Registry()) {
    if (rafton::test::Stem(test.file) == argv[1]) chosen = &test;
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "%s: no test file named %s\n", argv[0], argv[1]);
    return rafton::test::Usage(argv[0]);
  }

  // QtTest sees the program's name and the options after the file's name.
  std::vector<char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  int testArgc = argc - 1;

  chosen->initMain();
  QApplication app(testArgc, args.data());
  app.setAttribute(Qt::AA_Use96Dpi, true);
  // The windows get the fonts the program gives them at its start.
  rafton::platform::UseProgramFonts();
  QTEST_DISABLE_KEYPAD_NAVIGATION
  return chosen->run(testArgc, args.data());
}
