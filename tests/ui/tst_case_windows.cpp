// 保存命例 and 命例库 from the main window, driven as a person would: the lists, the buttons, the
// keyboard in the table, the search field; the library is a real file in the test's folder.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "cases/csv.h"
#include "cases/library.h"
#include "document/chart_paper.h"
#include "engine/solar_chart/solar_term_chart.h"
#include "program_windows.h"
#include "ui/case_library_window.h"
#include "ui/case_table.h"
#include "ui/main_window.h"
#include "ui/save_case_dialog.h"
#include "ui/solar_term_chart_window.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// Runs `act` on the next modal window once it is up, as a person answering it would.
void when_modal(std::function<void(QWidget*)> act) {
    // The zero timer fires when an event loop next runs, which is the loop of the modal window
    // itself. So call this before the click that opens the window: that click does not return
    // until the window closes, and code after it would come too late. Each call serves one window.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        // With no modal window up, `act` is dropped without a word. A test therefore notices a
        // missing window by a variable that `act` should have set, or by the result it should have
        // left.
        if (!window) return;
        if (ui_test::show_active(window)) act(window);
    });
}

// Builds a case with no sex set; it is not stored until passed to `save`. The result of
// `branch_of_text` is dereferenced unchecked, so `branch` must be a text it knows, such as 午.
cases::Case lunar(const QString& name, int year, int month, int day, const QString& branch,
                  const QString& note = {}) {
    cases::Case c;
    c.name = name;
    c.birth = engine::LunarBirth{{year, month, day, false}, *engine::branch_of_text(branch)};
    c.note = note;
    return c;
}

// Texts as a Chinese reader orders them.
std::function<bool(const QString&, const QString&)> pinyin_order() {
    auto collator = std::make_shared<QCollator>(QLocale(QLocale::Chinese, QLocale::China));
    collator->setNumericMode(true);
    return [collator](const QString& a, const QString& b) { return collator->compare(a, b) < 0; };
}

QStringList column(QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}
// Runs the work while a timer presses 取消 on the window's progress dialog as soon as it shows;
// whether it showed partway, under the label given.
bool cancelled_partway(QWidget& window, const QString& label, const std::function<void()>& work) {
    bool seen = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&window, &seen, &label] {
        auto* progress = window.findChild<QProgressDialog*>(u"dlg_progress"_s);
        if (!progress || !progress->isVisible()) return;
        seen = progress->value() > 0 && progress->value() < progress->maximum() &&
               progress->labelText() == label;
        progress->cancel();
    });
    press.start(20);
    work();
    press.stop();
    return seen;
}
}  // namespace

class TestCaseWindows : public QObject {
    Q_OBJECT

private:
    // Searches the whole main window by object name. It gives null if the name or the type does
    // not match, and the callers use the result unchecked, so a renamed widget crashes the test
    // instead of failing a check.
    template <typename T>
    T* in_main(const QString& name) {
        return windows_->main()->findChild<T*>(name);
    }
    // Opened at first use, not in `init`, so that a test can put a file of its own in the folder
    // before anything here touches it, as the damaged library test does. Cases saved through it
    // reach the main window by way of that folder.
    cases::Library& library() {
        if (!library_) library_ = std::make_unique<cases::Library>(windows_->folder.folder());
        return *library_;
    }

    // The library works in the folder reached through `windows_`. Members are destroyed in reverse
    // order, so keep this one declared first, that the folder may outlive the library.
    std::unique_ptr<ui_test::ProgramWindows> windows_;
    std::unique_ptr<cases::Library> library_;

private slots:
    // Qt Test runs this before each test, and before each row of a data-driven one, so no saved
    // case or recorded message carries over to the next.
    void init() {
        windows_ = std::make_unique<ui_test::ProgramWindows>();
        QVERIFY(ui_test::show_active(windows_->main()));
    }
    // The library goes before the folder it works in. Resetting it also makes the next call of
    // `library()` open the new folder's file instead of keeping the old one.
    void cleanup() {
        library_.reset();
        windows_.reset();
    }

    // Nothing has been calculated since `init`, so there is no birth to save. Comparing the whole
    // list also proves that the message came exactly once.
    void save_asks_for_a_calculation_first() {
        QTest::mouseClick(in_main<QPushButton>(u"cb_save"_s), Qt::LeftButton);
        QCOMPARE(windows_->prompter.informed, QStringList{u"请先进行测算！"_s});
    }

    // 测算, then 保存命例: the name, sex and note typed go into the library with the lists' birth.
    void save_after_calculating() {
        QVERIFY(ui_test::calculate_lunar(windows_->main(), u"1986"_s, u"4"_s, u"24"_s,
                                         u"午(11:00--12:59)"_s));
        // Values are carried out of the dialog and compared later, because a failed QCOMPARE
        // inside the lambda would return from the lambda alone and leave the dialog open, with the
        // click below still waiting.
        QString shown_birth;
        when_modal([&shown_birth](QWidget* dialog) {
            shown_birth = dialog->findChild<QLabel*>(u"st_birth"_s)->text();
            auto* name = dialog->findChild<QLineEdit*>(u"sle_name"_s);
            // The apostrophe would end a string early in an SQL statement pasted together from
            // text; the lookup below must still find the name whole.
            ui_test::type_text(name, u"张三 'x'"_s);
            dialog->findChild<QComboBox*>(u"cbx_sex"_s)->setCurrentText(u"女"_s);
            // The line break must come back from the library unchanged, so the note is compared
            // with both its lines.
            dialog->findChild<QPlainTextEdit*>(u"mle_note"_s)->setPlainText(u"客户\n第二行"_s);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"cb_ok"_s), Qt::LeftButton);
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_save"_s), Qt::LeftButton);
        QCOMPARE(shown_birth, u"农历1986年4月24日 午时"_s);
        QCOMPARE(windows_->prompter.informed, QStringList());
        const auto saved = library().find(u"张三 'x'"_s);
        // `saved` is an optional: this check leaves the test before the lines below dereference an
        // empty one.
        QVERIFY(saved);
        QCOMPARE(cases::birth_text(saved->birth), u"农历1986年4月24日 午时"_s);
        QCOMPARE(saved->sex, std::optional(engine::Sex::Female));
        QCOMPARE(saved->note, u"客户\n第二行"_s);
    }

    // 专业排盘 saves the case too, with the sex chosen there for the luck pillars.
    void save_from_the_solar_term_chart() {
        QVERIFY(ui_test::calculate_lunar(windows_->main(), u"1986"_s, u"4"_s, u"24"_s,
                                         u"午(11:00--12:59)"_s));
        QString sex_offered;
        // Two modal windows are nested here. The outer action runs in the chart's loop and arms
        // the inner one before it clicks cb_save_case; by then the save dialog is the active modal
        // window, so the inner action gets that and not the chart.
        when_modal([&sex_offered](QWidget* chart) {
            // The sex has to be chosen before the save dialog opens. The dialog's own list is only
            // read below, never set, so 女 in the saved case can have come from nowhere but this
            // button.
            QTest::mouseClick(chart->findChild<QRadioButton*>(u"rb_female"_s), Qt::LeftButton);
            when_modal([&sex_offered](QWidget* dialog) {
                sex_offered = dialog->findChild<QComboBox*>(u"cbx_sex"_s)->currentText();
                ui_test::type_text(dialog->findChild<QLineEdit*>(u"sle_name"_s), u"排盘存"_s);
                QTest::mouseClick(dialog->findChild<QPushButton*>(u"cb_ok"_s), Qt::LeftButton);
            });
            QTest::mouseClick(chart->findChild<QPushButton*>(u"cb_save_case"_s), Qt::LeftButton);
            // Ends the chart's modal loop; without it the click on cb_paipan would never return.
            chart->close();
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_paipan"_s), Qt::LeftButton);
        QCOMPARE(sex_offered, u"女"_s);
        const auto saved = library().find(u"排盘存"_s);
        QVERIFY(saved);
        QCOMPARE(saved->sex, std::optional(engine::Sex::Female));
        QCOMPARE(cases::birth_text(saved->birth), u"农历1986年4月24日 午时"_s);
    }

    // A taken name is said, and the dialog stays for another; Esc then saves nothing.
    void taken_name_keeps_the_dialog_open() {
        cases::Case old = lunar(u"已有"_s, 1990, 1, 1, u"子"_s);
        QCOMPARE(cases::message_of(library().save(old)), QString());
        QVERIFY(ui_test::calculate_lunar(windows_->main(), u"1986"_s, u"4"_s, u"24"_s,
                                         u"午(11:00--12:59)"_s));
        bool still_open = false;
        when_modal([&still_open](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(u"sle_name"_s);
            ui_test::type_text(name, u"已有"_s);
            QTest::keyClick(name, Qt::Key_Return);
            still_open = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_save"_s), Qt::LeftButton);
        QVERIFY(still_open);
        QCOMPARE(windows_->prompter.informed,
                 QStringList{u"已有名为“已有”的命例，请换一个名称！"_s});
        QCOMPARE(library().all()->size(), 1);
        QCOMPARE(cases::birth_text(library().find(u"已有"_s)->birth), u"农历1990年1月1日 子时"_s);
    }

    // A chart from the Gregorian entry is saved as the moment entered.
    void gregorian_entry_saves_the_moment() {
        // The entry window is accepted as it opens, so the moment expected below, 1980-01-01 12:00
        // in Asia/Shanghai, is its starting value. Change that default and this test must change
        // too.
        when_modal([](QWidget* entry) {
            QTest::mouseClick(entry->findChild<QPushButton*>(u"cb_ok"_s), Qt::LeftButton);
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_6"_s), Qt::LeftButton);
        when_modal([](QWidget* dialog) {
            ui_test::type_text(dialog->findChild<QLineEdit*>(u"sle_name"_s), u"公历"_s);
            QTest::keyClick(dialog->findChild<QLineEdit*>(u"sle_name"_s), Qt::Key_Return);
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_save"_s), Qt::LeftButton);
        const auto saved = library().find(u"公历"_s);
        QVERIFY(saved);
        // A birth holds either a lunar date or a moment. The kind is checked as well as the text,
        // since a moment turned into a lunar date would lose its minute.
        QVERIFY(std::holds_alternative<engine::BirthMoment>(saved->birth));
        QCOMPARE(cases::birth_text(saved->birth), u"公历1980-01-01 12:00 Asia/Shanghai"_s);
    }

    // Typing filters at once by name, note or pillar, with the words of --find-cases; a pillar is
    // found only as a pillar.
    void search_filters_as_one_types_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("nothing") << QString() << QStringList{u"甲子年"_s, u"客户"_s, u"其他"_s};
        // Lunar 1984-1-1 is before 立春: its chart by the solar terms has a 癸亥 year, which the
        // search reads, where the main window's has 甲子.
        QTest::newRow("a pillar") << u"癸亥"_s << QStringList{u"甲子年"_s};
        QTest::newRow("the lunar year is not searched") << u"甲子"_s << QStringList();
        QTest::newRow("a pillar at its place") << u"月:辛巳"_s << QStringList{u"其他"_s};
        QTest::newRow("every word") << u"丙子 客"_s << QStringList{u"客户"_s};
        QTest::newRow("another pillar") << u"丙子"_s << QStringList{u"客户"_s};
        QTest::newRow("a note") << u"老师"_s << QStringList{u"其他"_s};
        QTest::newRow("a name") << u"客"_s << QStringList{u"客户"_s};
        QTest::newRow("across two pillars") << u"寅癸"_s << QStringList();
        QTest::newRow("nowhere") << u"没有"_s << QStringList();
    }
    void search_filters_as_one_types() {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        for (cases::Case c :
             {lunar(u"甲子年"_s, 1984, 1, 1, u"子"_s), lunar(u"客户"_s, 1986, 4, 24, u"午"_s),
              lunar(u"其他"_s, 1990, 5, 5, u"卯"_s, u"一位老师"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        QCOMPARE(ui_test::focus_name(), u"sle_search"_s);
        ui_test::type_text(window.findChild<QLineEdit*>(u"sle_search"_s), typed);
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        QStringList shown = column(table, 0);
        shown.sort();
        names.sort();
        QCOMPARE(shown, names);
    }

    // The count of the cases found is shown and heard with the list; blanks around the search
    // are no part of it; the clear button has a name and shows every case again.
    void count_of_cases_found() {
        for (cases::Case c :
             {lunar(u"甲子年"_s, 1984, 1, 1, u"子"_s), lunar(u"客户"_s, 1986, 4, 24, u"午"_s),
              lunar(u"其他"_s, 1990, 5, 5, u"卯"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* search = window.findChild<QLineEdit*>(u"sle_search"_s);
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        auto* count = window.findChild<QLabel*>(u"st_count"_s);
        // 癸亥: the year of lunar 1984-1-1 by the solar terms, which the search reads.
        ui_test::type_text(search, u"  癸亥 "_s);
        QCOMPARE(column(table, 0), QStringList{u"甲子年"_s});
        QCOMPARE(count->text(), u"共 1 个命例"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Description),
                 u"共 1 个命例"_s);
        const QList<QToolButton*> buttons = search->findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.first())->text(QAccessible::Name),
                 u"清除查找内容"_s);
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QCOMPARE(search->text(), QString());
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->accessibleDescription(), u"共 3 个命例"_s);
    }

    // 导出… opens in the documents folder at first and offers a name with the day; 导入… then
    // opens where the export went, with no name filled in.
    void file_dialogs_open_where_last_used() {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(u"Documents"_s));
        const QByteArray old_home = qgetenv("HOME");
        const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        struct Seen {
            QString folder, name;
        };
        const auto look = [](Seen* seen, const QString& answer) {
            when_modal([seen, answer](QWidget* widget) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                auto* name = widget->findChild<QLineEdit*>(u"fileNameEdit"_s);
                if (!dialog || !name) {
                    widget->close();  // the test then fails on what it did not see
                    return;
                }
                *seen = {dialog->directory().absolutePath(), name->text()};
                if (answer.isEmpty()) {
                    dialog->reject();
                    return;
                }
                name->setText(answer);
                QTest::keyClick(name, Qt::Key_Return);
            });
        };
        Seen exported, imported;
        const QString path = windows_->folder.path(u"导出到此.csv"_s);
        look(&exported, path);
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_export"_s), Qt::LeftButton);
        look(&imported, QString());
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_import"_s), Qt::LeftButton);
        qputenv("HOME", old_home);
        qputenv("XDG_CONFIG_HOME", old_config);
        if (old_config.isNull()) qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(exported.folder, home.filePath(u"Documents"_s));
        QCOMPARE(exported.name,
                 u"命例库_%1.csv"_s.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
        QVERIFY(QFile::exists(path));
        QCOMPARE(imported.folder, QFileInfo(path).absolutePath());
        QCOMPARE(imported.name, QString());
    }

    // Names sort as a Chinese reader looks them up, by pinyin; numbers in them by their value.
    void names_in_pinyin_order() {
        for (const QString& name :
             {u"张三"_s, u"李四"_s, u"王五"_s, u"阿强"_s, u"命例10"_s, u"命例2"_s}) {
            cases::Case c = lunar(name, 1986, 4, 24, u"午"_s);
            QCOMPARE(cases::message_of(library().save(c)), QString());
        }
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QCOMPARE(
            column(window.findChild<QTableView*>(u"tv_cases"_s), 0),
            (QStringList{u"阿强"_s, u"李四"_s, u"命例2"_s, u"命例10"_s, u"王五"_s, u"张三"_s}));
    }

    // Each column sorts, both ways, by a click on its header.
    void sorts_by_any_column() {
        for (cases::Case c :
             {lunar(u"乙"_s, 1984, 1, 1, u"子"_s), lunar(u"甲"_s, 1986, 4, 24, u"午"_s),
              lunar(u"丙"_s, 1920, 5, 5, u"卯"_s, u"b"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        QHeaderView* header = table->horizontalHeader();
        for (int section = 0; section < 6; ++section) {
            const int x = header->sectionViewportPosition(section) + 5;
            for (int click = 0; click < 2; ++click) {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
                const QStringList texts = column(table, section);
                QStringList sorted = texts;
                std::sort(sorted.begin(), sorted.end(), pinyin_order());
                if (header->sortIndicatorOrder() == Qt::DescendingOrder)
                    std::reverse(sorted.begin(), sorted.end());
                QCOMPARE(texts, sorted);
            }
        }
    }

    // More cases than the list reads the births of at once: each row shows its own birth and
    // sex, before and after a sort by the birth, which reads them all.
    void births_shown_page_by_page() {
        {
            cases::Library::Batch batch(library());
            for (int i = 0; i < 300; ++i) {
                cases::Case c = lunar(u"命例%1"_s.arg(i), 1920 + i % 100, 1 + i % 12, 1 + i % 28,
                                      i % 2 ? u"午"_s : u"子"_s);
                if (i % 3) c.sex = i % 3 == 1 ? engine::Sex::Male : engine::Sex::Female;
                QCOMPARE(cases::message_of(batch.add(c)), QString());
            }
            QCOMPARE(cases::message_of(batch.commit()), QString());
        }
        QHash<QString, cases::Case> saved;
        const auto all = library().all();
        for (const cases::Case& c : *all) saved.insert(c.name, c);
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        // From the last row up, so that a page is read that the view has not shown.
        const auto each_row_its_own = [&] {
            const QAbstractItemModel* model = table->model();
            QCOMPARE(model->rowCount(), 300);
            for (int row = model->rowCount() - 1; row >= 0; --row) {
                const cases::Case& c =
                    saved[model->index(row, ui::CaseTable::Name).data().toString()];
                QCOMPARE(model->index(row, ui::CaseTable::Birth).data().toString(),
                         cases::birth_text(c.birth));
                QCOMPARE(model->index(row, ui::CaseTable::Sex).data().toString(),
                         c.sex ? engine::sex_text(*c.sex) : QString());
            }
        };
        each_row_its_own();
        table->sortByColumn(ui::CaseTable::Birth, Qt::DescendingOrder);
        QStringList births = column(table, ui::CaseTable::Birth);
        QStringList sorted = births;
        std::sort(sorted.begin(), sorted.end(), pinyin_order());
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(births, sorted);
        each_row_its_own();
    }

    // Down into the list, Down to the second case, Enter: the main window shows its chart, and
    // 详解 reads it.
    void enter_opens_a_case() {
        // 甲 (jiǎ) sorts before 乙 (yǐ).
        for (cases::Case c :
             {lunar(u"甲"_s, 1984, 1, 1, u"子"_s), lunar(u"乙"_s, 1986, 4, 24, u"午"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        when_modal([](QWidget* window) {
            auto* search = window->findChild<QLineEdit*>(u"sle_search"_s);
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(window->focusWidget(), Qt::Key_Down);
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
            if (window->isVisible()) window->close();  // the test then fails on the main window
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_cases"_s), Qt::LeftButton);
        QCOMPARE(windows_->prompter.informed, QStringList());
        QCOMPARE(in_main<QLineEdit>(u"sle_4"_s)->text(), u"丙寅  癸巳  丙子  甲午  虎"_s);
        QCOMPARE(in_main<QComboBox>(u"ddlb_2"_s)->currentText(), u"1986"_s);
        QCOMPARE(windows_->state.record->gst1(), u"丙寅癸巳丙子甲午虎"_s);
        QCOMPARE(windows_->main()->ist1(), u"1"_s);
    }

    // Enter in the search field goes into the list at the first case found; Enter there opens it.
    void enter_from_the_search_opens_what_it_found() {
        for (cases::Case c :
             {lunar(u"甲子年"_s, 1984, 1, 1, u"子"_s), lunar(u"客户"_s, 1986, 4, 24, u"午"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        QString focused;
        when_modal([&focused](QWidget* window) {
            auto* search = window->findChild<QLineEdit*>(u"sle_search"_s);
            ui_test::type_text(search, u"客"_s);
            QTest::keyClick(search, Qt::Key_Return);
            focused = ui_test::focus_name();
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
            if (window->isVisible()) window->close();
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_cases"_s), Qt::LeftButton);
        QCOMPARE(focused, u"tv_cases"_s);
        QCOMPARE(windows_->prompter.informed, QStringList());
        QCOMPARE(in_main<QLineEdit>(u"sle_4"_s)->text(), u"丙寅  癸巳  丙子  甲午  虎"_s);
    }

    // A Gregorian case opened: 专业排盘 takes the minute entered and the case's sex, not the
    // middle of the period.
    void gregorian_case_charts_at_its_minute() {
        cases::Case c;
        c.name = u"公历"_s;
        engine::BirthMoment moment{QDate(1986, 6, 1), QTime(13, 58), u"Asia/Shanghai"_s,
                                   std::nullopt};
        c.birth = moment;
        c.sex = engine::Sex::Female;
        QCOMPARE(cases::message_of(library().save(c)), QString());
        when_modal([](QWidget* window) {
            QTest::keyClick(window->findChild<QLineEdit*>(u"sle_search"_s), Qt::Key_Down);
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_cases"_s), Qt::LeftButton);
        QString shown;
        when_modal([&shown](QWidget* window) {
            if (auto* chart = qobject_cast<ui::SolarTermChartWindow*>(window))
                shown = document::luck_line(chart->paper());
            window->close();
        });
        QTest::mouseClick(in_main<QPushButton>(u"cb_paipan"_s), Qt::LeftButton);
        const auto luck_of = [](const engine::SolarTermBirth& birth) {
            document::ChartPaper paper;
            paper.sex = engine::Sex::Female;
            paper.chart = engine::solar_term_chart_of(birth, paper.sex);
            return document::luck_line(paper);
        };
        QCOMPARE(shown, luck_of(*engine::solar_term_birth(moment)));
        QVERIFY(shown != luck_of(*engine::solar_term_birth(engine::LunarBirth{
                             {1986, 4, 24, false}, varnel::engine::Branch::Wu})));
    }

    void double_click_opens_a_case() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        const QRect cell = table->visualRect(table->model()->index(0, 2));
        // A person's double click: the first click, then the second that makes it a double one.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(window.chosen());
        QCOMPARE(window.chosen()->name, u"甲"_s);
    }

    // F2 edits a name in place; a taken name is said and the old one stays.
    void edit_name_and_note_in_place() {
        for (cases::Case c :
             {lunar(u"甲"_s, 1984, 1, 1, u"子"_s), lunar(u"乙"_s, 1986, 4, 24, u"午"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        const auto edit = [table](int row, int column, const QString& text) {
            table->setFocus();
            table->setCurrentIndex(table->model()->index(row, column));
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            qobject_cast<QLineEdit*>(editor)->selectAll();
            ui_test::type_text(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            ui_test::settle();  // the view takes the edit once the key is handled
        };
        edit(int(column(table, 0).indexOf(u"甲"_s)), 0, u"乙"_s);
        QCOMPARE(windows_->prompter.informed, QStringList{u"已有名为“乙”的命例，请换一个名称！"_s});
        QVERIFY(library().find(u"甲"_s));
        // The name typed is edited again, not lost; Esc gives it up and the old name shows.
        auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(again);
        QCOMPARE(again->text(), u"乙"_s);
        QTest::keyClick(again, Qt::Key_Escape);
        ui_test::settle();
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
        QCOMPARE(table->currentIndex().data(Qt::EditRole).toString(), u"甲"_s);
        edit(int(column(table, 0).indexOf(u"甲"_s)), 0, u"丁"_s);
        QVERIFY(library().find(u"丁"_s));
        QVERIFY(!library().find(u"甲"_s));
        const int row = column(table, 0).indexOf(u"乙"_s);
        edit(row, 4, u"新备注"_s);
        QCOMPARE(library().find(u"乙"_s)->note, u"新备注"_s);
    }

    // Delete asks first; 取消 keeps the case, 确定 removes it.
    void delete_asks_first() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        windows_->prompter.answer = false;
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(windows_->prompter.confirmed,
                 QStringList{u"确定要删除命例“甲”吗？删除后不能恢复。"_s});
        QCOMPARE(library().all()->size(), 1);
        windows_->prompter.answer = true;
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_delete"_s), Qt::LeftButton);
        QVERIFY(library().all()->isEmpty());
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(window.findChild<QLabel*>(u"st_count"_s)->text(), u"共 0 个命例"_s);
    }

    // The list's menu backs the library up and restores it; a restore asks first, and says what
    // it did or why it did not.
    void backup_and_restore_from_the_menu() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        QCOMPARE(table->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (const QAction* action : table->actions()) menu.append(action->text());
        QCOMPARE(menu, (QStringList{u"备份命例库…"_s, u"从备份恢复…"_s}));
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(u"备份.sqlite"_s);
        window.back_up_to(backup);
        QCOMPARE(windows_->prompter.informed.last(), u"已把1个命例备份到 %1。"_s.arg(backup));
        QCOMPARE(cases::message_of(library().remove(library().find(u"甲"_s)->id)), QString());
        windows_->prompter.answer = false;
        window.restore_from(backup);
        QVERIFY(library().all()->isEmpty());
        windows_->prompter.answer = true;
        window.restore_from(backup);
        QCOMPARE(windows_->prompter.informed.last(),
                 u"已从 %1 恢复1个命例；原来的命例库留作 %2。"_s.arg(
                     backup, library().before_restore_path()));
        QCOMPARE(column(table, 0), QStringList{u"甲"_s});
        window.restore_from(elsewhere.filePath(u"无.sqlite"_s));
        QCOMPARE(windows_->prompter.informed.last(),
                 u"无法读取文件 %1，没有恢复；命例库没有改动。"_s.arg(
                     elsewhere.filePath(u"无.sqlite"_s)));
        QCOMPARE(column(table, 0), QStringList{u"甲"_s});
    }

    // Tags are edited in place as typed, and the search field finds them by #.
    void tags_edited_in_place() {
        for (cases::Case c :
             {lunar(u"甲"_s, 1986, 4, 24, u"午"_s), lunar(u"乙"_s, 1990, 5, 5, u"卯"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        QCOMPARE(table->model()->headerData(ui::CaseTable::Tags, Qt::Horizontal).toString(),
                 u"标签"_s);
        const QModelIndex tags = table->model()->index(0, ui::CaseTable::Tags);
        QVERIFY(tags.flags() & Qt::ItemIsEditable);
        QVERIFY(table->model()->setData(tags, u" 家人，2024 "_s));
        QCOMPARE(library().find(u"甲"_s)->tags, (QStringList{u"家人"_s, u"2024"_s}));
        QCOMPARE(table->model()->index(0, ui::CaseTable::Tags).data().toString(), u"家人,2024"_s);
        ui_test::type_text(window.findChild<QLineEdit*>(u"sle_search"_s), u"#家人"_s);
        QCOMPARE(column(table, 0), QStringList{u"甲"_s});
    }

    // A case saved with another day pillar than today's program gives: 重新排盘 says both and
    // asks; 取消 keeps the saved chart, 确定 takes today's, and then there is nothing to take.
    void recharge_asks_first() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        c.saved = cases::SavedChart{u"2.9.0"_s, {{u"丙寅"_s, u"癸巳"_s, u"乙亥"_s, u"甲午"_s}, {}}};
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        QCOMPARE(table->model()->index(0, 2).data().toString(), u"丙寅 癸巳 乙亥 甲午"_s);
        table->setCurrentIndex(table->model()->index(0, 0));
        auto* recharge = window.findChild<QPushButton*>(u"cb_recharge"_s);
        windows_->prompter.answer = false;
        QTest::mouseClick(recharge, Qt::LeftButton);
        QCOMPARE(windows_->prompter.confirmed,
                 QStringList{u"此命例保存时（2.9.0）的日柱为 乙亥，现在为 丙子。要按现在的程序重新"
                             "排盘，以现在的排盘为准吗？"_s});
        QCOMPARE(library().find(u"甲"_s)->saved->version, u"2.9.0"_s);
        windows_->prompter.answer = true;
        QTest::mouseClick(recharge, Qt::LeftButton);
        QCOMPARE(library().find(u"甲"_s)->saved->reading.pillars[2], u"丙子"_s);
        QCOMPARE(table->model()->index(0, 2).data().toString(), u"丙寅 癸巳 丙子 甲午"_s);
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::mouseClick(recharge, Qt::LeftButton);
        QCOMPARE(windows_->prompter.informed.last(),
                 u"命例“甲”现在的排盘与保存时相同，不必重新排盘。"_s);
    }

    // The real box of the delete question: its title, warning and default.
    void delete_question_is_a_real_box() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::MessageBoxPrompter prompter;
        ui::CaseLibraryWindow window(library(), prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        table->setCurrentIndex(table->model()->index(0, 0));
        const auto seen = ui_test::answer_next_box(ui_test::Answer::Enter);
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_delete"_s), Qt::LeftButton);
        QCOMPARE(seen->title, u"提示"_s);
        QCOMPARE(seen->default_button, QMessageBox::Cancel);
        QCOMPARE(library().all()->size(), 1);
    }

    void export_then_import() {
        for (cases::Case c : {lunar(u"甲"_s, 1984, 1, 1, u"子"_s, u"逗号,引号\""_s),
                              lunar(u"乙"_s, 1986, 4, 24, u"午"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        const QString csv = windows_->folder.path(u"导出.csv"_s);
        {
            ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
            window.export_to(csv);
        }
        QCOMPARE(windows_->prompter.informed.last(), u"已导出2个命例到 %1。"_s.arg(csv));
        QCOMPARE(cases::message_of(library().remove(library().find(u"甲"_s)->id)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        // A name the library has: the window asks first, and on 取消 imports nothing.
        const QString question =
            u"文件中有1个命例的名称已在命例库中。按“确定”跳过这些命例、导入其余的；按“取消”不导入。"_s;
        windows_->prompter.answer = false;
        const qsizetype told = windows_->prompter.informed.size();
        window.import_from(csv);
        QCOMPARE(windows_->prompter.confirmed, QStringList{question});
        QCOMPARE(windows_->prompter.informed.size(), told);
        QCOMPARE(library().all()->size(), 1);
        windows_->prompter.answer = true;
        window.import_from(csv);
        QCOMPARE(windows_->prompter.informed.last(),
                 u"导入了1个命例，跳过了1个名称已在命例库中的命例。"_s);
        QCOMPARE(window.findChild<QTableView*>(u"tv_cases"_s)->model()->rowCount(), 2);
        QCOMPARE(library().find(u"甲"_s)->note, u"逗号,引号\""_s);
    }

    // Thirty rows refused: the message box, which has no scroll bar, lists the first ten and
    // counts the rest, so that it stays within the screen.
    void many_refused_rows_are_counted() {
        const QString csv = windows_->folder.path(u"多.csv"_s);
        QList<cases::Case> many;
        for (int k = 1; k <= 30; ++k) many.append(lunar(u"命例%1"_s.arg(k), 1986, 4, 24, u"午"_s));
        QByteArray bytes = cases::cases_csv(many);
        // A sex the program does not know, in every row.
        bytes.replace(",午,,,,,", ",午,,,,中,");
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        window.import_from(csv);
        const QStringList lines = windows_->prompter.informed.last().split(u'\n');
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], u"导入了0个命例。"_s);
        QCOMPARE(lines[1], u"以下30行没有导入："_s);
        QCOMPARE(lines[2], u"第2行：性别应为“男”“女”或空"_s);
        QCOMPARE(lines[11], u"第11行：性别应为“男”“女”或空"_s);
        QCOMPARE(lines[12], u"……其余20行从略。"_s);
    }

    // An import long enough to show its progress is stopped there, as a person would press 取消:
    // every row it had saved is taken back and the library is as it was.
    void long_import_cancelled_leaves_the_library() {
        cases::Case kept = lunar(u"原有"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(kept)), QString());
        QList<cases::Case> many;
        for (int k = 0; k < 40000; ++k)
            many.append(lunar(u"导入%1"_s.arg(k), 1920 + k % 100, 1 + k % 12, 1 + k % 28,
                              u"子午卯酉"_s.mid(k % 4, 1)));
        const QString csv = windows_->folder.path(u"大.csv"_s);
        QFile file(csv);
        const QByteArray bytes = cases::cases_csv(many);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        QVERIFY(cancelled_partway(window, u"正在导入命例……"_s, [&] { window.import_from(csv); }));
        QCOMPARE(windows_->prompter.informed.last(), u"已取消导入，命例库没有改动。"_s);
        const auto all = library().all();
        QVERIFY(all);
        QCOMPARE(all->size(), 1);
        QCOMPARE(all->first().name, u"原有"_s);
        QCOMPARE(window.findChild<QTableView*>(u"tv_cases"_s)->model()->rowCount(), 1);
    }

    // A restore long enough to show its progress is stopped there as well: the library, and the
    // list, are as they were.
    void long_restore_cancelled_leaves_the_library() {
        {
            cases::Library::Batch batch(library());
            for (int k = 0; k < 20000; ++k) {
                cases::Case c = lunar(u"命例%1"_s.arg(k), 1920 + k % 100, 1 + k % 12, 1 + k % 28,
                                      u"子午卯酉"_s.mid(k % 4, 1));
                QCOMPARE(cases::message_of(batch.add(c)), QString());
            }
            QCOMPARE(cases::message_of(batch.commit()), QString());
        }
        const QString backup = windows_->folder.path(u"备份.sqlite"_s);
        QVERIFY(library().back_up(backup));
        cases::Case later = lunar(u"备份后"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(later)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        windows_->prompter.answer = true;
        QVERIFY(cancelled_partway(window, u"正在从备份恢复命例……"_s,
                                  [&] { window.restore_from(backup); }));
        QCOMPARE(windows_->prompter.informed.last(), u"已取消恢复，命例库没有改动。"_s);
        QCOMPARE(library().all()->size(), 20001);
        QVERIFY(library().find(u"备份后"_s));
        QCOMPARE(window.findChild<QTableView*>(u"tv_cases"_s)->model()->rowCount(), 20001);
        QVERIFY(!QFile::exists(library().before_restore_path()));
    }

    // 导出… through the real file dialog: the name typed there is the file written.
    void export_through_the_file_dialog() {
        cases::Case c = lunar(u"甲"_s, 1986, 4, 24, u"午"_s);
        QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        const QString path = windows_->folder.path(u"经对话框.csv"_s);
        when_modal([path](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            if (!name) {
                dialog->close();  // the test then fails on the message it did not get
                return;
            }
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_export"_s), Qt::LeftButton);
        QCOMPARE(windows_->prompter.informed, QStringList{u"已导出1个命例到 %1。"_s.arg(path)});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("名称,历法,"));
    }

    // A damaged library is said once at each try, and stays as it was; the window still works.
    void damaged_library_is_said_and_left_alone() {
        const QString path = windows_->folder.path(u"cases.sqlite"_s);
        {
            // The inner scope closes the file, and so writes it out, before the program reads it.
            // `library()` is not called in this test, as the file must be damaged before anything
            // opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a database");
        }
        QTest::mouseClick(in_main<QPushButton>(u"cb_cases"_s), Qt::LeftButton);
        QCOMPARE(
            windows_->prompter.informed,
            QStringList{
                u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(path)});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: a repair, or a new empty database put in its place, would
        // destroy what might still be rescued from the user's file.
        QCOMPARE(file.readAll(), QByteArray("not a database"));
        QVERIFY(ui_test::calculate_lunar(windows_->main(), u"1986"_s, u"4"_s, u"24"_s,
                                         u"午(11:00--12:59)"_s));
        QCOMPARE(in_main<QLineEdit>(u"sle_4"_s)->text(), u"丙寅  癸巳  丙子  甲午  虎"_s);
    }

    // Tab goes from the search field into the list and out of it to the buttons in their row;
    // the arrows move within the list.
    void tab_leaves_the_list() {
        for (cases::Case c :
             {lunar(u"乙"_s, 1984, 1, 1, u"子"_s), lunar(u"甲"_s, 1986, 4, 24, u"午"_s)})
            QCOMPARE(cases::message_of(library().save(c)), QString());
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        QCOMPARE(ui_test::focus_name(), u"sle_search"_s);
        QCOMPARE(ui_test::tab_walk(u"TTTTTTTT"_s),
                 (QStringList{u"tv_cases"_s, u"cb_open"_s, u"cb_delete"_s, u"cb_export"_s,
                              u"cb_import"_s, u"cb_recharge"_s, u"cb_close"_s, u"sle_search"_s}));
        QCOMPARE(ui_test::tab_walk(u"SS"_s), (QStringList{u"cb_close"_s, u"cb_recharge"_s}));
    }

    // None of these windows is shown; the names are set when a window is built and can be read at
    // once.
    void screen_reader_names() {
        ui::CaseLibraryWindow window(library(), windows_->prompter, windows_->main());
        QCOMPARE(window.findChild<QLineEdit*>(u"sle_search"_s)->accessibleName(), u"查找命例"_s);
        QCOMPARE(window.findChild<QTableView*>(u"tv_cases"_s)->accessibleName(), u"命例列表"_s);
        QVERIFY(!window.accessibleDescription().isEmpty());
        QCOMPARE(in_main<QPushButton>(u"cb_save"_s)->accessibleName(), u"保存命例"_s);
        // The birth line of 保存命例: its name says what it is, its description what it holds.
        ui::SaveCaseDialog dialog(library(), windows_->prompter,
                                  engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                  std::nullopt);
        // Qt gives a label its own text as accessible name unless another is set. Asking the
        // accessibility interface, as a screen reader does, shows that the name is the caption and
        // that the date is still to be heard in the description.
        QAccessibleInterface* birth =
            QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(u"st_birth"_s));
        QCOMPARE(birth->text(QAccessible::Name), u"出生时间"_s);
        QCOMPARE(birth->text(QAccessible::Description), u"农历1986年4月24日 午时"_s);
        QCOMPARE(in_main<QPushButton>(u"cb_cases"_s)->accessibleName(), u"命例库"_s);
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so moc's output for it has to be included
// below, after the class.
QTEST_MAIN(TestCaseWindows)
#include "tst_case_windows.moc"
