// Backup and restore of the library on real files: a restore takes a sound backup of this or an
// older program whole, keeps the library it replaces, and leaves the library as it was when the
// file is damaged, of a later program or not a library at all.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "cases/csv.h"
#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
const QString kLibrary300 = QStringLiteral(CASE_DATA "/cases-3.0.0.sqlite");

QStringList names(cases::Library& library) {
    const auto all = library.all();
    if (!all) return {u"failed: "_s + all.error().message};
    QStringList found;
    for (const cases::Case& c : *all) found.append(c.name);
    return found;
}

void save(cases::Library& library, const QString& name) {
    cases::Case c = case_fixture::lunar_case(name);
    QCOMPARE(cases::message_of(library.save(c)), QString());
}

// Cases enough for a copy of several steps and a restore of several runs.
void fill(cases::Library& library, int count) {
    cases::Library::Batch batch(library);
    for (int k = 0; k < count; ++k) {
        cases::Case c = case_fixture::lunar_case(u"命例%1"_s.arg(k));
        QCOMPARE(cases::message_of(batch.add(c)), QString());
    }
    QCOMPARE(cases::message_of(batch.commit()), QString());
}

// Every case as the library gives it: the fields of the CSV, and its key, revision and times.
QString content(cases::Library& library) {
    const auto all = library.all();
    if (!all) return u"failed: "_s + all.error().message;
    QString text = QString::fromUtf8(cases::cases_csv(*all));
    for (const cases::Case& c : *all)
        text += u"%1 %2 %3 %4\n"_s.arg(c.id)
                    .arg(c.revision)
                    .arg(c.saved_at.toString(Qt::ISODateWithMs),
                         c.changed_at.toString(Qt::ISODateWithMs));
    return text;
}

// What a long work told of its progress, (done, total) a report: several reports, one total,
// done growing up to it.
using Told = QList<std::pair<qint64, qint64>>;
void check_told(const Told& told) {
    QVERIFY2(told.size() > 1, qPrintable(QString::number(told.size())));
    for (qsizetype i = 0; i < told.size(); ++i) {
        QCOMPARE(told[i].second, told.first().second);
        if (i > 0) QVERIFY(told[i].first >= told[i - 1].first);
    }
    QCOMPARE(told.last().first, told.last().second);
}

// The files a work left in a folder that are not of the library's own.
QStringList left_over(const QString& folder) {
    QStringList found =
        QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot);
    found.removeIf([](const QString& name) { return name.startsWith(u"cases.sqlite"_s); });
    return found;
}
}  // namespace

class TestCaseBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<cases::Library> library_;
    QString file(const QString& name) const { return dir_->filePath(name); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(dir_->path()).mkdir(u"data"_s));
        library_ = std::make_unique<cases::Library>(file(u"data"_s));
        save(*library_, u"甲"_s);
        save(*library_, u"乙"_s);
    }

    void backup_restored_over_later_changes() {
        const auto copied = library_->back_up(file(u"备份.sqlite"_s));
        QVERIFY(copied);
        QCOMPARE(*copied, 2);
        QCOMPARE(QFile::permissions(file(u"备份.sqlite"_s)) & 0x0077, 0);  // the owner's alone
        save(*library_, u"丙"_s);
        QCOMPARE(cases::message_of(library_->remove(library_->find(u"甲"_s)->id)), QString());
        const auto restored = library_->restore(file(u"备份.sqlite"_s));
        QVERIFY2(restored, qPrintable(restored ? QString() : restored.error().message));
        QCOMPARE(*restored, 2);
        QCOMPARE(names(*library_), (QStringList{u"乙"_s, u"甲"_s}));
        // Another program's view agrees, and the library it replaced is kept whole.
        cases::Library other(file(u"data"_s));
        QCOMPARE(names(other), (QStringList{u"乙"_s, u"甲"_s}));
        QTemporaryDir kept;
        QVERIFY(QFile::copy(library_->before_restore_path(), kept.filePath(u"cases.sqlite"_s)));
        cases::Library before(kept.path());
        QCOMPARE(names(before), (QStringList{u"丙"_s, u"乙"_s}));
        // The saved chart comes back with the case, for the search.
        QCOMPARE(library_->find(u"甲"_s)->saved->reading.pillars[2], u"丙子"_s);
    }

    // A library of 3.0.0 is brought up to date on the way in.
    void older_backup_restored() {
        const QByteArray given = case_fixture::file_bytes(kLibrary300);
        const auto restored = library_->restore(kLibrary300);
        QVERIFY2(restored, qPrintable(restored ? QString() : restored.error().message));
        QCOMPARE(names(*library_), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
        QCOMPARE(library_->find(u"王五"_s)->saved->reading.pillars[0], u"甲辰"_s);
        QCOMPARE(case_fixture::file_bytes(kLibrary300), given);
    }

    void unfit_file_refused_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("message");
        const QString not_sound = u"文件 %1 不是完好的命例库备份，没有恢复；命例库没有改动。"_s;
        QTest::newRow("not a database") << u"text"_s << not_sound;
        QTest::newRow("damaged") << u"damaged"_s << not_sound;
        QTest::newRow("another program's") << u"foreign"_s << not_sound;
        QTest::newRow("empty database") << u"empty"_s << not_sound;
        QTest::newRow("newer") << u"newer"_s
                               << u"文件 %1 由较新版本的程序写成，没有恢复；命例库没有改动。"_s;
        QTest::newRow("missing") << u"missing"_s
                                 << u"无法读取文件 %1，没有恢复；命例库没有改动。"_s;
    }
    void unfit_file_refused() {
        QFETCH(QString, make);
        QFETCH(QString, message);
        const QString path = file(u"备份.sqlite"_s);
        if (make == u"text"_s) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("名称,历法\r\n");
        } else if (make == u"damaged"_s) {
            QVERIFY(library_->back_up(path));
            QByteArray bytes = case_fixture::file_bytes(path);
            // Past the first page: the header reads, the tables do not.
            for (qsizetype i = 4096; i < bytes.size(); i += 7) bytes[i] = char(0x5a);
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(bytes);
        } else if (make == u"foreign"_s) {
            case_fixture::write_by_hand(path, {u"CREATE TABLE own (text TEXT)"_s});
        } else if (make == u"empty"_s) {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else if (make == u"newer"_s) {
            QVERIFY(library_->back_up(path));
            case_fixture::write_by_hand(path, {u"PRAGMA user_version = 99"_s});
        }
        const QByteArray given = case_fixture::file_bytes(path);
        const QByteArray library_before = case_fixture::file_bytes(library_->path());
        const auto restored = library_->restore(path);
        QVERIFY(!restored);
        QCOMPARE(restored.error().message, message.arg(path));
        QCOMPARE(restored.error().kind, cases::Error::Kind::BackupFailed);
        QCOMPARE(names(*library_), (QStringList{u"乙"_s, u"甲"_s}));
        QCOMPARE(case_fixture::file_bytes(path), given);  // the file given is only read
        QCOMPARE(case_fixture::file_bytes(library_->path()), library_before);
        QVERIFY(!QFile::exists(library_->before_restore_path()));
        // Nothing of the staging is left in the data folder.
        QCOMPARE(QDir(file(u"data"_s))
                     .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                     .filter(u"restore"_s),
                 QStringList());
    }

    // A long backup and restore tell their progress; a case another connection saves meanwhile
    // is not in the backup, which is of the moment it began.
    void progress_told_up_to_the_total() {
        fill(*library_, 3000);
        cases::Library other(file(u"data"_s));
        Told told;
        std::optional<cases::Error> saved;
        const auto copied =
            library_->back_up(file(u"备份.sqlite"_s), [&](qint64 done, qint64 total) {
                if (told.isEmpty()) {
                    cases::Case c = case_fixture::lunar_case(u"备份时保存"_s);
                    saved = other.save(c);
                }
                told.append({done, total});
                return true;
            });
        QVERIFY2(copied, qPrintable(copied ? QString() : copied.error().message));
        QCOMPARE(cases::message_of(saved), QString());
        QCOMPARE(*copied, 3002);
        check_told(told);
        told.clear();
        const auto restored =
            library_->restore(file(u"备份.sqlite"_s), [&](qint64 done, qint64 total) {
                told.append({done, total});
                return true;
            });
        QVERIFY2(restored, qPrintable(restored ? QString() : restored.error().message));
        QCOMPARE(*restored, 3002);
        check_told(told);
        QCOMPARE(library_->all()->size(), 3002);
        QCOMPARE(library_->find(u"备份时保存"_s).error().kind, cases::Error::Kind::NoSuchCase);
    }

    void cancelled_backup_leaves_no_file_data() {
        QTest::addColumn<bool>("there");
        QTest::newRow("no file of that name") << false;
        QTest::newRow("an earlier file") << true;
    }
    void cancelled_backup_leaves_no_file() {
        QFETCH(bool, there);
        const QString target = file(u"备份.sqlite"_s);
        if (there) {
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier backup");
        }
        const QByteArray library_before = case_fixture::file_bytes(library_->path());
        const auto copied = library_->back_up(target, [](qint64, qint64) { return false; });
        QVERIFY(!copied);
        QCOMPARE(copied.error().kind, cases::Error::Kind::Cancelled);
        QCOMPARE(copied.error().message, u"已取消备份，没有写入备份文件。"_s);
        const QStringList files =
            there ? QStringList{u"data"_s, u"备份.sqlite"_s} : QStringList{u"data"_s};
        QCOMPARE(left_over(dir_->path()), files);
        if (there) QCOMPARE(case_fixture::file_bytes(target), QByteArray("an earlier backup"));
        QCOMPARE(case_fixture::file_bytes(library_->path()), library_before);
        QCOMPARE(names(*library_), (QStringList{u"乙"_s, u"甲"_s}));
    }

    // A restore stopped while it keeps the library, or after its last row, before the commit.
    void cancelled_restore_leaves_everything_data() {
        QTest::addColumn<bool>("among_rows");
        QTest::newRow("keeping the library") << false;
        QTest::newRow("after the last row") << true;
    }
    void cancelled_restore_leaves_everything() {
        QFETCH(bool, among_rows);
        const QString backup = file(u"备份.sqlite"_s);
        QVERIFY(library_->back_up(backup));
        save(*library_, u"丙"_s);
        QVERIFY(library_->restore(backup));  // the copy it keeps stays as it is
        const qint64 first = library_->find(u"甲"_s)->id;
        QCOMPARE(cases::message_of(library_->set_note(first, u"改过"_s)), QString());
        save(*library_, u"丁"_s);
        const QString before = content(*library_);
        const QByteArray kept = case_fixture::file_bytes(library_->before_restore_path());
        const auto restored = library_->restore(
            backup, [among_rows](qint64 done, qint64 total) { return among_rows && done < total; });
        QVERIFY(!restored);
        QCOMPARE(restored.error().kind, cases::Error::Kind::Cancelled);
        QCOMPARE(restored.error().message, u"已取消恢复，命例库没有改动。"_s);
        QCOMPARE(content(*library_), before);
        cases::Library other(file(u"data"_s));
        QCOMPARE(content(other), before);
        QCOMPARE(case_fixture::file_bytes(library_->before_restore_path()), kept);
        QCOMPARE(left_over(file(u"data"_s)), QStringList());
    }

    void backup_refused_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder") << u"data"_s << u"备份失败：无法写入 %1"_s;
        QTest::newRow("no such folder") << u"无/备份.sqlite"_s << u"备份失败：无法写入 %1"_s;
        QTest::newRow("the library itself")
            << u"data/cases.sqlite"_s << u"备份失败：不能把命例库备份到它自己。"_s;
    }
    void backup_refused() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        const auto copied = library_->back_up(file(target));
        QVERIFY(!copied);
        QVERIFY2(copied.error().message.startsWith(message.arg(file(target))),
                 qPrintable(copied.error().message));
        QCOMPARE(names(*library_), (QStringList{u"乙"_s, u"甲"_s}));
    }
};

QTEST_GUILESS_MAIN(TestCaseBackup)
#include "tst_case_backup.moc"
