// Times what the program does of its own between start and the login window, and
// between OK and a usable main window, on a large organisation's database.
#include <cstdio>

#include <QApplication>

#include "datagen.h"
#include "frmlogin.h"
#include "mdimain.h"
#include "startupstore.h"
#include "testsession.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qf::test::TestDatabase database;
    if (!database.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 1;
    }
    qf::bench::Size size = qf::bench::configuredSize();
    size.employeesWithRecords = 0;
    {
        QSqlDatabase db = qf::openConnection("gen", database.adminParams());
        qf::bench::generate(db, size);
    }
    qf::dropConnection("gen");

    qf::test::TestSession ts;
    const double window = qf::bench::bestOf(5, [&] {
        qf::mdiMain w(ts.session());
        qf::frmLogin login(QStringLiteral("quillfen"));
        w.show();
        login.show();
        QApplication::processEvents();
    });
    std::printf("main window and login window built and shown: %.1f ms\n", window);

    const double logon = qf::bench::bestOf(5, [&] {
        ts->connect(database.adminParams());
        qf::StartupStore store(ts.db());
        store.loadOptions();
        const auto aiders = store.firstAiders();
        Q_UNUSED(aiders);
    });
    std::printf("log-on: connection, options and first-aider reminders over %d employees: %.1f ms\n",
                size.employees, logon);
    ts->disconnect();
    return 0;
}
