#include "ui/gregorian_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimeZone>

#include "engine/birthplaces.h"
#include "engine/calendar.h"
#include "ui/controls.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"公历输入"_s;
const QString kDateLabel = u"出生日期（公历）："_s;
const QString kTimeLabel = u"出生时间（钟点）："_s;
const QString kZoneLabel = u"出生地时区："_s;
const QString kSolar = u"按真太阳时"_s;
const QString kPlaceLabel = u"出生地："_s;
const QString kLongitudeLabel = u"东经："_s;
const QString kOtherPlace = u"其他"_s;
const QString kOk = u"确  定"_s;
const QString kCancel = u"取  消"_s;
const QString kDescription =
    u"输入公历出生日期和钟点，换算成农历日期和时辰；确定后填入主窗口并测算，Esc 取消"_s;
const QString kDateName = u"出生日期"_s;
const QString kTimeName = u"出生时间"_s;
const QString kZoneName = u"出生地时区"_s;
const QString kPlaceName = u"出生地"_s;
const QString kLongitudeName = u"出生地经度"_s;
const QString kResultName = u"换算结果"_s;

// A birth most users can change in a few steps; nothing is entered before OK anyway.
const QDate kFirstShownDate(1980, 1, 1);
const QTime kFirstShownTime(12, 0);

constexpr Face kLabelFace{12, true};
}  // namespace

GregorianWindow::GregorianWindow(QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, u"w_gongli"_s, kTitle, 808, 430, 2100, 1560);
    setAccessibleDescription(kDescription);
    build_controls();
    name_for_screen_readers();

    connect(date_edit_, &QDateEdit::dateChanged, this, &GregorianWindow::refresh);
    connect(time_edit_, &QTimeEdit::timeChanged, this, &GregorianWindow::refresh);
    connect(zone_list_, &QComboBox::currentTextChanged, this, &GregorianWindow::refresh);
    connect(solar_box_, &QCheckBox::toggled, this, [this](bool on) {
        place_list_->setEnabled(on);
        longitude_box_->setEnabled(on);
        refresh();
    });
    connect(place_list_, &QComboBox::currentIndexChanged, this, &GregorianWindow::place_picked);
    connect(longitude_box_, &QDoubleSpinBox::valueChanged, this,
            &GregorianWindow::longitude_edited);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    date_edit_->setFocus();
}

void GregorianWindow::build_controls() {
    date_caption_ = static_label(this, u"st_1"_s, kDateLabel, kLabelFace, 120, 108, 620, 96);
    date_edit_ = new QDateEdit(kFirstShownDate, this);
    date_edit_->setObjectName(u"de_1"_s);
    date_edit_->setCalendarPopup(true);
    date_edit_->setDateRange(engine::first_gregorian_day(), engine::last_gregorian_day());
    date_edit_->setDisplayFormat(u"yyyy-MM-dd"_s);
    place(date_edit_, 760, 100, 620, 108);

    time_caption_ = static_label(this, u"st_2"_s, kTimeLabel, kLabelFace, 120, 268, 620, 96);
    time_edit_ = new QTimeEdit(kFirstShownTime, this);
    time_edit_->setObjectName(u"te_1"_s);
    time_edit_->setDisplayFormat(u"HH:mm"_s);
    place(time_edit_, 760, 260, 400, 108);

    zone_caption_ = static_label(this, u"st_3"_s, kZoneLabel, kLabelFace, 120, 428, 620, 96);
    zone_list_ = new QComboBox(this);
    zone_list_->setObjectName(u"cbx_zone"_s);
    zone_list_->setEditable(true);
    zone_list_->setInsertPolicy(QComboBox::NoInsert);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        zone_list_->addItem(QString::fromUtf8(id));
    zone_list_->setCurrentText(QString::fromLatin1(engine::kDefaultZone));
    // A part of the name anywhere finds the zone: "Shang" or "shanghai" both offer Asia/Shanghai.
    zone_list_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    zone_list_->completer()->setFilterMode(Qt::MatchContains);
    zone_list_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    place(zone_list_, 760, 420, 1100, 108);

    solar_box_ = new QCheckBox(kSolar, this);
    solar_box_->setObjectName(u"ck_solar"_s);
    set_font(solar_box_, kLabelFace);
    place(solar_box_, 120, 580, 620, 108);

    place_caption_ = static_label(this, u"st_4"_s, kPlaceLabel, kLabelFace, 120, 748, 620, 96);
    place_list_ = new QComboBox(this);
    place_list_->setObjectName(u"cbx_place"_s);
    for (const engine::Birthplace& birthplace : engine::birthplaces())
        place_list_->addItem(birthplace.name);
    place_list_->addItem(kOtherPlace);
    place(place_list_, 760, 740, 560, 108);

    longitude_caption_ =
        static_label(this, u"st_5"_s, kLongitudeLabel, kLabelFace, 1380, 748, 220, 96);
    longitude_box_ = new QDoubleSpinBox(this);
    longitude_box_->setObjectName(u"sb_lon"_s);
    longitude_box_->setRange(-180.0, 180.0);
    longitude_box_->setDecimals(2);
    longitude_box_->setValue(engine::birthplaces().front().longitude);
    place(longitude_box_, 1600, 740, 380, 108);
    place_list_->setEnabled(false);
    longitude_box_->setEnabled(false);

    preview_ = static_label(this, u"st_result"_s, QString(), Face{12}, 120, 900, 1860, 420);
    preview_->setWordWrap(true);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    preview_->setMargin(Units::of(this)(24));

    ok_button_ = push_button(this, u"cb_ok"_s, kOk, 560, 1380, 471, 108);
    cancel_button_ = push_button(this, u"cb_cancel"_s, kCancel, 1100, 1380, 471, 108);
}

void GregorianWindow::name_for_screen_readers() {
    // A spin box takes the keys in a field of its own, which a screen reader reaches too.
    for (const auto& [control, name] : {std::pair<QWidget*, QString>{date_edit_, kDateName},
                                        {time_edit_, kTimeName},
                                        {zone_list_, kZoneName},
                                        {place_list_, kPlaceName},
                                        {longitude_box_, kLongitudeName}}) {
        control->setAccessibleName(name);
        if (auto* field = control->findChild<QLineEdit*>()) field->setAccessibleName(name);
    }
    preview_->setAccessibleName(kResultName);
    date_caption_->setBuddy(date_edit_);
    time_caption_->setBuddy(time_edit_);
    zone_caption_->setBuddy(zone_list_);
    place_caption_->setBuddy(place_list_);
    longitude_caption_->setBuddy(longitude_box_);
}

void GregorianWindow::place_picked(int index) {
    const auto& places = engine::birthplaces();
    if (index < 0 || index >= int(places.size())) return;  // 其他: the longitude as it stands
    zone_list_->setCurrentText(places[index].zone);
    longitude_box_->setValue(places[index].longitude);
    refresh();
}

void GregorianWindow::longitude_edited(double value) {
    const auto& places = engine::birthplaces();
    const int index = place_list_->currentIndex();
    // A longitude typed by hand is no longer the place's: the place becomes 其他.
    if (index >= 0 && index < int(places.size()) && places[index].longitude != value)
        place_list_->setCurrentIndex(place_list_->count() - 1);
    refresh();
}

void GregorianWindow::refresh() {
    engine::BirthMoment moment{date_edit_->date(), time_edit_->time(), zone_list_->currentText(),
                               std::nullopt};
    if (solar_box_->isChecked()) moment.longitude = longitude_box_->value();
    outcome_ = engine::lunar_picks_from_moment(moment);
    preview_->setText(engine::moment_preview(outcome_, solar_box_->isChecked()).join(u'\n'));
    ok_button_->setEnabled(outcome_.ok());
}
}  // namespace varnel::ui
