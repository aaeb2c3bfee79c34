#include "app/report_request.h"

#include <QByteArray>
#include <cstdio>

#include "app/command_line.h"
#include "app/options.h"
#include "app/output_path.h"
#include "document/files.h"
#include "document/reading.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
bool asks_for_report(const QCommandLineParser& parser) {
    return parser.isSet(option::kReport) || parser.isSet(option::kPdf) ||
           parser.isSet(option::kText);
}

bool paints(const QCommandLineParser& parser) { return parser.isSet(option::kPdf); }

int answer_report_request(const QCommandLineParser& parser, const ChartRequest& request) {
    if (!asks_for_report(parser)) return kExitOk;
    const document::Reading reading = document::reading_of(request.record);
    // What the text file holds, paragraph by paragraph.
    if (parser.isSet(option::kReport) && !print_bytes(document::text_file_bytes(reading.report)))
        return kExitFailure;
    for (const auto& [name, kind] : {std::pair{option::kPdf, document::FileKind::Pdf},
                                     std::pair{option::kText, document::FileKind::Text}}) {
        if (!parser.isSet(name)) continue;
        const QString path = parser.value(name);
        QString problem;
        if (is_standard_output(path)) {
            const document::FileBytes made = document::file_bytes(reading, kind, path);
            if (made.problem.isEmpty() && !print_bytes(made.bytes)) return kExitFailure;
            problem = made.problem;
        } else {
            problem = document::write_file(reading, path, kind);
        }
        if (!problem.isEmpty()) {
            print_error(u"保存失败："_s + problem);
            return kExitUsage;
        }
    }
    return kExitOk;
}
}  // namespace varnel::app
