#pragma once
#include <QString>

#include "engine/calculate.h"

namespace varnel::access {
// The texts the windows hand each other. One instance lives in the application object and
// is passed by reference to every window it opens; nothing of it is ever saved.
struct AppState {
    QString gst1;  // pillars record of the last calculation
    QString gy1;   // its month
    QString gr1;   // its day
    QString gs1;   // its period's branch
    QString gxj1;  // destiny text of the last analysis
    QString mima;  // guard state as this run knows it: "1" on, "0" off, empty = off since start
    QString gxgmm = QStringLiteral("0");  // settings window: "1" once a change was started

    void record(const engine::CalculationRecord& r) {
        gy1 = r.gy1;
        gr1 = r.gr1;
        gs1 = r.gs1;
        gst1 = r.gst1;
    }
};
}  // namespace varnel::access
