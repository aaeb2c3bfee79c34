/*
 * Checks that trim_blanks takes plain spaces off both ends and nothing else: tabs, line ends and
 * the full-width space count as content. Each data row is put through the QString form and the
 * byte form.
 */
#include <QTest>

#include "core/blanks.h"

using namespace Qt::StringLiterals;

class TestBlanks : public QObject {
    Q_OBJECT
private slots:
    void trim_data();
    void trim();
};

void TestBlanks::trim_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only blanks") << u"   "_s << QString();
    QTest::newRow("both ends") << u"  1920 "_s << u"1920"_s;
    QTest::newRow("inner blanks kept") << u" 庚申  戊寅 "_s << u"庚申  戊寅"_s;
    // Only the outer spaces go; trimming stops at the tab in front and at the newline behind.
    QTest::newRow("tab and newline kept") << u" \t1\n "_s << u"\t1\n"_s;
    QTest::newRow("full-width space kept") << u"\u3000甲子\u3000"_s << u"\u3000甲子\u3000"_s;
    QTest::newRow("nothing to trim") << u"子(23:00--0:59)"_s << u"子(23:00--0:59)"_s;
}

void TestBlanks::trim() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    // UTF-8 never uses the byte of a space inside a longer character, so trimming bytes cannot cut
    // one apart.
    QCOMPARE(varnel::core::trim_blanks(text), trimmed);
    // The byte form works on the same rule, whatever the encoding of the bytes.
    QCOMPARE(varnel::core::trim_blanks(text.toUtf8()), trimmed.toUtf8());
}

QTEST_MAIN(TestBlanks)
#include "tst_blanks.moc"
