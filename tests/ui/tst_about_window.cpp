#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "packaging/identity.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_window.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;
using namespace ui_test;

class TestAboutWindow : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void controls_as_laid_out();
    void notice_agrees_with_the_licence();
    void long_folder_keeps_its_ends();
    void picture_data();
    void picture();
    void enter_and_close_box_close();
};

namespace {
const QString kFolder = u"/home/李明/.local/share/varnel"_s;

QLabel* label(QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QLatin1StringView(name));
}

// Opens the window modally as the main window does and closes it the given way.
int open_and_close(varnel::ui::AboutWindow& window, bool by_enter) {
    QTimer::singleShot(0, [by_enter] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (by_enter)
            QTest::keyClick(modal, Qt::Key_Return);
        else
            press_close_box(modal);
    });
    return window.exec();
}
}  // namespace

// LICENSE is the GPL version 3; the notice as the program ships must say so, and claim no more
// (an installation that sets a notice of its own must keep it in line with LICENSE).
void TestAboutWindow::notice_agrees_with_the_licence() {
    varnel::ui::AboutWindow window(kFolder);
    const QString notice = label(window, "st_6")->text();
    QVERIFY2(notice.contains(u"GNU 通用公共许可证第三版"_s), qPrintable(notice));
    QVERIFY2(notice.contains(u"任何更新的版本"_s), qPrintable(notice));
    QVERIFY2(!notice.contains(u"保留"_s), qPrintable(notice));
}

void TestAboutWindow::controls_as_laid_out() {
    varnel::ui::AboutWindow window(kFolder);
    QVERIFY(show_active(&window));
    QCOMPARE(window.objectName(), u"w_about"_s);
    QCOMPARE(window.windowTitle(), u"关于"_s);
    QCOMPARE(window.size(), ui_test::table_size(&window, 1696, 1112));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    QCOMPARE(label(window, "st_1")->text(), u"Tovanel命理软件"_s);
    QCOMPARE(label(window, "st_1")->font().pointSizeF(), ui_test::table_points(&window, 20));
    // The version --version prints, and no maker's details the program cannot vouch for.
    QCOMPARE(label(window, "st_2")->text(), u"版本："_s + varnel::packaging::kVersion.toString());
    QCOMPARE(label(window, "st_2")->font().pointSizeF(), ui_test::table_points(&window, 12));
    QCOMPARE(label(window, "st_3")->text(), u"文件夹："_s + kFolder);
    QVERIFY(label(window, "st_6")->text().startsWith(u"声明："_s));
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 5);  // the picture, the name, the version, the folder and the notice
    for (const QLabel* l : labels) {
        for (const QString& made_up :
             {u"电话"_s, u"E_mail"_s, u"example.com"_s, u"作者"_s, u"2002"_s})
            QVERIFY2(!l->text().contains(made_up), qPrintable(l->text()));
    }
    QCOMPARE(label(window, "st_6")->font().pointSizeF(), ui_test::table_points(&window, 10));
    QVERIFY(label(window, "st_6")->wordWrap());
    for (const char* name : {"st_1", "st_2", "st_3", "st_6"}) {
        QVERIFY(!label(window, name)->isEnabled());
        QVERIFY(label(window, name)->text().size() > 4);  // the text follows its prefix
    }
    QCOMPARE(label(window, "st_6")->geometry(), ui_test::table_rect(&window, 96, 724, 1495, 160));

    auto* cb_1 = window.findChild<QPushButton*>(u"cb_1"_s);
    QCOMPARE(cb_1->text(), u"确  定"_s);
    QVERIFY(cb_1->isDefault());
    QCOMPARE(focus_name(), u"cb_1"_s);
    QCOMPARE(tab_walk(u"T"_s), QStringList{u"cb_1"_s});  // the only control that takes the focus
}

// A folder longer than its line shows both ends with an ellipsis between, and whole in the
// tooltip and to a screen reader.
void TestAboutWindow::long_folder_keeps_its_ends() {
    const QString folder = u"/srv/"_s + QString(u"很长的文件夹名称/"_s).repeated(12) + u"varnel"_s;
    varnel::ui::AboutWindow window(folder);
    QVERIFY(show_active(&window));
    QLabel* shown = label(window, "st_3");
    QVERIFY2(shown->text().startsWith(u"文件夹：/srv/"_s), qPrintable(shown->text()));
    QVERIFY2(shown->text().endsWith(u"/varnel"_s), qPrintable(shown->text()));
    QVERIFY(shown->text().contains(u'…'));
    QCOMPARE(shown->toolTip(), folder);
    QCOMPARE(shown->accessibleName(), u"文件夹："_s + folder);
    QCOMPARE(texts_that_do_not_fit(&window), QStringList());
}

void TestAboutWindow::picture_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<QSize>("shown");
    QTest::newRow("no picture") << QByteArray() << QSize();
    QTest::newRow("not a picture") << QByteArray("BM not really") << QSize();
    QTest::newRow("a picture") << QByteArray("make") << QSize(190, 113);
}

void TestAboutWindow::picture() {
    QFETCH(QByteArray, content);
    QFETCH(QSize, shown);
    if (content == "make") {
        QImage image(shown, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(u"tubiao.bmp"_s, "BMP"));
    } else if (!content.isEmpty()) {
        QFile file(u"tubiao.bmp"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    varnel::ui::AboutWindow window(QDir::currentPath());
    QLabel* p_1 = label(window, "p_1");
    if (shown.isValid()) {
        QCOMPARE(p_1->pixmap().size(), shown);
        QCOMPARE(p_1->size(), shown);  // at the picture's own size
    } else {
        QVERIFY(p_1->pixmap().isNull());
    }
    QCOMPARE(p_1->pos(), ui_test::table_point(&window, 59, 120));
    QCOMPARE(open_and_close(window, true), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

void TestAboutWindow::enter_and_close_box_close() {
    {
        varnel::ui::AboutWindow window(kFolder);
        QCOMPARE(open_and_close(window, true), int(QDialog::Accepted));
    }
    varnel::ui::AboutWindow window(kFolder);
    QCOMPARE(open_and_close(window, false), int(QDialog::Rejected));
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
