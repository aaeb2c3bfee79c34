#include "engine/lunar_chart/record.h"

#include <QStringBuilder>

#include "engine/lunar_chart/picks.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
// The month and the day as the lists showed them.
QString CalculationRecord::gy1() const { return month_text(birth); }

QString CalculationRecord::gr1() const { return day_text(birth); }

QString CalculationRecord::gs1() const { return text(birth.period); }

// Joined with %, the pieces are measured first and copied into one string, where each + made a
// string of its own: those allocations cost more than working out the chart.
QString CalculationRecord::gst1() const {
    return text(chart.year) % text(chart.month) % text(chart.day) % text(chart.hour) %
           animal_text(animal(chart));
}

QString result_line(const Chart& chart) {
    const QString gap = u"  "_s;
    return text(chart.year) % gap % text(chart.month) % gap % text(chart.day) % gap %
           text(chart.hour) % gap % animal_text(animal(chart));
}
}  // namespace varnel::engine
