#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "access/password_file.h"
#include "cases/case.h"
#include "engine/calendar/gregorian_entry.h"
#include "engine/calendar/sex.h"
#include "engine/lunar_chart/picks.h"
#include "engine/solar_chart/conventions.h"
#include "ui/app_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace varnel::cases {
class Library;
}

namespace varnel::ui {
class Clock;
class GregorianWindow;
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
    ~MainWindow() override;

    // "1" once a calculation passed its checks, "0" before.
    const QString& ist1() const { return ist1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_controls();
    void set_keyboard_order();
    void name_for_screen_readers();
    // The birth the lists and the leap box hold, or why they hold none.
    engine::PickedBirth picked_birth() const;
    // True when the lists held a birth and it was calculated.
    bool calculate();
    // 保存命例 and 排盘 take the birth the lists hold now, not one they held before.
    bool calculated_as_picked();
    // The leap box is offered only for a year and month that carry a leap month, and a new year
    // or month takes the check away.
    void update_leap_box();
    // The line under the lists that says where 子 of the picked date begins, shown for 子 only.
    void update_zi_note();
    void open_gregorian();
    // 反查: four pillars back to the times that have them; a time picked opens 公历输入 on it.
    void open_lookup();
    // 公历输入 as opened, entering what its OK hands back.
    void run_gregorian(GregorianWindow& window);
    // Fills the lists and the leap box as if the user had picked them, then calculates.
    void enter(const engine::LunarBirth& birth);
    void show_details();
    // 专业排盘, the chart of the last calculation by the solar terms.
    void open_solar_term_chart();
    // The modal windows behind the settings, instructions and about buttons.
    void open_settings();
    void open_instructions();
    void open_about();
    // The case library beside the password file, opened at its first use, so only after the
    // password and only by those who use it.
    cases::Library* library();
    // The dialog opens over `over`: the main window, or 专业排盘.
    void save_case(QWidget* over);
    void open_cases();
    // Fills the lists with the case's lunar date and period and calculates.
    void open_case(const cases::Case& c);

    AppState& state_;
    Prompter& prompter_;
    ReportPrinter& printer_;
    const access::PasswordFile passwords_;
    QString ist1_ = QStringLiteral("0");
    // The birth of the last calculation as it was entered, which 保存命例 keeps.
    std::optional<cases::Birth> birth_;
    std::unique_ptr<cases::Library> library_;
    Clock* clock_ = nullptr;
    // The sex 专业排盘 was told for the last calculation.
    std::optional<engine::Sex> chart_sex_;
    // The conventions 专业排盘 takes the last calculation by: the settings' defaults for a new
    // one, and what the user switched to there after.
    engine::Conventions chart_conventions_;
    // What 公历输入 opens with: the entry last confirmed while the program runs.
    engine::GregorianEntry gregorian_entry_;

    // Each control's object name is its legacy one (st_9, ddlb_2 …), by which the tests and a
    // screen reader's scripts find it.
    QLabel* slogan_ = nullptr;
    QLabel* clock_face_ = nullptr;
    QLabel* date_caption_ = nullptr;
    QComboBox* year_list_ = nullptr;
    QLabel* year_label_ = nullptr;
    QComboBox* month_list_ = nullptr;
    QLabel* month_label_ = nullptr;
    QComboBox* day_list_ = nullptr;
    QLabel* day_label_ = nullptr;
    QCheckBox* leap_box_ = nullptr;
    QLabel* lunar_note_ = nullptr;
    QLabel* time_caption_ = nullptr;
    QComboBox* period_list_ = nullptr;
    QLabel* period_note_ = nullptr;
    QLabel* zi_note_ = nullptr;
    QLabel* result_caption_ = nullptr;
    QLineEdit* result_field_ = nullptr;
    QLabel* pillars_note_ = nullptr;
    QPushButton* calculate_button_ = nullptr;
    QPushButton* details_button_ = nullptr;
    QPushButton* settings_button_ = nullptr;
    QPushButton* gregorian_button_ = nullptr;
    QPushButton* instructions_button_ = nullptr;
    QPushButton* about_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;
    QPushButton* solar_term_chart_button_ = nullptr;
    QPushButton* save_case_button_ = nullptr;
    QPushButton* cases_button_ = nullptr;
    QPushButton* lookup_button_ = nullptr;
    QStatusBar* status_bar_ = nullptr;
};
}  // namespace varnel::ui
