/*
 * Hands four test classes to run_tests with QCoreApplication as the application type, so no GUI
 * application is asked for.
 */
#include <QCoreApplication>

#include "tests/access/digest_test.h"
#include "tests/access/guard_test.h"
#include "tests/access/password_file_test.h"
#include "tests/access/settings_test.h"
#include "tests/test_main.h"

int main(int argc, char** argv) {
    return run_tests<QCoreApplication, TestDigest, TestPasswordFile, TestGuard, TestSettings>(argc,
                                                                                              argv);
}
