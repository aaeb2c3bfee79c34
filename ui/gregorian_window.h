#pragma once
#include <QDialog>

#include "engine/moment.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace varnel::ui {
// w_gongli: a Gregorian birth date and clock time, the birthplace's zone and, for true solar
// time, its longitude; it shows the lunar date and period they come to, and its OK hands them
// to the main window.
class GregorianWindow final : public QDialog {
    Q_OBJECT

public:
    explicit GregorianWindow(QWidget* parent = nullptr);

    // The lunar date and period of the moment entered; what OK enters in the main window.
    const engine::LunarBirth& picks() const { return outcome_.picks; }

private:
    void build_controls();
    void name_for_screen_readers();
    void place_picked(int index);
    void longitude_edited(double value);
    // Every change of an input shows its outcome at once, and OK only for a usable one.
    void refresh();

    engine::MomentOutcome outcome_;

    QLabel* st_1 = nullptr;
    QDateEdit* de_1 = nullptr;
    QLabel* st_2 = nullptr;
    QTimeEdit* te_1 = nullptr;
    QLabel* st_3 = nullptr;
    QComboBox* cbx_zone = nullptr;
    QCheckBox* ck_solar = nullptr;
    QLabel* st_4 = nullptr;
    QComboBox* cbx_place = nullptr;
    QLabel* st_5 = nullptr;
    QDoubleSpinBox* sb_lon = nullptr;
    QLabel* st_result = nullptr;
    QPushButton* cb_ok = nullptr;
    QPushButton* cb_cancel = nullptr;
};
}  // namespace varnel::ui
