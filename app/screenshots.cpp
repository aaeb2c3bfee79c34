// Renders every window of the program into PNG files of the given folder, the way a person
// sees them: the main window before and after a calculation, the analysis window for that
// calculation, and the login window.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "access/app_state.h"
#include "ui/analysis_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;

namespace {
class NoPrinter final : public ui::ReportPrinter {
public:
    void print(const QString&) override {}
};

bool save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(folder.filePath(name));
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void pick(QWidget& window, const QString& list, const QString& item) {
    auto* combo = window.findChild<QComboBox*>(list);
    combo->setCurrentIndex(combo->findText(item));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QDir folder(args.size() > 1 ? args[1] : u"."_s);
    ui::MessageBoxPrompter prompter;
    NoPrinter printer;
    access_control::AppState state;

    ui::MainWindow main(state, prompter, printer);
    main.show();
    wait(1100);  // the clock shows from its first tick on
    bool ok = save(main, folder, u"main.png"_s);

    pick(main, u"ddlb_2"_s, u"1985"_s);
    pick(main, u"ddlb_3"_s, u"7"_s);
    pick(main, u"ddlb_4"_s, u"15"_s);
    pick(main, u"ddlb_1"_s, u"未(13:00--14:59)"_s);
    main.findChild<QPushButton*>(u"cb_2"_s)->click();
    ok = save(main, folder, u"main_calculated.png"_s) && ok;

    ui::AnalysisWindow analysis(state, prompter, printer, &main);
    ok = save(analysis, folder, u"analysis.png"_s) && ok;
    analysis.hide();

    ui::LoginWindow login(prompter);
    ok = save(login, folder, u"login.png"_s) && ok;
    return ok ? 0 : 1;
}
