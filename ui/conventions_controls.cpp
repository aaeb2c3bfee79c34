/*
 * Puts two captioned lists of conventions on a window and turns what stands in them into one
 * engine::Conventions value. The arrays kZiHours and kQiyuns fix the order of the rows, so a row's
 * index and its place in the array are the same number: words_of fills the lists from them, show()
 * goes from a value to its row and picked_conventions() from the rows back to values. One handler
 * serves both lists and emits picked with the two choices together, except while show() is setting
 * them.
 */
#include "ui/conventions_controls.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

#include "ui/controls.h"
#include "ui/pick_list.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kZiHourCaption = u"子时："_s;
const QString kQiyunCaption = u"起运："_s;

constexpr std::array kZiHours = {engine::ZiHour::NextDay, engine::ZiHour::SameDay};
constexpr std::array kQiyuns = {engine::QiYun::Minutes, engine::QiYun::Days};

template <typename Choice, std::size_t N>
QStringList words_of(const std::array<Choice, N>& choices) {
    QStringList words;
    for (const Choice choice : choices) words.append(engine::words(choice));
    return words;
}

template <typename Choice, std::size_t N>
int index_of(const std::array<Choice, N>& choices, Choice choice) {
    return int(std::find(choices.begin(), choices.end(), choice) - choices.begin());
}
}  // namespace

ConventionsControls::ConventionsControls(QWidget* window, int x, int y, bool switch_line,
                                         int switch_width)
    : QObject(window) {
    static_label(window, u"st_zi_hour"_s, kZiHourCaption, Face{12}, x, y, 200, 100);
    zi_hour_ = new PickList(window, u"cbx_zi_hour"_s, words_of(kZiHours), x + 200, y, 450, 300);
    zi_hour_->setAccessibleName(u"子时算法"_s);
    static_label(window, u"st_qiyun"_s, kQiyunCaption, Face{12}, x + 700, y, 200, 100);
    qiyun_ = new PickList(window, u"cbx_qiyun"_s, words_of(kQiyuns), x + 900, y, 550, 300);
    qiyun_->setAccessibleName(u"起运折算"_s);
    if (switch_line) {
        switch_line_ = static_label(window, u"st_switch"_s, QString(), Face{10}, x + 1500, y,
                                    switch_width, 108);
        switch_line_->setWordWrap(true);
    }
    // Connected once both lists are built, so a pick in either one can read the other's row too.
    for (PickList* list : {zi_hour_, qiyun_})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!showing_) emit picked(picked_conventions());
        });
}

// setCurrentIndex emits currentIndexChanged just as a user's pick does. Without showing_ the first
// call would report the new zi_hour paired with the old qiyun.
void ConventionsControls::show(const engine::Conventions& conventions) {
    showing_ = true;
    zi_hour_->setCurrentIndex(index_of(kZiHours, conventions.zi_hour));
    qiyun_->setCurrentIndex(index_of(kQiyuns, conventions.qiyun));
    showing_ = false;
}

void ConventionsControls::tell(const QString& line) {
    if (!switch_line_) return;
    switch_line_->setText(line);
    switch_line_->setAccessibleDescription(line);
}

void ConventionsControls::open_by_shortcuts(const QString& zi_hour_key, const QString& qiyun_key) {
    for (auto [list, key] : {std::pair{zi_hour_, zi_hour_key}, {qiyun_, qiyun_key}}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setAccessibleDescription(key);
        // The shortcut belongs to the window, so it opens the list wherever in that window the
        // focus is.
        connect(new QShortcut(QKeySequence(key), list->window()), &QShortcut::activated, list,
                &QComboBox::showPopup);
    }
}

QWidget* ConventionsControls::first() const { return zi_hour_; }
QWidget* ConventionsControls::last() const { return qiyun_; }

// A list with no current row has the index -1, which is taken as row 0: NextDay or Minutes.
engine::Conventions ConventionsControls::picked_conventions() const {
    return {kZiHours[std::size_t(std::max(0, zi_hour_->currentIndex()))],
            kQiyuns[std::size_t(std::max(0, qiyun_->currentIndex()))]};
}
}  // namespace varnel::ui
