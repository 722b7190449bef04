#pragma once

// What the administration tests share: a main window over a test session, and logins
// that no other test binary uses and that go again at the end.

#include <memory>

#include <QString>
#include <QStringList>

#include "db.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"
#include "windowtest.h"

namespace admintest {

// The program's main window over a connected test session; child windows go into it.
struct MainFixture {
    MainFixture();
    ~MainFixture();
    // Connects the session to a fresh database; an error text, empty on success.
    QString connect();
    void trigger(const char* item);
    // The open child window of that name, or nullptr.
    QWidget* child(const QString& objectName) const;

    qf::test::TestSession ts;
    std::unique_ptr<qf::mdiMain> main;
    std::unique_ptr<qf::MainNavigator> nav;
};

// A role name of at most 15 characters that only this process uses.
QString roleName(const QString& prefix);
// Drops the role and what it holds, wherever it is; harmless when it is gone.
void dropRole(const QString& name);
// A login role for a test, dropped again on destruction.
struct TestLogin {
    TestLogin(const QString& prefix, const QString& password, const QString& attributes = QString());
    ~TestLogin();
    QString name;
    QString password;
};
// The test server's parameters for a login on a database.
qf::ConnectParams loginParams(const QString& user, const QString& password, const QString& database);
// Whether the login logs on to the database with that password.
bool logsOn(const QString& user, const QString& password, const QString& database);

// Lines of the test server's own log, read from where it stands now: for checking that
// a secret never reached it.
class ServerLog {
public:
    ServerLog();
    QString newText() const;

private:
    qint64 start_ = 0;
};

} // namespace admintest

#define QF_MAIN(f)                                                                                           \
    do {                                                                                                     \
        const QString qf_err_ = (f).connect();                                                               \
        QVERIFY2(qf_err_.isEmpty(), qPrintable(qf_err_));                                                    \
    } while (false)
