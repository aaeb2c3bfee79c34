#pragma once
#include <QTest>

// Runs several QtTest classes in one executable, so each library has one test program.
// Usage: int main(int argc, char** argv) { return run_tests<QCoreApplication, TestA, TestB>(argc, argv); }
template <typename App, typename... Tests>
int run_tests(int argc, char** argv) {
    App app(argc, argv);
    int status = 0;
    ((status |= [&] {
         Tests test;
         return QTest::qExec(&test, argc, argv);
     }()),
     ...);
    return status;
}
