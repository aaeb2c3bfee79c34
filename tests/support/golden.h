#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Golden files: the program's texts and its worked reading written down once, in tests/data/,
// and compared byte for byte. With VARNEL_WRITE_GOLDEN=1 in the environment a test writes what
// the program says now instead of comparing; `git diff tests/data` then shows what changed,
// and is read before the new file is committed.
namespace golden {
// Texts by key, in the order they were given.
using Texts = QList<std::pair<QString, QString>>;

// The file of that name in tests/data.
QString path(const QString& name);
bool writing();

QByteArray read_bytes(const QString& name);
// Writes the bytes when writing, and says whether it wrote.
bool write_bytes_if_asked(const QString& name, const QByteArray& bytes);

// The texts file holds records "@ key", then the text's lines; a text ends where the next
// record begins. Each test owns the keys under one prefix ("analysis/", "window/" ...).
Texts read_texts(const QString& name);
// Replaces the records under `prefix` with `texts`, keeping every other test's records where
// they stand; empty when done, or what went wrong.
QString write_texts(const QString& name, const QString& prefix, const Texts& texts);

// A QtTest row for every key under `prefix` that the program or the golden file has. When
// writing, writes the file first, so every row then passes.
void add_rows(const QString& name, const QString& prefix, const Texts& actual);
// The test function of those rows: the text is in both, and the same.
void check_row();
}  // namespace golden
