/*
 * Collects one solar-term chart and its reading into a ChartPaper, then renders it in two ways: as
 * lines of text and as a page drawn with QPainter. Both go through the same wording functions, so
 * a changed phrase reaches the text and the paper together; cells that hold line breaks on paper
 * are flattened to one line in the text. chart_paper comes first, and choose_year can then change
 * the year on the finished paper. A refused chart is still rendered, with its captions kept and
 * much of the rest left blank.
 */
#include "document/chart_paper.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

#include "document/chart_edges.h"
#include "document/paper.h"
#include "document/reading_texts.h"
#include "engine/calendar/birthplaces.h"
#include "engine/calendar/gregorian_entry.h"
#include "engine/lunar_chart/nayin.h"
#include "engine/solar_chart/ten_gods.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
using engine::SolarTermChart;

// These wordings serve both the text lines and the painted page, directly or through moment_line
// and luck_line.
const QString kHeading = u"专业排盘"_s;
const QString kBirthLabel = u"出生："_s;
const QString kElementsLabel = u"五行："_s;
const QString kLuckLabel = u"大运："_s;
const QString kNoSex = u"选定乾造或坤造后排大运。"_s;
const QString kMomentEntered = u"出生时刻：公历%1（%2），中国标准时间%3"_s;
// Appended to kMomentEntered, hence the comma it begins with; its place markers are numbered
// afresh because it is filled in before it is appended.
const QString kMomentSolar = u"，真太阳时%1（%2）"_s;
const QString kMomentOfPeriod = u"出生时刻：%1时正中，中国标准时间%2"_s;
// The eight characters are the most an element can have.
constexpr int kMostOfAnElement = 8;

// The order is that of chart_row_labels and of the row heights in paint_chart_paper, which go by
// position: a row added or moved here must be added or moved there too, and given its case in
// chart_cell.
enum Row { kGods, kStems, kBranches, kHidden, kHiddenGods, kNayin, kStages, kShenSha };

template <typename T>
QString joined(const QList<T>& items, const QString& between) {
    // The item's type picks the text() overload, so one helper serves the hidden stems and their
    // ten gods alike.
    QStringList texts;
    for (const T& item : items) texts.append(text(item));
    return texts.join(between);
}

// A start of 3, 4, 5 and 6 reads "3年4个月5天6小时"; parts that are zero are still written.
QString luck_start_text(const engine::LuckStart& start) {
    return u"%1年%2个月%3天%4小时"_s.arg(start.years)
        .arg(start.months)
        .arg(start.days)
        .arg(start.hours);
}

// A grid of cells, the text of each centred in it.
void paint_cells(QPainter& painter, const QRectF& area, const QList<qreal>& row_heights,
                 const QList<qreal>& column_widths,
                 const std::function<QString(int row, int column)>& text,
                 const std::function<QFont(int row, int column)>& font) {
    // Only the top left corner of the area is read. The extent comes from the two lists of sizes,
    // which is why callers pass a height of 0 and move their own y on afterwards.
    qreal y = area.top();
    for (int row = 0; row < row_heights.size(); ++row) {
        qreal x = area.left();
        for (int column = 0; column < column_widths.size(); ++column) {
            // The font is set for each cell and stays set on the painter after the grid, so a
            // caller must choose its own before drawing more text.
            painter.setFont(font(row, column));
            const QRectF cell(x, y, column_widths[column], row_heights[row]);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, text(row, column));
            x += column_widths[column];
        }
        y += row_heights[row];
    }
}
}  // namespace

ChartPaper chart_paper(const engine::BirthEntry& entry, const engine::Charts& charts,
                       std::optional<int> year) {
    ChartPaper paper;
    paper.sex = entry.sex;
    paper.chart = charts.solar_term_chart;
    paper.conventions = entry.conventions;
    paper.alternatives = charts.alternatives;
    // With refused charts the birth caption, the main window's chart and the moment stay as a new
    // ChartPaper has them, and the functions below test for that.
    if (charts.ok()) {
        paper.birth = engine::caption(charts.record.birth);
        paper.main_chart = charts.record.chart;
        paper.moment = engine::charted_moment(entry.birth, charts.at);
    }
    paper.reading = engine::reading_of(paper.chart);
    // Must follow the line above: the year's reading is stored inside paper.reading, and assigning
    // a new reading later would wipe it.
    choose_year(paper, year);
    return paper;
}

void choose_year(ChartPaper& paper, std::optional<int> year) {
    paper.reading.year = year ? engine::year_reading(paper.chart, *year) : std::nullopt;
    if (paper.reading.year && paper.reading.year->luck) paper.luck = paper.reading.year->luck;
}

QString sex_caption(std::optional<engine::Sex> sex) {
    if (!sex) return {};
    return *sex == engine::Sex::Male ? u"乾造"_s : u"坤造"_s;
}

// Born on 10 February 2026, after 立春 but before the lunar new year, a person has 丙午年庚寅月 here and
// 乙巳年己丑月 in the main window, so both differ and the first branch names year and month. Where the
// pillars agree, the general sentence stands without a comparison.
QString basis_line(const ChartPaper& paper) {
    QString line =
        u"本盘的月柱从每月的节起，年柱从立春起；主窗口的八字按农历的月和年，两者可能不同。"_s;
    const std::optional<engine::Chart>& main = paper.main_chart;
    // A chart refused has no pillars to set against the main window's.
    if (main && paper.chart.ok()) {
        const QString year = text(paper.chart.pillars[engine::kYear]);
        const QString month = text(paper.chart.pillars[engine::kMonth]);
        const QString main_year = text(main->year);
        const QString main_month = text(main->month);
        const bool year_differs = paper.chart.pillars[engine::kYear] != main->year;
        const bool month_differs = paper.chart.pillars[engine::kMonth] != main->month;
        if (year_differs && month_differs)
            line +=
                u"此命本盘为%1年%2月，主窗口为%3年%4月。"_s.arg(year, month, main_year, main_month);
        else if (year_differs)
            line += u"此命本盘为%1年，主窗口为%2年。"_s.arg(year, main_year);
        else if (month_differs)
            line += u"此命本盘为%1月，主窗口为%2月。"_s.arg(month, main_month);
    }
    // The notes come without a full stop of their own; each is closed here so that they run on as
    // sentences.
    for (const QString& note : paper.chart.notes) line += note + u"。"_s;
    return line;
}

const QStringList& chart_row_labels() {
    static const QStringList labels = {u"十神"_s,     u"天干"_s, u"地支"_s,     u"藏干"_s,
                                       u"藏干十神"_s, u"纳音"_s, u"十二长生"_s, u"神煞"_s};
    return labels;
}

// In the order of the chart's pillars, so that a place from 0 to 3 indexes both; switch_line
// relies on this as well.
const QStringList& chart_column_labels() {
    static const QStringList labels = {u"年柱"_s, u"月柱"_s, u"日柱"_s, u"时柱"_s};
    return labels;
}

// Serves the painted grid and the text lines. The row is checked, an unknown one giving an empty
// text, but the place is not: it must be below engine::kPlaces.
QString chart_cell(const ChartPaper& paper, int row, int place) {
    const SolarTermChart& chart = paper.chart;
    if (!chart.ok()) return {};
    const auto at = std::size_t(place);
    const engine::Pillar pillar = chart.pillars[at];
    switch (row) {
        case kGods:
            // A place without a ten god is the day master's own, since ten gods are reckoned from
            // the day stem; the caption fills the cell instead.
            return chart.ten_gods[at] ? text(*chart.ten_gods[at]) : engine::day_master_text();
        case kStems:
            return text(pillar.stem());
        case kBranches:
            return text(pillar.branch());
        case kHidden:
            return joined(chart.hidden_stems[at], QString());
        case kHiddenGods:
            // One to a line for the narrow cell on paper; chart_lines turns the breaks into 、.
            return joined(chart.hidden_ten_gods[at], u"\n"_s);
        case kNayin:
            return engine::nayin_name(pillar);
        case kStages:
            return text(paper.reading.stages[at]);
        case kShenSha:
            return shen_sha_text(paper.reading.shen_sha[at], 3);
        default:
            return {};
    }
}

QString void_line(const SolarTermChart& chart) {
    // The void branches of a refused chart are not read; the caption alone keeps the line in its
    // place.
    if (!chart.ok()) return u"空亡："_s;
    return u"空亡："_s + text(chart.void_branches[0]) + text(chart.void_branches[1]);
}

QString jie_line(const SolarTermChart& chart) {
    // A chart refused has no 节 either side; the line keeps its captions.
    const auto name = [&chart](const engine::SolarTerm& term) {
        return chart.ok() ? term.name() : QString();
    };
    return u"前节：%1 %2　　后节：%3 %4"_s.arg(
        name(chart.previous_jie), engine::minute_text(chart.previous_jie.at), name(chart.next_jie),
        engine::minute_text(chart.next_jie.at));
}

QString luck_line(const ChartPaper& paper) {
    // The luck runs forward or backward by sex, so without one there is no luck to describe and
    // the line asks for it.
    if (!paper.chart.luck) return kNoSex;
    const engine::Luck& luck = *paper.chart.luck;
    return u"%1，出生后%2起运，%3交运，%4排。"_s.arg(
        sex_caption(paper.sex), luck_start_text(luck.start), engine::minute_text(luck.start_moment),
        luck.forward ? u"顺"_s : u"逆"_s);
}

QString luck_cell(const engine::LuckPillar& pillar) {
    // Three lines for a narrow cell; chart_lines words the same three values itself, in brackets
    // on one line.
    return u"%1\n%2年\n%3岁"_s.arg(text(pillar.pillar))
        .arg(pillar.start_year)
        .arg(pillar.start_age);
}

QString element_caption(const SolarTermChart& chart, engine::Element element) {
    return u"%1 %2"_s.arg(text(element)).arg(chart.elements[element]);
}

void paint_element_bars(QPainter& painter, const QRectF& area, const SolarTermChart& chart,
                        const QFont& font) {
    // Light to dark with a hatching of its own each, in generating order.
    static const std::array<int, 5> greys = {230, 190, 150, 110, 70};
    static const std::array<Qt::BrushStyle, 5> hatches = {
        Qt::NoBrush, Qt::BDiagPattern, Qt::Dense6Pattern, Qt::FDiagPattern, Qt::CrossPattern};
    // The font, pen and brush changed below are given back at the end, so the caller's grid pen
    // still holds for the cells it draws afterwards.
    painter.save();
    painter.setFont(font);
    const qreal line = painter.fontMetrics().height();
    const qreal slot = area.width() / 5;
    const qreal bar_width = slot * 0.55;
    // One text line of 1.2 is kept under the bars for the element's name and another above the
    // tallest for its count. With a line height of 10 in an area 110 high, the base lies 98 down
    // and the tallest bar has 86.
    const qreal bottom = area.bottom() - line * 1.2;
    const qreal tallest = bottom - area.top() - line * 1.2;
    QPen outline(Qt::black);
    // Follows the text size, but never thinner than one device unit, so the outline survives on a
    // coarse device.
    outline.setWidthF(qMax(1.0, line / 16));
    for (int k = 0; k < 5; ++k) {
        const engine::Element element = engine::generating_elements()[std::size_t(k)];
        // The scale is fixed at eight, not at the chart's own largest count, so bars of two charts
        // can be compared. With 86 for the tallest, a count of 4 is 43 high, and a count of 0 is a
        // flat bar that still gets its number.
        const qreal height = tallest * chart.elements[element] / kMostOfAnElement;
        // Each bar takes 0.55 of its slot and is centred in it: a slot of 30 gives a bar of 16.5
        // with 6.75 free on either side.
        const QRectF bar(area.left() + slot * k + (slot - bar_width) / 2, bottom - height,
                         bar_width, height);
        painter.setPen(outline);
        painter.setBrush(QColor(greys[k], greys[k], greys[k]));
        painter.drawRect(bar);
        // Painted over the grey, so the grey shows between the lines of the hatching.
        if (hatches[k] != Qt::NoBrush) painter.fillRect(bar, QBrush(Qt::black, hatches[k]));
        painter.setBrush(Qt::NoBrush);
        // The box is wider than the bar by a slot on each side, which keeps the count centred on
        // the bar without cutting it to the bar's width.
        painter.drawText(
            QRectF(bar.left() - slot, bar.top() - line * 1.2, bar_width + 2 * slot, line * 1.2),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(chart.elements[element]));
        painter.drawText(QRectF(area.left() + slot * k, bottom, slot, line * 1.2), Qt::AlignCenter,
                         text(element));
    }
    painter.drawLine(QPointF(area.left(), bottom), QPointF(area.right(), bottom));
    painter.restore();
}

QString moment_line(const ChartPaper& paper) {
    if (!paper.moment) return {};
    const engine::ChartedMoment& moment = *paper.moment;
    const QString china = engine::minute_text(moment.china);
    // Without an entered clock time the moment stands for the middle of a two-hour period; when
    // there is no period either, the empty result makes callers leave the line out.
    if (!moment.entered)
        return moment.period ? kMomentOfPeriod.arg(text(*moment.period), china) : QString();
    const engine::BirthMoment& entered = *moment.entered;
    const QString name = engine::zone_name(entered.zone);
    // A zone without a name of its own is shown by its identifier alone, not after a stray comma.
    QString line =
        kMomentEntered.arg(engine::minute_text(engine::clock_reading(entered)),
                           name.isEmpty() ? entered.zone : name + u"，"_s + entered.zone, china);
    // Needs both: the solar time is printed with the longitude it was reckoned from.
    if (moment.solar && entered.longitude)
        line += kMomentSolar.arg(engine::minute_text(*moment.solar),
                                 engine::longitude_text(*entered.longitude));
    return line;
}

QStringList chart_lines(const ChartPaper& paper) {
    const SolarTermChart& chart = paper.chart;
    const engine::ChartReading& reading = paper.reading;
    // The trim removes the space left at the end when no sex is chosen.
    QStringList lines{kHeading,
                      (kBirthLabel + paper.birth + u' ' + sex_caption(paper.sex)).trimmed()};
    if (const QString moment = moment_line(paper); !moment.isEmpty()) lines.append(moment);
    lines << basis_line(paper) << u"　　　　"_s + chart_column_labels().join(u"　"_s);
    for (int row = 0; row < chart_row_labels().size(); ++row) {
        // The 神煞 row bypasses chart_cell, which passes 3 to shen_sha_text for the paper's cell,
        // where the text passes 0. A refused chart goes through chart_cell for this row too, and
        // gets empty cells without its reading being touched.
        QStringList cells;
        for (int place = 0; place < engine::kPlaces; ++place)
            cells.append(row == kShenSha && chart.ok()
                             ? shen_sha_text(reading.shen_sha[std::size_t(place)], 0)
                             : chart_cell(paper, row, place).replace(u'\n', u'、'));
        lines.append(chart_row_labels()[row] + u"："_s + cells.join(u"　"_s));
    }
    lines << alternative_lines(paper.alternatives);
    lines << void_line(chart) << jie_line(chart);
    // Printed only when the conventions differ from the default ones; the paper follows the same
    // rule.
    if (paper.conventions != engine::Conventions{}) lines << conventions_line(paper.conventions);
    lines << luck_line(paper);
    if (chart.luck) {
        QStringList pillars;
        for (const engine::LuckPillar& pillar : chart.luck->pillars)
            pillars.append(u"%1（%2年，%3岁）"_s.arg(text(pillar.pillar))
                               .arg(pillar.start_year)
                               .arg(pillar.start_age));
        lines.append(kLuckLabel + pillars.join(u"　"_s));
    }
    // paper.luck may be set or not independently of the chart's luck, so both are tested before
    // the years are listed.
    if (chart.luck && paper.luck) lines.append(luck_years_line(paper));
    QStringList elements;
    for (const engine::Element element : engine::generating_elements())
        elements.append(element_caption(chart, element));
    lines.append(kElementsLabel + elements.join(u"　"_s));
    // What follows is taken from the reading, which has nothing to say of a refused chart; its
    // lines end with the element counts.
    if (!chart.ok()) return lines;
    lines << palaces_line(reading) << kSeasonsLabel + u"："_s + seasons_text(reading)
          << kRelationsLabel + u"："_s + relations_text(reading.relations).replace(u'\n', u"　"_s);
    if (const auto& year = reading.year) {
        QStringList months;
        for (const engine::FlowMonthReading& month : year->months)
            months.append(flow_month_cell(month).replace(u'\n', u' '));
        lines << year_line(*year, chart) << u"流月："_s + months.join(u"　"_s)
              << kYearRelationsLabel + u"："_s +
                     relations_text(year->relations).replace(u'\n', u"　"_s);
    }
    return lines;
}

QString luck_years_line(const ChartPaper& paper) {
    if (!paper.chart.luck || !paper.luck) return {};
    // One index serves both the reading's luck_years and the chart's luck pillars, so the two
    // lists must keep the same order; the index is not checked against their length.
    const auto k = std::size_t(*paper.luck);
    QStringList years;
    for (const engine::FlowYear& year : paper.reading.luck_years[k])
        years.append(flow_year_cell(year).replace(u'\n', u' '));
    return u"%1流年："_s.arg(text(paper.chart.luck->pillars[k].pillar)) + years.join(u"　"_s);
}

QString palaces_line(const engine::ChartReading& reading) {
    QStringList parts;
    for (const PalaceText& palace : palaces(reading)) parts.append(palace_line(palace));
    return parts.join(u"　"_s);
}

// Draws from the top down on the one page, with y as the running position: each block starts at y
// and moves it on by the room it took, so the order of the blocks is the order on paper. It starts
// no new page. False when the painter cannot begin on the device or cannot finish.
bool paint_chart_paper(const ChartPaper& paper, QPagedPaintDevice& device) {
    const SolarTermChart& chart = paper.chart;
    const engine::ChartReading& reading = paper.reading;
    // Sizes below are given in points and converted for the device, so the layout does not depend
    // on its resolution.
    const DevicePoints pt(device);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QPen pen(Qt::black);
    pen.setWidthF(pt(0.75));
    painter.setPen(pen);
    const qreal width = device.width();
    qreal y = 0;
    // One line of text across the page, and the room it took.
    const auto line = [&](const QString& text, qreal size, qreal height) {
        painter.setFont(paper_font(size));
        painter.drawText(QRectF(0, y, width, pt(height)), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += pt(height);
    };

    painter.setFont(paper_font(16, true));
    painter.drawText(QRectF(0, y, width, pt(24)), Qt::AlignHCenter | Qt::AlignTop, kHeading);
    y += pt(26);
    line(kBirthLabel + paper.birth + u"　"_s + sex_caption(paper.sex), 10, 16);
    if (const QString moment = moment_line(paper); !moment.isEmpty()) {
        painter.setFont(paper_font(9));
        QRectF drawn;
        // The text may wrap, so y moves on by the height really drawn: a moment that fits on one
        // line leaves no gap of 40 points.
        painter.drawText(QRectF(0, y, width, pt(40)), Qt::TextWordWrap, moment, &drawn);
        y += drawn.height() + pt(3);
    }
    painter.setFont(paper_font(9));
    QRectF basis;
    painter.drawText(QRectF(0, y, width, pt(60)), Qt::TextWordWrap, basis_line(paper), &basis);
    y += basis.height() + pt(6);

    // The pillars: a column of labels, then one column each.
    const qreal label_width = pt(64);
    const qreal column = (width - label_width) / engine::kPlaces;
    // The header's height, then one for each of the eight rows in the order of Row, 220 points in
    // all. paint_cells draws as many rows as there are heights here.
    const QList<qreal> rows{pt(18), pt(18), pt(26), pt(26), pt(18), pt(40), pt(18), pt(18), pt(38)};
    paint_cells(
        painter, QRectF(0, y, width, 0), rows, {label_width, column, column, column, column},
        [&](int row, int place) {
            // The grid has a header row and a label column that chart_cell does not know of, so
            // both indexes drop by one: grid row 3, column 3 asks for row 2, place 2, the day's
            // branch.
            if (row == 0) return place == 0 ? QString() : chart_column_labels()[place - 1];
            if (place == 0) return chart_row_labels()[row - 1];
            return chart_cell(paper, row - 1, place - 1);
        },
        [&](int row, int place) {
            // The captions in bold, the eight characters large.
            if (row == 0 || place == 0) return paper_font(10, true);
            if (row == kStems + 1 || row == kBranches + 1) return paper_font(16, true);
            return paper_font(row == kHiddenGods + 1 || row == kShenSha + 1 ? 8.5 : 10);
        });
    // paint_cells does not report the room it took, so the heights are summed again.
    for (const qreal height : rows) y += height;
    y += pt(4);

    painter.setFont(paper_font(10));
    for (const QString& alternative : alternative_lines(paper.alternatives)) {
        QRectF drawn;
        painter.drawText(QRectF(0, y, width, pt(34)), Qt::TextWordWrap, alternative, &drawn);
        y += drawn.height() + pt(3);
    }
    line(void_line(chart) + u"　　"_s + jie_line(chart), 10, 17);
    if (paper.conventions != engine::Conventions{})
        line(conventions_line(paper.conventions), 10, 17);
    line(kLuckLabel + luck_line(paper), 10, 17);
    // A row of cells across the page, three lines of small text each.
    const auto cell_row = [&](const QStringList& texts, qreal size, qreal height) {
        // The texts share the width evenly: ten of them on a page 1000 units wide get 100 each.
        // The gap of 3 points below the row is part of what y moves on by.
        const qreal cell = width / qreal(texts.size());
        QList<qreal> widths;
        for (qsizetype k = 0; k < texts.size(); ++k) widths.append(cell);
        paint_cells(
            painter, QRectF(0, y, width, 0), {pt(height)}, widths,
            [&](int, int k) { return texts[k]; }, [&](int, int) { return paper_font(size); });
        y += pt(height + 3);
    };
    if (chart.luck) {
        QStringList cells;
        for (const engine::LuckPillar& pillar : chart.luck->pillars)
            cells.append(luck_cell(pillar));
        cell_row(cells, 9, 40);
        // The years belong to the chosen luck pillar, named in the small line above them; with
        // none chosen the row takes no room.
        if (paper.luck) {
            const auto k = std::size_t(*paper.luck);
            line(u"%1流年"_s.arg(text(chart.luck->pillars[k].pillar)), 9, 14);
            QStringList years;
            for (const engine::FlowYear& year : reading.luck_years[k])
                years.append(flow_year_cell(year));
            cell_row(years, 8, 38);
        }
    }

    // What the reading adds, beside the bars of the five elements.
    const qreal bars_width = pt(150);
    const qreal text_width = width - bars_width - pt(8);
    // The text on the left and the bars on the right both start here; y itself stays put until
    // both are drawn.
    const qreal block_top = y;
    painter.setFont(paper_font(9));
    // The palaces two to a line, beside the bars.
    QStringList block;
    const QList<PalaceText> all = palaces(reading);
    // Steps by pairs, and the test on k + 1 keeps the second index within the list, so the palaces
    // are expected in an even number.
    for (qsizetype k = 0; k + 1 < all.size(); k += 2)
        block.append(palace_line(all[k]) + u"　"_s + palace_line(all[k + 1]));
    block << kSeasonsLabel + u"："_s + seasons_text(reading)
          << kRelationsLabel + u"："_s + relations_text(reading.relations).replace(u'\n', u"　"_s);
    // A refused chart leaves the left side blank, and used then stays an empty rectangle of height
    // 0.
    if (!chart.ok()) block.clear();
    QRectF used;
    painter.drawText(QRectF(0, y, text_width, pt(140)), Qt::TextWordWrap, block.join(u'\n'), &used);
    painter.setFont(paper_font(10));
    painter.drawText(QRectF(width - bars_width, block_top, bars_width, pt(14)), Qt::AlignLeft,
                     kElementsLabel);
    paint_element_bars(painter, QRectF(width - bars_width, block_top + pt(14), bars_width, pt(110)),
                       chart, paper_font(9));
    // The taller column decides. The bars take 124 points, 14 for the caption and 110 for the
    // drawing: text 100 high leaves y 130 below the block's top, text 140 high leaves it 146
    // below.
    y = qMax(block_top + used.height(), block_top + pt(124)) + pt(6);

    if (const auto& year = reading.year) {
        line(year_line(*year, chart), 10, 16);
        QStringList months;
        for (const engine::FlowMonthReading& month : year->months)
            months.append(flow_month_cell(month));
        // An empty row would draw nothing and still push the relations down by its height.
        if (!months.isEmpty()) cell_row(months, 7, 36);
        painter.setFont(paper_font(9));
        // The last block gets whatever height is left on the page, so y need not move on after it.
        painter.drawText(QRectF(0, y, width, device.height() - y), Qt::TextWordWrap,
                         kYearRelationsLabel + u"："_s +
                             relations_text(year->relations).replace(u'\n', u"　"_s));
    }
    return painter.end();
}

QString proposed_chart_file_name(const ChartPaper& paper, FileKind kind) {
    return proposed_name(u"排盘"_s, paper.birth, kind);
}
}  // namespace varnel::document
