// The table of which requests go together, over every request it knows: a request added to it
// without the rules that keep it apart from the others would be taken with them unseen.
#include <QTest>

#include "app/option_rules.h"
#include "app/options.h"

using namespace Qt::StringLiterals;
using namespace varnel::app;

namespace {
// A request with what it cannot be given without.
QSet<QString> alone(const QString& request) {
    if (request == option::kLunar) return {request, option::kPeriod};
    if (request == option::kTagCase) return {request, option::kTags};
    return {request};
}
}  // namespace

class TestOptionRules : public QObject {
    Q_OBJECT

private slots:
    void each_request_alone_is_taken() {
        for (const auto& [name, action] : request_options()) {
            QVERIFY2(clash_line(alone(name)).isEmpty(), qPrintable(clash_line(alone(name))));
            QCOMPARE(action_of(alone(name)), action);
        }
    }

    void no_two_requests_go_together() {
        for (const auto& [first, first_action] : request_options()) {
            for (const auto& [second, second_action] : request_options()) {
                if (first == second) continue;
                const QString line = clash_line(alone(first) | alone(second));
                QVERIFY2(!line.isEmpty(), qPrintable(first + u" + "_s + second));
                // The line names at least one of the two, and neither is an option it wants.
                QVERIFY2(line.contains(u"--"_s + first) || line.contains(u"--"_s + second),
                         qPrintable(line));
                QVERIFY2(!line.contains(u"需要"_s), qPrintable(line));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestOptionRules)
#include "tst_option_rules.moc"
