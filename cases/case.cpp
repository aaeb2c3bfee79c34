#include "cases/case.h"

#include "core/blanks.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
QString normal_name(const QString& name) { return core::trim_blanks(name); }

std::optional<Error> name_problem(const QString& name) {
    const QString kept = normal_name(name);
    if (kept.isEmpty()) return Error{Error::Kind::NameRefused, u"命例名称不能为空！"_s};
    for (const QChar c : kept) {
        // Line ends of every kind, tabs and other control characters would break the one line
        // a case takes in the list and on the console.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return Error{Error::Kind::NameRefused,
                         u"命例名称只能是一行文字，不能含制表符或换行！"_s};
    }
    return std::nullopt;
}

QString birth_text(const Birth& birth) {
    if (const auto* picks = std::get_if<engine::LunarBirth>(&birth)) return engine::caption(*picks);
    const auto& moment = std::get<engine::BirthMoment>(birth);
    QString text = u"公历%1 %2 %3"_s.arg(moment.date.toString(u"yyyy-MM-dd"_s),
                                         moment.time.toString(u"HH:mm"_s), moment.zone);
    if (moment.longitude) {
        const double degrees = *moment.longitude;
        text += u" 真太阳时 %1%2"_s.arg(degrees < 0 ? u"西经"_s : u"东经"_s)
                    .arg(std::abs(degrees), 0, 'f', 2);
    }
    return text;
}

QString clock_text(const engine::BirthMoment& moment) {
    return moment.date.toString(u"yyyy-MM-dd"_s) + u'T' + moment.time.toString(u"HH:mm"_s);
}

bool read_clock_text(const QString& text, engine::BirthMoment& moment) {
    // Date and time apart: read as one local QDateTime, a clock time the machine's own zone
    // skipped would not read at all.
    const QStringList parts = text.split(u'T');
    if (parts.size() != 2) return false;
    const QDate date = QDate::fromString(parts[0], u"yyyy-MM-dd"_s);
    const QTime time = QTime::fromString(parts[1], u"HH:mm"_s);
    if (!date.isValid() || !time.isValid()) return false;
    moment.date = date;
    moment.time = time;
    return true;
}
}  // namespace varnel::cases
