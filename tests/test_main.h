#pragma once
#include <QTest>

// Runs several QtTest classes in one executable, so each library has one test program.
// Usage: int main(int argc, char** argv) { return run_tests<QCoreApplication, TestA, TestB>(argc, argv); }
template <typename Test>
int run_test(int argc, char** argv) {
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// GCC 12 cannot expand a pack inside a lambda body, hence the helper above.
template <typename App, typename... Tests>
int run_tests(int argc, char** argv) {
    App app(argc, argv);
    int status = 0;
    ((status |= run_test<Tests>(argc, argv)), ...);
    return status;
}
