#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>

#include "access/password_file.h"
#include "ui/app_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnel::engine {
struct LunarBirth;
}

namespace varnel::ui {
class Prompter;
class ReportPrinter;

// mian: the date and period lists, the result field, the clock, and the buttons to every
// other window.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // The settings window it opens reads and writes `passwords`.
    MainWindow(AppState& state, Prompter& prompter, ReportPrinter& printer,
               access::PasswordFile passwords, QWidget* parent = nullptr);

    // "1" once a calculation passed its checks, "0" before.
    const QString& ist1() const { return ist1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_controls();
    void set_keyboard_order();
    void name_for_screen_readers();
    void tick();
    void calculate();
    // ck_1 is offered only for a year and month that carry a leap month, and a new year or
    // month takes the check away.
    void update_leap_box();
    void open_gregorian();
    // Fills the lists and the leap box as if the user had picked them, then calculates.
    void enter(const engine::LunarBirth& birth);
    void show_details();
    // The modal windows behind cb_7, cb_1 and cb_3.
    void open_settings();
    void open_instructions();
    void open_about();

    AppState& state_;
    Prompter& prompter_;
    ReportPrinter& printer_;
    const access::PasswordFile passwords_;
    QString ist1_ = QStringLiteral("0");
    QTimer clock_;

    QLabel* st_9 = nullptr;
    QLabel* st_11 = nullptr;
    QLabel* st_1 = nullptr;
    QComboBox* ddlb_2 = nullptr;
    QLabel* st_2 = nullptr;
    QComboBox* ddlb_3 = nullptr;
    QLabel* st_3 = nullptr;
    QComboBox* ddlb_4 = nullptr;
    QLabel* st_4 = nullptr;
    QCheckBox* ck_1 = nullptr;
    QLabel* st_7 = nullptr;
    QLabel* st_5 = nullptr;
    QComboBox* ddlb_1 = nullptr;
    QLabel* st_8 = nullptr;
    QLabel* st_6 = nullptr;
    QLineEdit* sle_4 = nullptr;
    QLabel* st_10 = nullptr;
    QPushButton* cb_2 = nullptr;
    QPushButton* cb_4 = nullptr;
    QPushButton* cb_7 = nullptr;
    QPushButton* cb_6 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPushButton* cb_3 = nullptr;
    QPushButton* cb_5 = nullptr;
};
}  // namespace varnel::ui
