#include "tests/ui/help_windows_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

void WorkingFolderFixture::enter_fresh_folder() {
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
    previous_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void WorkingFolderFixture::leave_folder() {
    QDir::setCurrent(previous_);
    // A test may have left the folder read-only; it must still go.
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete dir_;
    dir_ = nullptr;
}

QString WorkingFolderFixture::path(const QString& name) const { return dir_->filePath(name); }

BoxAnswerer::BoxAnswerer() {
    // Polls, because the box runs its own event loop; every box is answered with its first
    // button, which for the boxes here is the only one.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        Seen s{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* b : box->buttons()) s.buttons << box->standardButton(b);
        seen << s;
        box->buttons().first()->click();
    });
    timer_.start();
}

void type_text(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(field, &commit);
        }
    }
}

void press_close_box(QWidget* window) {
    // What the window system does when the close box is clicked.
    window->windowHandle()->close();
    settle();
}

QString focus_name() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : u"(none)"_s;
}
