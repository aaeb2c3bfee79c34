#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace varnel::ui {
// w_shuoming: shows the instructions document compiled into the program. Nothing done in the
// view is kept: each opening is a new window that loads the document afresh, at its top.
class InstructionsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit InstructionsWindow(QWidget* parent = nullptr);

private:
    QTextBrowser* ole_1 = nullptr;
    // Part of the window's make-up but never shown: the close box is the way out.
    QPushButton* cb_1 = nullptr;
    QPlainTextEdit* mle_1 = nullptr;
};
}  // namespace varnel::ui
