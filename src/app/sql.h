#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dberror.h"

namespace qf {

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
    // The current row's columns by type. A NULL reads as a null text, 0, false, an
    // invalid date or none; a numeric column's text is its exact figure.
    bool isNull(int column) const;
    QString text(int column) const;
    int toInt(int column) const;
    std::optional<int> optionalInt(int column) const;
    bool toBool(int column) const;
    QDate toDate(int column) const;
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
    // For a statement about one stored row that someone else may have deleted: an update
    // or delete that changes no row, or a select that finds none, throws AppError
    // NotFound with that message. A select is left on its first row.
    Sql& execOne(const QString& goneMessage);
    // Sends the statement with its values ahead without waiting, for the server to run
    // while the window that reads it is being made: the same statement with the same
    // values run next on the connection takes its result (BulkSelect::sendAhead). Send
    // only a select that is sure to be run next.
    void sendAhead() const;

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

// A number (an id, a count) bound as NULL when there is none.
QVariant intOrNull(const std::optional<int>& n);

// Escapes \, % and _ so that user text matches literally inside a LIKE pattern
// (PostgreSQL's default escape character is the backslash).
QString likeEscape(const QString& text);

// Quotes a name (a role, a database) as an SQL identifier.
QString quoteIdent(const QString& name);

} // namespace qf
