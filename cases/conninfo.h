#pragma once
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// libpq's keyword form ("host=db.example port=5432 dbname=cases user=zhang"), as the settings
// window writes it into settings.ini and reads it back into its fields.
namespace varnel::cases {
// The fields a desk names its server by; an empty one is left to libpq's default. Any other
// keyword of a string written by hand (sslmode=…) is kept as it was, in its order.
struct ServerFields {
    QString host;
    QString port;
    QString dbname;
    QString user;
    QList<std::pair<QString, QString>> others;

    bool operator==(const ServerFields&) const = default;
};

// The keyword string of the fields, each value single-quoted where libpq needs it (empty, or
// holding a blank, a quote or a backslash, those two escaped by a backslash). A password
// keyword among the others is never written.
QString conninfo_of(const ServerFields& fields);
// The fields of a keyword string, as libpq reads it; nothing for a URI or a string libpq would
// refuse (a keyword without "=", a quote left open).
std::optional<ServerFields> fields_of(const QString& conninfo);

// The keyword string settings.ini keeps for the fields, or why they cannot be kept there: a
// password among them, or a ';', which Qt's driver turns into a blank before libpq reads the
// string (the two lines the settings window shows).
struct ServerSetting {
    QString conninfo;
    QString refusal;  // empty: it can be kept
};
ServerSetting server_setting(const ServerFields& fields);

// Whether libpq's keyword string gives a password, which no option or setting may hold: libpq
// takes it from ~/.pgpass or PGPASSWORD.
bool holds_password(const QString& conninfo);
// The same of the string the fields make, or of any one field's value, or a password keyword
// among the others.
bool holds_password(const ServerFields& fields);
}  // namespace varnel::cases
