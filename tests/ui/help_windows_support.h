#pragma once
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "tests/ui/window_test_support.h"

class QWidget;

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
