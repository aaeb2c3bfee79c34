#include <QBuffer>
#include <QObject>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>

#include "analysis/texts.h"
#include "document/files.h"
#include "document/paper.h"
#include "tests/document/pdf_tools.h"
#include "tests/document/reading_fixture.h"

using namespace Qt::StringLiterals;
using varnel::document::Reading;

class TestPaper : public QObject {
    Q_OBJECT
private slots:
    void pdf_holds_the_whole_reading_data();
    void pdf_holds_the_whole_reading();
    void pdf_embeds_its_face();
    void face_has_every_character();
    void paragraphs_open_with_an_indent();
};

namespace {
// The family names a face's file gives itself, in every language it names them in (name ids 1
// and 16 of its 'name' table): fontconfig, and Qt with it, reports the one of the desktop's
// language, 霞鹜文楷 on a Chinese desktop.
QStringList family_names(const QRawFont& face) {
    const QByteArray table = face.fontTable("name");
    const auto number = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
    };
    QStringList names;
    const int count = number(2);
    const int strings = number(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * i;
        const int platform = number(record);
        const int id = number(record + 6);
        const QByteArray text = table.mid(strings + number(record + 10), number(record + 8));
        if (id != 1 && id != 16) continue;
        if (platform == 0 || platform == 3) {  // Unicode, Windows: UTF-16, big-endian
            QString name;
            for (qsizetype at = 0; at + 1 < text.size(); at += 2)
                name += QChar(qFromBigEndian<quint16>(text.constData() + at));
            names << name;
        } else {
            names << QString::fromLatin1(text);
        }
    }
    return names;
}

Reading longer(Reading reading, int times) {
    const QStringList destiny = reading.report.destiny;
    for (int i = 1; i < times; ++i) reading.report.destiny << destiny;
    return reading;
}
}  // namespace

Q_DECLARE_METATYPE(Reading)

// Copied out of the PDF, the pages give back the heading, the table and every character of the
// report, each once and in order, and a footer that numbers each page.
void TestPaper::pdf_holds_the_whole_reading_data() {
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<int>("pages");
    const Reading known = document_test::known_reading();
    QTest::newRow("known chart") << known << 1;
    Reading no_birth = known;
    no_birth.birth.clear();
    QTest::newRow("no birth data") << no_birth << 1;
    // Page breaks fall inside paragraphs and between them: nothing may be lost or doubled.
    QTest::newRow("four pages") << longer(known, 12) << 4;
    // A chart whose reading is a little longer than a page, its break inside a paragraph: the
    // line before the break is on the first page only.
    QTest::newRow("break inside a paragraph")
        << document_test::reading_of({{2000, 1, 14, false}, varnel::engine::Branch::Wei}) << 2;
}

void TestPaper::pdf_holds_the_whole_reading() {
    QFETCH(Reading, reading);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"reading.pdf"_s);
    QCOMPARE(varnel::document::write_pdf(reading, pdf), QString());
    const document_test::PaperText text = document_test::paper_text(pdf);
    QCOMPARE(text.footers, document_test::page_numbers(pages));
    QCOMPARE(text.body, document_test::expected_paper_text(reading));
}

void TestPaper::pdf_embeds_its_face() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"reading.pdf"_s);
    QCOMPARE(varnel::document::write_pdf(document_test::known_reading(), pdf), QString());
    QVERIFY(document_test::run(u"pdfinfo"_s, {pdf}).contains(u"(A4)"_s));
    const QList<QStringList> fonts = document_test::pdf_fonts(pdf);
    QVERIFY(!fonts.isEmpty());
    for (const QStringList& font : fonts) {
        const QString row = font.join(u' ');
        QVERIFY2(font.first().contains(u"LXGWWenKai"_s), qPrintable(row));
        // ... emb sub uni object ID: "emb" is the fifth column from the end.
        QVERIFY2(font.size() >= 7 && font[font.size() - 5] == u"yes"_s, qPrintable(row));
    }
}

// A character the face lacks would come from another face, and with it perhaps a radical in
// place of the ideograph when the PDF is copied from.
void TestPaper::face_has_every_character() {
    const QFont face = varnel::document::paper_font(12);
    const QRawFont raw = QRawFont::fromFont(face);
    QVERIFY2(family_names(raw).contains(u"LXGW WenKai"_s),
             qPrintable(family_names(raw).join(u", "_s)));
    namespace texts = varnel::analysis::texts;
    QString all = u"命理详解出生农历闰年月日时干支五行生肖第页共，0123456789"_s;
    for (const auto& list : {texts::kStarParagraphs, texts::kMarriageVerses, texts::kHealthTexts})
        for (QStringView text : list) all += text;
    for (QStringView text : texts::kStudyVerses) all += text;
    for (QStringView text : texts::kBalanceParagraphs) all += text;
    for (QStringView text : {texts::kGeneralParagraph, texts::kMarriageLabel, texts::kStudyLabel,
                             texts::kHealthLabel, texts::kPillarsLead, texts::kYearPillarLabel,
                             texts::kElementLabel, texts::kMonthPillarLabel, texts::kDayPillarLabel,
                             texts::kHourPillarLabel, texts::kSentenceEnd, texts::kAnimalLabel})
        all += text;
    QString missing;
    for (QChar c : std::as_const(all))
        if (c != u' ' && !raw.supportsCharacter(c) && !missing.contains(c)) missing += c;
    QCOMPARE(missing, QString());
}

// The screen sets paragraphs apart with runs of blanks; on paper a paragraph that opens with
// blanks opens with an indent instead, and one that opens without stays flush.
void TestPaper::paragraphs_open_with_an_indent() {
    const Reading reading = document_test::known_reading();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(varnel::document::paper_page_layout());
    const auto document = varnel::document::paper_document(reading, writer);

    int flush = 0;
    for (const QString& paragraph : reading.report.paragraphs()) {
        const bool blanks = paragraph.startsWith(u' ');
        const QString text =
            blanks ? paragraph.mid(paragraph.indexOf(QRegularExpression(u"[^ ]"_s))) : paragraph;
        const QTextBlock block = document->find(text).block();
        QVERIFY2(block.isValid(), qPrintable(text));
        QCOMPARE(block.text(), text);
        QCOMPARE(block.blockFormat().textIndent() > 0, blanks);
        flush += blanks ? 0 : 1;
    }
    QCOMPARE(flush, 2);  // the health text and the balance paragraph
}

QTEST_MAIN(TestPaper)
#include "tst_paper.moc"
