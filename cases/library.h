#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "cases/case.h"

namespace varnel::cases {
// The case library of a data folder: the file cases.sqlite beside data1.txt. Each object has a
// connection of its own, so several may be open at once, in one program or in several.
class Library {
public:
    enum class State {
        Ready,     // cases can be read and saved
        ReadOnly,  // the folder or the file cannot be written: cases can only be read
        Unusable,  // the file is damaged or of a newer program: left as it was, nothing to read
    };

    // Opens (and, in a folder that can be written, makes) the library of the data folder.
    explicit Library(const QString& folder);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    State state() const { return state_; }
    // The one line to show for a library that is unusable; empty otherwise.
    const QString& problem() const { return problem_; }
    const QString& path() const { return path_; }

    // Each gives the line to show when it did nothing, empty when it did what was asked.
    // A new case: its name is checked and must be free; id and times are filled in.
    QString save(Case& c);
    // Several new cases in one transaction: all that pass go in together. Gives the refusal of
    // each case, empty for one that went in, in the same order; or, in `error`, why none did.
    struct BatchOutcome {
        QString error;
        QStringList refusals;
    };
    BatchOutcome save_all(QList<Case>& cases);
    QString rename(qint64 id, const QString& name);
    QString set_note(qint64 id, const QString& note);
    QString remove(qint64 id);

    // Every case, by name; nothing for a library that cannot be read.
    QList<Case> all() const;
    std::optional<Case> find(const QString& name) const;

private:
    QString refusal_to_write() const;
    QString update(qint64 id, const QString& column, const QString& value);

    QString path_;
    QString connection_;
    State state_ = State::Unusable;
    QString problem_;
};

// "没有名为“张三”的命例！"
QString no_such_case(const QString& name);
// "已有名为“张三”的命例，请换一个名称！"
QString duplicate_name(const QString& name);
}  // namespace varnel::cases
