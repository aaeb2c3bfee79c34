#include "cases/case.h"

#include <algorithm>

#include "core/blanks.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
QString normal_name(const QString& name) { return core::trim_blanks(name); }

bool breaks_the_line(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

namespace {
// Code points that are no character at all (U+FFFE, U+FFFF, U+FDD0 … U+FDEF and the last two of
// every plane): a file or another program may drop or change them, so two names could become
// one.
std::optional<char32_t> first_noncharacter(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isNonCharacter(c)) return c;
    }
    return std::nullopt;
}

// Controls that make a name show as another (a right-to-left override turns "abc" round) or
// hide a difference (a zero-width space). The zero-width joiner stays: emoji sequences need it.
bool hides_its_text(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200B ||
           c == 0x2060 || c == 0xFEFF;
}

QString code_point(char32_t c) {
    return u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}
}  // namespace

std::optional<Error> name_problem(const QString& name) {
    const QString kept = normal_name(name);
    if (kept.isEmpty()) return Error{Error::Kind::NameRefused, u"命例名称不能为空！"_s};
    if (breaks_the_line(kept))
        return Error{Error::Kind::NameRefused, u"命例名称只能是一行文字，不能含制表符或换行！"_s};
    if (const auto c = first_noncharacter(kept))
        return Error{Error::Kind::NameRefused,
                     u"命例名称不能含有 Unicode 非字符（%1）！"_s.arg(code_point(*c))};
    for (const char32_t c : kept.toUcs4()) {
        if (hides_its_text(c))
            return Error{Error::Kind::NameRefused,
                         u"命例名称不能含有双向控制符或零宽字符（%1）！"_s.arg(code_point(c))};
    }
    return std::nullopt;
}

std::optional<Error> note_problem(const QString& note) {
    if (const auto c = first_noncharacter(note))
        return Error{Error::Kind::BadText,
                     u"备注不能含有 Unicode 非字符（%1）！"_s.arg(code_point(*c))};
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
