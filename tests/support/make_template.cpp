// Builds the database that every database test clones: an empty database brought up
// to date by the program's own migrations.
#include <cstdio>

#include <QCoreApplication>

#include "migrations.h"
#include "testdb.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace qf;
    const QString name = test::TestServer::templateName();
    try {
        test::adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(quoteIdent(name)));
        test::adminExec(QStringLiteral("create database %1").arg(quoteIdent(name)));
        {
            QSqlDatabase db = openConnection(QStringLiteral("template"), test::TestServer::admin(name));
            const int n = migrations::apply(db);
            std::printf("template %s: %d migrations applied\n", qPrintable(name), n);
        }
        dropConnection(QStringLiteral("template"));
    } catch (const AppError& e) {
        std::fprintf(stderr, "cannot build the template database: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
