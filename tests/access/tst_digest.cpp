/*
 * Checks how a typed password becomes bytes and a digest, and how digest and flag share one stored
 * line. Expected digests come from digest_by_hand with the bytes written out, last byte first, so
 * a mistake in trimming or encoding cannot hide in the expectation. Each _data function fills a
 * table, and the test named after it fetches one row at a time by column name.
 */
#include <QTest>

#include "access/password_file.h"
#include "tests/access/by_hand.h"

using namespace Qt::StringLiterals;
using varnel::access::f_password_digest;

class TestDigest : public QObject {
    Q_OBJECT
private slots:
    void digest_data();
    void digest();
    void byte_length_data();
    void byte_length();
    void line_parts_data();
    void line_parts();
    void odd_lines_data();
    void odd_lines();
};

void TestDigest::digest_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("digest");
    // Up to three bytes, b4 and b5 are 0 and the product vanishes: the addend alone.
    QTest::newRow("empty") << QString() << digest_by_hand(0, 0, 0, 0, 0);
    QTest::newRow("one byte") << u"7"_s << digest_by_hand(0, 0, 0, 0, 0);
    QTest::newRow("three bytes") << u"abc"_s << digest_by_hand(0, 0, 0, 0, 0);
    QTest::newRow("only blanks") << u"     "_s << digest_by_hand(0, 0, 0, 0, 0);
    // The shortest input whose product survives: (100 * 99 + 98) * 97 + 0 = 969806, to which the
    // addend is added.
    QTest::newRow("four bytes") << u"abcd"_s << digest_by_hand(0x64, 0x63, 0x62, 0x61, 0);
    QTest::newRow("initial password")
        << u"260417"_s << digest_by_hand(0x37, 0x31, 0x34, 0x30, 0x36);
    QTest::newRow("blanks around")
        << u"  260417   "_s << digest_by_hand(0x37, 0x31, 0x34, 0x30, 0x36);
    // The blank takes the place of b3 as 0x20 and pushes the digits before it one place further
    // from the end.
    QTest::newRow("blank inside counts")
        << u"2604 17"_s << digest_by_hand(0x37, 0x31, 0x20, 0x34, 0x30);
    // Only blanks are trimmed: a tab and a full-width space are password bytes.
    QTest::newRow("tab kept") << u"260417\t"_s << digest_by_hand(0x09, 0x37, 0x31, 0x34, 0x30);
    // The full-width space is two bytes, A1 A1, so just three digits still fit into the five.
    QTest::newRow("full-width space kept")
        << u"260417\u3000"_s << digest_by_hand(0xA1, 0xA1, 0x37, 0x31, 0x34);
    // The bytes before the last five make no difference.
    QTest::newRow("same end, long")
        << u"abcdefgh12345"_s << digest_by_hand(0x35, 0x34, 0x33, 0x32, 0x31);
    QTest::newRow("same end, other start")
        << u"zz12345"_s << digest_by_hand(0x35, 0x34, 0x33, 0x32, 0x31);
    // 密码 is C3 DC C2 EB; reversing bytes, not characters, puts EB first.
    QTest::newRow("Chinese") << u"密码"_s << digest_by_hand(0xEB, 0xC2, 0xDC, 0xC3, 0);
    QTest::newRow("Chinese after ASCII")
        << u"ab密码"_s << digest_by_hand(0xEB, 0xC2, 0xDC, 0xC3, 0x62);
    // Of the two bytes C3 DC only DC is among the last five; cutting by characters would give
    // another result.
    QTest::newRow("character split by the five")
        << u"密1234"_s << digest_by_hand(0x34, 0x33, 0x32, 0x31, 0xDC);
    // GBK has no ḿ (U+1E3F) and no 😀 (U+1F600); GB18030 gives A8 BC and 94 39 FC 36.
    QTest::newRow("outside GBK, two bytes")
        << u"12ḿ"_s << digest_by_hand(0xBC, 0xA8, 0x32, 0x31, 0);
    QTest::newRow("outside GBK, four bytes")
        << u"a😀"_s << digest_by_hand(0x36, 0xFC, 0x39, 0x94, 0x61);
    // Half a surrogate pair is no character; it counts as the replacement mark, 84 31 A4 37.
    QTest::newRow("lone surrogate")
        << u"a"_s + QChar(0xD800) << digest_by_hand(0x37, 0xA4, 0x31, 0x84, 0x61);
    // The code page's own single byte for the euro sign.
    QTest::newRow("euro") << u"1234€"_s << digest_by_hand(0x80, 0x34, 0x33, 0x32, 0x31);
}

// Compares the decimal text of the digest, so its formatting counts as well as its value.
void TestDigest::digest() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, digest);
    QCOMPARE(f_password_digest(typed), digest);
}

// Lengths are in encoded bytes after the outer blanks are gone, not in characters: 密码锁 is three
// characters but six bytes.
void TestDigest::byte_length_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("blanks only") << u"      "_s << 0;
    QTest::newRow("ASCII with blanks") << u"  12345  "_s << 5;
    QTest::newRow("six ASCII") << u"123456"_s << 6;
    QTest::newRow("three Chinese") << u"密码锁"_s << 6;
    // Five digits and one two-byte space make 7; a trimmed space would leave 5.
    QTest::newRow("full-width space") << u"12345\u3000"_s << 7;
    // Two digits and one four-byte character make 6.
    QTest::newRow("outside GBK") << u"12😀"_s << 6;
}

void TestDigest::byte_length() {
    QFETCH(QString, typed);
    QFETCH(int, bytes);
    QCOMPARE(varnel::access::password_byte_length(typed), bytes);
}

void TestDigest::line_parts_data() {
    QTest::addColumn<QByteArray>("digest");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("line");
    // Seven- and eight-digit digests: eight- and nine-byte lines, the flag always at byte 6.
    QTest::newRow("seven digits") << "1234567"_ba
                                  << "6"_ba
                                  << "12345667"_ba;
    QTest::newRow("eight digits") << "12345678"_ba
                                  << "5"_ba
                                  << "123455678"_ba;
}

// The two readers get the literal line, not the joined one, so matching mistakes in joining and
// splitting cannot cancel out.
void TestDigest::line_parts() {
    QFETCH(QByteArray, digest);
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, line);
    QCOMPARE(varnel::access::f_stored_line(digest, flag), line);
    QCOMPARE(varnel::access::f_guard_flag(line), flag);
    QCOMPARE(varnel::access::f_stored_digest(line), digest);
}

void TestDigest::odd_lines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    // With no byte 6 the flag is empty and the whole line counts as the digest.
    QTest::newRow("five bytes") << "12345"_ba << QByteArray() << "12345"_ba;
    // The flag may be the last byte; the digest is then the five before it.
    QTest::newRow("six bytes") << "123456"_ba
                               << "6"_ba
                               << "12345"_ba;
    // The literal is split because \x01 followed by "ab" would be read as one longer hex escape.
    // The _ba suffix keeps the length, so the NUL bytes survive.
    QTest::newRow("binary") << "\x00\xff\x01"
                               "ab6\x00z"_ba
                            << "6"_ba
                            << "\x00\xff\x01"
                               "ab\x00z"_ba;
    // 密 takes three bytes in UTF-8, so the 6 is the fourth character but the sixth byte.
    QTest::newRow("UTF-8") << "ab密6x"_ba
                           << "6"_ba
                           << "ab密x"_ba;
}

void TestDigest::odd_lines() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, digest);
    QCOMPARE(varnel::access::f_guard_flag(line), flag);
    QCOMPARE(varnel::access::f_stored_digest(line), digest);
}

// The class is defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestDigest)
#include "tst_digest.moc"
