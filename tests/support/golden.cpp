/*
 * Keeps expected texts in golden files and turns them into QtTest rows. add_rows, meant for a
 * test's data function, first rewrites the stored records if VARNEL_WRITE_GOLDEN is 1, then reads
 * them back and pairs them by key with the program's texts; check_row then judges one such row in
 * the test itself. A file can hold records under several prefixes, and a call replaces or compares
 * only those under its own.
 */
#include "golden.h"

#include <QFile>
#include <QSaveFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace golden {
namespace {
const QString kRecordMark = u"@ "_s;

// A record is the mark and key on one line, then the text and a newline: key a with text x gives
// "@ a\nx\n". read_texts relies on exactly this layout.
QByteArray serialise(const Texts& texts) {
    QByteArray bytes;
    for (const auto& [key, text] : texts)
        bytes += (kRecordMark + key + u'\n' + text + u'\n').toUtf8();
    return bytes;
}
}  // namespace

QString path(const QString& name) { return QStringLiteral(VARNEL_GOLDEN_DIR "/") + name; }

bool writing() { return qEnvironmentVariable("VARNEL_WRITE_GOLDEN") == u"1"_s; }

QByteArray read_bytes(const QString& name) {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool write_bytes_if_asked(const QString& name, const QByteArray& bytes) {
    if (!writing()) return false;
    QSaveFile file(path(name));
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous golden
    // file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qFatal("cannot write %s", qPrintable(path(name)));
    return true;
}

Texts read_texts(const QString& name) {
    const QString all = QString::fromUtf8(read_bytes(name));
    Texts texts;
    if (!all.startsWith(kRecordMark)) return texts;
    // Each record ends with the newline before the next mark; the last with the file's last one.
    const QStringList records = (u'\n' + all.chopped(1)).split(u'\n' + kRecordMark);
    // The piece before the first mark is empty and is skipped: "@ a\nx\n" becomes "\n@ a\nx",
    // which splits into "" and "a\nx".
    for (const QString& record : records.mid(1)) {
        const qsizetype end_of_key = record.indexOf(u'\n');
        texts.append({record.left(end_of_key), record.mid(end_of_key + 1)});
    }
    return texts;
}

// Returns an empty string on success, otherwise the problem, found before anything is written.
QString write_texts(const QString& name, const QString& prefix, const Texts& texts) {
    QStringList keys;
    for (const auto& [key, text] : texts) {
        if (keys.contains(key)) return u"two texts under one key: "_s + key;
        keys.append(key);
        if (!key.startsWith(prefix) || key.contains(u'\n')) return u"bad key: "_s + key;
        if (text.startsWith(kRecordMark) || text.contains(u'\n' + kRecordMark))
            return u"a line of this text would read as a new record: "_s + key;
    }
    // The prefix's records stay where the first of them was, so the diff shows only changes.
    Texts all;
    bool placed = false;
    for (const auto& record : read_texts(name)) {
        if (!record.first.startsWith(prefix)) {
            all.append(record);
        } else if (!placed) {
            all.append(texts);
            placed = true;
        }
    }
    // A prefix new to the file goes at the end.
    if (!placed) all.append(texts);
    write_bytes_if_asked(name, serialise(all));
    return {};
}

void add_rows(const QString& name, const QString& prefix, const Texts& actual) {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<bool>("in_program");
    QTest::addColumn<bool>("in_golden");
    // Must come before the reading below, so that a writing run compares against what it has just
    // stored.
    if (writing()) {
        const QString problem = write_texts(name, prefix, actual);
        if (!problem.isEmpty()) qFatal("%s", qPrintable(problem));
    }
    Texts expected;
    for (const auto& record : read_texts(name))
        if (record.first.startsWith(prefix)) expected.append(record);

    const auto find = [](const Texts& texts, const QString& key) -> const QString* {
        for (const auto& [k, text] : texts)
            if (k == key) return &text;
        return nullptr;
    };
    for (const auto& [key, text] : actual) {
        const QString* known = find(expected, key);
        // The flags tell a missing text from an empty one, which the two text columns cannot.
        QTest::newRow(qPrintable(key)) << text << (known ? *known : QString()) << true << !!known;
    }
    // Golden records the program no longer produces get a failing row too, instead of passing
    // unnoticed.
    for (const auto& [key, text] : expected)
        if (!find(actual, key))
            QTest::newRow(qPrintable(key)) << QString() << text << false << true;
}

void check_row() {
    QFETCH(QString, actual);
    QFETCH(QString, golden);
    QFETCH(bool, in_program);
    QFETCH(bool, in_golden);
    QVERIFY2(in_program, "the golden file has this text, the program no longer says it");
    QVERIFY2(in_golden, "the program says this text, the golden file lacks it");
    if (actual == golden) return;
    // QtTest would print both texts as \u escapes; the place they part, in characters, is what
    // a reader needs.
    qsizetype at = 0;
    while (at < actual.size() && at < golden.size() && actual[at] == golden[at]) ++at;
    // Shows up to 12 characters before the split and 30 in all: with at = 20, characters 8 to 37.
    const auto around = [at](const QString& text) {
        return text.mid(qMax<qsizetype>(0, at - 12), 30).replace(u'\n', u"\\n"_s);
    };
    QFAIL(qPrintable(
        u"texts part at character %1 of %2 (golden %3):\n   program: …%4…\n   golden:  …%5…"_s
            .arg(at)
            .arg(actual.size())
            .arg(golden.size())
            .arg(around(actual), around(golden))));
}
}  // namespace golden
