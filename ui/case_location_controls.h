#pragma once
#include <QObject>
#include <QString>

#include "cases/conninfo.h"
#include "ui/app_state.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace varnel::ui {
class Prompter;

// 命例库位置 of the settings window: the data folder's file, or a PostgreSQL server named by
// its host, port, database and user, kept in the folder's settings.ini as the keyword string
// the windows open (never a password), and 测试连接, which opens the library there as 命例库
// would, asking for the password where the server wants one, and says in the group what
// happened. The controls are the window's own children, placed in its units from (x, y).
class CaseLocationControls final : public QObject {
    Q_OBJECT
public:
    CaseLocationControls(QWidget* window, int x, int y, const QString& data_folder,
                         ServerPassword& kept, Prompter& prompter);

    // The controls in their Tab order.
    QList<QWidget*> chain() const;
    // Keeps the choice in settings.ini where the person changed it and it can be kept; says
    // in the group why not otherwise, and in a message where settings.ini cannot be written.
    enum class Kept { Yes, Refused, NotWritten };
    Kept keep();
    // The same as the window closes, a refusal said in a message, the group going with it.
    void keep_at_close();

private:
    void show_kept();
    void choose(bool server);
    cases::ServerFields fields() const;
    void test();
    void tell(const QString& line);

    QWidget* window_;
    const QString data_folder_;
    ServerPassword& kept_;
    Prompter& prompter_;
    bool edited_ = false;

    QGroupBox* gb_4 = nullptr;
    QButtonGroup* location_ = nullptr;
    QRadioButton* rb_file = nullptr;
    QRadioButton* rb_server = nullptr;
    QLabel* st_host = nullptr;
    QLineEdit* sle_host = nullptr;
    QLabel* st_port = nullptr;
    QLineEdit* sle_port = nullptr;
    QLabel* st_dbname = nullptr;
    QLineEdit* sle_dbname = nullptr;
    QLabel* st_user = nullptr;
    QLineEdit* sle_user = nullptr;
    QPushButton* cb_test = nullptr;
    QLabel* st_test = nullptr;
    // Other keywords of a string written by hand, written back as they were.
    QList<std::pair<QString, QString>> others_;
};
}  // namespace varnel::ui
