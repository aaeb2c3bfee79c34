#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::bench {
// One run of a child program, as the benchmark saw it.
struct Launch {
    double seconds_to_shown = 0;  // from starting it until it said its window is shown
    double peak_rss_mib = 0;      // the most memory it held at once, from the kernel
    QByteArray output;            // all it printed
};

// Starts the program in the folder, offscreen, and waits until it has ended. Nothing when it
// failed to start, did not say "shown" within ten seconds, or did not end well.
std::optional<Launch> launch(const QString& program, const QStringList& arguments,
                             const QString& folder);
}  // namespace varnel::bench
