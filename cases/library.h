#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

#include "cases/case.h"
#include "cases/columns.h"
#include "cases/conninfo.h"
#include "cases/error.h"
#include "cases/progress.h"
#include "cases/search.h"

class QSqlError;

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
        Unusable,  // the file is damaged, foreign or newer, or the driver is missing: nothing read
    };

    // Opens the library of the data folder for reading, without writing a byte: a folder without
    // one is a library without cases, and the file is made only by the first save. A file that
    // is there is checked first (the driver, its structure, its version, its tables); the first
    // write of the object checks it in full (every index against its table) before it changes
    // anything.
    explicit Library(const QString& folder);
    // Opens the library in the PostgreSQL database that libpq's keyword string names (never a
    // password: libpq takes it from ~/.pgpass or PGPASSWORD, or the windows ask for it and hand
    // it over here, in memory only), its tables made or brought up to date at once. A server
    // that cannot be reached makes the library unusable, with the line that says so
    // (Error::Kind::LoginRefused where it wants a password it was not given or refused the
    // one it was). A connection lost later fails the operation under way with that line; the
    // next one connects again.
    struct Server {
        explicit Server(QString conninfo_, QString password_ = {})
            : conninfo(std::move(conninfo_)), password(std::move(password_)) {}
        QString conninfo;
        QString password;  // typed in a window for this run; empty: libpq finds its own
    };
    explicit Library(const Server& server);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    State state() const { return state_; }
    // Why the library is unusable; nothing otherwise.
    const std::optional<Error>& problem() const { return problem_; }
    const QString& path() const { return path_; }
    bool on_server() const { return on_server_; }

    // A new case: its name is checked and must be free; id and times are filled in, and today's
    // chart as its saved one unless it has one.
    std::optional<Error> save(Case& c);
    // A change given the revision of the case as it was read is refused (Error::Kind::Stale,
    // "此命例已被其他用户修改，请重新打开") when the case has been changed since, so that two desks
    // never undo each other's work unseen; without one it changes whatever is there.
    std::optional<Error> rename(qint64 id, const QString& name,
                                std::optional<int> revision = std::nullopt);
    std::optional<Error> set_note(qint64 id, const QString& note,
                                  std::optional<int> revision = std::nullopt);
    // Replaces the case's tags (as tags_of_text gives them); an empty list clears them.
    std::optional<Error> set_tags(qint64 id, const QStringList& tags,
                                  std::optional<int> revision = std::nullopt);
    // Takes today's chart of the case as its saved one (重新排盘), the searched pillars with it;
    // refused as above when the case changed since `c` was read.
    std::optional<Error> recharge(const Case& c);
    std::optional<Error> remove(qint64 id);

    // A consistent copy of the whole library in `file`, while other programs may be saving,
    // checked in full before it takes the file's name. Gives the number of cases copied.
    // `progress` is told the pages copied; when it stops the copy (Error::Kind::Cancelled) no
    // file is left and a file of that name is as it was.
    Result<int> back_up(const QString& file, const Progress& progress = {});
    // Replaces every case by those of the backup `file` in one transaction, once the file is
    // found sound, of this program and not of a later one (an older one is brought up to date);
    // the library as it was is kept beside it first, as cases.sqlite.before-restore. Gives the
    // number of cases restored. On any failure the library is as it was. `progress` is told the
    // pages of that copy, then the rows restored; when it stops the restore (Error::Kind::
    // Cancelled) the library, and the copy an earlier restore kept, are as they were.
    Result<int> restore(const QString& file, const Progress& progress = {});
    // Where restore() keeps the library it replaced.
    QString before_restore_path() const { return path_ + QStringLiteral(".before-restore"); }

    // Every case, by name.
    Result<QList<Case>> all();
    // The same, read of the columns given only: the others are as a row without them reads (no
    // note, no saved chart, the default conventions), for a listing that shows no more.
    Result<QList<Case>> all(const QList<Column>& only);
    // Every case as the 命例库 window lists it, by name: of each row only the columns the list
    // needs of all cases (kListedColumns).
    Result<QList<ListedCase>> listing();
    // The cases of those ids that are still there, in no given order.
    Result<QList<Case>> find_ids(const QList<qint64>& ids);
    // The case of that name (blanks around it do not count); Error::Kind::NoSuchCase for none.
    Result<Case> find(const QString& name);
    // The cases that match every word (see search_words), by name: one query on the kept
    // columns, the pillars on their indexes.
    Result<QList<Case>> search(const QList<SearchWord>& words);

    // New cases written in one transaction: every case added goes in at commit(), or none does.
    // A case the library refuses (its name, its note) is left out and the batch goes on; any
    // other error ends the batch, and commit() then gives it.
    class Batch {
    public:
        explicit Batch(Library& library);
        ~Batch();  // takes back what was not committed
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Nothing when the case went in (its id and times filled in); NameRefused, NameTaken or
        // BadText (its note) when it was left out; any other kind when the batch is over, and
        // failure() then holds it.
        std::optional<Error> add(Case& c);
        std::optional<Error> commit();
        const std::optional<Error>& failure() const { return failure_; }

    private:
        struct Statements;
        std::optional<Error> end(Error error);

        Library& library_;
        bool open_ = false;
        std::optional<Error> failure_;
        QDateTime time_;
        std::unique_ptr<Statements> statements_;
    };

private:
    void refuse(Error problem);
    std::optional<Error> inspect();
    bool open_reading();
    void close_connection();
    // What a read selects: every column by its name, or, from a library of an older program
    // read as it is, whatever columns it has.
    QString columns_read() const;
    // Opens a file that was made since this object looked, before a read.
    void catch_up();
    // Makes the file when there is none, checks it in full and sets it up for writing, once.
    std::optional<Error> start_writing();
    // Sets one column that can be changed in place (Column::Name, Column::Note) of one case.
    std::optional<Error> update(qint64 id, Column column, const QVariant& value,
                                std::optional<int> revision);

    // What a read that failed, and a write the database refused, say: of the file, or of the
    // server and its connection.
    Error unreadable() const;
    Error write_failure(const QSqlError& error) const;

    QString path_;
    QString folder_;
    bool on_server_ = false;
    QString connection_;
    State state_ = State::Unusable;
    std::optional<Error> problem_;
    // Found by the full check of the first write: nothing more is written, the cases can still
    // be read (and exported).
    std::optional<Error> write_problem_;
    bool connected_ = false;
    bool writing_ = false;
    bool without_tables_ = false;  // an empty database: no case yet
    bool older_ = false;  // of an older schema version: brought up to date at opening where it
                          // can be written, read as it is where it cannot
};

// "已把3个命例备份到 FILE。" and "已从 FILE 恢复3个命例；原来的命例库留作 KEPT。": what a backup
// and a restore that were done say, on the console and in the window.
QString backup_line(int cases, const QString& file);
QString restore_line(int cases, const QString& file, const QString& kept);

// "没有名为“张三”的命例！"
Error no_such_case(const QString& name);
// "这个命例已不在命例库中！": a case read by its id that another window or desk removed.
Error case_gone();
// "已有名为“张三”的命例，请换一个名称！"
Error duplicate_name(const QString& name);
}  // namespace varnel::cases
