/*
 * A dialog that edits one engine::GregorianEntry and shows at once what it converts to. The entry
 * is the single state: each control's handler makes a changed copy of it through an engine::with_
 * function and hands it to change(), which stores it and calls show_entry() to bring the controls,
 * the preview and the OK button in line with it. The rules of the conversion stay in the engine;
 * here the controls only mirror the entry. Signals are blocked while the controls are being set,
 * so that showing an entry never counts as editing it.
 */
#include "ui/gregorian_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <vector>

#include "ui/controls.h"
#include "ui/longitude_box.h"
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
const QString kLongitudeLabel = u"经度："_s;
const QString kOtherPlace = u"其他"_s;
const QString kClockLabel = u"所用钟点："_s;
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

constexpr Face kLabelFace{12, true};
}  // namespace

// The order matters: set_up_dialog comes before the controls, which are placed in the window's
// units, and the controls must exist before they are named, filled and connected. The null source
// makes show_entry() set every control from the starting entry.
GregorianWindow::GregorianWindow(QWidget* parent, const engine::GregorianEntry& start)
    : QDialog(parent), entry_(start) {
    set_up_dialog(this, u"w_gongli"_s, kTitle, 808, 350, 2100, 1720);
    setAccessibleDescription(kDescription);
    build_controls();
    name_for_screen_readers();
    show_entry(nullptr);
    connect_controls();
    date_edit_->setFocus();
}

void GregorianWindow::build_controls() {
    date_caption_ = static_label(this, u"st_1"_s, kDateLabel, kLabelFace, 120, 108, 620, 96);
    date_edit_ = new QDateEdit(this);
    date_edit_->setObjectName(u"de_1"_s);
    date_edit_->setCalendarPopup(true);
    date_edit_->setDateRange(engine::first_typeable_day(), engine::last_typeable_day());
    date_edit_->setDisplayFormat(u"yyyy-MM-dd"_s);
    place(date_edit_, 760, 100, 620, 108);

    time_caption_ = static_label(this, u"st_2"_s, kTimeLabel, kLabelFace, 120, 268, 620, 96);
    time_edit_ = new QTimeEdit(this);
    time_edit_->setObjectName(u"te_1"_s);
    time_edit_->setDisplayFormat(u"HH:mm"_s);
    place(time_edit_, 760, 260, 400, 108);

    zone_caption_ = static_label(this, u"st_3"_s, kZoneLabel, kLabelFace, 120, 428, 620, 96);
    zone_list_ = new QComboBox(this);
    zone_list_->setObjectName(u"cbx_zone"_s);
    zone_list_->setEditable(true);
    // An editable combo box would by default add the typed text to its list when Enter is pressed;
    // here typed text only goes into the entry.
    zone_list_->setInsertPolicy(QComboBox::NoInsert);
    // The zones most births of our users lie in by the names they know, then every IANA id; each
    // item holds its IANA id.
    for (const engine::NamedZone& named : engine::named_zones())
        zone_list_->addItem(named.name, named.zone);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        zone_list_->addItem(QString::fromUtf8(id), QString::fromUtf8(id));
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
    // This row comes after the listed places, at the index engine::kBirthplaces. The handler of
    // place_list_ turns that index into no place, and show_entry() turns no place back into it.
    place_list_->addItem(kOtherPlace);
    place(place_list_, 760, 740, 560, 108);

    longitude_caption_ =
        static_label(this, u"st_5"_s, kLongitudeLabel, kLabelFace, 1380, 748, 220, 96);
    longitude_box_ = new LongitudeBox(this);
    longitude_box_->setObjectName(u"sb_lon"_s);
    place(longitude_box_, 1600, 740, 380, 108);

    // Asked only for a place that keeps two clocks; the row stays empty for the others.
    clock_caption_ = static_label(this, u"st_6"_s, kClockLabel, kLabelFace, 120, 908, 620, 96);
    clocks_ = new QButtonGroup(this);
    for (int i = 0; i < int(clock_buttons_.size()); ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(u"rb_clock_%1"_s.arg(i + 1));
        set_font(button, kLabelFace);
        place(button, 760 + i * 600, 900, 580, 108);
        // The id is the button's index, 0 or 1, and is the same number that with_clock() takes and
        // entry_.clock is compared with.
        clocks_->addButton(button, i);
        clock_buttons_[i] = button;
    }

    preview_label_ = static_label(this, u"st_result"_s, QString(), Face{12}, 120, 1060, 1860, 420);
    preview_label_->setWordWrap(true);
    preview_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label's margin is in pixels, so the 24 layout units are converted first.
    preview_label_->setMargin(Units::of(this)(24));

    ok_button_ = push_button(this, u"cb_ok"_s, kOk, 560, 1540, 471, 108);
    // Enter in any field enters the moment, once it is one.
    ok_button_->setDefault(true);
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
        // A control without an inner field, such as the place list, which is not editable, gives
        // null here and keeps just its own name.
        if (auto* field = control->findChild<QLineEdit*>()) field->setAccessibleName(name);
    }
    preview_label_->setAccessibleName(kResultName);
    for (QRadioButton* button : clock_buttons_) button->setAccessibleDescription(kClockName);
    // A buddy ties the caption to its control for assistive tools. The captions have no & in them,
    // so no shortcut key comes of it.
    date_caption_->setBuddy(date_edit_);
    time_caption_->setBuddy(time_edit_);
    zone_caption_->setBuddy(zone_list_);
    place_caption_->setBuddy(place_list_);
    longitude_caption_->setBuddy(longitude_box_);
}

// Each handler starts from the current entry_ and replaces one part, then passes its own control
// as the source, so that show_entry() can leave alone what the user is still typing in.
void GregorianWindow::connect_controls() {
    connect(date_edit_, &QDateEdit::dateChanged, this,
            [this](QDate date) { change(engine::with_date(entry_, date), date_edit_); });
    connect(time_edit_, &QTimeEdit::timeChanged, this,
            [this](QTime time) { change(engine::with_time(entry_, time), time_edit_); });
    // This comes with every letter typed as well as with a pick from the list, so a half-typed
    // zone also goes into the entry and the preview follows it.
    connect(zone_list_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { change(engine::with_zone(entry_, text), zone_list_); });
    connect(solar_box_, &QCheckBox::toggled, this,
            [this](bool on) { change(engine::with_solar(entry_, on), solar_box_); });
    connect(place_list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // With 30 places, say, rows 0 to 29 would give their index and row 30, the last, would
        // give nullopt.
        change(engine::with_place(
                   entry_, index < engine::kBirthplaces ? std::optional(index) : std::nullopt),
               place_list_);
    });
    connect(longitude_box_, &LongitudeBox::given, this, [this](double longitude) {
        change(engine::with_longitude(entry_, longitude), longitude_box_);
    });
    // idClicked comes from a click, not from setChecked(), so the checking done in show_entry()
    // doesn't reach this handler.
    connect(clocks_, &QButtonGroup::idClicked, this, [this](int clock) {
        change(engine::with_clock(entry_, clock), clocks_->button(clock));
    });
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

void GregorianWindow::change(const engine::GregorianEntry& entry, const QWidget* source) {
    entry_ = entry;
    show_entry(source);
}

// Brings the window in line with entry_. `source` is the control the change came from, or null for
// none; a date, time, zone or longitude field that is the source is not written back, since that
// could move the cursor or rewrite the text in the middle of typing. The others are set anyway,
// because an engine function may have changed more than the one part.
void GregorianWindow::show_entry(const QWidget* source) {
    const QList<QWidget*> controls{date_edit_,        time_edit_,       zone_list_,
                                   solar_box_,        place_list_,      longitude_box_,
                                   clock_buttons_[0], clock_buttons_[1]};
    // The blockers last until the function returns, by the early return too. Without them
    // setDate(), for one, would emit dateChanged and run change() again from inside this call. The
    // button group is not a widget, so it gets its blocker apart from the list.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(controls.size() + 1);
    for (QWidget* control : controls) quiet.emplace_back(control);
    quiet.emplace_back(clocks_);

    if (source != date_edit_) date_edit_->setDate(entry_.date);
    if (source != time_edit_) time_edit_->setTime(entry_.time);
    if (source != zone_list_ && zone_list_->currentText() != entry_.zone)
        zone_list_->setCurrentText(entry_.zone);
    solar_box_->setChecked(entry_.solar);
    // No place selects the row after the listed ones, 其他. The place and the longitude matter only
    // for solar time, so both are disabled while it is off but still show their values.
    place_list_->setCurrentIndex(entry_.place.value_or(engine::kBirthplaces));
    place_list_->setEnabled(entry_.solar);
    if (source != longitude_box_) {
        longitude_box_->set_blank(entry_.longitude_asked);
        longitude_box_->setValue(entry_.longitude);
    }
    longitude_box_->setEnabled(entry_.solar);

    const engine::Birthplace* place = engine::solar_place(entry_);
    // solar_place() may give null; `ask` is then false, and the loop below reads place->clocks
    // only when it is true.
    const bool ask = place && place->clock_is_ambiguous();
    // An exclusive group refuses to uncheck its checked button, so it is lifted while the buttons
    // are set. Otherwise a clock chosen for one place would stay checked after a change to a place
    // where neither is chosen yet. With entry_.clock at 1 the second button ends up checked; with
    // a value that matches neither index, none does.
    clocks_->setExclusive(false);
    for (int i = 0; i < int(clock_buttons_.size()); ++i) {
        QRadioButton* button = clock_buttons_[i];
        button->setChecked(ask && entry_.clock == i);
        button->setVisible(ask);
        if (ask) button->setText(engine::clock_text(place->clocks.value(i)));
    }
    clocks_->setExclusive(true);
    clock_caption_->setVisible(ask);

    // Worked out afresh after each change, so OK, and with it Enter, is available exactly when the
    // entry as it now stands converts.
    preview_ = engine::preview_of(entry_);
    ok_button_->setEnabled(preview_.ok);
    const QString text = preview_.lines.join(u'\n');
    // Many changes leave the result as it was; returning here spares a screen reader a repeated
    // announcement. Anything that must run at every change belongs above this line.
    if (text == preview_label_->text()) return;
    preview_label_->setText(text);
    // A screen reader hears the preview's name and reads its text as the description; a new
    // description is announced to it as changed.
    preview_label_->setAccessibleDescription(text);
}
}  // namespace varnel::ui
