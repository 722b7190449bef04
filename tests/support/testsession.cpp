#include "testsession.h"

namespace qf::test {

TestSession::TestSession() {
    Session::Seams seams{&prompter, &dialogs, &navigator, &clock, &desktop};
    Paths paths(home.path());
    paths.ensureFolders();
    session_ = std::make_unique<Session>(seams, paths);
}

TestSession::~TestSession() {
    session_->disconnect();
    database_.reset();
}

QString TestSession::connect() {
    database_ = std::make_unique<TestDatabase>();
    if (!database_->ok())
        return database_->error();
    try {
        session_->connect(database_->adminParams());
        session_->databasename = database_->name();
        session_->currentuser = database_->adminParams().user;
    } catch (const DbError& e) {
        return QStringLiteral("Cannot connect to the test database: ") + e.description();
    }
    return QString();
}

} // namespace qf::test
