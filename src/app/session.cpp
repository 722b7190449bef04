/*
 * Holds the shared session state and the named Qt SQL connection that windows reach through db().
 * Each open gets a fresh connection name, and the new connection is put in place before the
 * previous one is dropped, so a failed open leaves the old one in use. A lost session connection
 * is reopened lazily from db() with the stored parameters, at most once per trip through the event
 * loop. Private connections are opened and closed by name for windows that hold their own
 * transactions.
 */
#include "session.h"

#include <atomic>

namespace qf {

static std::atomic<int> sessionCounter{0};
static std::atomic<int> privateCounter{0};

Session::Session(const Seams& seams, const Paths& paths)
    : seams_(seams), paths_(paths), settings_(paths.settingsFile()), actionEnd_(std::make_unique<QObject>()),
      dateOrderNews_(std::make_unique<DateOrderNews>()) {
    ++sessionCounter;
}

Session::~Session() {
    disconnect();
}

void Session::setShortDate(const ShortDate& dates) {
    // The new format is stored before the signal, so handlers that read shortdate see it. Nothing
    // is emitted when the format is unchanged.
    const ShortDate before = shortdate;
    shortdate = dates;
    if (before != dates)
        emit dateOrderNews_->changed(before, dates);
}

QString Session::newConnectionName() const {
    // The name holds the object's address in hex and a per-call count, e.g. "qf_session_1a2b_3"
    // for the third name. Two sessions, or two opens of one session, therefore never share a name.
    return QStringLiteral("qf_session_%1_%2").arg(quintptr(this), 0, 16).arg(++generation_);
}

QSqlDatabase Session::db() const {
    if (connName_.isEmpty())
        return QSqlDatabase();
    if (!connectionAlive(QSqlDatabase::database(connName_, false)))
        reopenLost();
    return QSqlDatabase::database(connName_, false);
}

bool Session::connected() const {
    return !connName_.isEmpty() && QSqlDatabase::database(connName_, false).isOpen();
}

void Session::reopenLost() const {
    // After a failed attempt, db() returns the dead connection without trying again until the
    // queued reset runs.
    if (reopenFailed_)
        return;
    const QString name = newConnectionName();
    try {
        openConnection(name, params_);
    } catch (const DbError&) {
        reopenFailed_ = true;
        // Queued: it runs once the handler that failed has returned to the event loop.
        QMetaObject::invokeMethod(
            actionEnd_.get(), [this] { reopenFailed_ = false; }, Qt::QueuedConnection);
        return;
    }
    // The name is switched before the old connection is dropped, so db() never names a dropped
    // connection.
    const QString old = connName_;
    connName_ = name;
    dropConnection(old);
}

void Session::connect(const ConnectParams& params) {
    ConnectParams p = params;
    // The installation's lock timeout is converted to milliseconds, e.g. 5 s gives 5000.
    p.lockTimeoutMs = settings_.lockTimeoutSeconds() * 1000;
    const QString name = newConnectionName();
    openConnection(name, p); // throws; the old connection is kept then
    const QString old = connName_;
    connName_ = name;
    params_ = p;
    // A successful log-on lets db() try reopening again at once.
    reopenFailed_ = false;
    if (!old.isEmpty())
        dropConnection(old);
}

void Session::disconnect() {
    if (connName_.isEmpty())
        return;
    dropConnection(connName_);
    connName_.clear();
}

QString Session::openPrivateConnection() {
    // Names come from a process-wide counter ("qf_private_1", "qf_private_2", ...). Each
    // connection uses the parameters of the current session connection.
    const QString name = QStringLiteral("qf_private_%1").arg(++privateCounter);
    openConnection(name, params_);
    return name;
}

void Session::closePrivateConnection(const QString& name) {
    dropConnection(name);
}

bool Session::privateConnectionAlive(const QString& name) {
    return QSqlDatabase::contains(name) && connectionAlive(QSqlDatabase::database(name, false));
}

QString Session::reopenPrivateConnection(const QString& name) {
    // The dead connection is closed first, so if the open throws, neither the old nor a new
    // connection remains.
    closePrivateConnection(name);
    return openPrivateConnection();
}

} // namespace qf

#include "moc_session.cpp"
