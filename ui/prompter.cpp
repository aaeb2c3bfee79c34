#include "ui/prompter.h"

#include <QMessageBox>

namespace ui {
namespace {
const QString kTitle = QStringLiteral("提示");
}

void MessageBoxPrompter::inform(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxPrompter::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
}  // namespace ui
