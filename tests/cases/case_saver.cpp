// Saves cases into the library of a folder, one after another, and says on standard output after
// each that it is saved: "saver FOLDER PREFIX COUNT [NOTE_BYTES]", COUNT 0 for no end. A case
// named "共同" goes first, so two savers started together race for one name.
#include <QCoreApplication>
#include <cstdio>

#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 64;
    varnel::cases::Library library(args[1]);
    const int count = args[3].toInt();
    const QString note = args.size() > 4 ? QString(args[4].toInt(), u'注') : QString();
    varnel::cases::Case shared = case_fixture::lunar_case(u"共同"_s);
    const bool won = !library.save(shared);
    std::printf("shared %d\n", won ? 1 : 0);
    std::fflush(stdout);
    for (int i = 0; count == 0 || i < count; ++i) {
        varnel::cases::Case c = case_fixture::lunar_case(u"%1-%2"_s.arg(args[2]).arg(i));
        c.note = note;
        if (const auto error = library.save(c)) {
            std::fprintf(stderr, "%s\n", qPrintable(error->message));
            return 1;
        }
        std::printf("saved %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
