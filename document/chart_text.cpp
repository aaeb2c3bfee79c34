#include "document/chart_text.h"

#include <QStringList>

#include "document/chart_edges.h"
#include "document/reading_texts.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
// Wide enough for the longest entry of a column, 天乙贵人 or 藏干十神, and a blank after it.
constexpr int kColumn = 10;
// The cells of the years: "1988" or "戊辰" and a blank.
constexpr int kYearColumn = 6;

// East Asian wide and full-width characters: the Han characters, their punctuation and the
// full-width forms.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

QString padded(const QString& text, int columns) {
    return text + QString(qMax(0, columns - terminal_width(text)), u' ');
}

// A row of cells, each padded to its column; a cell of several lines takes as many lines, and
// the label stands on the first. Trailing blanks are left off.
QStringList table_rows(const QString& label, const QStringList& cells, int label_columns,
                       int columns) {
    QList<QStringList> split;
    qsizetype height = 1;
    for (const QString& cell : cells) {
        split.append(cell.split(u'\n'));
        height = qMax(height, split.last().size());
    }
    QStringList lines;
    for (qsizetype line = 0; line < height; ++line) {
        QString text = padded(line == 0 ? label : QString(), label_columns);
        for (const QStringList& cell : split) text += padded(cell.value(line), columns);
        while (text.endsWith(u' ')) text.chop(1);
        lines.append(text);
    }
    return lines;
}

// The years of a luck pillar, or those before the first, as four rows: the year, the age, its
// pillar and its 小运.
QStringList years_table(const QList<engine::FlowYear>& years) {
    QStringList year, age, pillar, xiao_yun;
    for (const engine::FlowYear& y : years) {
        year.append(QString::number(y.year));
        age.append(u"%1岁"_s.arg(y.age));
        pillar.append(text(y.pillar));
        xiao_yun.append(text(y.xiao_yun));
    }
    QStringList lines;
    lines << table_rows(u"  年份"_s, year, kColumn, kYearColumn)
          << table_rows(u"  虚岁"_s, age, kColumn, kYearColumn)
          << table_rows(u"  流年"_s, pillar, kColumn, kYearColumn)
          << table_rows(u"  小运"_s, xiao_yun, kColumn, kYearColumn);
    return lines;
}

QStringList indented(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) lines.append(u"  "_s + line);
    return lines;
}
}  // namespace

int terminal_width(const QString& text) {
    int columns = 0;
    for (const char32_t c : text.toUcs4()) columns += wide(c) ? 2 : 1;
    return columns;
}

QString chart_text(const ChartPaper& paper) {
    const engine::SolarTermChart& chart = paper.chart;
    const engine::ChartReading& reading = paper.reading;
    QStringList lines{u"专业排盘"_s,
                      (u"出生："_s + paper.birth + u' ' + sex_caption(paper.sex)).trimmed()};
    if (const QString moment = moment_line(paper); !moment.isEmpty()) lines.append(moment);
    lines << basis_line(paper) << QString();
    lines << table_rows(QString(), chart_column_labels(), kColumn, kColumn);
    for (int row = 0; row < chart_row_labels().size(); ++row) {
        QStringList cells;
        for (int place = 0; place < engine::kPlaces; ++place)
            cells.append(chart_cell(paper, row, place).replace(u' ', u'\n'));
        lines << table_rows(chart_row_labels()[row], cells, kColumn, kColumn);
    }
    lines << alternative_lines(paper.alternatives);
    lines << QString() << void_line(chart);
    for (const PalaceText& palace : palaces(reading)) lines.append(palace_line(palace));
    lines << kSeasonsLabel + u"："_s + seasons_text(reading) << kRelationsLabel + u"："_s;
    lines << indented(relations_text(reading.relations));
    // The window's own words ask for a choice in it; here the sex is an option.
    lines << jie_line(chart);
    if (paper.conventions != engine::Conventions{}) lines << conventions_line(paper.conventions);
    lines << QString()
          << u"大运："_s + (chart.luck ? luck_line(paper) : u"用 --sex 给出性别后排大运。"_s);
    if (chart.luck) {
        if (!reading.xiao_yun_years.isEmpty()) {
            lines << u"起运前（小运）"_s << years_table(reading.xiao_yun_years);
        }
        for (std::size_t k = 0; k < chart.luck->pillars.size(); ++k) {
            const engine::LuckPillar& pillar = chart.luck->pillars[k];
            lines << u"第%1步 %2　%3年起 %4岁"_s.arg(k + 1)
                         .arg(text(pillar.pillar))
                         .arg(pillar.start_year)
                         .arg(pillar.start_age);
            const auto& years = reading.luck_years[k];
            lines << years_table(QList<engine::FlowYear>(years.begin(), years.end()));
        }
    }
    if (const auto& year = reading.year) {
        lines << QString() << year_line(*year, chart) << u"流月："_s;
        for (const engine::FlowMonthReading& month : year->months)
            lines.append(u"  %1 %2  %3  %4"_s.arg(month.month.jie.name(),
                                                  engine::minute_text(month.month.jie.at),
                                                  text(month.month.pillar), text(month.ten_god)));
        lines << kYearRelationsLabel + u"："_s << indented(relations_text(year->relations));
    }
    return lines.join(u'\n') + u'\n';
}
}  // namespace varnel::document
