#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// The highest number the saver said it saved, -1 for none.
int last_saved(const QByteArray& out) {
    int last = -1;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("saved ")) last = line.mid(6).toInt();
    }
    return last;
}

QString integrity(const QString& path) {
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        if (query.exec(u"PRAGMA integrity_check"_s) && query.next())
            answer = query.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(u"check"_s);
    return answer;
}
}  // namespace

class TestCaseProcesses : public QObject {
    Q_OBJECT

private slots:
    // A save is killed at a moment of the child's choosing: every save the child reported is
    // there, the one it was writing is there whole or not at all, and the file is sound.
    void kill_during_a_save_data() {
        QTest::addColumn<int>("wait_ms");
        QTest::addColumn<int>("note_chars");
        QTest::newRow("early, small cases") << 30 << 0;
        QTest::newRow("later, small cases") << 150 << 0;
        QTest::newRow("early, big notes") << 40 << 400000;
        QTest::newRow("later, big notes") << 200 << 400000;
        QTest::newRow("random moment")
            << int(QRandomGenerator::global()->bounded(20, 250)) << 100000;
    }
    void kill_during_a_save() {
        QFETCH(int, wait_ms);
        QFETCH(int, note_chars);
        QTemporaryDir dir;
        QProcess saver;
        saver.start(QStringLiteral(CASE_SAVER),
                    {dir.path(), u"k"_s, u"0"_s, QString::number(note_chars)});
        QVERIFY(saver.waitForStarted());
        QVERIFY(saver.waitForReadyRead(10000));
        QTest::qWait(wait_ms);
        // A saver that ended by itself has no id left: kill(0) would take the whole group.
        const qint64 pid = saver.processId();
        QVERIFY2(pid > 0, saver.readAllStandardError().constData());
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(saver.waitForFinished(10000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        const int reported = last_saved(saver.readAllStandardOutput());

        const QString path = dir.filePath(u"cases.sqlite"_s);
        QCOMPARE(integrity(path), u"ok"_s);
        cases::Library library(dir.path());
        QCOMPARE(library.state(), cases::Library::State::Ready);
        const QList<cases::Case> all = *library.all();
        // "共同" and k-0 .. k-reported at least; the one under way perhaps, whole.
        QVERIFY2(all.size() >= reported + 2, qPrintable(u"%1 cases"_s.arg(all.size())));
        QVERIFY(all.size() <= reported + 3);
        for (const cases::Case& c : all) {
            if (c.name == u"共同"_s) continue;
            QCOMPARE(c.note.size(), note_chars);
            QCOMPARE(std::get<engine::LunarBirth>(c.birth).period, engine::Branch::Wu);
        }
        cases::Case next = case_fixture::lunar_case(u"之后"_s);
        QCOMPARE(cases::message_of(library.save(next)), QString());
    }

    // Two programs save into one file at once: the second waits for the lock instead of failing,
    // both finish, and a name both want goes to one of them.
    void two_programs_save_at_once() {
        QTemporaryDir dir;
        QProcess first, second;
        first.start(QStringLiteral(CASE_SAVER), {dir.path(), u"a"_s, u"150"_s});
        second.start(QStringLiteral(CASE_SAVER), {dir.path(), u"b"_s, u"150"_s});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray out = first.readAllStandardOutput() + second.readAllStandardOutput();
        QCOMPARE(out.count("shared 1"), 1);
        QCOMPARE(out.count("shared 0"), 1);
        cases::Library library(dir.path());
        QCOMPARE(library.all()->size(), 301);
        QCOMPARE(integrity(dir.filePath(u"cases.sqlite"_s)), u"ok"_s);
    }

    // Backups taken while another program saves: each is whole, and of one moment, so it holds
    // the saver's cases up to one of them with no gap.
    void backup_while_another_program_saves() {
        QTemporaryDir dir;
        QProcess saver;
        saver.start(QStringLiteral(CASE_SAVER), {dir.path(), u"k"_s, u"400"_s});
        QVERIFY(saver.waitForStarted());
        QVERIFY(saver.waitForReadyRead(10000));
        cases::Library library(dir.path());
        QStringList backups;
        while (saver.state() == QProcess::Running && backups.size() < 20) {
            const QString file = dir.filePath(u"备份%1.sqlite"_s.arg(backups.size()));
            const auto copied = library.back_up(file);
            QVERIFY2(copied, qPrintable(copied ? QString() : copied.error().message));
            backups.append(file);
        }
        QVERIFY(saver.waitForFinished(60000));
        QCOMPARE(saver.exitCode(), 0);
        QVERIFY(backups.size() > 1);
        qsizetype before = 0;
        for (const QString& file : backups) {
            QCOMPARE(integrity(file), u"ok"_s);
            QTemporaryDir restored;
            QVERIFY(QFile::copy(file, restored.filePath(u"cases.sqlite"_s)));
            cases::Library copy(restored.path());
            const QList<cases::Case> all = *copy.all();
            QSet<QString> names;
            for (const cases::Case& c : all) names.insert(c.name);
            QVERIFY(names.contains(u"共同"_s));
            for (qsizetype i = 0; i + 1 < all.size(); ++i)
                QVERIFY2(names.contains(u"k-%1"_s.arg(i)), qPrintable(file));
            QVERIFY(all.size() >= before);
            before = all.size();
        }
    }
};

QTEST_GUILESS_MAIN(TestCaseProcesses)
#include "tst_case_processes.moc"
