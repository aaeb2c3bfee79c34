#pragma once
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "document/files.h"
#include "engine/charted_moment.h"
#include "engine/charts.h"
#include "engine/lunar_chart/chart.h"
#include "engine/solar_chart/alternatives.h"
#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/reading.h"
#include "engine/solar_chart/solar_term_chart.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// The chart by the solar terms as the 专业排盘 window shows it and as it goes on paper: its
// texts, made in one place for both, its picture of the five elements, and its one page.
namespace varnel::document {
struct ChartPaper {
    QString birth;                            // "农历1986年4月24日 午时"
    std::optional<engine::Chart> main_chart;  // the main window's, to name where the two differ
    engine::SolarTermChart chart;             // with its luck pillars once the sex is known
    std::optional<engine::Sex> sex;
    engine::ChartReading reading;  // of `chart`, with the year in question once one is chosen
    std::optional<int> luck;       // the luck pillar whose ten years are shown (0 .. 9)
    // The moment the chart was taken at, shown for the person to check it.
    std::optional<engine::ChartedMoment> moment;
    // Named on paper where they are not the defaults.
    engine::Conventions conventions;
    // The chart on the other side of each edge close by, a marked line each under the pillars.
    QList<engine::Alternative> alternatives;
};

// The paper of a birth as entered and of its charts: the moment charted, the reading made once, and
// the luck pillar in force in the year in question chosen.
ChartPaper chart_paper(const engine::BirthEntry& entry, const engine::Charts& charts,
                       std::optional<int> year = std::nullopt);
// Puts a year in question to the paper (or none), choosing the luck pillar in force in it.
void choose_year(ChartPaper& paper, std::optional<int> year);

// The line at the top: what this chart takes its year and month from, and where its pillars
// differ from the main window's, both of them.
QString basis_line(const ChartPaper& paper);
// "出生时刻：公历1986-06-01 12:30（北京时间，Asia/Shanghai），中国标准时间1986-06-01 11:30", with
// the true solar time and the longitude where one was given; for a lunar pick the middle of its
// period: "出生时刻：午时正中，中国标准时间1986-06-01 12:00". Empty without a moment.
QString moment_line(const ChartPaper& paper);
// "乾造" or "坤造"; empty without a sex.
QString sex_caption(std::optional<engine::Sex> sex);
// The labels of the chart's rows and of its columns.
const QStringList& chart_row_labels();  // 十神 天干 地支 藏干 藏干十神 纳音 十二长生 神煞
const QStringList& chart_column_labels();  // 年柱 月柱 日柱 时柱
// The text of a row at a place: the ten god, the stem, the branch, the hidden stems, their gods
// (one a line), the NaYin by its full name, the day stem's stage or the stars (three a line);
// empty for a chart refused.
QString chart_cell(const ChartPaper& paper, int row, int place);
QString void_line(const engine::SolarTermChart& chart);  // "空亡：申酉"
QString jie_line(const engine::SolarTermChart& chart);   // the 节 before and after the birth
// "出生后1年7个月11天4小时起运，1988-01-12 15:30交运，顺排"; what to do without a sex.
QString luck_line(const ChartPaper& paper);
// A luck pillar's cell: the pillar, its start year and the nominal age, one a line.
QString luck_cell(const engine::LuckPillar& pillar);
// "木 2" and so on, in generating order.
QString element_caption(const engine::SolarTermChart& chart, engine::Element element);

// The bars of the five elements in `area`, each element's name under its bar and the count on
// top, drawn in black outlines with a shade of grey for each element, so that grey print and
// a black-and-white printer keep them apart.
void paint_element_bars(QPainter& painter, const QRectF& area, const engine::SolarTermChart& chart,
                        const QFont& font);

// The ten years of the luck pillar chosen, on one line; empty when none is.
QString luck_years_line(const ChartPaper& paper);
// "胎元：丁巳（沙中土）　胎息：…　命宫：…　身宫：…".
QString palaces_line(const engine::ChartReading& reading);

// The whole chart as text, one line each: the text file.
QStringList chart_lines(const ChartPaper& paper);
// One A4 page; false when the device takes no painting.
bool paint_chart_paper(const ChartPaper& paper, QPagedPaintDevice& device);
// As a PDF or a text file, replaced only once the new one is whole; empty on success, the
// reason otherwise.
QString write_chart_file(const ChartPaper& paper, const QString& path, FileKind kind);
// "排盘_1986年4月24日午时.pdf"
QString proposed_chart_file_name(const ChartPaper& paper, FileKind kind);
}  // namespace varnel::document
