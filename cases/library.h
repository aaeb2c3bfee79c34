#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "cases/case.h"
#include "cases/columns.h"
#include "cases/error.h"

namespace varnel::cases {
// The case library of a data folder: the file cases.sqlite beside data1.txt. Each object has a
// connection of its own, so several may be open at once, in one program or in several.
//
// Every change gives std::nullopt when it did what was asked, or the Error that says why not;
// every read gives its answer or the Error, so a library that cannot be read never looks empty.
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
    // Why the library is unusable; nothing otherwise.
    const std::optional<Error>& problem() const { return problem_; }
    const QString& path() const { return path_; }

    // A new case: its name is checked and must be free; id and times are filled in.
    std::optional<Error> save(Case& c);
    std::optional<Error> rename(qint64 id, const QString& name);
    std::optional<Error> set_note(qint64 id, const QString& note);
    std::optional<Error> remove(qint64 id);

    // Every case, by name.
    Result<QList<Case>> all() const;
    // The case of that name (blanks around it do not count); Error::Kind::NoSuchCase for none.
    Result<Case> find(const QString& name) const;

    // New cases written in one transaction: every case added goes in at commit(), or none does.
    // A case the library refuses (its name) is left out and the batch goes on; any other error
    // ends the batch, and commit() then gives it.
    class Batch {
    public:
        explicit Batch(Library& library);
        ~Batch();  // takes back what was not committed
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Nothing when the case went in (its id and times filled in); NameRefused or NameTaken
        // when it was left out; any other kind when the batch is over.
        std::optional<Error> add(Case& c);
        std::optional<Error> commit();
        const std::optional<Error>& failure() const { return failure_; }

    private:
        Library& library_;
        bool open_ = false;
        std::optional<Error> failure_;
        QDateTime time_;
    };

private:
    std::optional<Error> refusal_to_write() const;
    // Sets one column that can be changed in place (Column::Name, Column::Note) of one case.
    std::optional<Error> update(qint64 id, Column column, const QVariant& value);

    QString path_;
    QString connection_;
    State state_ = State::Unusable;
    std::optional<Error> problem_;
};

// "没有名为“张三”的命例！"
Error no_such_case(const QString& name);
// "已有名为“张三”的命例，请换一个名称！"
Error duplicate_name(const QString& name);
}  // namespace varnel::cases
