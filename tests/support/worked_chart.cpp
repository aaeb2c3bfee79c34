/*
 * Reads the golden file afresh at each call and cuts the wanted text out of it.
 */
#include "worked_chart.h"

#include "golden.h"

namespace worked_chart {
QByteArray file_bytes() { return golden::read_bytes(kFile); }

QString screen_text() { return QString::fromUtf8(file_bytes()).remove(u'\n'); }

QString destiny_text() {
    return QString::fromUtf8(file_bytes()).split(u'\n').mid(1, 4).join(QString());
}
}  // namespace worked_chart
