// Makes the database every benchmark starts from: the migrated template filled with a
// large organisation's data in every area, at the size scripts/bench was given.
//     qf_bench_data NAME
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "datagen.h"
#include "testdb.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace qf;
    if (argc < 2) {
        std::fprintf(stderr, "usage: qf_bench_data NAME\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer t;
    t.start();
    try {
        // With (force), the database is dropped even while other sessions hold it. The fresh one
        // is then copied from the migrated template.
        test::adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(quoteIdent(name)));
        test::adminExec(QStringLiteral("create database %1 template %2")
                            .arg(quoteIdent(name), quoteIdent(test::TestServer::templateName())));
        {
            // db lives in this inner block so it is destroyed before dropConnection removes the
            // named connection that it still refers to.
            QSqlDatabase db = openConnection(QStringLiteral("data"), test::TestServer::admin(name));
            bench::generateAll(db);
            // Each call runs its own select count(*); the table name is inserted into the query
            // text as given.
            auto count = [&](const char* table) {
                return Sql(db, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
                    .execScalar()
                    .toLongLong();
            };
            // elapsed() is in milliseconds, so dividing by 1000 and printing with no decimals
            // gives whole seconds: 83,456 ms prints as 83 s. The time includes the counting.
            std::printf("benchmark data %s: %lld employees, %lld holidays, %lld absences, %lld computers, "
                        "%lld peripherals, %lld calls, %lld suppliers, %lld contacts, %lld programmes, "
                        "%lld bookings, %lld petty-cash rows; made in %.0f s\n",
                        qPrintable(name), count("Person"), count("Holiday"), count("Absence"),
                        count("Computers"), count("Peripherals"), count("HelpdeskCalls"), count("Supplier"),
                        count("contact"), count("Training"), count("PersonTraining"), count("pettycash"),
                        t.elapsed() / 1000.0);
        }
        dropConnection(QStringLiteral("data"));
    } catch (const AppError& e) {
        std::fprintf(stderr, "cannot make the benchmark data: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
