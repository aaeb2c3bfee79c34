#pragma once
#include <QString>
#include <memory>

#include "cases/library.h"

namespace varnel::ui {
// Where the windows find the case library, as settings.ini of the data folder keeps it (group
// "cases", key server: libpq's keyword form of a PostgreSQL database): there, or, without the
// key, the folder's own cases.sqlite. A key that holds a password opens no library: it gives
// the line that says so.
struct CaseLocation {
    std::unique_ptr<cases::Library> library;
    QString refusal;
};
CaseLocation open_case_library(const QString& data_folder);
}  // namespace varnel::ui
