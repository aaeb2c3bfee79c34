#include "cases/conninfo.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
const QString kHost = u"host"_s;
const QString kPort = u"port"_s;
const QString kDbname = u"dbname"_s;
const QString kUser = u"user"_s;
const QString kPassword = u"password"_s;

// Where libpq's own parser sees a blank: isspace() of the C locale.
bool blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString value_text(const QString& value) {
    const bool plain = !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return blank(c) || c == u'\'' || c == u'\\';
    });
    if (plain) return value;
    QString quoted = value;
    quoted.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u'\'' + quoted + u'\'';
}

bool is_uri(const QString& conninfo) {
    return conninfo.startsWith(u"postgresql://"_s) || conninfo.startsWith(u"postgres://"_s);
}

// The keywords and values in their order, read as libpq reads them.
std::optional<QList<std::pair<QString, QString>>> pairs_of(const QString& text) {
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skip_blanks = [&] {
        while (i < n && blank(text[i])) ++i;
    };
    while (true) {
        skip_blanks();
        if (i == n) return pairs;
        QString keyword;
        while (i < n && text[i] != u'=' && !blank(text[i])) keyword += text[i++];
        skip_blanks();
        if (i == n || text[i] != u'=') return std::nullopt;
        ++i;
        skip_blanks();
        QString value;
        if (i < n && text[i] == u'\'') {
            ++i;
            while (true) {
                if (i == n) return std::nullopt;  // the quote was never closed
                if (text[i] == u'\'') break;
                if (text[i] == u'\\' && i + 1 < n) ++i;
                value += text[i++];
            }
            ++i;
        } else {
            while (i < n && !blank(text[i])) {
                if (text[i] == u'\\' && i + 1 < n) ++i;
                value += text[i++];
            }
        }
        pairs.append({keyword, value});
    }
}
}  // namespace

QString conninfo_of(const ServerFields& fields) {
    QStringList parts;
    for (const auto& [keyword, value] : {std::pair{kHost, fields.host},
                                         {kPort, fields.port},
                                         {kDbname, fields.dbname},
                                         {kUser, fields.user}}) {
        if (!value.isEmpty()) parts << keyword + u'=' + value_text(value);
    }
    for (const auto& [keyword, value] : fields.others) {
        if (keyword != kPassword) parts << keyword + u'=' + value_text(value);
    }
    return parts.join(u' ');
}

std::optional<ServerFields> fields_of(const QString& conninfo) {
    if (is_uri(conninfo)) return std::nullopt;
    const auto pairs = pairs_of(conninfo);
    if (!pairs) return std::nullopt;
    ServerFields fields;
    for (const auto& [keyword, value] : *pairs) {
        // As libpq does, the last of a keyword given twice holds.
        if (keyword == kHost)
            fields.host = value;
        else if (keyword == kPort)
            fields.port = value;
        else if (keyword == kDbname)
            fields.dbname = value;
        else if (keyword == kUser)
            fields.user = value;
        else
            fields.others.append({keyword, value});
    }
    return fields;
}

ServerSetting server_setting(const ServerFields& fields) {
    if (holds_password(fields))
        return {{},
                u"服务器的设置不能含密码：密码由 ~/.pgpass 或环境变量 PGPASSWORD "
                "给出，或在连接时输入。"_s};
    const QString conninfo = conninfo_of(fields);
    if (conninfo.contains(u';')) return {{}, u"服务器的设置不能含分号（;）。"_s};
    return {conninfo, {}};
}

bool holds_password(const QString& conninfo) {
    // The keyword, or a URI's user:password@ (libpq takes both forms); after a ';' too, which
    // Qt's driver turns into a blank before libpq reads the string.
    static const QRegularExpression password(u"(^|[\\s;])password\\s*=|://[^/@]*:[^/@]*@"_s);
    return conninfo.contains(password);
}

bool holds_password(const ServerFields& fields) {
    // A field typed as "password=…" would be a value to libpq, but a password in clear all the
    // same in settings.ini.
    return holds_password(conninfo_of(fields)) ||
           std::any_of(fields.others.begin(), fields.others.end(),
                       [](const auto& other) { return other.first == kPassword; }) ||
           std::ranges::any_of(
               std::initializer_list<QString>{fields.host, fields.port, fields.dbname, fields.user},
               [](const QString& value) { return holds_password(value); });
}
}  // namespace varnel::cases
