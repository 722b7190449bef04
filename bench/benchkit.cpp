#include "benchkit.h"

#include <algorithm>
#include <cstdio>

#include <libpq-fe.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "memory.h"
#include "pqconn.h"
#include "programstyle.h"
#include "reportlist.h"
#include "session.h"
#include "testsession.h"

namespace qf::bench {

namespace {

PGconn* connect(const ConnectParams& p) {
    const QByteArray host = p.host.toUtf8(), port = QByteArray::number(p.port), db = p.database.toUtf8(),
                     user = p.user.toUtf8(), pw = p.password.toUtf8();
    // The server settings the program's connections log on with (openConnection).
    const char* keys[] = {"host", "port", "dbname", "user", "password", "options", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                            pw.constData(), "-c random_page_cost=1.1", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK)
        std::fprintf(stderr, "bench: cannot connect: %s", PQerrorMessage(conn));
    return conn;
}

void execQuietly(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "bench: %s: %s", sql, PQresultErrorMessage(r));
    PQclear(r);
}

// The values of "parameters: $1 = '7', $2 = NULL" as SQL literals, by number.
QHash<int, QString> parseParameters(const QString& detail) {
    QHash<int, QString> values;
    int i = 0;
    const int n = int(detail.size());
    while (i < n) {
        i = int(detail.indexOf(u'$', i));
        if (i < 0)
            break;
        int j = i + 1;
        while (j < n && detail.at(j).isDigit())
            ++j;
        const int number = detail.mid(i + 1, j - i - 1).toInt();
        j = int(detail.indexOf(QStringLiteral(" = "), j)) + 3;
        if (j < 3)
            break;
        if (detail.mid(j, 4) == u"NULL") {
            values.insert(number, QStringLiteral("NULL"));
            i = j + 4;
            continue;
        }
        // A quoted value, quotes inside doubled.
        int k = j + 1;
        while (k < n) {
            if (detail.at(k) == u'\'') {
                if (k + 1 < n && detail.at(k + 1) == u'\'') {
                    k += 2;
                    continue;
                }
                break;
            }
            ++k;
        }
        values.insert(number, detail.mid(j, k - j + 1));
        i = k + 1;
    }
    return values;
}

QString withValues(const QString& statement, const QHash<int, QString>& values) {
    static const QRegularExpression mark(QStringLiteral("\\$(\\d+)"));
    QString out;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(statement).mid(from, m.capturedStart() - from);
        out += values.value(m.captured(1).toInt(), m.captured(0));
        from = m.capturedEnd();
    }
    out += QStringView(statement).mid(from);
    return out;
}

bool isWrite(const QString& statement) {
    static const QRegularExpression write(QStringLiteral("^\\s*(insert|update|delete)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(statement).hasMatch();
}

bool isTransactionControl(const QString& statement) {
    static const QRegularExpression control(
        QStringLiteral("^\\s*(begin|commit|rollback|savepoint|release|start transaction|end)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return control.match(statement).hasMatch();
}

int configuredRuns() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QF_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 5;
}

// Counts the widgets painted while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

bool exposed(const QWidget* window) {
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// Runs the event loop until it has nothing left to do. What a key, a click or a new
// window sets going can take several rounds to reach the screen: a list lays itself out
// on a zero timer, a layout that changed asks its parent to lay out again, which moves and
// repaints what it holds, and a window that becomes active repaints what looks different
// when active. The window stands still only after the last of them.
void settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int rounds = 0;
    while (rounds < 1000 && dispatcher->processEvents(QEventLoop::AllEvents))
        ++rounds;
    if (rounds == 1000)
        std::fprintf(stderr, "bench: the event loop never fell idle\n");
}

} // namespace

void showAndPaint(QWidget* window) {
    // Shown as the program shows it: the platform exposes the window, and Qt lays out and
    // paints what can be seen. (grab() would also lay out every control on the pages of
    // a tab widget not shown, which the program does only when such a page is opened.)
    const PaintCounter counter;
    window->show();
    for (int i = 0; i < 1000 && !(counter.paints > 0 && exposed(window)); ++i)
        QCoreApplication::processEvents();
    if (counter.paints == 0 || !exposed(window))
        std::fprintf(stderr, "bench: %s was not shown and painted\n", qPrintable(window->objectName()));
    settle();
}

void showOnScreen(QWidget* window) {
    showAndPaint(window);
    // The platform maps the window through its event queue; until then nothing is painted.
    for (int i = 0; i < 100 && !window->testAttribute(Qt::WA_Mapped); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window->testAttribute(Qt::WA_Mapped))
        std::fprintf(stderr, "bench: %s was never mapped\n", qPrintable(window->objectName()));
    QCoreApplication::processEvents();
}

void repaintChanged(QWidget* window) {
    const PaintCounter counter;
    settle();
    if (counter.paints == 0)
        std::fprintf(stderr, "bench: nothing of %s was repainted\n", qPrintable(window->objectName()));
}

bool start(test::TestSession& ts) {
    // As the program's own process starts.
    keepFreedMemory();
    setUpPainting();
    // The offscreen platform says this of every window shown; the figures are the output.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QStringLiteral("propagateSizeHints")))
                previous(type, context, message);
        });
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    ts.useLanguage(QStringLiteral("English (UK)"));
    return true;
}

std::unique_ptr<Timer> timerFor(test::TestSession& ts) {
    return std::make_unique<Timer>(ts.database()->adminParams(), test::TestServer::admin(),
                                   [&ts] { return pq::handle(ts.db()); });
}

qsizetype rowsOf(const QWidget* window, const char* list) {
    if (const auto* l = window->findChild<ReportList*>(list))
        return l->count();
    if (const auto* c = window->findChild<QComboBox*>(list))
        return c->count();
    return 0;
}

std::unique_ptr<QWidget> onScreen(test::TestSession& ts, const std::function<void()>& menu) {
    menu();
    std::unique_ptr<QWidget> window(ts.navigator.children.takeLast());
    showOnScreen(window.get());
    return window;
}

Outcome childOf(test::TestSession& ts, const std::function<void()>& menu, const char* list) {
    const qsizetype before = ts.navigator.children.size();
    menu();
    if (ts.navigator.children.size() == before) {
        std::fprintf(stderr, "bench: the menu item opened no window: %s\n", qPrintable(ts.prompter.last()));
        return {};
    }
    std::unique_ptr<QWidget> w(ts.navigator.children.takeLast());
    const qsizetype rows = rowsOf(w.get(), list);
    return shown(std::move(w), rows);
}

Outcome dialogOf(test::TestSession& ts, const QString& name, const std::function<void()>& menu, const char* list) {
    qsizetype rows = 0;
    double shownMs = -1;
    QElapsedTimer t;
    t.start();
    ts.dialogs.expect(name, [&](QDialog& dialog) {
        showAndPaint(&dialog);
        shownMs = t.nsecsElapsed() / 1e6;
        rows = rowsOf(&dialog, list);
    });
    menu();
    if (ts.dialogs.pending() > 0)
        std::fprintf(stderr, "bench: %s was not shown: %s\n", qPrintable(name), qPrintable(ts.prompter.last()));
    // Closing it and destroying it come after the user's choice, not before the window shows.
    return {rows, {}, shownMs};
}

// ---- StatementLog ----------------------------------------------------------------------

StatementLog::StatementLog(const ConnectParams& superuser)
    : path_(qEnvironmentVariable("QF_BENCH_SERVERLOG")) {
    ConnectParams p = superuser;
    conn_ = connect(p);
    pid_ = PQbackendPID(conn_);
    if (path_.isEmpty())
        std::fprintf(stderr, "bench: QF_BENCH_SERVERLOG is not set; no bare statements\n");
}

StatementLog::~StatementLog() {
    PQfinish(conn_);
}

QString StatementLog::sendMarker(const QString& tag) {
    // Unique in the log, also among earlier runs': the process and a count, quoted.
    const QString marker = QStringLiteral("'qfbench-%1-%2-%3'").arg(tag).arg(QCoreApplication::applicationPid()).arg(++markers_);
    execQuietly(conn_, ("select " + marker).toUtf8().constData());
    return marker;
}

QStringList StatementLog::capture(const std::function<void()>& work) {
    if (path_.isEmpty()) {
        work();
        return {};
    }
    execQuietly(conn_, "alter system set log_statement = 'all'");
    execQuietly(conn_, "select pg_reload_conf()");
    QFile file(path_);
    // Every backend takes the new setting before its next statement; this connection's
    // marker appearing in the log shows the server has it.
    qint64 from = -1;
    for (int i = 0; i < 200 && from < 0; ++i) {
        const QString marker = sendMarker(QStringLiteral("on"));
        QThread::msleep(10);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray all = file.readAll();
            const qsizetype at = all.lastIndexOf(marker.toUtf8());
            if (at >= 0)
                from = all.indexOf('\n', at) + 1;
            file.close();
        }
    }
    work();
    const QString end = sendMarker(QStringLiteral("end"));
    execQuietly(conn_, "alter system reset log_statement");
    execQuietly(conn_, "select pg_reload_conf()");
    QByteArray text;
    for (int i = 0; i < 200; ++i) {
        if (file.open(QIODevice::ReadOnly)) {
            file.seek(std::max<qint64>(0, from));
            text = file.readAll();
            file.close();
        }
        if (text.contains(end.toUtf8()))
            break;
        QThread::msleep(10);
    }
    text.truncate(text.indexOf(end.toUtf8()));
    // Entries begin "2026-03-10 09:30:00.123 UTC [4711] LOG:  "; a message of several
    // lines goes on in lines that begin with a tab.
    static const QRegularExpression head(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(?:\\.\\d+)? \\S+ \\[(\\d+)\\] (\\w+):  (.*)$"));
    struct Entry {
        int pid;
        QString level, message;
    };
    QList<Entry> entries;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const auto m = head.match(line);
        if (m.hasMatch())
            entries.append({m.captured(1).toInt(), m.captured(2), m.captured(3)});
        else if (line.startsWith(u'\t') && !entries.isEmpty())
            entries.last().message += u'\n' + line.mid(1);
    }
    QStringList statements;
    QHash<int, qsizetype> lastOfPid; // the statement a DETAIL line belongs to
    static const QRegularExpression statement(QStringLiteral("^(?:statement|execute [^:]*): (.*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    for (const Entry& e : entries) {
        if (e.pid == pid_)
            continue;
        if (e.level == u"LOG") {
            const auto m = statement.match(e.message);
            if (m.hasMatch()) {
                statements.append(m.captured(1));
                lastOfPid.insert(e.pid, statements.size() - 1);
            }
        } else if (e.level == u"DETAIL" && e.message.startsWith(u"parameters: ") && lastOfPid.contains(e.pid)) {
            QString& s = statements[lastOfPid.value(e.pid)];
            s = withValues(s, parseParameters(e.message.mid(12)));
        }
    }
    // The other backends are back to logging nothing before the timed runs.
    QThread::msleep(50);
    return statements;
}

// ---- Bare ------------------------------------------------------------------------------

Bare::Bare(const ConnectParams& params, std::function<PGconn*()> programConnection)
    : params_(params), programConnection_(std::move(programConnection)) {}

Bare::~Bare() {
    if (conn_)
        PQfinish(conn_);
}

PGconn* Bare::ownConnection() {
    if (!conn_)
        conn_ = connect(params_);
    return conn_;
}

double Bare::runOn(PGconn* conn, const QStringList& statements) {
    const bool writes = std::any_of(statements.begin(), statements.end(), isWrite);
    QElapsedTimer t;
    t.start();
    if (writes)
        execQuietly(conn, "begin");
    for (const QString& s : statements) {
        if (writes && isTransactionControl(s))
            continue;
        PGresult* r = PQexec(conn, s.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
            std::fprintf(stderr, "bench: bare %s: %s", qPrintable(s.left(200)), PQresultErrorMessage(r));
        // The whole result is received, as pgbench or psql receives it; no value is
        // turned into a string here, since the program's lists make a cell's text only
        // when it is shown.
        PQclear(r);
    }
    if (writes)
        execQuietly(conn, "rollback");
    return t.nsecsElapsed() / 1e6;
}

double Bare::run(const QStringList& statements) {
    PGconn* program = programConnection_ ? programConnection_() : nullptr;
    return runOn(program && PQstatus(program) == CONNECTION_OK ? program : ownConnection(), statements);
}

double Bare::runConnected(const QStringList& statements) {
    QElapsedTimer t;
    t.start();
    PGconn* conn = connect(params_);
    runOn(conn, statements);
    const double ms = t.nsecsElapsed() / 1e6;
    PQfinish(conn);
    return ms;
}

// ---- Timer -----------------------------------------------------------------------------

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void tableRow(const QString& operation, qsizetype rows, double programMs, double statementsMs, double bareMs) {
    const QString path = qEnvironmentVariable("QF_BENCH_TABLE");
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    // Unrounded: scripts/benchtable works out the ratios from these and rounds for print.
    auto figure = [](double ms) { return ms > 0 ? QString::number(ms, 'f', 3) : QStringLiteral("-"); };
    f.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                .arg(operation)
                .arg(rows)
                .arg(figure(programMs), figure(statementsMs), figure(bareMs))
                .toUtf8());
}

Timer::Timer(const ConnectParams& database, const ConnectParams& superuser,
             std::function<PGconn*()> programConnection)
    : log_(superuser), bare_(database, std::move(programConnection)) {}

void Timer::time(const QString& operation, const std::function<Outcome()>& run, const Options& options) {
    if (const QString only = qEnvironmentVariable("QF_BENCH_ONLY"); !only.isEmpty() && !operation.contains(only))
        return;
    const int runs = options.runs > 0 ? options.runs : configuredRuns();
    qsizetype rows = 0;
    // The first run, logged, gives the statements; it also warms the caches.
    QStringList statements = options.bare;
    if (options.setup)
        options.setup();
    {
        Outcome first;
        const QStringList logged = log_.capture([&] { first = run(); });
        if (statements.isEmpty())
            statements = logged;
        rows = first.rows;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    last_ = statements;
    std::vector<double> program, alone, bare;
    for (int i = 0; i < runs; ++i) {
        if (options.setup)
            options.setup();
        {
            QElapsedTimer t;
            t.start();
            Outcome o = run();
            const double ms = t.nsecsElapsed() / 1e6;
            program.push_back(o.shownMs >= 0 ? o.shownMs : ms);
            rows = o.rows;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (options.statementsOnly) {
            QElapsedTimer t;
            t.start();
            options.statementsOnly();
            alone.push_back(t.nsecsElapsed() / 1e6);
        }
        if (!statements.isEmpty())
            bare.push_back(options.newConnection ? bare_.runConnected(statements) : bare_.run(statements));
    }
    const double p = median(program), s = median(alone), b = median(bare);
    // Under 10 ms a tenth of a millisecond is too coarse to read a ratio from.
    const auto ms = [](double v) { return v < 10 ? "%8.2f ms" : "%8.1f ms"; };
    std::printf("%-66s %8lld rows  program ", qPrintable(operation), static_cast<long long>(rows));
    std::printf(ms(p), p);
    if (!alone.empty()) {
        std::printf("  statements ");
        std::printf(ms(s), s);
    }
    if (!bare.empty()) {
        std::printf("  bare ");
        std::printf(ms(b), b);
        std::printf("  %5.2fx  (%lld statements)", p / b, static_cast<long long>(statements.size()));
    }
    std::printf("\n");
    if (qEnvironmentVariableIsSet("QF_BENCH_SHOW_SQL")) {
        for (const QString& st : statements)
            std::printf("    %s\n", qPrintable(st.left(400)));
    }
    std::fflush(stdout);
    tableRow(operation, rows, p, s, b);
}

} // namespace qf::bench
