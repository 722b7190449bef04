#include "session.h"

#include <atomic>

namespace qf {

static std::atomic<int> sessionCounter{0};
static std::atomic<int> privateCounter{0};

Session::Session(const Seams& seams, const Paths& paths)
    : seams_(seams), paths_(paths), settings_(paths.settingsFile()) {
    ++sessionCounter;
}

Session::~Session() {
    disconnect();
}

QSqlDatabase Session::db() const {
    if (connName_.isEmpty())
        return QSqlDatabase();
    return QSqlDatabase::database(connName_, false);
}

bool Session::connected() const {
    return !connName_.isEmpty() && db().isOpen();
}

void Session::connect(const ConnectParams& params) {
    const QString name = QStringLiteral("qf_session_%1_%2").arg(quintptr(this), 0, 16).arg(++generation_);
    openConnection(name, params); // throws; the old connection is kept then
    const QString old = connName_;
    connName_ = name;
    params_ = params;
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
    const QString name = QStringLiteral("qf_private_%1").arg(++privateCounter);
    openConnection(name, params_);
    return name;
}

void Session::closePrivateConnection(const QString& name) {
    dropConnection(name);
}

} // namespace qf
