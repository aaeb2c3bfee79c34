// libpq's keyword form as the settings window writes and reads it: each value quoted where
// libpq needs it, read back as libpq reads it, and never a password.
#include <QTest>

#include "cases/conninfo.h"

using namespace Qt::StringLiterals;
using varnel::cases::ServerFields;

// Runs the conninfo helpers on plain values, with no database server. Each _data slot fills a
// table, and Qt Test calls the slot of the same name once per row, where QFETCH takes columns by
// name. The first test goes from fields to string and back; the second starts from strings the
// writer would not produce or the reader must reject. The last two check what is refused before a
// setting is kept. ServerFields rows are positional: host, port, dbname, user, then the other
// keywords as pairs.
Q_DECLARE_METATYPE(ServerFields)
Q_DECLARE_METATYPE(std::optional<ServerFields>)

class TestConninfo : public QObject {
    Q_OBJECT

private slots:
    // The string the fields make, and the same fields read back from it.
    void written_and_read_back_data() {
        QTest::addColumn<ServerFields>("fields");
        QTest::addColumn<QString>("conninfo");
        QTest::newRow("plain")
            << ServerFields{u"db.example"_s, u"5432"_s, u"cases"_s, u"zhang"_s, {}}
            << u"host=db.example port=5432 dbname=cases user=zhang"_s;
        QTest::newRow("empty fields left out")
            << ServerFields{{}, {}, u"cases"_s, {}, {}} << u"dbname=cases"_s;
        // All fields empty gives an empty string, and that string must read back as empty fields,
        // not as a failure.
        QTest::newRow("nothing") << ServerFields{} << QString();
        QTest::newRow("a blank") << ServerFields{u"/run/my sockets"_s, {}, u"命例 库"_s, {}, {}}
                                 << u"host='/run/my sockets' dbname='命例 库'"_s;
        // Inside the quotes a backslash goes before each quote and backslash: it's becomes 'it\'s'
        // and a\b becomes 'a\\b'. The C++ literals double every backslash once more.
        QTest::newRow("a quote and a backslash")
            << ServerFields{{}, {}, u"it's"_s, u"a\\b"_s, {}} << u"dbname='it\\'s' user='a\\\\b'"_s;
        QTest::newRow("a tab") << ServerFields{{}, {}, u"a\tb"_s, {}, {}} << u"dbname='a\tb'"_s;
        QTest::newRow("an equals sign needs no quotes")
            << ServerFields{{}, {}, u"a=b"_s, {}, {}} << u"dbname=a=b"_s;
        QTest::newRow("other keywords kept after")
            << ServerFields{u"db"_s, {}, {}, {}, {{u"sslmode"_s, u"require"_s}}}
            << u"host=db sslmode=require"_s;
    }
    void written_and_read_back() {
        QFETCH(ServerFields, fields);
        QFETCH(QString, conninfo);
        // The text is compared exactly, so keyword order and the choice of which values get quotes
        // are fixed by these rows too.
        QCOMPARE(varnel::cases::conninfo_of(fields), conninfo);
        const auto read = varnel::cases::fields_of(conninfo);
        QVERIFY(read);
        QVERIFY(*read == fields);
    }

    // Strings written by hand, read as libpq reads them.
    void read_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<std::optional<ServerFields>>("fields");
        QTest::newRow("blanks around =")
            << u"  host = db   dbname =cases "_s
            << std::optional{ServerFields{u"db"_s, {}, u"cases"_s, {}, {}}};
        QTest::newRow("the last of two holds")
            << u"user=li user=zhang"_s << std::optional{ServerFields{{}, {}, {}, u"zhang"_s, {}}};
        QTest::newRow("an escape outside quotes")
            << u"dbname=a\\ b"_s << std::optional{ServerFields{{}, {}, u"a b"_s, {}, {}}};
        // An empty value equals an absent one, because QString compares null and empty as equal.
        QTest::newRow("quoted empty") << u"host=''"_s << std::optional{ServerFields{}};
        QTest::newRow("a keyword without =") << u"host db"_s << std::optional<ServerFields>();
        QTest::newRow("a quote left open") << u"dbname='cases"_s << std::optional<ServerFields>();
        QTest::newRow("a URI") << u"postgresql://zhang@db/cases"_s << std::optional<ServerFields>();
    }
    void read() {
        QFETCH(QString, conninfo);
        QFETCH(std::optional<ServerFields>, fields);
        const auto read = varnel::cases::fields_of(conninfo);
        // Presence is compared first; a mismatch ends the row here, so the dereference below only
        // happens when both hold a value.
        QCOMPARE(bool(read), bool(fields));
        if (fields) QVERIFY(*read == *fields);
    }

    // No password reaches settings.ini, whether as a keyword or typed into a field.
    void password_refused_data() {
        QTest::addColumn<ServerFields>("fields");
        QTest::addColumn<bool>("holds");
        QTest::newRow("plain") << ServerFields{u"db"_s, {}, u"cases"_s, u"zhang"_s, {}} << false;
        QTest::newRow("a user named password")
            << ServerFields{{}, {}, {}, u"password"_s, {}} << false;
        QTest::newRow("typed into the user field")
            << ServerFields{{}, {}, {}, u"password=x"_s, {}} << true;
        // The writer would quote this host as one value because of its blank, yet it still counts
        // as holding a password.
        QTest::newRow("after a blank in a field")
            << ServerFields{u"db password=x"_s, {}, {}, {}, {}} << true;
        QTest::newRow("among the other keywords")
            << ServerFields{u"db"_s, {}, {}, {}, {{u"password"_s, u"x"_s}}} << true;
    }
    void password_refused() {
        QFETCH(ServerFields, fields);
        QFETCH(bool, holds);
        QCOMPARE(varnel::cases::holds_password(fields), holds);
        const auto setting = varnel::cases::server_setting(fields);
        QCOMPARE(setting.refusal.startsWith(u"服务器的设置不能含密码："_s), holds);
        // Text and refusal exclude each other. A row with all fields empty would not fit here,
        // since its conninfo is empty without a refusal.
        QCOMPARE(setting.conninfo.isEmpty(), holds);
    }

    // What Qt's driver would change before libpq reads it is not kept either.
    void semicolon_refused() {
        // One semicolon refuses the whole setting: the valid host is not kept either.
        const auto setting = varnel::cases::server_setting({u"db"_s, {}, u"a;b"_s, {}, {}});
        QCOMPARE(setting.refusal, u"服务器的设置不能含分号（;）。"_s);
        QCOMPARE(setting.conninfo, QString());
    }
};

QTEST_GUILESS_MAIN(TestConninfo)
#include "tst_conninfo.moc"
