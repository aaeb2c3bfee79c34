#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "access/password_file.h"
#include "packaging/identity.h"
#include "tests/support/golden.h"
#include "tests/support/password_folder.h"
#include "tests/ui/program_windows.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_window_texts.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

using namespace Qt::StringLiterals;

// Every text a person reads in the windows, as the windows show it, against the copy in
// tests/data/texts.golden: titles, labels, buttons, list items, the names a screen reader
// says, the messages each window gives and the instructions document. One character changed in
// any of them fails that text's row.
class TestWindowTexts : public QObject {
    Q_OBJECT
private slots:
    void shown_as_written_data();
    void shown_as_written();
    void messages_as_written_data();
    void messages_as_written();
};

namespace {
const QString kGolden = u"texts.golden"_s;

// Texts the installation or the release sets: the about window's notice and version, and the
// initial password of the settings window's note. The golden file holds marks in their place,
// so a build with other settings passes too.
QString without_installation_texts(const QString& key, QString text) {
    using namespace varnel::ui::installation;
    if (key.startsWith(u"window/w_about/"_s)) {
        if (*kAboutNoticeUtf8) text.replace(QString::fromUtf8(kAboutNoticeUtf8), u"{notice}"_s);
        // The version is the project's, which each release sets.
        text.replace(varnel::packaging::kVersion.toString(), u"{version}"_s);
    }
    if (key == u"window/w_pass/st_1"_s)
        text.replace(varnel::access::initial_password(), u"{initial password}"_s);
    return text;
}

// One visit of the password settings window, driven by mouse and keyboard until its message.
QString settings_message(const QString& scenario) {
    test_support::PasswordFolder folder;
    if (scenario.endsWith(u"not written"_s)) QDir().mkdir(folder.file());
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    varnel::ui::SettingsWindow window(state, prompter, folder.file());
    if (!ui_test::show_active(&window)) return u"(not shown)"_s;
    const auto click = [&window](const QString& name) {
        QTest::mouseClick(window.findChild<QAbstractButton*>(name), Qt::LeftButton);
        ui_test::settle();
    };
    const auto type = [](const QString& text) {
        ui_test::type_text(QApplication::focusWidget(), text);
    };
    const auto key = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        ui_test::settle();
    };
    if (scenario == u"guard switch not written"_s) {
        click(u"rb_2"_s);
    } else {
        click(u"cb_1"_s);
        type(scenario == u"wrong old password"_s ? u"wrong1"_s
                                                 : varnel::access::initial_password());
        key(Qt::Key_Return);
        if (scenario == u"too short"_s) {
            type(u"12345"_s);
            key(Qt::Key_Tab);
        } else if (scenario != u"wrong old password"_s) {
            type(u"abcdef"_s);
            key(Qt::Key_Tab);
            type(scenario == u"different entries"_s ? u"abcdeg"_s : u"abcdef"_s);
            click(u"cb_4"_s);
        }
    }
    return prompter.informed.join(u'\n');
}

void add_texts(golden::Texts& texts, const QString& key, const QWidget* widget) {
    const auto add = [&](const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts.append({key + u'/' + what, without_installation_texts(key, text)});
    };
    if (widget->isWindow()) add(u"title"_s, widget->windowTitle());
    if (auto* label = qobject_cast<const QLabel*>(widget)) add(u"text"_s, label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) add(u"text"_s, button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) add(u"title"_s, box->title());
    if (auto* field = qobject_cast<const QLineEdit*>(widget))
        add(u"placeholder"_s, field->placeholderText());
    if (auto* list = qobject_cast<const QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        add(u"items"_s, items.join(u'\n'));
    }
    add(u"tooltip"_s, widget->toolTip());
    add(u"name"_s, widget->accessibleName());
    add(u"description"_s, widget->accessibleDescription());
}
}  // namespace

// The windows as they open, control by control under their object names, then the texts that
// come with a choice: 子 in the main window, Urumqi's clocks in the Gregorian entry. The main
// window's clock shows the time and the IANA zones are the system's, so both are left out, and
// so is the test's own data folder in the about window; the report has a golden file of its own.
void TestWindowTexts::shown_as_written_data() {
    ui_test::ProgramWindows windows;
    golden::Texts texts;
    for (const QString& name : ui_test::ProgramWindows::names()) {
        QWidget* window = windows.window(name);
        const QString key = u"window/"_s + name;
        add_texts(texts, key, window);
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const QString object = control->objectName();
            if (object.isEmpty() || object.startsWith(u"qt_"_s) || control->window() != window)
                continue;
            if (name == u"mian"_s && object == u"st_11"_s) continue;
            if (name == u"w_gongli"_s && object == u"cbx_zone"_s) continue;
            add_texts(texts, key + u'/' + object, control);
        }
    }
    QWidget* gregorian = windows.window(u"w_gongli"_s);
    QStringList zone_names;
    const auto* zones = gregorian->findChild<QComboBox*>(u"cbx_zone"_s);
    for (int i = 0; i < zones->count() && zones->itemData(i) != zones->itemText(i); ++i)
        zone_names << zones->itemText(i);
    texts.append({u"window/w_gongli/cbx_zone/named items"_s, zone_names.join(u'\n')});
    for (auto& [key, text] : texts) {
        if (key.startsWith(u"window/w_about/"_s))
            text.replace(QDir::toNativeSeparators(windows.folder.folder()), u"{data folder}"_s);
    }

    QVERIFY(
        ui_test::pick(windows.main()->findChild<QComboBox*>(u"ddlb_1"_s), u"子(23:00--0:59)"_s));
    add_texts(texts, u"window/mian/st_zi"_s, windows.main()->findChild<QLabel*>(u"st_zi"_s));
    QVERIFY(ui_test::show_active(gregorian));
    gregorian->findChild<QAbstractButton*>(u"ck_solar"_s)->click();
    QVERIFY(ui_test::pick(gregorian->findChild<QComboBox*>(u"cbx_place"_s), u"乌鲁木齐"_s));
    const auto* preview = gregorian->findChild<QLabel*>(u"st_result"_s);
    texts.append({u"window/w_gongli/st_result/text, Urumqi"_s, preview->text()});
    for (const QString& clock : {u"rb_clock_1"_s, u"rb_clock_2"_s}) {
        auto* button = gregorian->findChild<QAbstractButton*>(clock);
        texts.append({u"window/w_gongli/"_s + clock + u"/text, Urumqi"_s, button->text()});
        button->click();
        texts.append({u"window/w_gongli/st_result/text, Urumqi, "_s + clock, preview->text()});
    }
    gregorian->hide();

    QFile document(u":/instructions.html"_s);
    QVERIFY(document.open(QIODevice::ReadOnly));
    texts.append({u"window/w_shuoming/instructions.html"_s, QString::fromUtf8(document.readAll())});
    golden::add_rows(kGolden, u"window/"_s, texts);
}

void TestWindowTexts::shown_as_written() { golden::check_row(); }

// The message boxes, each brought up as a person would bring it up.
void TestWindowTexts::messages_as_written_data() {
    ui_test::ProgramWindows windows;
    golden::Texts texts;
    auto& prompter = windows.prompter;
    const auto said = [&](const QString& key) {
        const QStringList all = prompter.confirmed + prompter.informed;
        texts.append({u"message/"_s + key, all.isEmpty() ? u"(none)"_s : all.join(u'\n')});
        prompter.informed.clear();
        prompter.confirmed.clear();
    };
    const auto click = [&](const QString& window, const QString& button) {
        QWidget* w = windows.window(window);
        if (!w->isVisible()) QVERIFY(ui_test::show_active(w));
        QTest::mouseClick(w->findChild<QAbstractButton*>(button), Qt::LeftButton);
    };
    const auto pick = [&](const QString& list, const QString& item) {
        QVERIFY(ui_test::pick(windows.main()->findChild<QComboBox*>(list), item));
    };

    windows.main()->show();
    click(u"mian"_s, u"cb_4"_s);
    said(u"mian/details before a calculation"_s);
    click(u"mian"_s, u"cb_2"_s);
    said(u"mian/no year"_s);
    pick(u"ddlb_2"_s, u"1986"_s);
    click(u"mian"_s, u"cb_2"_s);
    said(u"mian/no month"_s);
    pick(u"ddlb_3"_s, u"1"_s);
    click(u"mian"_s, u"cb_2"_s);
    said(u"mian/no day"_s);
    pick(u"ddlb_4"_s, u"30"_s);
    click(u"mian"_s, u"cb_2"_s);
    said(u"mian/no period"_s);
    pick(u"ddlb_1"_s, u"午(11:00--12:59)"_s);
    click(u"mian"_s, u"cb_2"_s);
    said(u"mian/a day the month lacks"_s);

    QWidget* login = windows.window(u"w_pass1"_s);
    QVERIFY(ui_test::show_active(login));
    ui_test::type_text(login->findChild<QLineEdit*>(u"sle_1"_s), u"wrong1"_s);
    click(u"w_pass1"_s, u"cb_1"_s);
    said(u"w_pass1/wrong password"_s);

    prompter.answer = false;
    click(u"xj_1"_s, u"cb_1"_s);
    said(u"xj_1/print"_s);
    prompter.answer = true;
    for (const auto& [outcome, key] :
         {std::pair{varnel::ui::PrintOutcome::NoPrinter, u"xj_1/no printer"_s},
          std::pair{varnel::ui::PrintOutcome::Failed, u"xj_1/print failed"_s}}) {
        windows.printer.outcome = outcome;
        click(u"xj_1"_s, u"cb_1"_s);
        said(key);
    }
    for (const QString& scenario :
         {u"wrong old password"_s, u"too short"_s, u"different entries"_s, u"changed"_s,
          u"password not written"_s, u"guard switch not written"_s})
        texts.append({u"message/w_pass/"_s + scenario, settings_message(scenario)});
    golden::add_rows(kGolden, u"message/"_s, texts);
}

void TestWindowTexts::messages_as_written() { golden::check_row(); }

QTEST_MAIN(TestWindowTexts)
#include "tst_window_texts.moc"
