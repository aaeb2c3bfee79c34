/*
 * Hands the listed window test classes to run_tests as one program and returns its result as the
 * exit code.
 */
#include <QApplication>

#include "program_windows_tests.h"
#include "tests/test_main.h"
#include "tests/ui/help_windows_tests.h"

int main(int argc, char** argv) {
    return run_tests<QApplication,  //
                     TestTextsFit, TestMainWindow, TestAnalysisWindow, TestStartup,
                     TestSettingsWindow, TestInstructionsWindow, TestAboutWindow,
                     TestHelpWindowsFromMain>(argc, argv);
}
