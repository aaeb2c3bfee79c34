#include "ui/gregorian_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimeZone>

#include "engine/calendar/calendar.h"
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
const QString kClockLabel = u"所用钟点："_s;
// For a place whose births are noted by either of two clocks: the place, then the two clocks.
const QString kAskForTheClock = u"%1的出生时间有按%2记的，也有按%3记的，请选择出生记录所用的钟点"_s;
const QString kClockTaken = u"所用钟点：%1"_s;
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
const QString kClockName = u"出生记录所用钟点"_s;

// A birth most users can change in a few steps; nothing is entered before OK anyway.
const QDate kFirstShownDate(1980, 1, 1);
const QTime kFirstShownTime(12, 0);

constexpr Face kLabelFace{12, true};

// 新疆时间（UTC+6）: the zone's name and its standard offset from UTC, which tells the two clocks
// of a place apart at a glance.
QString clock_text(const QString& zone) {
    const int offset = QTimeZone(zone.toUtf8()).standardTimeOffset(QDateTime::currentDateTimeUtc());
    const int minutes = qAbs(offset) / 60;
    QString utc = u"UTC%1%2"_s.arg(QChar(offset < 0 ? u'-' : u'+')).arg(minutes / 60);
    if (minutes % 60 != 0) utc += u":%1"_s.arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return u"%1（%2）"_s.arg(engine::zone_name(zone), utc);
}
}  // namespace

GregorianWindow::GregorianWindow(QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, u"w_gongli"_s, kTitle, 808, 350, 2100, 1720);
    setAccessibleDescription(kDescription);
    build_controls();
    name_for_screen_readers();

    connect(date_edit_, &QDateEdit::dateChanged, this, &GregorianWindow::refresh);
    connect(time_edit_, &QTimeEdit::timeChanged, this, &GregorianWindow::refresh);
    connect(zone_list_, &QComboBox::currentTextChanged, this, &GregorianWindow::zone_edited);
    connect(solar_box_, &QCheckBox::toggled, this, [this](bool on) {
        place_list_->setEnabled(on);
        longitude_box_->setEnabled(on);
        ask_for_the_clock();
        refresh();
    });
    connect(place_list_, &QComboBox::currentIndexChanged, this, &GregorianWindow::place_picked);
    connect(longitude_box_, &QDoubleSpinBox::valueChanged, this,
            &GregorianWindow::longitude_edited);
    connect(clocks_, &QButtonGroup::idClicked, this, &GregorianWindow::clock_picked);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    date_edit_->setFocus();
}

void GregorianWindow::start_at(const QDate& date, const QTime& time) {
    zone_list_->setCurrentText(engine::zone_name(QString::fromLatin1(engine::kDefaultZone)));
    date_edit_->setDate(date);
    time_edit_->setTime(time);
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
    // The zones most births of our users lie in by the names they know, then every IANA id; each
    // item holds its IANA id.
    for (const engine::NamedZone& named : engine::named_zones())
        zone_list_->addItem(named.name, named.zone);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        zone_list_->addItem(QString::fromUtf8(id), QString::fromUtf8(id));
    zone_list_->setCurrentText(engine::zone_name(QString::fromLatin1(engine::kDefaultZone)));
    // A part of the name anywhere finds the zone: "Shang" or "shanghai" both offer Asia/Shanghai,
    // "纽" offers 纽约.
    zone_list_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    zone_list_->completer()->setFilterMode(Qt::MatchContains);
    zone_list_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The list it offers is a window of its own, which takes no font from the dialog.
    zone_list_->completer()->popup()->setFont(zone_list_->font());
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

    // Asked only for a place that keeps two clocks; the row stays empty for the others.
    clock_caption_ = static_label(this, u"st_6"_s, kClockLabel, kLabelFace, 120, 908, 620, 96);
    clocks_ = new QButtonGroup(this);
    for (int i = 0; i < int(clock_buttons_.size()); ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(u"rb_clock_%1"_s.arg(i + 1));
        set_font(button, kLabelFace);
        place(button, 760 + i * 600, 900, 580, 108);
        clocks_->addButton(button, i);
        clock_buttons_[i] = button;
    }
    clock_caption_->hide();
    for (QRadioButton* button : clock_buttons_) button->hide();

    preview_ = static_label(this, u"st_result"_s, QString(), Face{12}, 120, 1060, 1860, 420);
    preview_->setWordWrap(true);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    preview_->setMargin(Units::of(this)(24));

    ok_button_ = push_button(this, u"cb_ok"_s, kOk, 560, 1540, 471, 108);
    cancel_button_ = push_button(this, u"cb_cancel"_s, kCancel, 1100, 1540, 471, 108);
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
    for (QRadioButton* button : clock_buttons_) button->setAccessibleDescription(kClockName);
    date_caption_->setBuddy(date_edit_);
    time_caption_->setBuddy(time_edit_);
    zone_caption_->setBuddy(zone_list_);
    place_caption_->setBuddy(place_list_);
    longitude_caption_->setBuddy(longitude_box_);
}

const engine::Birthplace* GregorianWindow::solar_place() const {
    const auto& places = engine::birthplaces();
    const int index = place_list_->currentIndex();
    if (!solar_box_->isChecked() || index < 0 || index >= int(places.size())) return nullptr;
    return &places[index];
}

bool GregorianWindow::asking_for_the_clock() const {
    const engine::Birthplace* place = solar_place();
    return place && place->clock_is_ambiguous() && clocks_->checkedId() < 0;
}

QString GregorianWindow::picked_zone() const {
    const QString shown = zone_list_->currentText();
    const int index = zone_list_->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return index >= 0 ? zone_list_->itemData(index).toString() : shown;
}

void GregorianWindow::ask_for_the_clock() {
    const engine::Birthplace* place = solar_place();
    const bool ask = place && place->clock_is_ambiguous();
    // Each time afresh: the clock of another place, or of true solar time switched off, says
    // nothing of this record.
    clocks_->setExclusive(false);
    for (int i = 0; i < int(clock_buttons_.size()); ++i) {
        QRadioButton* button = clock_buttons_[i];
        button->setChecked(false);
        button->setVisible(ask);
        if (ask) button->setText(clock_text(place->clocks.value(i)));
    }
    clocks_->setExclusive(true);
    clock_caption_->setVisible(ask);
}

void GregorianWindow::place_picked() {
    ask_for_the_clock();
    if (const engine::Birthplace* place = solar_place()) {
        // A place of two clocks leaves the zone to the answer.
        if (!place->clock_is_ambiguous())
            zone_list_->setCurrentText(engine::zone_name(place->zone()));
        longitude_box_->setValue(place->longitude);
    }
    refresh();
}

void GregorianWindow::clock_picked(int index) {
    const engine::Birthplace* place = solar_place();
    if (!place) return;
    const QString zone = place->clocks.value(index);
    const QString name = engine::zone_name(zone);
    zone_list_->setCurrentText(name.isEmpty() ? zone : name);
    refresh();
}

void GregorianWindow::zone_edited() {
    const engine::Birthplace* place = solar_place();
    // A zone typed by hand that is not the clock picked is no longer the place's: the place
    // becomes 其他, as it does for a longitude typed by hand.
    if (place && place->clock_is_ambiguous() && clocks_->checkedId() >= 0 &&
        place->clocks.value(clocks_->checkedId()) != picked_zone())
        place_list_->setCurrentIndex(place_list_->count() - 1);
    refresh();
}

void GregorianWindow::longitude_edited(double value) {
    const engine::Birthplace* place = solar_place();
    // A longitude typed by hand is no longer the place's: the place becomes 其他.
    if (place && place->longitude != value) place_list_->setCurrentIndex(place_list_->count() - 1);
    refresh();
}

QStringList GregorianWindow::preview_lines() const {
    if (asking_for_the_clock()) {
        const engine::Birthplace& place = *solar_place();
        return {kAskForTheClock.arg(place.name, engine::zone_name(place.clocks.value(0)),
                                    engine::zone_name(place.clocks.value(1))),
                engine::late_zi_note()};
    }
    QStringList lines = engine::moment_preview(outcome_, solar_box_->isChecked());
    // After the time the period was taken from, or after the refusal.
    if (const engine::Birthplace* place = solar_place(); place && place->clock_is_ambiguous())
        lines.insert(outcome_.ok() ? 2 : 1, kClockTaken.arg(clock_text(picked_zone())));
    return lines;
}

void GregorianWindow::refresh() {
    engine::BirthMoment moment{date_edit_->date(), time_edit_->time(), picked_zone(), std::nullopt};
    if (solar_box_->isChecked()) moment.longitude = longitude_box_->value();
    moment_ = moment;
    outcome_ = engine::lunar_picks_from_moment(moment);
    ok_button_->setEnabled(outcome_.ok() && !asking_for_the_clock());
    const QString text = preview_lines().join(u'\n');
    if (text == preview_->text()) return;
    preview_->setText(text);
    // A screen reader hears the preview's name and reads its text as the description; a new
    // description is announced to it as changed.
    preview_->setAccessibleDescription(text);
}
}  // namespace varnel::ui
