// The about window opened from the main window finds its picture in the data folder it was
// given, wherever the program was started: the program no longer moves into that folder.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

// Tells by size alone which picture was loaded: the data folder gets one of 190 x 113, the working
// folder one of 40 x 30.
class TestAboutPicture : public ui_test::WorkingFolderFixture {
    Q_OBJECT
private slots:
    // Runs before each row, not once for the class, so a picture put into the working folder for
    // one row does not serve the next.
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void picture_from_the_data_folder_data();
    void picture_from_the_data_folder();
};

namespace {
bool put_picture(const QString& folder, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(QDir(folder).filePath(u"tubiao.bmp"_s), "BMP");
}
}  // namespace

void TestAboutPicture::picture_from_the_data_folder_data() {
    QTest::addColumn<bool>("in_data_folder");
    QTest::addColumn<bool>("in_working_folder");
    QTest::addColumn<QSize>("shown");  // invalid: none
    QTest::newRow("in the data folder") << true << false << QSize(190, 113);
    // With a picture in both places, 40 x 30 here would mean that the working folder had won.
    QTest::newRow("in both: the data folder's") << true << true << QSize(190, 113);
    QTest::newRow("only where it was started: none") << false << true << QSize();
}

void TestAboutPicture::picture_from_the_data_folder() {
    QFETCH(bool, in_data_folder);
    QFETCH(bool, in_working_folder);
    QFETCH(QSize, shown);
    const QTemporaryDir data;
    QVERIFY(data.isValid());
    if (in_data_folder) QVERIFY(put_picture(data.path(), QSize(190, 113)));
    if (in_working_folder) QVERIFY(put_picture(QDir::currentPath(), QSize(40, 30)));

    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    // The path of data1.txt is what tells the window its data folder; the test does not create the
    // file itself.
    varnel::ui::MainWindow main(state, prompter, printer,
                                QDir(data.path()).filePath(u"data1.txt"_s));
    QVERIFY(ui_test::show_active(&main));
    QString opened;
    QSize picture(-1, -1);
    // Must be set before the click: the dialog is modal and holds the click until it closes, so
    // the check has to run from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a dialog the name stays empty, and the comparison after the click fails.
        if (!dialog) return;
        opened = dialog->objectName();
        if (auto* label = dialog->findChild<QLabel*>(u"p_1"_s))
            picture = label->pixmap().isNull() ? QSize() : label->pixmap().size();
        // Lets the click below return.
        ui_test::press_close_box(dialog);
    });
    QTest::mouseClick(main.findChild<QPushButton*>(u"cb_3"_s), Qt::LeftButton);
    QCOMPARE(opened, u"w_about"_s);
    QCOMPARE(picture, shown);
}

QTEST_MAIN(TestAboutPicture)
#include "tst_about_picture.moc"
