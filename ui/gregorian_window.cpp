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

    connect(de_1, &QDateEdit::dateChanged, this, &GregorianWindow::refresh);
    connect(te_1, &QTimeEdit::timeChanged, this, &GregorianWindow::refresh);
    connect(cbx_zone, &QComboBox::currentTextChanged, this, &GregorianWindow::refresh);
    connect(ck_solar, &QCheckBox::toggled, this, [this](bool on) {
        cbx_place->setEnabled(on);
        sb_lon->setEnabled(on);
        refresh();
    });
    connect(cbx_place, &QComboBox::currentIndexChanged, this, &GregorianWindow::place_picked);
    connect(sb_lon, &QDoubleSpinBox::valueChanged, this, &GregorianWindow::longitude_edited);
    connect(cb_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    de_1->setFocus();
}

void GregorianWindow::build_controls() {
    st_1 = static_label(this, u"st_1"_s, kDateLabel, kLabelFace, 120, 108, 620, 96);
    de_1 = new QDateEdit(kFirstShownDate, this);
    de_1->setObjectName(u"de_1"_s);
    de_1->setCalendarPopup(true);
    de_1->setDateRange(engine::first_gregorian_day(), engine::last_gregorian_day());
    de_1->setDisplayFormat(u"yyyy-MM-dd"_s);
    place(de_1, 760, 100, 620, 108);

    st_2 = static_label(this, u"st_2"_s, kTimeLabel, kLabelFace, 120, 268, 620, 96);
    te_1 = new QTimeEdit(kFirstShownTime, this);
    te_1->setObjectName(u"te_1"_s);
    te_1->setDisplayFormat(u"HH:mm"_s);
    place(te_1, 760, 260, 400, 108);

    st_3 = static_label(this, u"st_3"_s, kZoneLabel, kLabelFace, 120, 428, 620, 96);
    cbx_zone = new QComboBox(this);
    cbx_zone->setObjectName(u"cbx_zone"_s);
    cbx_zone->setEditable(true);
    cbx_zone->setInsertPolicy(QComboBox::NoInsert);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        cbx_zone->addItem(QString::fromUtf8(id));
    cbx_zone->setCurrentText(QString::fromLatin1(engine::kDefaultZone));
    // A part of the name anywhere finds the zone: "Shang" or "shanghai" both offer Asia/Shanghai.
    cbx_zone->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbx_zone->completer()->setFilterMode(Qt::MatchContains);
    cbx_zone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    place(cbx_zone, 760, 420, 1100, 108);

    ck_solar = new QCheckBox(kSolar, this);
    ck_solar->setObjectName(u"ck_solar"_s);
    set_font(ck_solar, kLabelFace);
    place(ck_solar, 120, 580, 620, 108);

    st_4 = static_label(this, u"st_4"_s, kPlaceLabel, kLabelFace, 120, 748, 620, 96);
    cbx_place = new QComboBox(this);
    cbx_place->setObjectName(u"cbx_place"_s);
    for (const engine::Birthplace& birthplace : engine::birthplaces())
        cbx_place->addItem(birthplace.name);
    cbx_place->addItem(kOtherPlace);
    place(cbx_place, 760, 740, 560, 108);

    st_5 = static_label(this, u"st_5"_s, kLongitudeLabel, kLabelFace, 1380, 748, 220, 96);
    sb_lon = new QDoubleSpinBox(this);
    sb_lon->setObjectName(u"sb_lon"_s);
    sb_lon->setRange(-180.0, 180.0);
    sb_lon->setDecimals(2);
    sb_lon->setValue(engine::birthplaces().front().longitude);
    place(sb_lon, 1600, 740, 380, 108);
    cbx_place->setEnabled(false);
    sb_lon->setEnabled(false);

    st_result = static_label(this, u"st_result"_s, QString(), Face{12}, 120, 900, 1860, 420);
    st_result->setWordWrap(true);
    st_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_result->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_result->setMargin(Units::of(this)(24));

    cb_ok = push_button(this, u"cb_ok"_s, kOk, 560, 1380, 471, 108);
    cb_cancel = push_button(this, u"cb_cancel"_s, kCancel, 1100, 1380, 471, 108);
}

void GregorianWindow::name_for_screen_readers() {
    // A spin box takes the keys in a field of its own, which a screen reader reaches too.
    for (const auto& [control, name] : {std::pair<QWidget*, QString>{de_1, kDateName},
                                        {te_1, kTimeName},
                                        {cbx_zone, kZoneName},
                                        {cbx_place, kPlaceName},
                                        {sb_lon, kLongitudeName}}) {
        control->setAccessibleName(name);
        if (auto* field = control->findChild<QLineEdit*>()) field->setAccessibleName(name);
    }
    st_result->setAccessibleName(kResultName);
    st_1->setBuddy(de_1);
    st_2->setBuddy(te_1);
    st_3->setBuddy(cbx_zone);
    st_4->setBuddy(cbx_place);
    st_5->setBuddy(sb_lon);
}

void GregorianWindow::place_picked(int index) {
    const auto& places = engine::birthplaces();
    if (index < 0 || index >= int(places.size())) return;  // 其他: the longitude as it stands
    cbx_zone->setCurrentText(places[index].zone);
    sb_lon->setValue(places[index].longitude);
    refresh();
}

void GregorianWindow::longitude_edited(double value) {
    const auto& places = engine::birthplaces();
    const int index = cbx_place->currentIndex();
    // A longitude typed by hand is no longer the place's: the place becomes 其他.
    if (index >= 0 && index < int(places.size()) && places[index].longitude != value)
        cbx_place->setCurrentIndex(cbx_place->count() - 1);
    refresh();
}

void GregorianWindow::refresh() {
    engine::BirthMoment moment{de_1->date(), te_1->time(), cbx_zone->currentText(), std::nullopt};
    if (ck_solar->isChecked()) moment.longitude = sb_lon->value();
    moment_ = moment;
    outcome_ = engine::lunar_picks_from_moment(moment);
    st_result->setText(engine::moment_preview(outcome_, ck_solar->isChecked()).join(u'\n'));
    cb_ok->setEnabled(outcome_.ok());
}
}  // namespace varnel::ui
