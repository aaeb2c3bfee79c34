#pragma once
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/ui/window_test_support.h"

class QWidget;

// Runs each test in a fresh temporary folder that is also the working directory, where the
// windows look for their bare-named files.
class WorkingFolderFixture : public QObject {
    Q_OBJECT
protected:
    void enter_fresh_folder();
    void leave_folder();
    QString path(const QString& name) const;

private:
    QTemporaryDir* dir_ = nullptr;
    QString previous_;
};

// Answers every real message box that comes up while it lives, and keeps what each showed:
// a box that comes twice for one attempt shows up here as two.
class BoxAnswerer {
public:
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
    };
    BoxAnswerer();
    QList<Seen> seen;

private:
    QTimer timer_;
};

using ui_test::settle;
using ui_test::show_active;
// Types as a person would: ASCII by keys, anything else through the input method.
void type_text(QWidget* field, const QString& text);
// The close box of the title bar.
void press_close_box(QWidget* window);
// The object name of the focus widget, or "(none)".
QString focus_name();
