#pragma once
#include <QString>
#include <memory>

#include "cases/library.h"

// The back end a test program's library tests run on: the SQLite file of a folder, or, where
// the environment has VARNEL_TEST_CASES_SERVER=1 (the "_postgresql" entries of ctest), a fresh
// database on the test program's own PostgreSQL server. The same tests then hold for both.
namespace case_backend {
bool on_server();
// A fresh place for the next test's library (a new database on the server; nothing for a
// folder, which the test makes itself). Gives why there is none, for the test to skip.
QString fresh();
// The library of the folder, or of the database fresh() made: each call a connection of its
// own, as a second desk has.
std::unique_ptr<varnel::cases::Library> open(const QString& folder);
// The keyword string of the database fresh() made last, for a test that writes into it by hand.
QString server_conninfo();
}  // namespace case_backend
