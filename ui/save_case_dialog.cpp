/*
 * Collects a name, sex and note for a birth that is already fixed, and stores them as one case.
 * The constructor puts the birth into case_ and builds the fields; save copies the fields into
 * case_ and passes it to library_. The dialog is accepted only once the library reports no error,
 * so an accepted result means the case was saved.
 */
#include "ui/save_case_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cases/library.h"
#include "ui/controls.h"
#include "ui/prompter.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"保存命例"_s;
const QString kNameLabel = u"命例名称："_s;
const QString kSexLabel = u"性别："_s;
const QString kNoteLabel = u"备注："_s;
const QString kUnknownSex = u"不详"_s;
const QString kSave = u"保  存"_s;
const QString kCancel = u"取  消"_s;
const QString kDescription = u"给这次测算起一个名称，写上备注，存入命例库；Esc 取消"_s;
const QString kBirthName = u"出生时间"_s;
const QString kNameName = u"命例名称"_s;
const QString kSexName = u"性别"_s;
const QString kNoteName = u"备注"_s;
constexpr Face kLabelFace{12, true};
}  // namespace

SaveCaseDialog::SaveCaseDialog(cases::Library& library, Prompter& prompter,
                               const cases::Birth& birth, std::optional<engine::Sex> sex,
                               QWidget* parent)
    : QDialog(parent), library_(library), prompter_(prompter) {
    // Set only here: no field edits the birth, it is merely shown in st_birth.
    case_.birth = birth;
    set_up_dialog(this, u"w_save_case"_s, kTitle, 900, 500, 2000, 1400);
    setAccessibleDescription(kDescription);

    st_birth =
        static_label(this, u"st_birth"_s, cases::birth_text(birth), kLabelFace, 120, 80, 1760, 96);
    // The name would hide the birth from a screen reader, which reads it as the description.
    st_birth->setAccessibleName(kBirthName);
    st_birth->setAccessibleDescription(st_birth->text());
    st_name = static_label(this, u"st_name"_s, kNameLabel, kLabelFace, 120, 240, 420, 96);
    sle_name = new QLineEdit(this);
    sle_name->setObjectName(u"sle_name"_s);
    set_font(sle_name, Face{12});
    place(sle_name, 560, 230, 1320, 110);
    st_sex = static_label(this, u"st_sex"_s, kSexLabel, kLabelFace, 120, 400, 420, 96);
    cbx_sex = new QComboBox(this);
    cbx_sex->setObjectName(u"cbx_sex"_s);
    set_font(cbx_sex, Face{12});
    // The first item is the current one until another is chosen, so a case without a given sex
    // starts at 不详.
    cbx_sex->addItems(
        {kUnknownSex, engine::sex_text(engine::Sex::Male), engine::sex_text(engine::Sex::Female)});
    // Selects by text, which works because the items were made with the same sex_text.
    if (sex) cbx_sex->setCurrentText(engine::sex_text(*sex));
    place(cbx_sex, 560, 390, 420, 110);
    st_note = static_label(this, u"st_note"_s, kNoteLabel, kLabelFace, 120, 560, 420, 96);
    mle_note = new QPlainTextEdit(this);
    mle_note->setObjectName(u"mle_note"_s);
    set_font(mle_note, Face{12});
    // Tab leaves the note for the buttons, as in every other field.
    mle_note->setTabChangesFocus(true);
    place(mle_note, 560, 550, 1320, 500);
    cb_ok = push_button(this, u"cb_ok"_s, kSave, 560, 1160, 420, 108);
    cb_cancel = push_button(this, u"cb_cancel"_s, kCancel, 1460, 1160, 420, 108);

    sle_name->setAccessibleName(kNameName);
    cbx_sex->setAccessibleName(kSexName);
    mle_note->setAccessibleName(kNoteName);
    st_name->setBuddy(sle_name);
    st_sex->setBuddy(cbx_sex);
    st_note->setBuddy(mle_note);
    // The calls form a chain, each starting from the widget the last one ended at: name, sex,
    // note, save, cancel. A new field has to be linked in at its place.
    setTabOrder(sle_name, cbx_sex);
    setTabOrder(cbx_sex, mle_note);
    setTabOrder(mle_note, cb_ok);
    setTabOrder(cb_ok, cb_cancel);
    sle_name->setFocus();

    // Enter in the name field saves, as the login window's password field logs in.
    connect(sle_name, &QLineEdit::returnPressed, this, &SaveCaseDialog::save);
    connect(cb_ok, &QPushButton::clicked, this, &SaveCaseDialog::save);
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads all the fields afresh on each try, so corrections made after an error are picked up.
void SaveCaseDialog::save() {
    // The name goes on exactly as typed, even when empty; this dialog does no check of its own and
    // leaves any objection to the library.
    case_.name = sle_name->text();
    // The sex is read back from the item's wording, so the items added in the constructor must
    // stay texts that sex_from_text can deal with.
    case_.sex = engine::sex_from_text(cbx_sex->currentText());
    case_.note = mle_note->toPlainText();
    // On an error the dialog stays open with everything typed still in place. The name is
    // selected, so typing replaces it at once.
    if (const auto error = library_.save(case_)) {
        prompter_.inform(this, error->message);
        sle_name->setFocus();
        sle_name->selectAll();
        return;
    }
    accept();
}
}  // namespace varnel::ui
