/*
 * Wraps a named Qt PostgreSQL connection and the libpq connection under it. It covers opening and
 * dropping connections, prepared statements, scripts, whole-result reads through libpq, and scoped
 * transactions and savepoints. Statements run through Sql, and their failures become DbError. When
 * a failure leaves the connection not idle, the failed query object is kept in a map keyed by
 * connection name, so the driver frees its server-side statement later. Later execs, transaction
 * and savepoint ends, and dropConnection clear a connection's kept queries once libpq reports it
 * usable. pgHandle reaches the driver's own PGconn, so direct libpq calls share the Qt
 * connection's session and transaction state.
 */
#include "db.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <vector>

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>

namespace qf {

namespace {

// Declared ahead because the helpers below call it; it is defined further down.
PGconn* pgHandle(const QSqlDatabase& db);

// The driver frees a statement's server-side prepared form when its query object goes.
// After a failed statement inside a transaction the server refuses that until the
// transaction ends (and the driver warns "Unable to free statement"), so the query of a
// failed statement waits here until its connection is usable again: the next statement
// on it, or the end of the transaction or savepoint.
std::map<QString, std::vector<QSqlQuery>>& parkedQueries() {
    // Function-local static, built on first use; each connection name has its own list, so one
    // connection's kept queries can go without touching another's.
    static std::map<QString, std::vector<QSqlQuery>> parked;
    return parked;
}

// The connection's transaction state; unknown without a live connection.
PGTransactionStatusType transactionStatus(const QSqlDatabase& db) {
    PGconn* conn = pgHandle(db);
    return conn ? PQtransactionStatus(conn) : PQTRANS_UNKNOWN;
}

// Right after a failure the driver may not have read the end of the failed result yet
// (the connection still shows a command in progress); that counts as not idle.
bool idle(const QSqlDatabase& db) {
    const PGTransactionStatusType s = transactionStatus(db);
    // PQTRANS_UNKNOWN counts as idle, so a closed or dead connection lets its kept queries go at
    // once.
    return s == PQTRANS_IDLE || s == PQTRANS_UNKNOWN;
}

// Usable means idle or inside a transaction that has not failed; PQTRANS_INERROR and
// PQTRANS_ACTIVE keep the queries waiting.
bool usable(const QSqlDatabase& db) {
    return idle(db) || transactionStatus(db) == PQTRANS_INTRANS;
}

void releaseParked(const QSqlDatabase& db) {
    auto& parked = parkedQueries();
    // Fast path: with nothing kept on any connection, no status lookup is made.
    if (parked.empty())
        return;
    const auto it = parked.find(db.connectionName());
    // Erasing the entry destroys its QSqlQuery objects, which is when the driver frees their
    // prepared statements.
    if (it != parked.end() && usable(db))
        parked.erase(it);
}

} // namespace

// Asks whether a server accepts connections, without logging in. An empty host or database and a
// port of 0 or less are passed as null, so libpq uses its defaults. A timeout below 1 is raised to
// 1 second, because libpq reads 0 as waiting without limit.
PingResult pingServer(const ConnectParams& p) {
    const QByteArray host = p.host.toUtf8();
    const QByteArray port = p.port > 0 ? QByteArray::number(p.port) : QByteArray();
    const QByteArray dbname = p.database.toUtf8();
    const QByteArray timeout = QByteArray::number(qMax(1, p.connectTimeoutSeconds));
    // Keys and values are parallel arrays ended by nullptr. The values point into the QByteArrays
    // above, which must live until PQpingParams returns.
    const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char* values[] = {host.isEmpty() ? nullptr : host.constData(),
                            port.isEmpty() ? nullptr : port.constData(),
                            dbname.isEmpty() ? nullptr : dbname.constData(), timeout.constData(), nullptr};
    // The final 0 stops libpq from expanding dbname as a connection string.
    switch (PQpingParams(keys, values, 0)) {
    case PQPING_OK:
        return PingResult::Ok;
    case PQPING_REJECT:
        return PingResult::Rejecting;
    case PQPING_NO_RESPONSE:
        return PingResult::NoResponse;
    case PQPING_NO_ATTEMPT:
        // PQPING_NO_ATTEMPT means libpq did not try to connect, such as on bad parameters; it
        // falls through to BadParameters.
        break;
    }
    return PingResult::BadParameters;
}

QSqlDatabase openConnection(const QString& name, const ConnectParams& p) {
    // Closes and removes any earlier connection of this name, kept queries included, before
    // addDatabase registers the new one.
    dropConnection(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(p.host);
    if (p.port > 0)
        db.setPort(p.port);
    db.setDatabaseName(p.database);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(1, p.connectTimeoutSeconds)));
    // HighPrecision keeps numeric values as text instead of doubles, so decimals are not rounded.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (db.open())
        return db;

    const QSqlError err = db.lastError();
    // The server's own message is preferred; Qt's combined text is used only when the server gave
    // none.
    QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
    // The local handle is cleared before dropConnection, so removeDatabase finds no copy of the
    // connection still held here.
    db = QSqlDatabase();
    dropConnection(name);
    // The driver gives no SQLSTATE for a failed connection. Whether the server is
    // there at all is the one distinction start-up acts on, and a ping tells it.
    const PingResult ping = pingServer(p);
    // Worked case: no server at the address gives NoResponse, so the error is Unreachable. A
    // server that answers while the open still failed gives Ok or Rejecting, so the error is
    // LoginRefused.
    const DbErrorKind kind = (ping == PingResult::NoResponse || ping == PingResult::BadParameters)
                                 ? DbErrorKind::Unreachable
                                 : DbErrorKind::LoginRefused;
    throw DbError(kind, QString(), text, QString());
}

// Unknown names are ignored.
void dropConnection(const QString& name) {
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (parkedQueries().count(name) > 0) {
            // Closing ends the transaction anyway; ending it first lets the parked
            // statements go while the connection is still there.
            if (db.isOpen() && !idle(db))
                QSqlQuery(db).exec(QStringLiteral("rollback"));
            // The entry is erased whether or not the rollback ran, and before close.
            parkedQueries().erase(name);
        }
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Sql::Sql(const QSqlDatabase& db, const QString& text) : text_(text), db_(db), query_(db) {
    // Forward-only: rows are read once, in order, and the driver does not keep earlier rows.
    query_.setForwardOnly(true);
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Prepared at construction, so bad SQL throws here with the statement text, before any bind.
    prepared_ = query_.prepare(text);
    if (!prepared_)
        throw DbError::fromSql(query_.lastError(), text_);
}

// Positional binding: values fill the placeholders in the order of the calls.
Sql& Sql::bind(const QVariant& value) {
    query_.addBindValue(value);
    return *this;
}

Sql& Sql::bind(const QString& placeholder, const QVariant& value) {
    query_.bindValue(placeholder, value);
    return *this;
}

Sql& Sql::exec() {
    // Kept queries of this connection are let go first, if it is usable by now, so they do not
    // pile up across statements.
    releaseParked(db_);
    if (!query_.exec()) {
        const DbError error = DbError::fromSql(query_.lastError(), text_);
        // The query is moved only when the connection is not idle. On an idle connection the
        // statement can be freed as soon as query_ goes. The error is built before the move, so it
        // reads query_ while it still holds the failure.
        if (!idle(db_))
            parkedQueries()[db_.connectionName()].push_back(std::move(query_));
        throw error;
    }
    return *this;
}

// Expects a returned row, as from an insert with a returning clause; the first column of the first
// row is read as an int.
int Sql::execReturningId() {
    exec();
    if (!query_.next())
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("The statement returned no id"), text_);
    return query_.value(0).toInt();
}

QVariant Sql::execScalar() {
    exec();
    // Returns a null QVariant when the statement gave no row.
    return query_.next() ? query_.value(0) : QVariant();
}

// Runs unprepared text once, as for begin, commit or savepoint statements. It releases no kept
// queries.
void execDirect(const QSqlDatabase& db, const QString& text) {
    QSqlQuery q(db);
    if (!q.exec(text))
        throw DbError::fromSql(q.lastError(), text);
}

namespace {
// Yields null when there is no driver, or when the handle is not libpq's.
PGconn* pgHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || !v.typeName())
        return nullptr;
    // The driver hands out its PGconn* under that type name ("PGconn*" or "pg_conn*").
    const QByteArray type(v.typeName());
    if (!type.endsWith('*') || !(type.startsWith("PGconn") || type.startsWith("pg_conn")))
        return nullptr;
    // The QVariant holds the pointer itself, so data() points at a PGconn*, and dereferencing it
    // gives the connection.
    return *static_cast<PGconn* const*>(v.data());
}
} // namespace

void runScript(const QSqlDatabase& db, const QByteArray& script) {
    PGconn* conn = pgHandle(db);
    if (!conn)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Not connected"), QString());
    // The whole script goes in one PQexec, so text with several statements runs in a single call.
    PGresult* res = PQexec(conn, script.constData());
    const ExecStatusType st = PQresultStatus(res);
    // PGRES_EMPTY_QUERY counts as success, so a blank script does nothing and does not throw.
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
        PQclear(res);
        return;
    }
    const QString state = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    const QString text = QString::fromUtf8(PQresultErrorMessage(res));
    PQclear(res);
    // The error keeps only the script's first 200 bytes as its statement text.
    throw DbError(DbError::kindForSqlState(state), state, text, QString::fromUtf8(script.left(200)));
}

namespace {

// A bound value as the server's text; a null value has none.
QByteArray paramText(const QVariant& v) {
    // A null value has no text; the caller passes a null pointer for it.
    if (v.isNull())
        return QByteArray();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        // Booleans go as "t" and "f", the text PostgreSQL reads for boolean.
        return v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QDate:
        // Dates go as ISO yyyy-mm-dd, whatever the locale.
        return v.toDate().toString(Qt::ISODate).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

BulkSelect::BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    PGconn* conn = pgHandle(db);
    if (!conn)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Not connected"), sql);
    // PQTRANS_ACTIVE means a command's result is still being read on this connection, and libpq
    // cannot send another until it has been read.
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Another query is still being read"),
                      sql);
    QList<QByteArray> texts;
    std::vector<const char*> values;
    // The values below point into these texts, which must stay alive until PQexecParams returns.
    texts.reserve(params.size());
    for (const QVariant& p : params) {
        texts.append(paramText(p));
        values.push_back(p.isNull() ? nullptr : texts.last().constData());
    }
    // Null types let the server infer each parameter's type. Null lengths and formats mean text
    // parameters, and the final 0 asks for text results.
    result_ = PQexecParams(conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                           nullptr, nullptr, 0);
    // Only PGRES_TUPLES_OK succeeds, so a command that returns no rows is treated as a failure
    // here.
    if (PQresultStatus(result_) == PGRES_TUPLES_OK)
        return;
    const QString state = QString::fromUtf8(PQresultErrorField(result_, PG_DIAG_SQLSTATE));
    const QString text = QString::fromUtf8(PQresultErrorMessage(result_));
    PQclear(result_);
    result_ = nullptr;
    throw DbError(DbError::kindForSqlState(state), state,
                  text.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : text, sql);
}

BulkSelect::~BulkSelect() {
    // PQclear does nothing on a null result.
    PQclear(result_);
}

int BulkSelect::size() const {
    return PQntuples(result_);
}

bool BulkSelect::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) == 1;
}

QString BulkSelect::text(int row, int column) const {
    return QString::fromUtf8(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

int BulkSelect::toInt(int row, int column) const {
    // Reads the text form of the value. A null field's text is empty, which atoi turns into 0.
    return std::atoi(PQgetvalue(result_, row, column));
}

bool BulkSelect::toBool(int row, int column) const {
    // PostgreSQL's boolean text is "t" or "f"; any other text, null's empty string included, reads
    // as false.
    return PQgetvalue(result_, row, column)[0] == 't';
}

QDate BulkSelect::toDate(int row, int column) const {
    // The driver sets the session's date style to ISO: "yyyy-mm-dd".
    const char* v = PQgetvalue(result_, row, column);
    // Only "yyyy-mm-dd" is taken. atoi reads the year up to the first '-', then the month from
    // offset 5 and the day from offset 8. A null field has length 0, so it and any other length
    // give an invalid QDate.
    if (PQgetlength(result_, row, column) != 10)
        return QDate();
    return QDate(std::atoi(v), std::atoi(v + 5), std::atoi(v + 8));
}

QVariant nullDate() {
    // Null, but typed as QDate, so the bound parameter keeps its type.
    return QVariant(QMetaType(QMetaType::QDate));
}
QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}
QVariant textValue(const QString& text) {
    // A null QString becomes an empty, non-null one, so it binds as '' and not as SQL null.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}
QVariant dateOrNull(const QDate& d) {
    // An invalid date binds as a typed null.
    return d.isValid() ? QVariant(d) : nullDate();
}

// Backslash-escapes LIKE wildcards, matching PostgreSQL's default LIKE escape character. For
// example, 5%_a\b becomes 5\%\_a\\b.
QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// Embedded quotes are doubled and the whole is wrapped in quotes: my"t becomes "my""t".
QString quoteIdent(const QString& name) {
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Computes the SCRAM-SHA-256 verifier on the client, so the statement that sets a password need
// not carry it in clear. libpq allocates the result, so it is freed with PQfreemem.
QString scramVerifier(const QSqlDatabase& db, const QString& role, const QString& password) {
    PGconn* conn = pgHandle(db);
    if (!conn)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Not connected"), QString());
    const QByteArray pw = password.toUtf8();
    const QByteArray user = role.toUtf8();
    char* verifier = PQencryptPasswordConn(conn, pw.constData(), user.constData(), "scram-sha-256");
    if (!verifier)
        throw DbError(DbErrorKind::Other, QString(), QString::fromUtf8(PQerrorMessage(conn)), QString());
    const QString out = QString::fromUtf8(verifier);
    PQfreemem(verifier);
    return out;
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    execDirect(db_, QStringLiteral("begin"));
    active_ = true;
}

// The rollback's result is not checked, so the destructor does not throw.
Transaction::~Transaction() {
    if (active_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("rollback"));
        releaseParked(db_);
    }
}

void Transaction::commit() {
    if (!active_)
        return;
    // Cleared before commit runs, so if commit throws, the destructor does not also roll back.
    active_ = false;
    execDirect(db_, QStringLiteral("commit"));
    releaseParked(db_);
}

void Transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    execDirect(db_, QStringLiteral("rollback"));
    releaseParked(db_);
}

Savepoint::Savepoint(const QSqlDatabase& db, const QString& name) : db_(db), name_(name) {
    execDirect(db_, QStringLiteral("savepoint ") + name_);
}

Savepoint::~Savepoint() {
    if (open_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("rollback to savepoint ") + name_);
        releaseParked(db_);
    }
}

void Savepoint::release() {
    if (!open_)
        return;
    open_ = false;
    execDirect(db_, QStringLiteral("release savepoint ") + name_);
}

// Rolls back to the savepoint, then releases it. Kept queries go in between, once the rollback has
// cleared the failed state.
void Savepoint::rollback() {
    if (!open_)
        return;
    open_ = false;
    execDirect(db_, QStringLiteral("rollback to savepoint ") + name_);
    releaseParked(db_);
    execDirect(db_, QStringLiteral("release savepoint ") + name_);
}

// A failed transaction counts as in a transaction; PQTRANS_ACTIVE and PQTRANS_UNKNOWN do not.
bool inTransaction(const QSqlDatabase& db) {
    const PGTransactionStatusType s = transactionStatus(db);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

// Uses a savepoint inside an open transaction, and otherwise starts a transaction, so scopes nest.
// For example, an outer scope begins a transaction, and a scope inside it opens savepoint
// qf_write_1.
WriteScope::WriteScope(const QSqlDatabase& db) {
    // Nested scopes each need a savepoint name of their own.
    static int counter = 0;
    if (inTransaction(db))
        savepoint_.emplace(db, QStringLiteral("qf_write_%1").arg(++counter));
    else
        transaction_.emplace(db);
}

// Whichever member was made rolls back in its own destructor when commit has not run.
WriteScope::~WriteScope() = default;

// Only one of the two members is ever set.
void WriteScope::commit() {
    if (savepoint_)
        savepoint_->release();
    if (transaction_)
        transaction_->commit();
}

} // namespace qf
