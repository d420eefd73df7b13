#pragma once

// The window tests of one folder are built into one program. Each test file
// still ends in QTEST_MAIN(SomeTest); this header (included ahead of every
// such file by the build) turns that line into a registration under the
// file's own name, and the program runs the one test file named on its
// command line: `qt_tests_lines tst_microstrip [QtTest options]`.
// Every ctest entry runs one file in its own process, so the tests see a
// fresh application exactly as they did as programs of their own.

#include <QtTest>

namespace rafton::test {

struct GroupedTest {
  const char* file;     // __FILE__ of the test file
  void (*initMain)();   // the class's initMain(), before the application exists
  int (*run)(int argc, char** argv);
};

bool RegisterGroupedTest(const GroupedTest& test);

}  // namespace rafton::test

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
         return QTest::qExec(&tc, argc, argv);                                                            \
       }});                                                                                               \
  }
