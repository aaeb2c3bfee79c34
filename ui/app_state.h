#pragma once
#include <QString>
#include <optional>

#include "access/settings_rules.h"
#include "engine/lunar_chart/record.h"

namespace varnel::ui {
// The password of the case library's server as typed in a window, for that keyword string
// only: kept in memory for the run, so it is asked once, and never sent to another server.
struct ServerPassword {
    QString conninfo;
    QString password;
};

// The texts the windows hand each other. One instance lives in the application object and
// is passed by reference to every window it opens; nothing of it is ever saved.
struct AppState {
    std::optional<engine::CalculationRecord> record;  // the last calculation: gst1, gy1, gr1, gs1
    QString gxj1;                                     // destiny text of the last analysis
    QString mima;  // guard state as this run knows it: "1" on, "0" off, empty = off since start
    access::ChangeState change;  // the settings window's change: gxgmm and how far it got
    ServerPassword server_password;
};
}  // namespace varnel::ui
