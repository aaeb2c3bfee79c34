/*
 * Drives the instructions window from the reader's side: its fixed geometry, its wording line by
 * line, its typeface, its scrolling and its state at a second opening. Each test builds its own
 * InstructionsWindow and reaches the text through view(). From there lines() flattens the document
 * to one string per block for the wording rows, while shown_at() places a block in viewport
 * coordinates for the scrolling checks. Tests that depend on focus, keys or scroll position call
 * show_active() first; the two that only read the document leave the window unshown.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "tests/ui/window_test_support.h"
#include "ui/instructions_window.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;
using namespace ui_test;

// Qt Test finds the tests through the private slots, and runs document_lines once for each row
// that document_lines_data adds.
class TestInstructionsWindow : public QObject {
    Q_OBJECT
private slots:
    void window_and_view();
    void document_lines_data();
    void document_lines();
    void one_song_face_at_ten_points();
    void scrolls_down_to_the_cycles();
    void every_opening_from_the_top();
};

namespace {
// The object name is the contract here: findChild returns null if there is no QTextBrowser called
// ole_1 below the window, and the callers use the result at once.
QTextBrowser* view(QWidget& window) { return window.findChild<QTextBrowser*>(u"ole_1"_s); }

// Empty blocks are kept, so a block's number in the document is also its index in the list.
// document_lines depends on that when it looks a row up by index.
QStringList lines(const QTextDocument* document) {
    QStringList out;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// Where a block shows inside the view's visible area, in viewport coordinates.
QRect shown_at(QTextBrowser* ole, const QString& text) {
    // blockBoundingRect counts from the top of the document, so the scroll bar's value is taken
    // off to get viewport coordinates: with the bar at 300, a block at y 320 shows at y 20.
    // toAlignedRect rounds outwards, so the integer rectangle still covers the whole block.
    QTextDocument* document = ole->document();
    // The whole text of the block has to match, blanks included, and the first match from the top
    // wins.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return document->documentLayout()
                ->blockBoundingRect(b)
                .translated(0, -ole->verticalScrollBar()->value())
                .toAlignedRect();
    // An empty rectangle tells the caller that no block has this text.
    return {};
}

const QString kGenerating = u"五行相生：木生火，火生土，土生金，金生水，水生木"_s;
const QString kOvercoming = u"五行相克：木克土，土克水，水克火，火克金，金克木"_s;
}  // namespace

void TestInstructionsWindow::window_and_view() {
    varnel::ui::InstructionsWindow window;
    QVERIFY(show_active(&window));
    QCOMPARE(window.objectName(), u"w_shuoming"_s);
    QCOMPARE(window.windowTitle(), u"说明"_s);
    QCOMPARE(window.size(), ui_test::table_size(&window, 2510, 1584));
    // With the minimum equal to the maximum the window can't be resized, so the size just compared
    // is the only one it can have.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QTextBrowser* ole = view(window);
    QCOMPARE(ole->geometry(), ui_test::table_rect(&window, 50, 52, 2281, 1328));
    QVERIFY(ole->isReadOnly());
    QCOMPARE(focus_name(), u"ole_1"_s);
    // The hidden close button and text field stay out of reach.
    auto* cb_1 = window.findChild<QPushButton*>(u"cb_1"_s);
    QCOMPARE(cb_1->text(), u"关  闭"_s);
    QVERIFY(!cb_1->isVisible());
    QVERIFY(!window.findChild<QPlainTextEdit*>(u"mle_1"_s)->isVisible());
    QCOMPARE(tab_walk(u"T"_s), QStringList{u"ole_1"_s});
    // exec() below makes the window modal, and Qt applies a change of modality only when a window
    // is shown anew, so it has to be hidden first.
    window.hide();

    // Modal, and the close box ends it.
    bool closed_by_box = false;
    // exec() blocks, so this is queued beforehand and runs inside its event loop. The captured
    // locals outlive it because exec() returns before they go out of scope. The flag is set only
    // if the active modal widget is this very window.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != &window) return;
        press_close_box(modal);
        closed_by_box = true;
    });
    window.exec();
    QVERIFY(closed_by_box);
}

void TestInstructionsWindow::document_lines_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("head");  // the first characters after the blanks
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("length");  // -1: a line of our own wording
    // Worked through on the title: 2 blanks, 5 characters, the 6 of （V3.0）, 2 more and 2 trailing
    // blanks make 17. The tail holds those trailing blanks, so trimming them would fail the row.
    QTest::newRow("line 1") << 0 << 2 << u"新版"_s << u"明  "_s << 17;
    QTest::newRow("line 2") << 1 << 0 << u"新功"_s << u"统一。"_s << 30;
    QTest::newRow("line 3") << 2 << 9 << u"佩带"_s << u"不足。"_s << 28;
    QTest::newRow("line 4") << 3 << 2 << u"本软"_s << u"学上其"_s << 32;
    QTest::newRow("line 5") << 4 << 0 << u"实需"_s << u"使得更"_s << 31;
    QTest::newRow("line 6") << 5 << 0 << u"加准"_s << u"的好。"_s << 20;
    QTest::newRow("line 7") << 6 << 2 << u"此版"_s << u"，其实"_s << 32;
    QTest::newRow("line 8") << 7 << 0 << u"不然"_s << u"忽略了"_s << 31;
    QTest::newRow("line 9") << 8 << 0 << u"一个"_s << u"自己。"_s << 25;
    QTest::newRow("line 10") << 9 << 3 << u"本次"_s << u"朋友，"_s << 34;
    QTest::newRow("line 11") << 10 << 0 << u"都对"_s << u"都是东"_s << 31;
    QTest::newRow("line 12") << 11 << 0 << u"撞西"_s << u"的人心"_s << 31;
    QTest::newRow("line 13") << 12 << 0 << u"憔悴"_s << u"很快能"_s << 31;
    QTest::newRow("line 14") << 13 << 0 << u"得到"_s << u"了，其"_s << 31;
    QTest::newRow("line 15") << 14 << 0 << u"实是"_s << u"以我们"_s << 31;
    QTest::newRow("line 16") << 15 << 0 << u"要改"_s << u"发现其"_s << 31;
    QTest::newRow("line 17") << 16 << 0 << u"实生"_s << u"们可以"_s << 31;
    QTest::newRow("line 18") << 17 << 0 << u"改变"_s << u"自己。"_s << 25;
    // The -1 switches off the length check and the empty head matches any start, which leaves the
    // blanks and the tail to be compared.
    QTest::newRow("line 19") << 18 << 0 << QString() << u"八字："_s << -1;
    QTest::newRow("line 20") << 19 << 24 << u"年柱"_s << u"行属火"_s << 35;
    QTest::newRow("line 21") << 20 << 24 << u"月柱"_s << u"行属火"_s << 35;
    QTest::newRow("line 22") << 21 << 24 << u"日柱"_s << u"行属火"_s << 35;
    QTest::newRow("line 23") << 22 << 24 << u"时柱"_s << u"行属火"_s << 35;
    QTest::newRow("line 24") << 23 << 0 << u"《三"_s << u"藩镇。"_s << 21;
    QTest::newRow("line 26") << 25 << 0 << QString() << u"八字："_s << -1;
    QTest::newRow("line 27") << 26 << 25 << u"年柱"_s << u"行属水"_s << 36;
    QTest::newRow("line 28") << 27 << 25 << u"月柱"_s << u"行属水"_s << 36;
    QTest::newRow("line 29") << 28 << 25 << u"日柱"_s << u"行属水"_s << 36;
    QTest::newRow("line 30") << 29 << 25 << u"时柱"_s << u"行属水"_s << 36;
    QTest::newRow("line 31") << 30 << 0 << u"命书"_s << u"凄惨。"_s << 25;
    QTest::newRow("line 32") << 31 << 0 << u"本软"_s << u"之用！"_s << 20;
    QTest::newRow("line 33") << 32 << 0 << u"感谢"_s << u"使用！"_s << 7;
    // The rules of the chart by the solar terms, as this program takes them.
    QTest::newRow("line 34") << 33 << 0 << u"排盘"_s << u"规则排。"_s << 22;
    QTest::newRow("line 79") << 78 << 0 << u"另有"_s << u"本软件不用。"_s << 28;
    QTest::newRow("line 95") << 94 << 0 << u"天德"_s << u"天干上。"_s << 18;
    // Where the day turns in the 子 period, the luck start's count, the edges and the lookup.
    QTest::newRow("line 96") << 95 << 0 << u"子时"_s << u"新排盘"_s << 31;
    QTest::newRow("line 97") << 96 << 0 << u"用哪"_s << u"一种。"_s << 20;
    QTest::newRow("line 98") << 97 << 0 << u"子时"_s << u"子时，"_s << 32;
    QTest::newRow("line 99") << 98 << 0 << u"23"_s << u"子时。"_s << 30;
    QTest::newRow("line 100") << 99 << 0 << u"起运"_s << u"京时间"_s << 31;
    QTest::newRow("line 101") << 100 << 0 << u"数相"_s << u"十天。"_s << 31;
    QTest::newRow("line 102") << 101 << 0 << u"临界"_s << u"时内，"_s << 31;
    QTest::newRow("line 103") << 102 << 0 << u"或钟"_s << u"八字。"_s << 29;
    QTest::newRow("line 104") << 103 << 0 << u"反查"_s << u"0年间"_s << 31;
    QTest::newRow("line 105") << 104 << 0 << u"八字"_s << u"输入。"_s << 21;
    QTest::newRow("line 106") << 105 << 0 << u"五行"_s << u"水生木"_s << 24;
    QTest::newRow("line 107") << 106 << 0 << u"五行"_s << u"金克木"_s << 24;
    QTest::newRow("line 108") << 107 << 0 << u"测算"_s << u"29日，"_s << 29;
    QTest::newRow("line 109") << 108 << 0 << u"即公"_s << u"可测算。"_s << 32;
    QTest::newRow("line 110") << 109 << 0 << u"专业"_s << u"的八字，"_s << 24;
    QTest::newRow("line 111") << 110 << 0 << u"有十"_s << u"和大运。"_s << 13;
    QTest::newRow("line 112") << 111 << 0 << u"命例"_s << u"备注存下，"_s << 21;
    QTest::newRow("line 113") << 112 << 0 << u"在“"_s << u"出和导入。"_s << 19;
    QTest::newRow("line 114") << 113 << 0 << u"查找"_s << u"#标签"_s << 23;
    QTest::newRow("line 115") << 114 << 0 << u"只找"_s << u":庚申"_s << 26;
    QTest::newRow("line 116") << 115 << 0 << u"按排"_s << u"都算。"_s << 23;
    QTest::newRow("line 117") << 116 << 0 << u"命例"_s << u"提示。"_s << 25;
    QTest::newRow("line 118") << 117 << 0 << u"命例"_s << u"脑共用。"_s << 34;
    QTest::newRow("line 119") << 118 << 0 << u"起运"_s << u"下一个节；"_s << 25;
    QTest::newRow("line 120") << 119 << 0 << u"阴年"_s << u"数到出生。"_s << 22;
    QTest::newRow("line 121") << 120 << 0 << u"三天"_s << u"折十天，"_s << 26;
    QTest::newRow("line 122") << 121 << 0 << u"算到"_s << u"折两小时。"_s << 13;
    QTest::newRow("line 123") << 122 << 0 << u"节气"_s << u"一分钟；"_s << 31;
    QTest::newRow("line 124") << 123 << 0 << u"在节"_s << u"节气之后。"_s << 19;
    // The last two blocks are empty, and a length of 0 is still compared, since only a negative
    // one is skipped.
    QTest::newRow("line 125") << 124 << 0 << QString() << QString() << 0;
    QTest::newRow("line 126") << 125 << 0 << QString() << QString() << 0;
}

void TestInstructionsWindow::document_lines() {
    QFETCH(int, index);
    QFETCH(int, blanks);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(int, length);
    varnel::ui::InstructionsWindow window;
    const QStringList shown = lines(view(window)->document());
    // This has to come before the lookup: a failed QCOMPARE leaves the test, so at(index), which
    // goes up to 125, isn't reached with a shorter list.
    QCOMPARE(shown.size(), 126);
    const QString line = shown.at(index);
    if (length >= 0) QCOMPARE(line.size(), length);
    // Counting is what holds the rows with an empty head to their number of blanks, because
    // startsWith would accept further spaces there. The size test in the loop ends it on an empty
    // line.
    qsizetype leading = 0;
    while (leading < line.size() && line.at(leading) == u' ') ++leading;
    QCOMPARE(leading, qsizetype(blanks));
    QVERIFY(line.startsWith(QString(blanks, u' ') + head));
    QVERIFY(line.endsWith(tail));
}

void TestInstructionsWindow::one_song_face_at_ten_points() {
    varnel::ui::InstructionsWindow window;
    const QTextDocument* document = view(window)->document();
    int fragments = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            QCOMPARE(families.value(0), u"宋体"_s);
            QVERIFY(families.contains(u"Noto Serif CJK SC"_s));
            QCOMPARE(format.fontPointSize(), 10.0);
            QVERIFY(format.fontWeight() == QFont::Normal);
            // Without 宋体 the Song-style stand-in draws it, not a sans face.
            if (!QFontDatabase::hasFamily(u"宋体"_s))
                QCOMPARE(QFontInfo(format.font()).family(), u"Noto Serif CJK SC"_s);
            ++fragments;
        }
    }
    // Empty blocks have no fragments, and a document without fragments would pass the loops with
    // nothing compared. This floor rules that out.
    QVERIFY(fragments >= 35);
}

void TestInstructionsWindow::scrolls_down_to_the_cycles() {
    varnel::ui::InstructionsWindow window;
    QVERIFY(show_active(&window));
    QTextBrowser* ole = view(window);
    QCOMPARE(ole->verticalScrollBar()->value(), 0);
    // The viewport's own rectangle starts at 0, 0, the same origin that shown_at uses.
    const QRect visible = ole->viewport()->rect();
    QVERIFY(visible.contains(shown_at(ole, u"  新版本升级（V3.0）说明  "_s)));

    QTest::keyClick(ole, Qt::Key_End);
    settle();
    for (const QString& cycle : {kGenerating, kOvercoming}) {
        const QRect at = shown_at(ole, cycle);
        // contains() asks for the whole rectangle, so a line cut off at the edge fails. Both lines
        // are measured at one scroll position and must therefore fit in view together.
        QVERIFY2(!at.isEmpty() && visible.contains(at), qPrintable(cycle));
    }
}

void TestInstructionsWindow::every_opening_from_the_top() {
    QString first_html;
    {
        // The inner scope destroys the first window before the second is built, so anything the
        // second one inherits must have been kept outside the widget.
        varnel::ui::InstructionsWindow window;
        QVERIFY(show_active(&window));
        QTextBrowser* ole = view(window);
        // Taken before any key is sent, so it is the untouched text; typed letters that survived
        // into the next opening would show up against it.
        first_html = ole->document()->toHtml();
        // What a reader might do: scroll, select, try to type.
        QTest::keyClick(ole, Qt::Key_End);
        QTest::keyClick(ole, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ole, u"xyz"_s);
        QTest::mouseClick(ole->viewport(), Qt::LeftButton);
        // The view must really be off the top when it closes, or the zero expected of the second
        // window would prove nothing.
        QVERIFY(ole->verticalScrollBar()->value() > 0);
        press_close_box(&window);
    }
    varnel::ui::InstructionsWindow window;
    QVERIFY(show_active(&window));
    QTextBrowser* ole = view(window);
    QCOMPARE(ole->verticalScrollBar()->value(), 0);
    QCOMPARE(ole->document()->toHtml(), first_html);
    QVERIFY(ole->textCursor().selectedText().isEmpty());
}

// Q_OBJECT is used in a .cpp here, so the .moc include that follows is needed to bring in the
// class's meta-object code.
QTEST_MAIN(TestInstructionsWindow)
#include "tst_instructions_window.moc"
