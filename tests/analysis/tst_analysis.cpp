/*
 * Hands the three analysis test classes to run_tests, which works with a QCoreApplication.
 */
#include <QCoreApplication>

#include "tests/analysis/tst_destiny.h"
#include "tests/analysis/tst_report.h"
#include "tests/analysis/tst_texts.h"
#include "tests/test_main.h"

int main(int argc, char** argv) {
    return run_tests<QCoreApplication, TestDestiny, TestTexts, TestReport>(argc, argv);
}
