#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace varnel::ui {
// w_about: the program's name, picture, version and licence, and the folder its files are in;
// its one action is to close.
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    // `data_folder` is the folder of the password file and the picture.
    explicit AboutWindow(const QString& data_folder, QWidget* parent = nullptr);

private:
    QLabel* p_1 = nullptr;
    QLabel* st_1 = nullptr;
    QLabel* st_2 = nullptr;
    QLabel* st_3 = nullptr;
    QLabel* st_6 = nullptr;
    QPushButton* cb_1 = nullptr;
};
}  // namespace varnel::ui
