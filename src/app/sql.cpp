/*
 * Runs SQL on PostgreSQL through libpq directly. The constructor turns ? or :name marks into $n
 * numbers, and bind stores QVariants by parameter number. exec converts the values to libpq
 * parameters, in text form or, for byte arrays, binary, and runs them in one PQexecParams call. It
 * keeps the PGresult, which next and value read, converting each field by its column's type. A
 * per-thread slot lets one select be sent ahead without waiting. The next execParams on that
 * connection with the same text and values takes its result; any other statement first drains and
 * discards it.
 */
#include "sql.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlField>
#include <QTimer>

#include "pqconn.h"

namespace qf {

using pq::connectedHandle;
using pq::ResultPtr;
using pq::runPlain;
using pq::statementError;

namespace {

// Replaces the ? marks (or, in a text without any, the :name marks) outside quotes and
// comments by $1, $2, ... PostgreSQL's own numbered parameters.
QByteArray numberMarks(const QByteArray& in, bool named, QStringList* names, int* count) {
    QByteArray out;
    out.reserve(in.size() + 16);
    const qsizetype n = in.size();
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    qsizetype i = 0;
    while (i < n) {
        const char c = in[i];
        if (c == '\'' || c == '"') {
            // A quoted literal or name; E'...' strings also escape with a backslash.
            const bool backslash = c == '\'' && i > 0 && (in[i - 1] == 'E' || in[i - 1] == 'e') &&
                                   (i < 2 || !isIdent(in[i - 2]));
            // A doubled quote is an escaped quote and does not end the literal. An unterminated
            // literal is copied to the end of the text, and i passes n, which ends the loop.
            qsizetype j = i + 1;
            while (j < n) {
                if (backslash && in[j] == '\\') {
                    j += 2;
                    continue;
                }
                if (in[j] == c) {
                    if (j + 1 < n && in[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += in.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && in[i + 1] == '-') {
            // A -- comment runs up to the newline, which the next pass copies; marks inside the
            // comment are not numbered.
            const qsizetype j = in.indexOf('\n', i);
            const qsizetype end = j < 0 ? n : j;
            out += in.mid(i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            qsizetype j = i + 2;
            int depth = 1;
            while (j < n && depth > 0) {
                if (in[j] == '/' && j + 1 < n && in[j + 1] == '*') {
                    ++depth;
                    j += 2;
                } else if (in[j] == '*' && j + 1 < n && in[j + 1] == '/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            out += in.mid(i, j - i);
            i = j;
        } else if (c == '$' && (i == 0 || !isIdent(in[i - 1])) && i + 1 < n &&
                   !std::isdigit(uchar(in[i + 1]))) {
            // A dollar-quoted string: $$...$$ or $tag$...$tag$.
            qsizetype j = i + 1;
            // This branch is reached only for a $ that neither follows an identifier character nor
            // precedes a digit, so an existing $1 or a name like a$b is copied as it is. The tag
            // runs over identifier characters up to the next $.
            while (j < n && isIdent(in[j]))
                ++j;
            if (j < n && in[j] == '$') {
                const QByteArray tag = in.mid(i, j + 1 - i);
                // The closing tag is the next copy of the same tag; without one, the rest of the
                // text counts as the string.
                const qsizetype close = in.indexOf(tag, j + 1);
                const qsizetype end = close < 0 ? n : close + tag.size();
                out += in.mid(i, end - i);
                i = end;
            } else {
                out += c;
                ++i;
            }
        } else if (c == '?' && !named) {
            // Example: "a = ? and b = '?'" becomes "a = $1 and b = '?'" with count 1.
            out += '$' + QByteArray::number(++*count);
            ++i;
        } else if (c == ':' && i + 1 < n && in[i + 1] == ':') {
            // A :: cast is copied whole, so "x::date" is not read as a mark named date.
            out += "::";
            i += 2;
        } else if (c == ':' && named && i + 1 < n && (std::isalpha(uchar(in[i + 1])) || in[i + 1] == '_')) {
            qsizetype j = i + 1;
            while (j < n && isIdent(in[j]))
                ++j;
            const QString name = QString::fromUtf8(in.mid(i + 1, j - i - 1));
            // A repeated name reuses its number: "a = :id or b = :id" gives $1 twice and count 1.
            // names therefore holds each name once, in first-seen order.
            qsizetype k = names->indexOf(name);
            if (k < 0) {
                names->append(name);
                k = names->size() - 1;
                ++*count;
            }
            out += '$' + QByteArray::number(k + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool isNullValue(const QVariant& v) {
    // Besides a null QVariant, a null QString or QByteArray and an invalid date, time or timestamp
    // count as NULL. An empty non-null text does not, and binds ''.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// A bound value as PostgreSQL's text form of it; the server gives it the type the
// statement asks for, as it would a quoted literal.
struct Param {
    QByteArray data;
    bool null = false;
    bool binary = false;
};

// number is the 1-based parameter number, used only in the error text.
Param toParam(const QVariant& v, int number, const QString& statement) {
    Param p;
    if (isNullValue(v)) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.data = v.toBool() ? "true" : "false";
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        p.data = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        p.data = QByteArray::number(v.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Non-finite doubles are spelled the way PostgreSQL's float input reads them. Finite ones
        // use the shortest text that reads back to the same double.
        if (qIsNaN(d))
            p.data = "NaN";
        else if (qIsInf(d))
            p.data = d > 0 ? "Infinity" : "-Infinity";
        else
            p.data = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QMetaType::QDate:
        p.data = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QTime:
        p.data = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Converting to a fixed offset equal to its own keeps the instant, and makes the ISO text
        // end with that offset, such as +01:00.
        p.data = dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1();
        break;
    }
    case QMetaType::QByteArray:
        p.data = v.toByteArray();
        // Byte arrays are sent in binary format 1, so their bytes reach the server unchanged, NULs
        // included.
        p.binary = true;
        break;
    default:
        p.data = v.toString().toUtf8();
        // libpq hands text values on as C strings: a NUL would silently cut the value
        // short. The server refuses it in any text, so refuse it here the same way.
        if (p.data.contains('\0'))
            throw DbError(DbErrorKind::Other, QStringLiteral("22021"),
                          QStringLiteral("ERROR:  invalid byte sequence for encoding \"UTF8\": 0x00 "
                                         "(parameter %1)")
                              .arg(number),
                          statement);
        break;
    }
    return p;
}

// The type a column's values are read as, as Qt's PostgreSQL driver reads them.
QMetaType::Type columnType(Oid oid) {
    // Only the listed OIDs map to a type; every other column is read as a QString.
    switch (oid) {
    case 16: // bool
        return QMetaType::Bool;
    case 20: // int8
        return QMetaType::LongLong;
    case 21: // int2
    case 23: // int4
    case 26: // oid
    case 24: // regproc
    case 28: // xid
    case 29: // cid
        return QMetaType::Int;
    case 1700: // numeric
    case 700:  // float4
    case 701:  // float8
        return QMetaType::Double;
    case 1082: // date
        return QMetaType::QDate;
    case 1083: // time
    case 1266: // timetz
        return QMetaType::QTime;
    case 1114: // timestamp
    case 1184: // timestamptz
        return QMetaType::QDateTime;
    case 17: // bytea
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

QVariant readValue(const PGresult* res, int row, int column) {
    const Oid oid = PQftype(res, column);
    const QMetaType::Type type = columnType(oid);
    // A NULL field gives a null QVariant of the column's type, so isNull holds while the type
    // still matches the column.
    if (PQgetisnull(res, row, column))
        return QVariant(QMetaType(type));
    const char* val = PQgetvalue(res, row, column);
    const int len = PQgetlength(res, row, column);
    switch (type) {
    case QMetaType::Bool:
        // Only the first character of the server's t/f text is looked at.
        return QVariant(val[0] == 't');
    case QMetaType::LongLong:
        return QVariant(QByteArray::fromRawData(val, len).toLongLong());
    case QMetaType::Int:
        return QVariant(QByteArray::fromRawData(val, len).toInt());
    case QMetaType::Double: {
        // Exact text for numeric: money never passes through a double.
        if (oid == 1700)
            return QVariant(QString::fromLatin1(val, len));
        bool ok = false;
        double d = QByteArray::fromRawData(val, len).toDouble(&ok);
        if (!ok) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return QVariant();
        }
        return QVariant(d);
    }
    case QMetaType::QDate: {
        // The server writes dates as yyyy-mm-dd (the driver sets DateStyle ISO); read
        // those directly, anything else (BC, infinity) the long way.
        auto digits = [&](int from, int n) {
            int v = 0;
            for (int i = from; i < from + n; ++i) {
                if (val[i] < '0' || val[i] > '9')
                    return -1;
                v = v * 10 + (val[i] - '0');
            }
            return v;
        };
        // A 10-character yyyy-mm-dd text is read digit by digit. A non-digit makes digits return
        // -1 and sends the text to fromString. A month or day out of range gives an invalid QDate.
        if (len == 10 && val[4] == '-' && val[7] == '-') {
            const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
            if (y >= 0 && m >= 0 && d >= 0)
                return QVariant(QDate(y, m, d));
        }
        return QVariant(QDate::fromString(QString::fromLatin1(val, len), Qt::ISODate));
    }
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val, len), Qt::ISODateWithMs));
    case QMetaType::QDateTime: {
        // "2026-03-10 09:15:00.5+01": ISO once the blank is a T and the offset has minutes.
        QString text = QString::fromLatin1(val, len);
        // Character 10 is the blank between date and time; ISO needs a T there.
        text.replace(10, 1, u'T');
        static const QRegularExpression hoursOnly(QStringLiteral("[+-]\\d\\d$"));
        // Only timestamptz carries an offset, and it may be whole hours such as +01, which ISO
        // parsing needs as +01:00.
        if (oid == 1184 && hoursOnly.match(text).hasMatch())
            text += QStringLiteral(":00");
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        // timestamptz values are converted to local time; plain timestamps are kept as parsed.
        return QVariant(oid == 1184 ? dt.toLocalTime() : dt);
    }
    case QMetaType::QByteArray: {
        size_t size = 0;
        // The decoded bytes are copied into the QByteArray before libpq's buffer is freed.
        unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &size);
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        PQfreemem(data);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(val, len));
    }
}

bool operator==(const Param& a, const Param& b) {
    // Used when takeAhead compares the parameters sent ahead with those about to run.
    return a.null == b.null && a.binary == b.binary && a.data == b.data;
}

// A statement's values as libpq takes them; the arrays point into params.
struct Bound {
    std::vector<Param> params;
    std::vector<const char*> data;
    std::vector<int> lengths;
    std::vector<int> formats;

    // The pointer arrays are filled only after every Param exists. A NULL gets a null pointer. If
    // toParam throws, construction stops there.
    Bound(const QList<QVariant>& values, const QString& statement) {
        params.reserve(size_t(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i)
            params.push_back(toParam(values.at(i), int(i) + 1, statement));
        data.resize(params.size());
        lengths.resize(params.size());
        formats.resize(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            data[i] = params[i].null ? nullptr : params[i].data.constData();
            lengths[i] = int(params[i].data.size());
            formats[i] = params[i].binary ? 1 : 0;
        }
    }
    int count() const { return int(params.size()); }
};

// The select sent ahead (one at a time, per thread): the connection it went out on, the
// server process that runs it, and the statement with its values.
struct Ahead {
    PGconn* conn = nullptr;
    // The server process ID at sending, checked by takeAhead to tell a reconnected handle apart.
    int backend = 0;
    QByteArray sql;
    std::vector<Param> params;
    quint64 serial = 0; // which sending this is
};

Ahead& ahead() {
    // One slot per thread, so a later send-ahead overwrites its record.
    thread_local Ahead a;
    return a;
}

// The result of the statement sent ahead on conn when it is this very statement; null
// otherwise, after letting the one sent ahead finish and throwing its rows away (libpq
// would not send another statement while one is still being answered).
ResultPtr takeAhead(PGconn* conn, const QByteArray& sql, const std::vector<Param>& params) {
    Ahead& slot = ahead();
    // A slot for another connection is left as it is.
    if (slot.conn != conn)
        return {};
    // The slot is emptied first, so a statement sent ahead is taken at most once, whatever
    // follows.
    const Ahead sent = std::exchange(slot, Ahead());
    // Anything else run on the connection since has already read it (PQexec does).
    if (PQtransactionStatus(conn) != PQTRANS_ACTIVE || PQbackendPID(conn) != sent.backend)
        return {};
    // Results are read until libpq returns null, which leaves the connection free again. Only the
    // first is kept; the rest are cleared.
    ResultPtr first;
    while (PGresult* r = PQgetResult(conn)) {
        if (!first)
            first.reset(r);
        else
            PQclear(r);
    }
    // The comparison comes after draining, so on a mismatch the caller can still run its own
    // statement, and ResultPtr frees the drained result.
    if (sent.sql != sql || sent.params != params)
        return {};
    return first;
}

} // namespace

void pq::forgetAhead(PGconn* conn) {
    // Clearing the slot of a closed connection keeps takeAhead and the pending timer from using
    // its handle.
    if (ahead().conn == conn)
        ahead() = Ahead();
}

void pq::sendAhead(const QSqlDatabase& db, const QByteArray& sql, const QList<QVariant>& values) {
    PGconn* conn = db.isOpen() ? handle(db) : nullptr;
    // Only an open, healthy connection outside any transaction block is used; otherwise nothing is
    // sent and the statement later runs the ordinary way.
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return;
    std::optional<Bound> bound;
    try {
        bound.emplace(values, QString::fromUtf8(sql));
    } catch (const DbError&) {
        return; // the statement itself will report it
    }
    // PQsendQueryParams returns without waiting for the rows. A failed send leaves the slot as it
    // was.
    if (PQsendQueryParams(conn, sql.constData(), bound->count(), nullptr, bound->data.data(),
                          bound->lengths.data(), bound->formats.data(), 0) != 1)
        return;
    // Each sending gets a new number, so the timer below drains only its own statement and never
    // one sent ahead later.
    static thread_local quint64 sent = 0;
    const quint64 serial = ++sent;
    ahead() = Ahead{conn, PQbackendPID(conn), sql, std::move(bound->params), serial};
    // Rows nobody reads are not left waiting: the server process stays blocked sending a
    // large result, holding its locks and its snapshot, until the connection's next
    // statement, however long the program then sits idle. A window reads them before the
    // program is back in its event loop; if it failed first, they are read and dropped there.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // This runs on a later pass of the event loop. takeAhead with an empty text and no values
        // never matches these values, so it drains and drops rows nobody took.
        QTimer::singleShot(0, app, [serial] {
            // A connection closed since has been forgotten (forgetAhead).
            if (const Ahead& slot = ahead(); slot.conn && slot.serial == serial)
                takeAhead(slot.conn, QByteArray(), {});
        });
    }
}

ResultPtr pq::execParams(const QSqlDatabase& db, const QByteArray& sql, const QList<QVariant>& values,
                         const QString& statement) {
    PGconn* conn = connectedHandle(db, statement);
    Bound bound(values, statement);
    // A result sent ahead is used only for the same text and equal parameters; otherwise the
    // statement is run now.
    ResultPtr res = takeAhead(conn, sql, bound.params);
    if (!res)
        res.reset(PQexecParams(conn, sql.constData(), bound.count(), nullptr, bound.data.data(),
                               bound.lengths.data(), bound.formats.data(), 0));
    // A null result from libpq is treated as a fatal error, so it is reported rather than read.
    const ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw statementError(conn, res.get(), statement);
    return res;
}

void Sql::sendAhead() const {
    // The statement is sent only when values_ has one entry per mark, the count exec requires.
    if (values_.size() == marks_)
        pq::sendAhead(db_, sql_, values_);
}

struct Sql::Result {
    ResultPtr res;
    // -1 when the statement returns no rows.
    int rows = 0;
    int columns = 0;
};

Sql::Sql(const QSqlDatabase& db, const QString& text) : db_(db), text_(text) {
    const QByteArray utf8 = text.toUtf8();
    // The first pass numbers ? marks. Only when it finds none is the text read again for :name
    // marks, so a positional statement has no names for bind(name, value) to find.
    sql_ = numberMarks(utf8, false, &names_, &marks_);
    if (marks_ == 0)
        sql_ = numberMarks(utf8, true, &names_, &marks_);
}

Sql& Sql::bind(const QVariant& value) {
    // Binding past the end grows values_ with null QVariants, which bind NULL if left unset.
    if (values_.size() <= nextPositional_)
        values_.resize(nextPositional_ + 1);
    values_[nextPositional_++] = value;
    return *this;
}

Sql& Sql::bind(const QString& placeholder, const QVariant& value) {
    // ":id" and "id" name the same mark; its index in names_ is its parameter number less one.
    const QString name = placeholder.startsWith(u':') ? placeholder.mid(1) : placeholder;
    const qsizetype k = names_.indexOf(name);
    if (k < 0)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("No placeholder ") + placeholder, text_);
    if (values_.size() <= k)
        values_.resize(k + 1);
    values_[k] = value;
    return *this;
}

Sql& Sql::exec() {
    // The old result is dropped first, so a failed exec leaves no rows to read.
    result_.reset();
    row_ = -1;
    if (values_.size() != marks_)
        throw DbError(
            DbErrorKind::Other, QString(),
            QStringLiteral("The statement takes %1 values, %2 were bound").arg(marks_).arg(values_.size()),
            text_);
    // Positional binding restarts before the statement runs, so it restarts even when the
    // statement throws.
    nextPositional_ = 0;
    ResultPtr res = pq::execParams(db_, sql_, values_, text_);
    const ExecStatusType st = PQresultStatus(res.get());
    auto result = std::make_shared<Result>();
    // A statement without rows gets -1, so next is false at once and size reports -1.
    result->rows = st == PGRES_TUPLES_OK ? PQntuples(res.get()) : -1;
    result->columns = PQnfields(res.get());
    result->res = std::move(res);
    result_ = std::move(result);
    return *this;
}

bool Sql::next() {
    // row_ starts at -1, so the first call moves to row 0.
    if (!result_ || row_ + 1 >= result_->rows)
        return false;
    ++row_;
    return true;
}

QVariant Sql::value(int column) const {
    // Out-of-range reads, including any before the first next, give an invalid QVariant.
    if (!result_ || row_ < 0 || row_ >= result_->rows || column < 0 || column >= result_->columns)
        return QVariant();
    return readValue(result_->res.get(), row_, column);
}

QVariant Sql::value(const QString& column) const {
    if (!result_)
        return QVariant();
    for (int c = 0; c < result_->columns; ++c) {
        // Names compare case-insensitively, and the first match wins.
        if (QString::fromUtf8(PQfname(result_->res.get(), c)).compare(column, Qt::CaseInsensitive) == 0)
            return value(c);
    }
    return QVariant();
}

int Sql::size() const {
    return result_ ? result_->rows : -1;
}

int Sql::rowsAffected() const {
    // PQcmdTuples gives empty text for commands that report no count, which reads as 0.
    return result_ ? QByteArray(PQcmdTuples(result_->res.get())).toInt() : -1;
}

QSqlRecord Sql::record() const {
    QSqlRecord rec;
    if (!result_)
        return rec;
    for (int c = 0; c < result_->columns; ++c) {
        // Each field takes columnType's type and the current row's value, which is invalid before
        // next.
        QSqlField f(QString::fromUtf8(PQfname(result_->res.get(), c)),
                    QMetaType(columnType(PQftype(result_->res.get(), c))));
        f.setValue(value(c));
        rec.append(f);
    }
    return rec;
}

int Sql::execReturningId() {
    exec();
    if (!next())
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("The statement returned no id"), text_);
    return value(0).toInt();
}

QVariant Sql::execScalar() {
    exec();
    return next() ? value(0) : QVariant();
}

Sql& Sql::execOne(const QString& goneMessage) {
    exec();
    // A select (size 0 or more) must have a row and is left on it. Other statements must report a
    // changed row, so an update that matched none throws.
    const bool found = size() >= 0 ? next() : rowsAffected() > 0;
    if (!found)
        throw AppError(errnum::NotFound, goneMessage);
    return *this;
}

bool Sql::isNull(int column) const {
    return value(column).isNull();
}

// A NULL is checked for first: a null number's text would be "0".
QString Sql::text(int column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

int Sql::toInt(int column) const {
    return value(column).toInt();
}

std::optional<int> Sql::optionalInt(int column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool Sql::toBool(int column) const {
    return value(column).toBool();
}

QDate Sql::toDate(int column) const {
    return value(column).toDate();
}

void execDirect(const QSqlDatabase& db, const QString& text) {
    runPlain(connectedHandle(db, text), text.toUtf8(), text);
}

void runScript(const QSqlDatabase& db, const QByteArray& script) {
    // Only the first 200 bytes of the script are kept for messages.
    const QString shown = QString::fromUtf8(script.left(200));
    runPlain(connectedHandle(db, shown), script, shown);
}

QVariant nullDate() {
    // Typed null QVariants, which isNullValue binds as NULL.
    return QVariant(QMetaType(QMetaType::QDate));
}
QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}
QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : nullDate();
}

QVariant intOrNull(const std::optional<int>& n) {
    return n ? QVariant(*n) : nullInt();
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Example: "50%_a" becomes "50\%\_a".
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString quoteIdent(const QString& name) {
    QString s = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QVariant textValue(const QString& text) {
    // Only a null QString is replaced; every other text, including an empty non-null one, binds as
    // it is.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace qf
