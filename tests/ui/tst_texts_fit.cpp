#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <functional>
#include <memory>

#include "tests/ui/program_windows.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_window.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/fonts.h"
#include "ui/instructions_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

using namespace Qt::StringLiterals;

// Every text of every window shows in full at the chosen layout scale with the installed fonts.
class TestTextsFit : public QObject {
    Q_OBJECT
private slots:
    void font_pair_draws_each_script();
    void whole_texts_data();
    void whole_texts();
    void later_windows_data();
    void later_windows();
};

namespace {
using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// What the windows need to be built; the analysis window shows a whole report.
struct Parts {
    test_support::PasswordFolder folder;
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    Parts() {
        // Lunar 1985-07-13, period 未: 乙丑 甲申 己亥 辛未, 牛.
        state.record =
            varnel::engine::calculation_of({{1985, 7, 13, false}, varnel::engine::Branch::Wei});
    }
};
Parts& parts() {
    static Parts p;
    return p;
}
}  // namespace

Q_DECLARE_METATYPE(WindowMaker)

void TestTextsFit::font_pair_draws_each_script() {
    // Latin text from Arial or its stand-in, Han characters from the Simplified Chinese face;
    // the Japanese face that Qt's own fallback picks must not appear.
    QTextLayout layout(u"1920年 子(23:00--0:59)"_s, varnel::ui::ui_font(12, true));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
    QVERIFY2(faces.contains(u"Noto Sans CJK SC"_s), qPrintable(faces.join(u", "_s)));
    QVERIFY2(faces.contains(u"Arial"_s) || faces.contains(u"Liberation Sans"_s),
             qPrintable(faces.join(u", "_s)));
    QVERIFY(!faces.contains(u"Noto Sans CJK JP"_s));
}

void TestTextsFit::whole_texts_data() {
    QTest::addColumn<WindowMaker>("make");
    QTest::newRow("main") << WindowMaker([] {
        Parts& p = parts();
        return std::make_unique<varnel::ui::MainWindow>(p.state, p.prompter, p.printer,
                                                        p.folder.file());
    });
    QTest::newRow("analysis") << WindowMaker([] {
        Parts& p = parts();
        return std::make_unique<varnel::ui::AnalysisWindow>(p.state, p.prompter, p.printer);
    });
    QTest::newRow("login") << WindowMaker([] {
        return std::make_unique<varnel::ui::LoginWindow>(parts().prompter, parts().folder.file());
    });
    QTest::newRow("settings") << WindowMaker([] {
        Parts& p = parts();
        return std::make_unique<varnel::ui::SettingsWindow>(p.state, p.prompter, p.folder.file());
    });
    QTest::newRow("instructions") << WindowMaker(
        [] { return std::make_unique<varnel::ui::InstructionsWindow>(); });
    QTest::newRow("about") << WindowMaker(
        [] { return std::make_unique<varnel::ui::AboutWindow>(parts().folder.folder()); });
}

void TestTextsFit::whole_texts() {
    QFETCH(WindowMaker, make);
    const std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = ui_test::texts_that_do_not_fit(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

// The windows that came later, as the program builds them: the Gregorian entry, 专业排盘 with its
// luck pillars, 反查 with what it found, 保存命例 and 命例库 with the longest birth text there is.
void TestTextsFit::later_windows_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name :
         {u"w_gongli"_s, u"w_paipan"_s, u"w_fancha"_s, u"w_save_case"_s, u"w_cases"_s})
        QTest::newRow(qPrintable(name)) << name;
}

void TestTextsFit::later_windows() {
    QFETCH(QString, window);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList faults = ui_test::texts_that_do_not_fit(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

QTEST_MAIN(TestTextsFit)
#include "tst_texts_fit.moc"
