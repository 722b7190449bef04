#pragma once

// One test binary per test folder. Each test file registers its test class in place of
// QTEST_MAIN, with the same three flavours:
//     QF_TEST_MAIN(TestFrmCompany)           a QApplication, as QTEST_MAIN, in the program's style
//     QF_TEST_GUILESS_MAIN(TestCallStore)    a QCoreApplication, as QTEST_GUILESS_MAIN
//     QF_TEST_APPLESS_MAIN(TestAssetRules)   no application object, as QTEST_APPLESS_MAIN
// The binary runs one class per process, named by its first argument (the class or the base
// name of its file); the other arguments are QtTest's own:
//     tests/organisation/tests_organisation test_frmcompany -v2 roundTrip
// CTest runs every class as a test of its own, named after its file (tests/CMakeLists.txt).

#include <QTest>

namespace qf {
// The program's style and painting (programstyle.h), which the GUI tests run under as the
// program does.
void setUpPainting();
} // namespace qf

namespace qf::test {

using TestClassRunner = int (*)(int argc, char** argv);

// Adds a test class of that source file to the binary's list; called by the macros below
// before main().
bool registerTestClass(const char* name, const char* file, TestClassRunner run);

} // namespace qf::test

// The body of QTest's own main for that class, run when the binary is asked for it.
#define QF_TEST_MAIN_IMPL(TestObject, ...)                                                                   \
    static int qfRunTestClass_##TestObject(int argc, char** argv) {                                          \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                    \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }                                                                                                        \
    [[maybe_unused]] static const bool qfTestClassRegistered_##TestObject =                                  \
        ::qf::test::registerTestClass(#TestObject, __FILE__, qfRunTestClass_##TestObject);

#define QF_TEST_MAIN(TestObject) QF_TEST_MAIN_IMPL(TestObject, QTEST_MAIN_SETUP()::qf::setUpPainting();)
#define QF_TEST_GUILESS_MAIN(TestObject) QF_TEST_MAIN_IMPL(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QF_TEST_APPLESS_MAIN(TestObject) QF_TEST_MAIN_IMPL(TestObject)
