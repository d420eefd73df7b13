#pragma once

// The window tests of one folder are built into one program. Each test file
// still ends in QTEST_MAIN(SomeTest); this header (included ahead of every
// such file by the build) turns that line into a registration under the
// file's own name, and the program runs the one test file named on its
// command line: `qt_tests_lines tst_microstrip [QtTest options]`.
// Every ctest entry runs one file in its own process, so the tests see a
// fresh application exactly as they did as programs of their own.
//
// A test function whose name begins with "screenshot" saves pictures to look
// at and checks nothing of its own: it runs only when RAFTON_SCREENSHOT_DIR
// names a folder (or when it is named on the command line), so an ordinary
// run neither runs nor skips it.

#include <QDir>
#include <QString>
#include <QtTest>

namespace rafton::test {

struct GroupedTest {
  const char* file;     // __FILE__ of the test file
  void (*initMain)();   // the class's initMain(), before the application exists
  int (*run)(int argc, char** argv);
};

bool RegisterGroupedTest(const GroupedTest& test);

// Runs one file's test object as QTEST_MAIN would, leaving out its
// screenshot functions unless screenshots are wanted.
int RunGroupedTest(QObject& test, int argc, char** argv);

}  // namespace rafton::test

// The folder screenshots are saved in (made if it is missing), or empty when
// RAFTON_SCREENSHOT_DIR is unset: an ordinary run writes no pictures. A test
// entry that runs a file a second time under other settings names a
// sub-folder in RAFTON_SCREENSHOT_SUBDIR, so that its pictures do not
// overwrite those of the first run.
inline QString ScreenshotDir() {
  QString dir = qEnvironmentVariable("RAFTON_SCREENSHOT_DIR");
  if (dir.isEmpty()) return dir;
  if (const QString sub = qEnvironmentVariable("RAFTON_SCREENSHOT_SUBDIR"); !sub.isEmpty()) dir += '/' + sub;
  QDir().mkpath(dir);
  return dir;
}

// The registration's name is made unique, so that files compiled together
// in one unity file keep one each.
#define RAFTON_GROUPED_TEST_NAME2(line) raftonGroupedTestRegistered##line
#define RAFTON_GROUPED_TEST_NAME(line) RAFTON_GROUPED_TEST_NAME2(line)

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                            \
  namespace {                                                                                             \
  [[maybe_unused]] const bool RAFTON_GROUPED_TEST_NAME(__COUNTER__) = ::rafton::test::RegisterGroupedTest( \
      {__FILE__, [] { QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); },              \
       [](int argc, char** argv) {                                                                        \
         TestObject tc;                                                                                   \
         QTEST_SET_MAIN_SOURCE_PATH                                                                       \
         return ::rafton::test::RunGroupedTest(tc, argc, argv);                                           \
       }});                                                                                               \
  }
