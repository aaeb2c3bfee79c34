#include "cases/csv_records.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace varnel::cases::csv {
namespace {
constexpr qint64 kChunk = 64 * 1024;

bool runs_in_a_spreadsheet(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QString quoted(const QString& cell) {
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\n') &&
        !cell.contains(u'\r'))
        return cell;
    QString text = cell;
    text.replace(u"\""_s, u"\"\""_s);
    return u'"' + text + u'"';
}

// Where the bytes stop being whole UTF-8 characters: a read may end inside one.
qsizetype whole_characters(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const uchar byte = uchar(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}
}  // namespace

QString guarded(const QString& text) {
    if (!text.isEmpty() && (runs_in_a_spreadsheet(text.front()) || text.front() == u'\''))
        return u'\'' + text;
    return text;
}

QString unguarded(const QString& cell) {
    if (cell.size() >= 2 && cell.front() == u'\'' &&
        (runs_in_a_spreadsheet(cell.at(1)) || cell.at(1) == u'\''))
        return cell.mid(1);
    return cell;
}

QString record_line(const QStringList& cells) {
    QStringList written;
    written.reserve(cells.size());
    for (const QString& cell : cells) written.append(quoted(guarded(cell)));
    return written.join(u',') + u"\r\n"_s;
}

bool RecordReader::fill() {
    if (ended_) return false;
    text_.remove(0, at_);
    at_ = 0;
    QByteArray bytes(kChunk, Qt::Uninitialized);
    const qint64 got = device_.read(bytes.data(), kChunk);
    if (got < 0) {
        failure_ = Status::ReadFailed;
        ended_ = true;
        return false;
    }
    bytes.truncate(got);
    bytes.prepend(cut_);
    cut_.clear();
    const bool last = got == 0;
    // A character the read cut in two waits for the rest; at the end it is a fault.
    const qsizetype whole = last ? bytes.size() : whole_characters(bytes);
    cut_ = bytes.mid(whole);
    bytes.truncate(whole);
    // Each read decoded on its own, a U+FEFF inside the file kept as the character it is; only
    // the file's own first one is a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        failure_ = Status::NotCsv;
        ended_ = true;
        return false;
    }
    if (!started_ && !text.isEmpty()) {
        started_ = true;
        if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
    }
    text_.append(text);
    ended_ = last;
    return !last || !text.isEmpty();
}

RecordReader::Status RecordReader::next(QStringList& cells) {
    cells.clear();
    QString field;
    bool in_quotes = false;
    bool was_quoted = false;
    bool any = false;  // something of a record was read
    qsizetype length = 0;
    const auto end_field = [&] {
        cells.append(field);
        field.clear();
        was_quoted = false;
    };
    // The character just read and those after it up to the next that `stops`, in one append:
    // most of a file is such runs.
    const auto take_run = [&](auto stops) {
        qsizetype end = at_;
        while (end < text_.size() && !stops(text_.at(end))) ++end;
        field.append(QStringView(text_).sliced(at_ - 1, end - at_ + 1));
        length += end - at_;
        at_ = end;
    };
    while (true) {
        if (at_ >= text_.size()) {
            const bool more = fill();
            if (failure_ != Status::End) return failure_;
            if (!more && at_ >= text_.size()) break;
            continue;
        }
        const QChar c = text_.at(at_++);
        if (after_cr_) {
            after_cr_ = false;
            if (c == u'\n') continue;
        }
        if (++length > kRecordLimit) {
            ++count_;
            return failure_ = Status::TooLong;
        }
        any = true;
        if (in_quotes) {
            if (c != u'"') {
                take_run([](QChar next) { return next == u'"'; });
                if (length > kRecordLimit) {
                    ++count_;
                    return failure_ = Status::TooLong;
                }
                continue;
            }
            // A quote ends the field unless a second one follows, which stands for itself.
            if (at_ >= text_.size()) fill();
            if (failure_ != Status::End) return failure_;
            if (at_ < text_.size() && text_.at(at_) == u'"') {
                field.append(c);
                ++at_;
            } else {
                in_quotes = false;
            }
        } else if (c == u'"') {
            if (!field.isEmpty() || was_quoted) return failure_ = Status::NotCsv;
            in_quotes = was_quoted = true;
        } else if (c == u',') {
            end_field();
        } else if (c == u'\r' || c == u'\n') {
            after_cr_ = c == u'\r';
            end_field();
            ++count_;
            return Status::Record;
        } else {
            if (was_quoted) return failure_ = Status::NotCsv;
            take_run([](QChar next) {
                return next == u',' || next == u'"' || next == u'\r' || next == u'\n';
            });
            if (length > kRecordLimit) {
                ++count_;
                return failure_ = Status::TooLong;
            }
        }
    }
    if (in_quotes) return failure_ = Status::NotCsv;
    if (!any) return Status::End;
    end_field();
    ++count_;
    return Status::Record;
}
}  // namespace varnel::cases::csv
