// The fair peer of the program's start-up: a bare Qt window with one Chinese label, its text in
// each face and size the main window uses, and nothing of the program behind it.
#include <QApplication>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "bench/ui/shown.h"
#include "ui/fonts.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // The main window's labels and result field, its buttons, its lists and its notes.
    const QFont faces[] = {varnel::ui::ui_font(24), varnel::ui::ui_font(12),
                           varnel::ui::ui_font(12, true), varnel::ui::ui_font(10, false, true)};
    QTextDocument text;
    QTextCursor cursor(&text);
    for (const QFont& face : faces) {
        QTextCharFormat format;
        format.setFont(face);
        cursor.insertText(u"八字命理 "_s, format);
    }
    QLabel label(text.toHtml());
    label.show();
    varnel::bench::wait_until_shown(label);
    varnel::bench::say_shown();
    return 0;
}
