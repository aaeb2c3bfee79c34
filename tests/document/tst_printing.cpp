#include <QObject>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <memory>

#include "document/printing.h"
#include "tests/document/pdf_tools.h"
#include "tests/document/print_server.h"
#include "tests/document/reading_fixture.h"

using namespace Qt::StringLiterals;

// Printing through a real CUPS server to a cups-pdf queue.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void prints_readable_pages();
    void failed_filter_is_no_finished_job();
    void refused_job_is_a_failure();

private:
    std::unique_ptr<document_test::PrintServer> server_;
};

void TestPrinting::initTestCase() {
    server_ = std::make_unique<document_test::PrintServer>();
    if (!server_->problem().isEmpty()) QSKIP(qPrintable(server_->problem()));
    QVERIFY(server_->add_queue());
    QCOMPARE(QPrinterInfo::defaultPrinterName(), server_->queue());
}

void TestPrinting::cleanupTestCase() { server_.reset(); }

void TestPrinting::prints_readable_pages() {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    varnel::document::use_paper_margins(printer);
    const varnel::document::Reading reading = document_test::known_reading();
    QVERIFY(varnel::document::print_reading(printer, reading));
    const auto jobs = server_->finished_jobs();
    QVERIFY2(jobs.size() == 1, qPrintable(server_->log()));

    // The print server was given the paper document, character for character, numbered pages.
    const document_test::PaperText handed_over = document_test::paper_text(jobs[0].handed_over);
    QCOMPARE(handed_over.body, document_test::expected_paper_text(reading));
    const int pages = document_test::pdf_pages(jobs[0].handed_over);
    QCOMPARE(handed_over.footers, document_test::page_numbers(pages));

    // The queue made as many pages of it, and they look like the document's. On the way it
    // turns the faces into drawn glyphs under codes of its own, so the text of its PDF no
    // longer names the characters and only the pictures can be compared. Renderings of the
    // same page agree on about 86 % of their inked squares, those of another reading's first
    // page on about 55 %, a blank page on none.
    QCOMPARE(document_test::pdf_pages(jobs[0].printed), pages);
    QCOMPARE(document_test::pdf_page_size(jobs[0].printed),
             document_test::pdf_page_size(jobs[0].handed_over));
    const QList<double> likeness =
        document_test::page_likeness(jobs[0].printed, jobs[0].handed_over);
    QCOMPARE(likeness.size(), pages);
    for (qsizetype page = 0; page < likeness.size(); ++page)
        QVERIFY2(likeness[page] > 0.75,
                 qPrintable(u"page %1 looks %2 % like the document"_s.arg(page + 1).arg(
                     qRound(likeness[page] * 100))));
}

// A filter that fails on the way to the queue: the server took the job, but it is no finished
// job, the wait for it ends as soon as it failed, and the server's reason is at hand.
void TestPrinting::failed_filter_is_no_finished_job() {
    const qsizetype finished = server_->finished_jobs().size();
    QVERIFY(server_->break_filter());
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QVERIFY(varnel::document::print_reading(printer, document_test::known_reading()));
    QCOMPARE(server_->finished_jobs().size(), finished);
    QVERIFY2(server_->log().contains(u"Filter failed"_s), qPrintable(server_->log()));
    QVERIFY(server_->cancel_jobs());
    QVERIFY(server_->add_queue());
}

void TestPrinting::refused_job_is_a_failure() {
    const qsizetype finished = server_->finished_jobs().size();
    QVERIFY(server_->refuse_jobs());
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QVERIFY(!varnel::document::print_reading(printer, document_test::known_reading()));
    QCOMPARE(server_->finished_jobs().size(), finished);  // nothing new came out
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
