// Writes two password lines in turn, for ever, so a test can kill it in the middle of a write.
// Usage: access_rewriter <path> <line a> <line b>
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "access/password_file.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray lines[] = {argv[2], argv[3]};
    for (unsigned long n = 0;; ++n) {
        if (!varnel::access::f_write_password_line(lines[n % 2], path)) return 1;
        if (n == 0) {
            // Tells the test that the loop runs, so its kill lands among the writes.
            std::fputs("running\n", stdout);
            std::fflush(stdout);
        }
    }
}
