/*
 * Builds a Session wired to the recording and scripted fakes that TestSession owns, over a
 * temporary program folder, and connects it either to a TestDatabase of its own or to another
 * session's database. The destructor disconnects the session before its own database is dropped.
 * connectTo turns a DbError into an error text, so callers read an empty string as success.
 */
#include "testsession.h"

#include "settings.h"

namespace qf::test {

TestSession::TestSession() {
    // The seams point at this object's members; session_ is declared after them, so it is
    // destroyed first and these pointers stay valid for its whole life.
    Session::Seams seams{&prompter, &dialogs, &navigator, &clock, &desktop};
    Paths paths(home.path());
    paths.ensureFolders();
    session_ = std::make_unique<Session>(seams, paths);
}

TestSession::~TestSession() {
    // The connection is closed before the database this session created goes, so nothing still
    // uses it then.
    session_->disconnect();
    database_.reset();
}

QString TestSession::connect() {
    database_ = std::make_unique<TestDatabase>();
    if (!database_->ok())
        return database_->error();
    return connectTo(*database_);
}

QString TestSession::connect(TestSession& other) {
    // A session that never connected has no database to share; an error text is returned instead
    // of dereferencing a null pointer.
    if (!other.database_)
        return QStringLiteral("The other session has no database");
    return connectTo(*other.database_);
}

void TestSession::changeOptions(const std::function<void(Options&)>& change) {
    Options o = session_->options();
    change(o);
    session_->setOptions(o);
}

void TestSession::useLanguage(const QString& language) {
    changeOptions([&](Options& o) { o.optlanguage = language; });
    session_->applyLanguage();
}

// The database name and current user are set only after connect succeeds; on a DbError neither
// changes.
QString TestSession::connectTo(const TestDatabase& database) {
    try {
        session_->connect(database.adminParams());
        session_->databasename = database.name();
        session_->currentuser = database.adminParams().user;
    } catch (const DbError& e) {
        return QStringLiteral("Cannot connect to the test database: ") + e.description();
    }
    return QString();
}

QString testServerName() {
    const ConnectParams p = TestServer::admin();
    // For example, host "localhost" and port 5432 give "localhost:5432".
    return p.host + u':' + QString::number(p.port);
}

bool writeInstallSettings(TestSession& ts, const SettingsValues& s) {
    InstallSettings::Initial init;
    init.server = s.server;
    init.database = s.database;
    init.cleanInstall = s.cleanInstall;
    init.lastBackup = s.lastBackup;
    init.adminLogin = TestServer::admin().user;
    init.adminPassword = s.adminPassword;
    init.defaultUserName = TestServer::admin().user;
    init.serviceCommand = s.serviceCommand;
    init.databaseContact = s.contact;
    return ts->settings().writeInitial(init);
}

} // namespace qf::test
