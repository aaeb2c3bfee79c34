#include "ui/prompter.h"

#include <QMessageBox>

#include "ui/fonts.h"

namespace varnel::ui {
namespace {
const QString kTitle = QStringLiteral("提示");

// The box's text is Chinese: it gets the program's face pair like every window, not Qt's
// own fallback.
void use_program_font(QMessageBox& box) { box.setFont(ui_font(12)); }
}  // namespace

void MessageBoxPrompter::inform(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    use_program_font(box);
    box.exec();
}

bool MessageBoxPrompter::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    use_program_font(box);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
}  // namespace varnel::ui
