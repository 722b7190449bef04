// Times generating the large organisation that the other benchmarks use.
#include <cstdio>

#include <QCoreApplication>

#include "datagen.h"
#include "testsession.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // If the test database cannot be set up, its error is printed and the program exits with 1.
    qf::test::TestDatabase database;
    if (!database.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 1;
    }
    {
        QSqlDatabase db = qf::openConnection("bench", database.adminParams());
        const qf::bench::Size size = qf::bench::configuredSize();
        // There is a single run, since generating writes the data rather than only reading it.
        const double ms = qf::bench::bestOf(1, [&] { qf::bench::generate(db, size); });
        std::printf("generate %d employees with ten years of holidays and absences for %d of them: %.0f ms\n",
                    size.employees, size.employeesWithRecords, ms);
    }
    qf::dropConnection("bench");
    return 0;
}
