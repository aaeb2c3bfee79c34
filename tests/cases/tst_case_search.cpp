// Tags and the search of the library on a real file: the words of a query, the pillars of the
// chart by the solar terms kept with each case, and tags as they are typed.
#include <QTemporaryDir>
#include <QTest>

#include "cases/library.h"
#include "cases/search.h"
#include "cases/tags.h"
#include "tests/cases/case_backend.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

class TestCaseSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<cases::Library> library_;

    void save(cases::Case c, const QString& tags) {
        c.tags = *cases::tags_of_text(tags);
        QCOMPARE(cases::message_of(library_->save(c)), QString());
    }

    // The names the library's query finds; the same test on the cases in hand must find the
    // same, or the window and the command line would disagree.
    QStringList names_found(const QString& query) {
        const auto words = cases::search_words(query);
        if (!words) return {u"refused: "_s + words.error().message};
        const auto found = library_->search(*words);
        if (!found) return {u"failed: "_s + found.error().message};
        const auto all = library_->all();
        const auto listed = library_->listing();
        QStringList names, in_hand, in_list;
        for (const cases::Case& c : *found) names.append(c.name);
        for (const cases::Case& c : *all) {
            if (cases::matches(c, *words)) in_hand.append(c.name);
        }
        // And the 命例库 window's, on the cases as its list reads them.
        for (const cases::ListedCase& c : *listed) {
            if (cases::matches(c, *words)) in_list.append(c.name);
        }
        if (in_hand != names) return {u"in hand: "_s + in_hand.join(u',')};
        if (in_list != names) return {u"in the list: "_s + in_list.join(u',')};
        return names;
    }

private slots:
    // Three cases, each with a chart by the solar terms of its own:
    //   张三  丙寅 癸巳 丙子 甲午 (1986-6-1 by the lunar pick 4-24 午)
    //   李四  甲辰 丙寅 戊戌 庚申 (2024-02-04 16:30, after 立春: the lunar year is still 癸卯)
    //   王五  癸卯 乙丑 戊戌 庚申 (2024-02-04 16:20, before 立春)
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        if (const QString why = case_backend::fresh(); !why.isEmpty()) QSKIP(qPrintable(why));
        library_ = case_backend::open(dir_->path());
        save(case_fixture::lunar_case(u"张三"_s), u"家人,2024"_s);
        cases::Case li = case_fixture::gregorian_case(u"李四"_s);
        auto moment = std::get<engine::BirthMoment>(li.birth);
        moment.date = QDate(2024, 2, 4);
        moment.time = QTime(16, 30);
        moment.longitude.reset();
        li.birth = moment;
        li.note = u"问事业 100%_满意"_s;
        save(li, u"VIP, 事业 "_s);
        cases::Case wang = li;
        wang.name = u"王五"_s;
        moment.time = QTime(16, 20);
        wang.birth = moment;
        wang.note = u"家中长子"_s;
        save(wang, u"vip"_s);
    }

    void words_find_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        const QStringList all{u"张三"_s, u"李四"_s, u"王五"_s};
        QTest::newRow("nothing asked") << u""_s << all;
        QTest::newRow("part of a name") << u"三"_s << QStringList{u"张三"_s};
        QTest::newRow("part of a note") << u"长子"_s << QStringList{u"王五"_s};
        QTest::newRow("part of a tag") << u"202"_s << QStringList{u"张三"_s};
        QTest::newRow("name, note or tag") << u"家"_s << QStringList{u"张三"_s, u"王五"_s};
        QTest::newRow("wildcards taken as they are") << u"0%_"_s << QStringList{u"李四"_s};
        QTest::newRow("a wildcard alone") << u"%"_s << QStringList{u"李四"_s};
        QTest::newRow("a tag exactly") << u"#VIP"_s << QStringList{u"李四"_s};
        QTest::newRow("tags are case-sensitive") << u"#vip"_s << QStringList{u"王五"_s};
        QTest::newRow("part of a tag is no tag") << u"#家"_s << QStringList();
        QTest::newRow("a tag trimmed when saved") << u"#事业"_s << QStringList{u"李四"_s};
        QTest::newRow("year pillar") << u"年:甲辰"_s << QStringList{u"李四"_s};
        QTest::newRow("full-width colon") << u"年：癸卯"_s << QStringList{u"王五"_s};
        QTest::newRow("month pillar") << u"月:癸巳"_s << QStringList{u"张三"_s};
        QTest::newRow("day pillar") << u"日:戊戌"_s << QStringList{u"李四"_s, u"王五"_s};
        QTest::newRow("hour pillar") << u"时:甲午"_s << QStringList{u"张三"_s};
        QTest::newRow("a pillar at another place") << u"日:甲午"_s << QStringList();
        // The lunar chart of 李四 has a 癸卯 year; by the solar terms it is 甲辰.
        QTest::newRow("any place, by the solar terms")
            << u"丙寅"_s << QStringList{u"张三"_s, u"李四"_s};
        QTest::newRow("every word") << u"日:戊戌 #vip"_s << QStringList{u"王五"_s};
        QTest::newRow("every word, none has both") << u"张 长子"_s << QStringList();
        QTest::newRow("spaces of every kind") << u"  戊戌\u3000事业 "_s << QStringList{u"李四"_s};
        QTest::newRow("a quote is a text") << u"'); DROP TABLE cases; --"_s << QStringList();
        QTest::newRow("not a pillar") << u"年:甲丑"_s
                                      << QStringList{
                                             u"refused: “年:甲丑”中的“甲丑”不是干支，"
                                             "应写如 年:甲子。"_s};
    }
    void words_find() {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QCOMPARE(names_found(query), names);
    }

    void tags_as_typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("none") << u""_s << QStringList();
        QTest::newRow("blanks and empty ones")
            << u" 家人 ,, ,2024 "_s << QStringList{u"家人"_s, u"2024"_s};
        QTest::newRow("full-width comma") << u"家人，2024"_s << QStringList{u"家人"_s, u"2024"_s};
        QTest::newRow("twice kept once") << u"b,a,b"_s << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("case-sensitive") << u"VIP,vip"_s << QStringList{u"VIP"_s, u"vip"_s};
    }
    void tags_as_typed() {
        QFETCH(QString, typed);
        QFETCH(QStringList, tags);
        QCOMPARE(*cases::tags_of_text(typed), tags);
    }

    void tag_with_a_line_break_refused() {
        for (const QString& typed : {u"家\t人"_s, u"a,b\nc"_s, u"x\r"_s, u"y\u2028"_s}) {
            const auto tags = cases::tags_of_text(typed);
            QVERIFY(!tags);
            QCOMPARE(tags.error().kind, cases::Error::Kind::BadText);
            QCOMPARE(tags.error().message, u"标签只能是一行文字，不能含制表符或换行！"_s);
        }
    }

    // Tags replaced and cleared; the saved chart and the other columns stay as they were.
    void tags_replaced_and_cleared() {
        const cases::Case before = *library_->find(u"张三"_s);
        QCOMPARE(before.tags, (QStringList{u"家人"_s, u"2024"_s}));
        QCOMPARE(before.revision, 1);
        QCOMPARE(cases::message_of(library_->set_tags(before.id, {u"客户"_s})), QString());
        cases::Case after = *library_->find(u"张三"_s);
        QCOMPARE(after.tags, QStringList{u"客户"_s});
        QCOMPARE(after.revision, 2);
        QCOMPARE(after.saved->reading, before.saved->reading);
        QCOMPARE(names_found(u"#家人"_s), QStringList());
        QCOMPARE(names_found(u"#客户"_s), QStringList{u"张三"_s});
        QCOMPARE(cases::message_of(library_->set_tags(before.id, {})), QString());
        QCOMPARE(library_->find(u"张三"_s)->tags, QStringList());
        QCOMPARE(names_found(u"#客户"_s), QStringList());
    }

    // Two desks have the same case open; the second to save what it read is refused, and the
    // first one's change stays. Read again, the case can be changed.
    void change_over_another_desks_refused() {
        const auto other_desk = case_backend::open(dir_->path());
        cases::Library& other = *other_desk;
        const cases::Case here = *library_->find(u"张三"_s);
        const cases::Case there = *other.find(u"张三"_s);
        QCOMPARE(cases::message_of(other.set_note(there.id, u"那边的备注"_s, there.revision)),
                 QString());
        for (const auto& error :
             {library_->set_tags(here.id, {u"这边"_s}, here.revision),
              library_->set_note(here.id, u"这边的备注"_s, here.revision),
              library_->rename(here.id, u"张三丰"_s, here.revision), library_->recharge(here)}) {
            QVERIFY(error);
            QCOMPARE(error->kind, cases::Error::Kind::Stale);
            QCOMPARE(error->message, u"此命例已被其他用户修改，请重新打开"_s);
        }
        const cases::Case now = *library_->find(u"张三"_s);
        QCOMPARE(now.note, u"那边的备注"_s);
        QCOMPARE(now.tags, here.tags);
        QCOMPARE(now.revision, here.revision + 1);
        QCOMPARE(cases::message_of(library_->set_note(now.id, u"这边的备注"_s, now.revision)),
                 QString());
        // A case another desk removed is said to be gone, not changed.
        QCOMPARE(cases::message_of(other.remove(now.id)), QString());
        QCOMPARE(library_->set_note(now.id, u"x"_s, now.revision + 1)->kind,
                 cases::Error::Kind::NoSuchCase);
    }
};

QTEST_GUILESS_MAIN(TestCaseSearch)
#include "tst_case_search.moc"
