#pragma once
#include <QDialog>
#include <array>

#include "engine/calendar/gregorian_entry.h"
#include "engine/calendar/moment.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace varnel::ui {
class LongitudeBox;

// w_gongli: a Gregorian birth date and clock time, the birthplace's zone and, for true solar
// time, its longitude; it shows the lunar date and period they come to, and its OK (the
// default button: Enter in any field) hands them to the main window. Every rule of the entry is
// engine::GregorianEntry's; the window shows an entry and hands it each change.
class GregorianWindow final : public QDialog {
    Q_OBJECT

public:
    // Opens with `start`: the entry last confirmed, or the first one.
    explicit GregorianWindow(QWidget* parent = nullptr, const engine::GregorianEntry& start = {});

    // The lunar date and period of the moment entered; what OK enters in the main window.
    const engine::LunarBirth& picks() const { return preview_.outcome.picks; }
    // The moment as entered, which a saved case keeps.
    const engine::BirthMoment& moment() const { return preview_.moment; }
    // The whole outcome: the moment itself too, which the chart by the solar terms needs.
    const engine::MomentOutcome& outcome() const { return preview_.outcome; }
    // The fields as they stand, for the next opening.
    const engine::GregorianEntry& entry() const { return entry_; }

private:
    void build_controls();
    void name_for_screen_readers();
    void connect_controls();
    // Takes the entry a change of `source` came to and shows it in every other control: the
    // control being typed in keeps its text and its cursor.
    void change(const engine::GregorianEntry& entry, const QWidget* source);
    void show_entry(const QWidget* source);

    engine::GregorianEntry entry_;
    engine::GregorianPreview preview_;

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
    LongitudeBox* longitude_box_ = nullptr;
    QLabel* clock_caption_ = nullptr;
    std::array<QRadioButton*, 2> clock_buttons_{};
    QButtonGroup* clocks_ = nullptr;
    QLabel* preview_label_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};
}  // namespace varnel::ui
