/*
 * Hands the six engine test classes to run_tests, under an application without a GUI.
 */
#include <QCoreApplication>

#include "tests/engine/engine_tests.h"
#include "tests/test_main.h"

int main(int argc, char** argv) {
    return run_tests<QCoreApplication, TestBlanks, TestVocabulary, TestLunarTable, TestChart,
                     TestCalculate, TestNayin>(argc, argv);
}
