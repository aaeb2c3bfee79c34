#pragma once
#include <QDialog>
#include <QStringList>
#include <array>

#include "engine/calendar/birthplaces.h"
#include "engine/calendar/moment.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace varnel::ui {
// w_gongli: a Gregorian birth date and clock time, the birthplace's zone and, for true solar
// time, its longitude; it shows the lunar date and period they come to, and its OK hands them
// to the main window.
class GregorianWindow final : public QDialog {
    Q_OBJECT

public:
    explicit GregorianWindow(QWidget* parent = nullptr);

    // Shows a date and clock time in the default zone, as the 反查 dialog picked them.
    void start_at(const QDate& date, const QTime& time);

    // The lunar date and period of the moment entered; what OK enters in the main window.
    const engine::LunarBirth& picks() const { return outcome_.picks; }
    // The moment as entered, which a saved case keeps.
    const engine::BirthMoment& moment() const { return moment_; }
    // The whole outcome: the moment itself too, which the chart by the solar terms needs.
    const engine::MomentOutcome& outcome() const { return outcome_; }

private:
    void build_controls();
    void name_for_screen_readers();
    void place_picked();
    // Shows the clock question, unanswered, for a place of two clocks; hides it for any other.
    void ask_for_the_clock();
    void longitude_edited(double value);
    void zone_edited();
    void clock_picked(int index);
    // The place picked for true solar time, or none for 其他 and without true solar time.
    const engine::Birthplace* solar_place() const;
    // A place whose records may be kept by either of two clocks waits for the person to say
    // which one the record used.
    bool asking_for_the_clock() const;
    // The zone the list shows, as an IANA id: a name on the list stands for its zone.
    QString picked_zone() const;
    QStringList preview_lines() const;
    // Every change of an input shows its outcome at once, and OK only for a usable one.
    void refresh();

    engine::BirthMoment moment_;
    engine::MomentOutcome outcome_;

    // Each control's object name is the one the tests find it by (de_1, cbx_zone …).
    QLabel* date_caption_ = nullptr;
    QDateEdit* date_edit_ = nullptr;
    QLabel* time_caption_ = nullptr;
    QTimeEdit* time_edit_ = nullptr;
    QLabel* zone_caption_ = nullptr;
    QComboBox* zone_list_ = nullptr;
    QCheckBox* solar_box_ = nullptr;
    QLabel* place_caption_ = nullptr;
    QComboBox* place_list_ = nullptr;
    QLabel* longitude_caption_ = nullptr;
    QDoubleSpinBox* longitude_box_ = nullptr;
    QLabel* clock_caption_ = nullptr;
    std::array<QRadioButton*, 2> clock_buttons_{};
    QButtonGroup* clocks_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};
}  // namespace varnel::ui
