#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "tests/ui/window_test_support.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/report_printer.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;

class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void shows_the_report();
    void every_opening_builds_it_anew();
    void report_is_selectable_not_editable();
    void layout_and_keyboard_order();
    void print_confirmation_data();
    void print_confirmation();
    void prints_every_character_to_pdf();
    void long_text_runs_over_pages();
    void no_printer_means_no_fuss();
    void close_button_and_close_box();
};

namespace {
const QString kGst1 = u"乙丑甲申己亥辛未牛"_s;

varnel::ui::AppState chart_state() {
    varnel::ui::AppState state;
    state.record.gst1 = kGst1;
    state.record.gy1 = u"7"_s;
    state.record.gr1 = u"13"_s;
    state.record.gs1 = u"未"_s;
    return state;
}

QString expected_report() {
    return varnel::analysis::report_text(kGst1,
                                         varnel::analysis::destiny_text(u"7"_s, u"未"_s, kGst1));
}

QPlainTextEdit* report_of(QWidget& window) { return window.findChild<QPlainTextEdit*>(u"mle_1"_s); }

// Text and PDF compared glyph by glyph in the Chinese face, whitespace aside: the face draws
// a radical and its ideograph with one glyph (⻋ and 车), and the PDF's text map names the
// radical, so the extracted characters may differ where the printed marks do not.
QList<quint32> glyphs(QString text) {
    static const QRegularExpression space(u"\\s+"_s);
    QFont face(u"Noto Sans CJK SC"_s);
    return QRawFont::fromFont(face).glyphIndexesForString(text.remove(space));
}

std::unique_ptr<QPrinter> pdf_job(const QString& path) {
    auto job = std::make_unique<QPrinter>();
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setOutputFileName(path);
    return job;
}

QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text a person reads on the paper. Qt also writes the line next to each page break into
// the neighbouring page, outside the clipped body, so only the body between the 20 mm margins
// counts.
QString printed_text(const QString& pdf) {
    static const QRegularExpression size_line(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s);
    const auto size = size_line.match(run(u"pdfinfo"_s, {pdf}));
    if (!size.hasMatch()) return {};
    const int width = qCeil(size.captured(1).toDouble());
    const int height = qCeil(size.captured(2).toDouble());
    const int margin = qFloor(20 / 25.4 * 72) - 1;
    return run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, u"-x"_s, u"0"_s, u"-y"_s,
                                QString::number(margin), u"-W"_s, QString::number(width), u"-H"_s,
                                QString::number(height - 2 * margin), pdf, u"-"_s});
}
}  // namespace

void TestAnalysisWindow::shows_the_report() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    const QString shown = report_of(window)->toPlainText();
    QCOMPARE(shown, expected_report());
    QCOMPARE(state.gxj1, varnel::analysis::destiny_text(u"7"_s, u"未"_s, kGst1));
    QCOMPARE(shown.indexOf(u"命理分析："_s), 82);
    QCOMPARE(shown.left(82), QString(82, u' '));
    QVERIFY(shown.contains(u"年柱：乙丑，五行属：金。  月柱：甲申，五行属：水。  "_s));
    QVERIFY(!shown.contains(u'\n'));
    QVERIFY(prompter.informed.isEmpty() && prompter.confirmed.isEmpty());
}

void TestAnalysisWindow::every_opening_builds_it_anew() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    QString first, second;
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        first = report_of(window)->toPlainText();
    }
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        second = report_of(window)->toPlainText();
    }
    QCOMPARE(second, first);

    // A new record, and a stale destiny text from the last opening: both are rebuilt.
    state.record.gst1 = u"庚申戊寅戊申壬子猴"_s;
    state.record.gy1 = u"1"_s;
    state.record.gs1 = u"子"_s;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    const QString gxj1 = varnel::analysis::destiny_text(u"1"_s, u"子"_s, state.record.gst1);
    QCOMPARE(state.gxj1, gxj1);
    QCOMPARE(report_of(window)->toPlainText(),
             varnel::analysis::report_text(state.record.gst1, gxj1));
}

void TestAnalysisWindow::report_is_selectable_not_editable() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    QPlainTextEdit* area = report_of(window);
    QCOMPARE(QApplication::focusWidget(), area);
    QVERIFY(area->isEnabled());
    QCOMPARE(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(area->font().pointSizeF(), ui_test::table_points(area, 16));
    QCOMPARE(area->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(area->palette().color(QPalette::Base), QColor(166, 202, 240));
    // Wrapped into lines that fit: no horizontal scrolling, the vertical bar in use.
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);

    QTest::keyClicks(area, u"abc"_s);
    QTest::keyClick(area, Qt::Key_Delete);
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(area->toPlainText(), expected_report());

    QApplication::clipboard()->clear();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected_report());
}

void TestAnalysisWindow::layout_and_keyboard_order() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(window.objectName(), u"xj_1"_s);
    QCOMPARE(window.windowTitle(), u"命运详解"_s);
    QCOMPARE(window.size(), ui_test::table_size(&window, 2569, 1516));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.findChild<QLabel*>(u"st_1"_s)->text(), u"命理详解： "_s);
    QCOMPARE(window.findChild<QPushButton*>(u"cb_1"_s)->text(), u"打 印"_s);
    QCOMPARE(window.findChild<QPushButton*>(u"cb_2"_s)->text(), u"关  闭"_s);
    QVERIFY(!window.findChild<QPushButton*>(u"cb_3"_s)->isVisible());

    QCOMPARE(ui_test::tab_walk(u"TTT"_s), (QStringList{u"cb_1"_s, u"cb_2"_s, u"mle_1"_s}));
}

void TestAnalysisWindow::print_confirmation_data() {
    QTest::addColumn<ui_test::Answer>("answer");
    QTest::addColumn<bool>("prints");
    QTest::newRow("OK") << ui_test::Answer::Ok << true;
    QTest::newRow("Cancel") << ui_test::Answer::Cancel << false;
    QTest::newRow("Enter picks Cancel") << ui_test::Answer::Enter << false;
    QTest::newRow("Escape") << ui_test::Answer::Escape << false;
    QTest::newRow("close box") << ui_test::Answer::CloseBox << false;
}

void TestAnalysisWindow::print_confirmation() {
    QFETCH(ui_test::Answer, answer);
    QFETCH(bool, prints);
    varnel::ui::AppState state = chart_state();
    varnel::ui::MessageBoxPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    auto seen = ui_test::answer_next_box(answer);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"提示"_s);
    QCOMPARE(seen->text, u"请准备好打印机，按‘确定’开始打印！"_s);
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->default_button, QMessageBox::Cancel);
    QCOMPARE(seen->buttons.size(), 2);
    QVERIFY(seen->buttons.contains(QMessageBox::Ok));
    QVERIFY(seen->buttons.contains(QMessageBox::Cancel));
    QCOMPARE(printer.jobs, prints ? QStringList{expected_report()} : QStringList{});
    QVERIFY(window.isVisible());
}

void TestAnalysisWindow::prints_every_character_to_pdf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(u"report.pdf"_s);
    varnel::ui::DocumentPrinter printer([pdf] { return pdf_job(pdf); });
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    QCOMPARE(prompter.confirmed.size(), 1);
    QVERIFY(prompter.informed.isEmpty());

    QCOMPARE(glyphs(printed_text(pdf)), glyphs(expected_report()));
    const QString fonts = run(u"pdffonts"_s, {pdf});
    QVERIFY2(fonts.contains(u"NotoSansCJKsc"_s), qPrintable(fonts));
    QVERIFY2(!fonts.contains(u"NotoSansCJKjp"_s), qPrintable(fonts));
}

void TestAnalysisWindow::long_text_runs_over_pages() {
    // The report fits one page; the printing layer must carry a longer one over several,
    // leading blanks and all, and lose nothing at the page breaks.
    QString text;
    for (int i = 0; i < 6; ++i) text += expected_report();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"long.pdf"_s);
    const auto job = pdf_job(pdf);
    varnel::ui::print_document(*job, text);
    static const QRegularExpression pages_line(u"Pages:\\s+(\\d+)"_s);
    QVERIFY(pages_line.match(run(u"pdfinfo"_s, {pdf})).captured(1).toInt() > 1);
    QCOMPARE(glyphs(printed_text(pdf)), glyphs(text));
}

void TestAnalysisWindow::no_printer_means_no_fuss() {
    // This machine has no printer: the real default-printer path runs and absorbs it.
    varnel::ui::DocumentPrinter printer;
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    QCOMPARE(prompter.confirmed.size(), 1);
    QVERIFY(prompter.informed.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(window.isVisible());
    QCOMPARE(report_of(window)->toPlainText(), expected_report());
}

void TestAnalysisWindow::close_button_and_close_box() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        QTimer::singleShot(0, &window, [&window] {
            QTest::mouseClick(window.findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
        });
        window.exec();  // returns only once the window closed
        QVERIFY(!window.isVisible());
    }
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        window.exec();
        QVERIFY(!window.isVisible());
    }
    QVERIFY(printer.jobs.isEmpty());
}

QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysis_window.moc"
