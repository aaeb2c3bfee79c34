#pragma once
#include <QString>

class QWidget;

namespace varnel::ui {
// Every message the windows show goes through here, so tests can record them while one
// test per box still drives the real QMessageBox.
class Prompter {
public:
    virtual ~Prompter() = default;
    // "提示", the text, one OK button.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // "提示", the text, a warning icon, OK and Cancel with Cancel the default; true for OK.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
};

class MessageBoxPrompter final : public Prompter {
public:
    void inform(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
};
}  // namespace varnel::ui
