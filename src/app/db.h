#pragma once

#include <memory>
#include <type_traits>
#include <optional>

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "dberror.h"

struct pg_result;

namespace qf {

// Where and as whom to connect. host is a host name, an address or the folder of a
// Unix socket; port 0 means the server's default.
struct ConnectParams {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
    // How long a statement waits for a row or table that another connection holds
    // before it fails with SQLSTATE 55P03; -1 leaves the server's own setting.
    int lockTimeoutMs = -1;
};

enum class PingResult { Ok, Rejecting, NoResponse, BadParameters };

// Asks the server whether it accepts connections, without logging on.
PingResult pingServer(const ConnectParams& params);

// Opens a new Qt SQL connection under the given name. The login name and password
// are handed to the driver as connection properties, never written into a
// connection string of ours. A refused connection is classified by the SQLSTATE the
// server gave (a wrong login, a missing database, a server starting up); no answer
// at all means an unreachable server. The server's notices never reach the terminal.
QSqlDatabase openConnection(const QString& connectionName, const ConnectParams& params);

// True while the connection is open and the server has not closed it. Reads what the
// server sent meanwhile without waiting, so a backend that was terminated or a server
// that was restarted is noticed before the next statement is sent.
bool connectionAlive(const QSqlDatabase& db);

// Closes and forgets a named connection; harmless when it does not exist.
void dropConnection(const QString& connectionName);

// One SQL statement with bound parameters. Every value reaches the server as a
// parameter; only program constants are ever part of the text. A statement costs one
// round trip: it is parsed, bound and run in one message, and its rows come back in
// one result.
//
//     Sql q(db, "select surname from person where person_id = ?");
//     q.bind(id).exec();
//     while (q.next()) ...
//
// Values and columns are typed as Qt's PostgreSQL driver types them: a null QString,
// an invalid QDate and a typed null QVariant bind NULL; numeric columns come back as
// exact text, integers as int (bigint as qlonglong), dates as QDate.
class Sql {
public:
    Sql(const QSqlDatabase& db, const QString& text);

    // Positional values fill the ? marks in order; after exec() the next bind starts
    // again at the first. Named marks (:name) take bind(":name", value).
    Sql& bind(const QVariant& value);
    Sql& bind(const QString& placeholder, const QVariant& value);
    Sql& exec();

    bool next();
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    // Rows of the result; -1 for a statement that returns none.
    int size() const;
    int rowsAffected() const;
    // The columns of the result, with the current row's values.
    QSqlRecord record() const;
    // For code written against QSqlQuery (q.query().record()).
    const Sql& query() const { return *this; }

    // For "insert ... returning <id>": runs the statement and gives the id back.
    int execReturningId();
    // Runs the statement and returns the first column of the first row (null when no row).
    QVariant execScalar();

private:
    struct Result;
    QSqlDatabase db_;
    QString text_;
    QByteArray sql_;         // the text with $n in place of the marks
    QStringList names_;      // the named marks, $1 onwards
    int marks_ = 0;          // how many parameters the text takes
    QList<QVariant> values_; // by parameter number - 1
    int nextPositional_ = 0;
    std::shared_ptr<const Result> result_; // copies share it, as QSqlQuery's do
    int row_ = -1;
};

// A select for lists of hundreds of thousands of rows, run through libpq in one round
// trip and read in place: Qt's driver hands rows over one at a time, which at that size
// costs as much as the query itself. Parameters are written $1, $2... and bound as
// text, never part of the statement. A NULL cell reads as an empty text, 0, false or an
// invalid date. The connection must not be in the middle of reading another result.
//
//     BulkSelect rows(db, "select id, name from t where kind = $1", {kind});
//     for (int r = 0; r < rows.size(); ++r) ... rows.toInt(r, 0), rows.text(r, 1)
class BulkSelect {
public:
    BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
    ~BulkSelect();
    BulkSelect(const BulkSelect&) = delete;
    BulkSelect& operator=(const BulkSelect&) = delete;

    int size() const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    int toInt(int row, int column) const;
    bool toBool(int row, int column) const;
    QDate toDate(int row, int column) const;

private:
    pg_result* result_ = nullptr;
};

// Runs a statement that takes no parameters (DDL, SET, savepoints).
void execDirect(const QSqlDatabase& db, const QString& text);

// Runs a whole script of several statements through libpq, so that an error in any of
// them is reported (Qt's driver would only report the first).
void runScript(const QSqlDatabase& db, const QByteArray& script);

// A typed NULL for binding a blank value.
QVariant nullDate();
QVariant nullText();
QVariant nullInt();

// A text bound as itself, an empty one as '': a null QString would reach the server as
// NULL, which the program's text columns refuse.
QVariant textValue(const QString& text);

// A date bound as NULL when invalid.
QVariant dateOrNull(const QDate& d);

// Escapes \, % and _ so that user text matches literally inside a LIKE pattern
// (PostgreSQL's default escape character is the backslash).
QString likeEscape(const QString& text);

// Quotes a name (a role, a database) as an SQL identifier.
QString quoteIdent(const QString& name);

// The SCRAM-SHA-256 verifier of a role's password, computed on this side of the
// connection: role statements take no bound values, and the verifier is all that
// reaches the server (and its log), never the password itself. Throws DbError.
QString scramVerifier(const QSqlDatabase& db, const QString& role, const QString& password);

// Runs a statement that takes no parameters (DDL, SET, savepoints).
void execDirect(const QSqlDatabase& db, const QString& text);

// Runs a whole script of several statements through libpq, so that an error in any of
// them is reported (Qt's driver would only report the first).
void runScript(const QSqlDatabase& db, const QByteArray& script);

// A typed NULL for binding a blank value.
QVariant nullDate();
QVariant nullText();
QVariant nullInt();

// A date bound as NULL when invalid.
QVariant dateOrNull(const QDate& d);

// Escapes \, % and _ so that user text matches literally inside a LIKE pattern
// (PostgreSQL's default escape character is the backslash).
QString likeEscape(const QString& text);

// Quotes a name (a role, a database) as an SQL identifier.
QString quoteIdent(const QString& name);

// Begins a transaction; rolls it back on destruction unless commit() was called.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    QSqlDatabase db_;
    bool active_ = false;
};

// A savepoint inside an open transaction. PostgreSQL abandons the whole transaction
// after a failed statement; rolling back to the savepoint keeps the work before it.
// Destroyed without release(), it rolls back to itself.
class Savepoint {
public:
    Savepoint(const QSqlDatabase& db, const QString& name = QStringLiteral("qf_sp"));
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    QSqlDatabase db_;
    QString name_;
    bool open_ = true;
};

// True while the connection is inside a transaction (also an aborted one).
bool inTransaction(const QSqlDatabase& db);

// The scope of one write that the user sees as one action. On a connection that is
// already inside a transaction (an employee window's early insert) it opens a
// savepoint, so that a refused statement rolls back this write alone and the
// transaction stays usable; otherwise it begins a transaction of its own. Destroyed
// without commit(), it rolls back what it opened.
//
//     WriteScope scope(db);
//     ... statements ...
//     scope.commit();
class WriteScope {
public:
    explicit WriteScope(const QSqlDatabase& db);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    void commit();
    // True when this scope runs inside a transaction opened by someone else.
    bool nested() const { return savepoint_.has_value(); }

private:
    std::optional<Savepoint> savepoint_;
    std::optional<Transaction> transaction_;
};

// Runs one write in a write scope of its own and returns what it returns:
//     const int id = writeScoped(db, [&] { return Sql(db, "insert ...").bind(x).execReturningId(); });
template <class F> auto writeScoped(const QSqlDatabase& db, F&& write) {
    WriteScope scope(db);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        scope.commit();
    } else {
        auto result = write();
        scope.commit();
        return result;
    }
}

// Runs f inside a savepoint: on a database error the savepoint is rolled back, the
// transaction stays usable, and the error is returned instead of thrown.
template <class F> std::optional<DbError> trySavepoint(const QSqlDatabase& db, F&& f) {
    Savepoint sp(db);
    try {
        f();
        sp.release();
        return std::nullopt;
    } catch (const DbError& e) {
        sp.rollback();
        return e;
    }
}

} // namespace qf
