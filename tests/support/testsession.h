#pragma once

#include <functional>
#include <memory>

#include <QTemporaryDir>

#include "fakes.h"
#include "session.h"
#include "testdb.h"

namespace qf::test {

// A session with recording and scripted seams, a program folder of its own, and,
// after connect(), a fresh database cloned from the migrated template.
class TestSession {
public:
    TestSession();
    ~TestSession();

    // Clones a database and opens the session connection to it as the test administrator.
    // Returns an error text, empty on success.
    QString connect();
    // Opens the session connection to the database of another, connected session: a
    // second user of the same data. Destroy it before the other session.
    QString connect(TestSession& other);

    Session& session() { return *session_; }
    Session* operator->() { return session_.get(); }
    QSqlDatabase db() const { return session_->db(); }
    TestDatabase* database() { return database_.get(); }

    // Changes the session's options the way the start-up and the options window hand
    // them over: the whole set at once.
    void changeOptions(const std::function<void(Options&)>& change);
    // The regional setting, with the program's dates following it as after a start-up.
    void useLanguage(const QString& language);

    RecordingPrompter prompter;
    ScriptedDialogRunner dialogs;
    RecordingNavigator navigator;
    FakeClock clock;
    RecordingDesktop desktop;
    QTemporaryDir home;

private:
    QString connectTo(const TestDatabase& database);

    std::unique_ptr<Session> session_;
    std::unique_ptr<TestDatabase> database_;
};

// The installation settings a start-up reads: the test server, its administrator, and the
// values a test sets.
QString testServerName();
struct SettingsValues {
    QString server = testServerName();
    QString database;
    QString cleanInstall = QStringLiteral("No");
    QString lastBackup = QStringLiteral("09/03/2026");
    QString serviceCommand;
    QString contact;
    QString adminPassword = TestServer::admin().password;
};
// Writes them into the session's program folder; false when the file cannot be written.
bool writeInstallSettings(TestSession& ts, const SettingsValues& values);

} // namespace qf::test

// Fails the test unless the session could be connected to a fresh database.
#define QF_CONNECT(ts)                                                                                       \
    do {                                                                                                     \
        const QString qf_err_ = (ts).connect();                                                              \
        QVERIFY2(qf_err_.isEmpty(), qPrintable(qf_err_));                                                    \
    } while (false)

// The same for a second session on the first one's database (two users at once).
#define QF_CONNECT_BESIDE(second, first)                                                                     \
    do {                                                                                                     \
        const QString qf_err_ = (second).connect(first);                                                     \
        QVERIFY2(qf_err_.isEmpty(), qPrintable(qf_err_));                                                    \
    } while (false)
