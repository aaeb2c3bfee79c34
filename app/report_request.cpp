/*
 * Sends one reading of the chart to each output asked for, in a fixed order: the report, the PDF,
 * then the text file. The first failure ends the run, so a PDF that fails leaves the text file
 * unwritten, while output already made stays.
 */
#include "app/report_request.h"

#include <QByteArray>
#include <cstdio>

#include "app/command_line.h"
#include "app/output_path.h"
#include "document/files.h"
#include "document/reading.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
int answer_report_request(const ChartOutput& output, const ChartRequest& request) {
    if (!output.reading()) return kExitOk;
    document::Reading reading = document::reading_of(request.charts.record);
    reading.note = request.change_line;
    // What the text file holds, paragraph by paragraph.
    if (output.report && !print_bytes(document::text_file_bytes(reading.report)))
        return kExitFailure;
    for (const auto& [file, kind] : {std::pair{output.pdf, document::FileKind::Pdf},
                                     std::pair{output.text, document::FileKind::Text}}) {
        if (!file) continue;
        const QString& path = *file;
        QString problem;
        if (is_standard_output(path)) {
            // The bytes are made in full before printing starts, so a problem in making them puts
            // nothing of this file on standard output.
            const document::FileBytes made = document::file_bytes(reading, kind, path);
            if (made.problem.isEmpty() && !print_bytes(made.bytes)) return kExitFailure;
            problem = made.problem;
        } else {
            problem = document::write_file(reading, path, kind);
        }
        // A failed print has already returned kExitFailure; a problem in making or writing a file
        // gives kExitUsage.
        if (!problem.isEmpty()) {
            print_error(u"保存失败："_s + problem);
            return kExitUsage;
        }
    }
    return kExitOk;
}
}  // namespace varnel::app
