#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace varnel::ui {
// w_about: product name, picture, version and the maker's details; its one action is to close.
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    // The picture is looked up in `data_folder`; without one, in the current folder.
    explicit AboutWindow(QWidget* parent = nullptr, const QString& data_folder = QString());

private:
    QLabel* p_1 = nullptr;
    QLabel* st_1 = nullptr;
    QLabel* st_2 = nullptr;
    QLabel* st_3 = nullptr;
    QLabel* st_4 = nullptr;
    QLabel* st_5 = nullptr;
    QLabel* st_6 = nullptr;
    QPushButton* cb_1 = nullptr;
};
}  // namespace varnel::ui
