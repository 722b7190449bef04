#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "db.h"

class QWidget;
namespace qf::test {
class TestSession;
}
typedef struct pg_conn PGconn;

namespace qf::bench {

// What one run of an operation gives back: the rows it listed, and what it leaves
// behind (a window) to be destroyed after the clock has stopped: closing is not opening.
struct Outcome {
    qsizetype rows = 0;
    std::shared_ptr<void> keep;
    // Milliseconds until the window was shown and painted, where the run goes on past
    // that (a modal window runs until it is closed and destroyed); else the whole run.
    double shownMs = -1;
};

// Shows a window as the user gets it (shown, laid out and painted, and every layout and
// repaint that follows done, until the event loop falls idle) and hands it back to be
// destroyed untimed.
template <class W> Outcome shown(std::unique_ptr<W> window, qsizetype rows);
void showAndPaint(QWidget* window);

// A window kept open while the user works in it: shown and painted, and mapped the way
// a window on the screen is, so that a change repaints only what it touched.
void showOnScreen(QWidget* window);
// What the user waits for after a key or a click in a window that showOnScreen showed:
// the program goes back to its event loop, which lays out and repaints what the change
// made out of date (the list that was refilled, the box typed in), not the whole window,
// for as many rounds as that takes, until the loop falls idle.
void repaintChanged(QWidget* window);

// The rows of the window's list or combo box of that name (0 where it has none).
qsizetype rowsOf(const QWidget* window, const char* list);
// The child window that a menu item opened (through the session's navigator), shown on
// the screen as showOnScreen shows it, for a run to work in.
std::unique_ptr<QWidget> onScreen(test::TestSession& ts, const std::function<void()>& menu);
// The child window that a menu item opened (through the session's navigator), shown
// and painted; its rows are those of its list or combo box of that name.
Outcome childOf(test::TestSession& ts, const std::function<void()>& menu, const char* list = "ListView1");
// The modal window of that name that a menu item runs, shown and painted while it runs;
// then it is left as its opener finds it (nothing chosen).
Outcome dialogOf(test::TestSession& ts, const QString& name, const std::function<void()>& menu,
                 const char* list = "ListView1");

// The statements the program sent while it ran a piece of work, read from the
// server's log (QF_BENCH_SERVERLOG, which scripts/bench sets) with the values written in
// as literals: exactly what the program sends, to be run bare.
class StatementLog {
public:
    explicit StatementLog(const ConnectParams& superuser);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // Runs work once with every statement of every connection logged.
    QStringList capture(const std::function<void()>& work);

private:
    QString sendMarker(const QString& tag);
    PGconn* conn_ = nullptr;
    int pid_ = 0;
    QString path_;
    int markers_ = 0;
};

// Statements run bare: plain libpq, simple protocol, each whole result received (no
// value converted), as pgbench would run them. They run on the program's own connection
// when there is one, so that the bare figure and the program's come from the same server
// process: two server processes of one server can differ in speed by a third or more for
// their whole life, which made a ratio measured over two connections say as much about
// where the processes ran as about the program. Otherwise they run on a connection of
// their own with the program's server settings.
class Bare {
public:
    // programConnection gives the program's connection at each run (null: none).
    Bare(const ConnectParams& params, std::function<PGconn*()> programConnection = {});
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // Milliseconds for the statements in turn. Statements that write run inside a
    // transaction that is rolled back, so that every run meets the same data.
    double run(const QStringList& statements);
    // The same on a connection opened for it (what a log-on costs), closed afterwards.
    double runConnected(const QStringList& statements);

private:
    static double runOn(PGconn* conn, const QStringList& statements);
    PGconn* ownConnection();
    ConnectParams params_;
    std::function<PGconn*()> programConnection_;
    PGconn* conn_ = nullptr;
};

// Times operations of the program beside their statements run bare, round by round in
// turn (so that a machine whose speed drifts meets both alike), and prints the medians;
// each figure also goes to the closing table of scripts/bench (QF_BENCH_TABLE).
class Timer {
public:
    // The bare statements run on the connection programConnection gives (see Bare).
    Timer(const ConnectParams& database, const ConnectParams& superuser,
          std::function<PGconn*()> programConnection = {});

    struct Options {
        // The program's statements alone (its store calls), timed beside the whole.
        std::function<void()> statementsOnly;
        // Run before each run, untimed and unlogged (what the user did before).
        std::function<void()> setup;
        // The bare statements run on a connection of their own (a log-on).
        bool newConnection = false;
        // Statements to run bare in place of those read from the log.
        QStringList bare;
        int runs = 0; // 0: QF_BENCH_RUNS, else 5
    };
    void time(const QString& operation, const std::function<Outcome()>& run, const Options& options);
    void time(const QString& operation, const std::function<Outcome()>& run) { time(operation, run, Options{}); }
    void time(const QString& operation, const std::function<Outcome()>& run,
              const std::function<void()>& statementsOnly) {
        Options o;
        o.statementsOnly = statementsOnly;
        time(operation, run, o);
    }

    // The statements the last time() ran bare.
    const QStringList& lastStatements() const { return last_; }

private:
    StatementLog log_;
    Bare bare_;
    QStringList last_;
};

// Opens the benchmark's session on a copy of the benchmark data, with the English (UK)
// regional setting; false (and said why) when it cannot.
bool start(test::TestSession& ts);
// A timer for the session's database.
std::unique_ptr<Timer> timerFor(test::TestSession& ts);

// The median of the figures.
double median(std::vector<double> values);
// Adds a row to the closing table.
void tableRow(const QString& operation, qsizetype rows, double programMs, double statementsMs, double bareMs);

} // namespace qf::bench

#include <QWidget>

template <class W> qf::bench::Outcome qf::bench::shown(std::unique_ptr<W> window, qsizetype rows) {
    showAndPaint(window.get());
    return Outcome{rows, std::shared_ptr<void>(std::move(window))};
}
