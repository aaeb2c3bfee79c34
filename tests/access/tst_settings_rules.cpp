// The rules of the password settings window, without the window: each table drives a change
// through the same steps the window's controls take, on a real password file, and looks at
// what each step decides and what the file holds afterwards.
#include <QTest>
#include <optional>

#include "access/guard.h"
#include "access/password_file.h"
#include "access/settings_rules.h"
#include "tests/support/password_folder.h"

using namespace Qt::StringLiterals;
using namespace varnel::access;

// Phase and Focus serve as table columns below, and QTest stores and fetches column values by
// their meta-type.
Q_DECLARE_METATYPE(varnel::access::Phase)
Q_DECLARE_METATYPE(varnel::access::Focus)

namespace {
// The rules' messages are compared whole, so a change of wording there must be made here too. The
// confirm test also uses kWrongOld to tell whether the passed check is expected to be gone.
const QString kWrongOld = u"旧密码输入错误，请重新输入！"_s;
const QString kTooShort = u"密码必须大于等6位"_s;
const QString kMismatch = u"两次输入的密码不同，请重新输入！"_s;
const QString kWriteFailed = u"密码修改失败！"_s;
const QString kChanged = u"恭喜，成功修改密码！"_s;
const QString kSwitchFailed = u"修改失败！"_s;

// Must differ from the initial password, since one row expects the initial password to fail
// against this file, and from the wrong1 that the paths type as a wrong entry.
const QString kOwn = u"secret9"_s;
// The file of a user who set kOwn and is logged in: the guard is on.
QByteArray own_file() { return new_password_line(kOwn) + "\r\n"; }

// A disk that takes no byte, as a full one does.
class FullDisk final : public FileDevice {
public:
    // All three calls fail, so a write through this device cannot succeed, whichever of them it
    // reaches.
    qint64 write(int, QByteArrayView) override { return -1; }
    bool sync(int) override { return false; }
    bool sync_folder(const QString&) override { return false; }
};

// One visit of the settings window without its widgets: every step goes through the rule the
// window calls and is carried out on the file, as the window carries it out.
struct Visit {
    // Inside the initialisers mima is the parameter, not the member. The PasswordFile is copied,
    // so a visit can be built from a temporary one.
    explicit Visit(const PasswordFile& passwords, const QString& mima = QString())
        : file(passwords), mima(mima), change(open_settings(mima).change) {}

    // Makes the outcome the starting point of the next step. A step that leaves outcome.mima unset
    // keeps the guard state of the run, while a set value replaces it, "0" included. The outcome
    // is handed back so that a test can look at this one step by itself.
    Outcome take(const Outcome& outcome) {
        change = outcome.change;
        mima = outcome.mima.value_or(mima);
        if (!outcome.message.isEmpty()) messages << outcome.message;
        return outcome;
    }
    Outcome start() { return take(start_change(change)); }
    // The line is read again at every step that needs it, so each step judges the file as it is at
    // that moment and not as it was when the visit began.
    Outcome old(const QString& typed) {
        return take(check_old_password(change, typed, file.read_line()));
    }
    Outcome leave_new(const QString& typed) { return take(check_length(change, typed)); }
    // switch_guard decides and carry_out does the writing. Only the outcome after the write is
    // taken over, so a failed write never reaches mima as a switched guard.
    Outcome radio(bool on) {
        return take(carry_out(switch_guard(change, on, file.read_line()), file));
    }
    // Reads through the visit's own file but writes through the one given. A test can thus let the
    // old-password check read a good line and still make the write fail.
    Outcome confirm_with(const QString& first, const QString& second, const PasswordFile& through) {
        return take(carry_out(confirm(change, first, second, file.read_line()), through));
    }

    // Walks a path of steps: change, old:<typed> (empty: the right one), new:<typed>, on, off.
    void walk(const QStringList& steps, const QString& right_old) {
        // An empty path runs no step and leaves the visit as it was opened.
        for (const QString& step : steps) {
            if (step == u"change"_s) {
                start();
            } else if (step.startsWith(u"old:"_s)) {
                // Drops the four characters of the prefix: "old:wrong1" types wrong1, while "old:"
                // leaves nothing and so types right_old. A path therefore cannot type an empty old
                // password.
                const QString typed = step.mid(4);
                old(typed.isEmpty() ? right_old : typed);
            } else if (step.startsWith(u"new:"_s)) {
                leave_new(step.mid(4));
            } else if (step == u"on"_s || step == u"off"_s) {
                radio(step == u"on"_s);
            } else {
                // Records the failure and returns from walk only; the calling test goes on to its
                // own checks.
                QFAIL(qPrintable(u"unknown step "_s + step));
            }
        }
    }

    PasswordFile file;
    // The guard state of the run: "1" is on, "0" and empty are off. It is the one thing a test
    // carries from one visit to the next.
    QString mima;
    // Each step is given this state and take() puts the step's result back, so the steps have to
    // run one after the other.
    ChangeState change;
    QStringList messages;
};

// The changes as the window can leave them, each reached by the steps a person takes.
QStringList path_to(const QString& state) {
    if (state == u"viewing"_s) return {};
    if (state == u"old password"_s) return {u"change"_s};
    if (state == u"old password, wrong one typed"_s) return {u"change"_s, u"old:wrong1"_s};
    if (state == u"new password"_s) return {u"change"_s, u"old:"_s};
    // The three bytes of abc fail the length check, but that check leaves the change as it was, so
    // the state is still that of an open new password.
    if (state == u"new password, too short left"_s) return {u"change"_s, u"old:"_s, u"new:abc"_s};
    if (state == u"interrupted before the check, on"_s) return {u"change"_s, u"on"_s};
    if (state == u"interrupted before the check, off"_s) return {u"change"_s, u"off"_s};
    if (state == u"interrupted after the check, on"_s) return {u"change"_s, u"old:"_s, u"on"_s};
    if (state == u"interrupted after the check, off"_s) return {u"change"_s, u"old:"_s, u"off"_s};
    // The second press of change clears the check that had passed, so the old password has to be
    // typed again. The next state stops just before that.
    if (state == u"resumed, old password checked again"_s)
        return {u"change"_s, u"old:"_s, u"on"_s, u"change"_s, u"old:"_s};
    if (state == u"resumed, old password not yet checked"_s)
        return {u"change"_s, u"old:"_s, u"on"_s, u"change"_s};
    if (state == u"new password, change pressed again"_s)
        return {u"change"_s, u"old:"_s, u"change"_s};
    // Not a step walk() knows, so a mistyped state name fails the test instead of passing for the
    // viewing state, whose path is empty.
    return {u"unknown state "_s + state};
}

// The change-button and guard-switch tables make their rows from this list; the confirm table
// names its states itself. A name added here needs its path in path_to().
QStringList every_state() {
    return {u"viewing"_s,
            u"old password"_s,
            u"old password, wrong one typed"_s,
            u"new password"_s,
            u"new password, too short left"_s,
            u"interrupted before the check, on"_s,
            u"interrupted before the check, off"_s,
            u"interrupted after the check, on"_s,
            u"interrupted after the check, off"_s,
            u"resumed, old password checked again"_s,
            u"resumed, old password not yet checked"_s,
            u"new password, change pressed again"_s};
}
}  // namespace

// QTest runs a slot once for each row of the slot with the same name and _data. The two
// confirm_after tests have no table and run once.
class TestSettingsRules : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void fields_data();
    void fields();
    void change_button_data();
    void change_button();
    void old_password_check_data();
    void old_password_check();
    void length_check_data();
    void length_check();
    void confirm_data();
    void confirm();
    void confirm_after_an_earlier_visit();
    void confirm_after_the_password_changed_elsewhere();
    void guard_switch_data();
    void guard_switch();
};

void TestSettingsRules::opening_data() {
    QTest::addColumn<QString>("mima");
    QTest::addColumn<bool>("guard_on");
    // Three values of mima for two results: "0" and empty differ in how they came about, yet both
    // open with the guard shown as off.
    QTest::newRow("guard on since start or switched on") << u"1"_s << true;
    QTest::newRow("switched off") << u"0"_s << false;
    QTest::newRow("off since start") << QString() << false;
}

void TestSettingsRules::opening() {
    QFETCH(QString, mima);
    QFETCH(bool, guard_on);
    const Opening opening = open_settings(mima);
    QCOMPARE(opening.guard_on, guard_on);
    QCOMPARE(opening.change, ChangeState{});
    // The comparison with ChangeState{} would still hold if its defaults changed, so this line and
    // the next pin the two values themselves.
    QCOMPARE(opening.change.gxgmm, u"0"_s);
    QCOMPARE(opening.change.phase, Phase::Viewing);
}

void TestSettingsRules::fields_data() {
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("old_field");
    QTest::addColumn<bool>("new_fields");
    QTest::newRow("viewing") << Phase::Viewing << false << false;
    QTest::newRow("old password") << Phase::OldPassword << true << false;
    QTest::newRow("new password") << Phase::NewPassword << true << true;
    // An interrupted change closes both groups of fields, just as viewing does, though the change
    // itself is kept.
    QTest::newRow("interrupted") << Phase::Interrupted << false << false;
}

void TestSettingsRules::fields() {
    QFETCH(Phase, phase);
    QFETCH(bool, old_field);
    QFETCH(bool, new_fields);
    QCOMPARE(fields_of(phase), (Fields{old_field, new_fields}));
}

void TestSettingsRules::change_button_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<Phase>("phase");
    // The new-password fields stay open when they were; otherwise only the old one opens.
    for (const QString& state : every_state()) {
        // The expectation is read from the state's name: those starting with "new password" are in
        // that phase, and so is the resumed change whose old password passed again. An interrupted
        // change opens only the old field, even when its check had passed. Renaming a state can
        // change what is expected here.
        const bool new_open = state.startsWith(u"new password"_s) ||
                              state == u"resumed, old password checked again"_s;
        QTest::addRow("%s", qPrintable(state))
            << state << (new_open ? Phase::NewPassword : Phase::OldPassword);
    }
}

void TestSettingsRules::change_button() {
    QFETCH(QString, state);
    QFETCH(Phase, phase);
    const test_support::PasswordFolder folder;
    Visit visit(folder.file());
    // The folder has no password file, so the initial password is the right one to type.
    visit.walk(path_to(state), initial_password());
    const QByteArray before = folder.content();

    const Outcome outcome = visit.start();
    QCOMPARE(outcome.change.gxgmm, u"1"_s);
    QCOMPARE(outcome.change.phase, phase);
    // Each press starts a change: the old password must pass again before anything is written.
    QCOMPARE(outcome.change.old_password_passed, std::nullopt);
    QCOMPARE(outcome.focus, Focus::OldPassword);
    QVERIFY(outcome.message.isEmpty());
    QVERIFY(!outcome.close);
    QCOMPARE(folder.content(), before);
}

void TestSettingsRules::old_password_check_data() {
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    const QString initial = initial_password();
    QTest::newRow("no file, initial password") << QByteArray() << initial << true;
    // Blanks around the typed password do not count.
    QTest::newRow("no file, initial password in blanks")
        << QByteArray() << u"  "_s + initial + u" "_s << true;
    QTest::newRow("no file, wrong") << QByteArray() << u"wrong1"_s << false;
    QTest::newRow("no file, empty") << QByteArray() << QString() << false;
    // A file holding nothing but blanks and line ends is treated like a missing one: the initial
    // password applies.
    QTest::newRow("only blanks on file, initial password")
        << "    \r\n  \r\n"_ba << initial << true;
    QTest::newRow("own password") << own_file() << kOwn << true;
    QTest::newRow("initial password against own one") << own_file() << initial << false;
    QTest::newRow("own password behind a byte-order mark")
        << "\xEF\xBB\xBF"_ba + own_file() << kOwn << true;
    // The typed text is the stored line without its sixth character, where the flag stands. Typing
    // what the file holds must not pass for knowing the password.
    QTest::newRow("a line not ours") << "xxxxx6yyy\r\n"_ba << u"xxxxxyyy"_s << false;
}

void TestSettingsRules::old_password_check() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    const test_support::PasswordFolder folder;
    // An empty column puts no file at all, so the check meets a missing file and not an empty one.
    if (!file.isEmpty()) folder.put(file);
    Visit visit(folder.file());
    // The check belongs to a change under way. Without this press, gxgmm would still be "0" and
    // the phase Viewing, and the expectations below would not fit.
    visit.start();

    const Outcome outcome = visit.old(typed);
    QCOMPARE(outcome.change.gxgmm, u"1"_s);
    QVERIFY(!outcome.close);
    if (passes) {
        QVERIFY(outcome.message.isEmpty());
        QVERIFY(!outcome.stop);
        QCOMPARE(outcome.change.phase, Phase::NewPassword);
        QCOMPARE(outcome.focus, Focus::NewPassword);
        QVERIFY(outcome.change.old_password_passed.has_value());
    } else {
        QCOMPARE(outcome.message, kWrongOld);
        QVERIFY(outcome.stop);
        QCOMPARE(outcome.change.phase, Phase::OldPassword);
        QCOMPARE(outcome.focus, Focus::OldPassword);
        QCOMPARE(outcome.change.old_password_passed, std::nullopt);
    }
    // Right or wrong, the check only reads; content() is empty when there is no file.
    QCOMPARE(folder.content(), file);
}

void TestSettingsRules::length_check_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::newRow("five characters") << u"12345"_s << false;
    QTest::newRow("only blanks") << u"      "_s << false;
    QTest::newRow("five inside blanks") << u"  12345  "_s << false;
    QTest::newRow("six characters") << u"123456"_s << true;
    // The length is counted in bytes at two for each of these characters, not the three of UTF-8:
    // three make 6 and pass, while two and a digit make 2 + 2 + 1 = 5 and fail.
    QTest::newRow("three Chinese characters, six bytes") << u"汉字码"_s << true;
    QTest::newRow("two Chinese characters and a digit") << u"汉字1"_s << false;
    // Outer blanks are cut off before counting, but a tab is not: 5 + 1 = 6 passes, whereas "
    // 12345  " counts as 5.
    QTest::newRow("tab counts as a byte") << u"12345\t"_s << true;
}

void TestSettingsRules::length_check() {
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    const test_support::PasswordFolder folder;
    Visit visit(folder.file());
    visit.walk(path_to(u"new password"_s), initial_password());
    const ChangeState before = visit.change;

    const Outcome outcome = visit.leave_new(typed);
    // Pass or fail, the length check changes nothing in the change under way; it answers only with
    // message, stop and focus.
    QCOMPARE(outcome.change, before);
    QCOMPARE(outcome.message, passes ? QString() : kTooShort);
    QCOMPARE(outcome.stop, !passes);
    QCOMPARE(outcome.focus, passes ? Focus::Keep : Focus::NewPassword);
    QVERIFY(!folder.exists());
}

void TestSettingsRules::confirm_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("disk_full");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Phase>("phase");  // where the change stands afterwards
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("closes");
    const QString a = u"abcdef"_s;

    // With no change begun, the entries are ignored: two good and equal ones are given here, and
    // still nothing is written.
    QTest::newRow("viewing: closes at once") << u"viewing"_s << a << a << false << QString()
                                             << Focus::Keep << Phase::Viewing << false << true;
    // Logged in: 设置密码 -> 修改密码 -> 打开密码功能 -> 确定, with nothing typed.
    QTest::newRow("interrupted before the check, switched on, empty fields")
        << u"interrupted before the check, on"_s << QString() << QString() << false << kWrongOld
        << Focus::OldPassword << Phase::OldPassword << false << false;
    QTest::newRow("interrupted before the check, switched off, empty fields")
        << u"interrupted before the check, off"_s << QString() << QString() << false << kWrongOld
        << Focus::OldPassword << Phase::OldPassword << false << false;
    QTest::newRow("interrupted before the check, new password typed")
        << u"interrupted before the check, on"_s << a << a << false << kWrongOld
        << Focus::OldPassword << Phase::OldPassword << false << false;
    // An old password that has not passed is reported before anything about the new entries; these
    // empty ones would otherwise be too short.
    QTest::newRow("old password not yet left, empty fields")
        << u"old password"_s << QString() << QString() << false << kWrongOld << Focus::OldPassword
        << Phase::OldPassword << false << false;
    QTest::newRow("old password wrong")
        << u"old password, wrong one typed"_s << a << a << false << kWrongOld << Focus::OldPassword
        << Phase::OldPassword << false << false;
    QTest::newRow("new password, same entries")
        << u"new password"_s << a << a << false << kChanged << Focus::Keep << Phase::NewPassword
        << true << true;
    QTest::newRow("new password, same but for outer blanks")
        << u"new password"_s << a << u"  abcdef "_s << false << kChanged << Focus::Keep
        << Phase::NewPassword << true << true;
    QTest::newRow("new password, Chinese")
        << u"new password"_s << u"新密码好"_s << u"新密码好"_s << false << kChanged << Focus::Keep
        << Phase::NewPassword << true << true;
    QTest::newRow("new password, different entries")
        << u"new password"_s << a << u"abcdeg"_s << false << kMismatch << Focus::NewPassword
        << Phase::NewPassword << false << false;
    QTest::newRow("new password, second one longer")
        << u"new password"_s << a << u"abcdef1"_s << false << kMismatch << Focus::NewPassword
        << Phase::NewPassword << false << false;
    // Two empty entries are equal, so the complaint is about their length and not about a
    // mismatch.
    QTest::newRow("new password, empty fields")
        << u"new password"_s << QString() << QString() << false << kTooShort << Focus::NewPassword
        << Phase::NewPassword << false << false;
    QTest::newRow("new password, five characters in both")
        << u"new password, too short left"_s << u"abcde"_s << u"abcde"_s << false << kTooShort
        << Focus::NewPassword << Phase::NewPassword << false << false;
    // After a failed write the window stays open and the passed check is kept, so the same change
    // can be confirmed again.
    QTest::newRow("new password, disk full") << u"new password"_s << a << a << true << kWriteFailed
                                             << Focus::Keep << Phase::NewPassword << false << false;
    // The old password passed before the interruption and still counts. Success closes the window
    // and leaves the phase at Interrupted.
    QTest::newRow("interrupted after the check, switched on: the change goes on")
        << u"interrupted after the check, on"_s << a << a << false << kChanged << Focus::Keep
        << Phase::Interrupted << true << true;
    QTest::newRow("interrupted after the check, switched off: the change goes on")
        << u"interrupted after the check, off"_s << a << a << false << kChanged << Focus::Keep
        << Phase::Interrupted << true << true;
    // A refused entry brings the interrupted change back to NewPassword, which opens the fields so
    // that it can be corrected. A full disk, two rows on, leaves the phase alone because the
    // entries were fine.
    QTest::newRow("interrupted after the check, too short")
        << u"interrupted after the check, on"_s << u"abc"_s << u"abc"_s << false << kTooShort
        << Focus::NewPassword << Phase::NewPassword << false << false;
    QTest::newRow("interrupted after the check, different entries")
        << u"interrupted after the check, on"_s << a << u"abcdeg"_s << false << kMismatch
        << Focus::NewPassword << Phase::NewPassword << false << false;
    QTest::newRow("interrupted after the check, disk full")
        << u"interrupted after the check, on"_s << a << a << true << kWriteFailed << Focus::Keep
        << Phase::Interrupted << false << false;
    QTest::newRow("resumed, checked again")
        << u"resumed, old password checked again"_s << a << a << false << kChanged << Focus::Keep
        << Phase::NewPassword << true << true;
    QTest::newRow("resumed, not yet checked")
        << u"resumed, old password not yet checked"_s << a << a << false << kWrongOld
        << Focus::OldPassword << Phase::OldPassword << false << false;
    // The one refusal of the old password that leaves the phase at NewPassword: the second press
    // cleared the passed check but kept the new fields open.
    QTest::newRow("change pressed again in the new password")
        << u"new password, change pressed again"_s << a << a << false << kWrongOld
        << Focus::OldPassword << Phase::NewPassword << false << false;
}

void TestSettingsRules::confirm() {
    QFETCH(QString, state);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, disk_full);
    QFETCH(QString, message);
    QFETCH(Focus, focus);
    QFETCH(Phase, phase);
    QFETCH(bool, written);
    QFETCH(bool, closes);
    // Each row runs twice: with an own password on file and the guard on, then with no file, the
    // guard off and the initial password as the right one. The expected outcome is the same.
    for (const bool logged_in : {true, false}) {
        const test_support::PasswordFolder folder;
        if (logged_in) folder.put(own_file());
        Visit visit(folder.file(), logged_in ? u"1"_s : QString());
        visit.walk(path_to(state), logged_in ? kOwn : initial_password());
        // Taken after the walk, because its on and off steps may themselves have rewritten the
        // file or changed mima. What follows is measured from here.
        const QByteArray before = folder.content();
        const QString mima = visit.mima;
        const ChangeState change = visit.change;
        FullDisk full;

        const Outcome outcome = visit.confirm_with(
            first, second, disk_full ? PasswordFile(folder.file(), full) : visit.file);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.focus, focus);
        QCOMPARE(outcome.change.phase, phase);
        QCOMPARE(outcome.close, closes);
        // The expected line is built from the second entry, outer blanks included, so the row with
        // "  abcdef " also shows that they do not alter the line.
        QCOMPARE(folder.content(), written ? new_password_line(second) + "\r\n" : before);
        // A new password turns the guard on; nothing else touches the run's guard state.
        QCOMPARE(visit.mima, written ? u"1"_s : mima);
        // chopped(2) takes off the "\r\n", leaving the bare line for the login check.
        if (written) QVERIFY(login_password_matches(second, folder.content().chopped(2)));
        // Only a failed old-password check takes back the one that passed.
        QCOMPARE(outcome.change.old_password_passed,
                 message == kWrongOld ? std::nullopt : change.old_password_passed);
    }
}

void TestSettingsRules::confirm_after_an_earlier_visit() {
    // A change that got as far as it can in one visit counts for nothing in the next.
    const test_support::PasswordFolder folder;
    folder.put(own_file());
    Visit earlier(folder.file(), u"1"_s);
    earlier.walk(path_to(u"new password"_s), kOwn);
    // Only mima passes from the earlier visit to this one. The change starts again at Viewing, so
    // confirming closes the window without a write, even though the old password had passed
    // before.
    Visit visit(folder.file(), earlier.mima);
    const Outcome outcome = visit.confirm_with(u"abcdef"_s, u"abcdef"_s, visit.file);
    QVERIFY(outcome.close);
    QVERIFY(outcome.message.isEmpty());
    QCOMPARE(folder.content(), own_file());
}

void TestSettingsRules::confirm_after_the_password_changed_elsewhere() {
    // The old password passed against a line that is no longer the one on file.
    const test_support::PasswordFolder folder;
    folder.put(own_file());
    Visit visit(folder.file(), u"1"_s);
    visit.walk(path_to(u"new password"_s), kOwn);
    const QByteArray elsewhere = new_password_line(u"another1"_s) + "\r\n";
    // Replaced after the walk, so the old password has already passed when the line changes.
    // confirm reads the file again and must notice, or it would overwrite a password that nobody
    // typed here.
    folder.put(elsewhere);
    const Outcome outcome = visit.confirm_with(u"abcdef"_s, u"abcdef"_s, visit.file);
    QCOMPARE(outcome.message, kWrongOld);
    QCOMPARE(outcome.focus, Focus::OldPassword);
    QVERIFY(!outcome.close);
    QCOMPARE(folder.content(), elsewhere);
}

void TestSettingsRules::guard_switch_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("disk_full");
    QTest::addColumn<Phase>("phase");
    for (const QString& state : every_state()) {
        // Twelve states, on and off, with and without a full disk, give 48 rows. Only a visit
        // without a change under way keeps its phase; the others end as Interrupted, including
        // those that already were.
        const Phase phase = state == u"viewing"_s ? Phase::Viewing : Phase::Interrupted;
        for (const bool on : {true, false})
            for (const bool full : {false, true})
                QTest::addRow("%s, %s%s", qPrintable(state), on ? "on" : "off",
                              full ? ", disk full" : "")
                    << state << on << full << phase;
    }
}

void TestSettingsRules::guard_switch() {
    QFETCH(QString, state);
    QFETCH(bool, on);
    QFETCH(bool, disk_full);
    QFETCH(Phase, phase);
    const test_support::PasswordFolder folder;
    folder.put(own_file());
    Visit visit(folder.file(), u"1"_s);
    visit.walk(path_to(state), kOwn);
    const QByteArray before = folder.content();
    // A copy, because take() below replaces visit.change and the old values are still needed for
    // comparison.
    const ChangeState change = visit.change;
    FullDisk full;
    const PasswordFile through = disk_full ? PasswordFile(folder.file(), full) : visit.file;

    // Does what radio() does, but writes through the chosen device while still reading through the
    // visit's own file.
    const Outcome outcome =
        visit.take(carry_out(switch_guard(change, on, visit.file.read_line()), through));
    // A change under way is interrupted, not cancelled: the mode and the passed check stay.
    QCOMPARE(outcome.change.phase, phase);
    QCOMPARE(outcome.change.gxgmm, change.gxgmm);
    QCOMPARE(outcome.change.old_password_passed, change.old_password_passed);
    QCOMPARE(outcome.focus, Focus::Keep);
    QVERIFY(!outcome.close);
    if (disk_full) {
        QCOMPARE(outcome.message, kSwitchFailed);
        // Left unset, so the run keeps the guard state that matches the unchanged file.
        QCOMPARE(outcome.mima, std::nullopt);
        QCOMPARE(folder.content(), before);
    } else {
        QVERIFY(outcome.message.isEmpty());
        QCOMPARE(outcome.mima, on ? u"1"_s : u"0"_s);
        // Only the flag changes; the password stays in force.
        QByteArray after = own_file();
        // The flag is the sixth character of the line. The expected content starts from own_file()
        // and not from before, since the walk may already have switched the guard: after a path
        // ending in off, switching on must give back the original file.
        after[5] = on ? kGuardOn : kGuardOff;
        QCOMPARE(folder.content(), after);
    }
}

QTEST_MAIN(TestSettingsRules)
#include "tst_settings_rules.moc"
