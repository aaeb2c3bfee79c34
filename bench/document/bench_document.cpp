// The reading on paper for one known chart: laying out the paper document for an A4 PDF page,
// and writing one whole PDF file (document, pages, embedded face, the file replaced whole).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "bench/support/benchmark_run.h"
#include "document/files.h"
#include "document/paper.h"

using namespace Qt::StringLiterals;

namespace {
varnel::document::Reading the_reading() {
    const QString gst1 = u"丙寅癸巳丙子甲午虎"_s;
    return {u"农历1986年4月24日 午时"_s,
            varnel::analysis::report_pieces(
                gst1, varnel::analysis::destiny_sections(u"4"_s, u"午"_s, gst1))};
}

void paper_document(benchmark::State& state) {
    const varnel::document::Reading reading = the_reading();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setPageLayout(varnel::document::paper_page_layout());
    for (auto _ : state) {
        const auto document = varnel::document::paper_document(reading, writer);
        benchmark::DoNotOptimize(document->pageCount());  // the whole layout, paginated
    }
}
BENCHMARK(paper_document)->Unit(benchmark::kMillisecond)->Iterations(10);

void one_pdf(benchmark::State& state) {
    const varnel::document::Reading reading = the_reading();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"八字.pdf"_s);
    for (auto _ : state) {
        const QString problem = varnel::document::write_pdf(reading, path);
        if (!problem.isEmpty()) state.SkipWithError(qPrintable(problem));
    }
}
BENCHMARK(one_pdf)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    varnel::bench::BenchmarkRun run(argc, argv);
    QGuiApplication app(run.argc(), run.argv());
    return run.run();
}
