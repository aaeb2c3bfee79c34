// The reading on paper for one known chart: laying out the paper document for an A4 PDF page,
// and writing one whole PDF file (document, pages, embedded face, the file replaced whole).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "bench/support/benchmark_run.h"
#include "document/files.h"
#include "document/paper.h"
#include "document/reading.h"

using namespace Qt::StringLiterals;

namespace {
varnel::document::Reading the_reading() {
    return varnel::document::reading_of(
        varnel::engine::calculation_of({{1986, 4, 24, false}, varnel::engine::Branch::Wu}));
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
