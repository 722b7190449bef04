// Times the telephone directory and the supplier window at a large organisation's size
// (20,000 employees, 20,000 contacts, 5,000 suppliers with a few services and offices
// each): opening the directory, each keystroke of a search as the user types it (the
// queries and the refill of the list together), a service's suppliers, loading a
// supplier and deleting one. Each figure is printed beside the same statements timed
// with psql on the same data.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "datagen.h"
#include "db.h"
#include "frmTelDir.h"
#include "frmaddsupplier.h"
#include "reportlist.h"
#include "testsession.h"

using namespace qf;

namespace {

struct Case {
    explicit Case(const QString& what) : label(what) {}
    QString label;
    double ms = 0;
    int rows = 0;
    QStringList sql; // what psql runs for the same work
};

// The least time of runs, each run's setup untimed.
double best(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    double least = 1e300;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        work();
        least = std::min(least, t.nsecsElapsed() / 1e6);
    }
    return least;
}

// The statements of the directory's stores, with the prefix written in.
QString prefixMatch(const char* column, const QString& prefix) {
    if (prefix.isEmpty())
        return QString();
    return QStringLiteral(" and lower(%1::text) collate \"C\" like lower('%2%')")
        .arg(QLatin1String(column), prefix);
}

QString people(const QString& prefix) {
    return QStringLiteral(
               "select Person_ID, trim(Surname) || ', ' || trim(FirstNames), trim(ExtNo) from Person "
               "where BlnDeleted <> 1 and HasLeft = 0%1 order by lower(Surname::text) collate \"C\", "
               "lower(FirstNames::text) collate \"C\", Person_ID;\n"
               "select contact_id, trim(surname) || ', ' || trim(firstname), trim(phone) from contact "
               "where contact_type = 'Person'%2 order by lower(surname::text) collate \"C\", "
               "lower(firstname::text) collate \"C\", contact_id;")
        .arg(prefixMatch("Surname", prefix), prefixMatch("surname", prefix));
}

QString suppliers(const QString& prefix) {
    return QStringLiteral("select Supplier_ID, trim(Name), trim(phone) from Supplier where true%1 order by "
                          "lower(Name::text) collate \"C\", Supplier_ID;")
        .arg(prefixMatch("Name", prefix));
}

QString suppliersOf(int service, const QString& prefix) {
    return QStringLiteral(
               "select s.Supplier_ID, trim(s.Name), trim(s.phone) from Supplier s join SupplierServices "
               "l on l.Supplier_ID = s.Supplier_ID where l.Services_ID = %1%2 order by "
               "lower(s.Name::text) collate \"C\", s.Supplier_ID;")
        .arg(service)
        .arg(prefixMatch("s.Name", prefix));
}

// Runs every case's statements through psql, five times over, and gives each case the
// best sum of its statements' times.
std::map<QString, double> psqlTimes(const ConnectParams& p, const QList<Case>& cases) {
    QString script = QStringLiteral("\\o /dev/null\n\\timing on\n");
    for (int rep = 0; rep < 5; ++rep) {
        for (const Case& c : cases) {
            script += QStringLiteral("\\echo @") + c.label + u'\n';
            script +=
                QString(c.sql.join(u'\n')).replace(QStringLiteral("{rep}"), QString::number(rep)) + u'\n';
        }
    }
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), p.password);
    psql.setProcessEnvironment(env);
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), p.host,
                QStringLiteral("-p"), QString::number(p.port), QStringLiteral("-U"), p.user,
                QStringLiteral("-d"), p.database, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")});
    psql.write(script.toUtf8());
    psql.closeWriteChannel();
    psql.waitForFinished(600000);
    if (psql.exitCode() != 0)
        std::fprintf(stderr, "psql: %s\n", psql.readAllStandardError().constData());
    std::map<QString, double> sums, bestSums;
    QString current;
    const QRegularExpression time(QStringLiteral("^Time: ([0-9.]+) ms"));
    const auto flush = [&] {
        if (current.isEmpty())
            return;
        auto it = bestSums.find(current);
        if (it == bestSums.end() || sums[current] < it->second)
            bestSums[current] = sums[current];
    };
    for (const QString& line : QString::fromUtf8(psql.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u'@')) {
            flush();
            current = line.mid(1);
            sums[current] = 0;
        } else if (const auto m = time.match(line); m.hasMatch() && !current.isEmpty()) {
            sums[current] += m.captured(1).toDouble();
        }
    }
    flush();
    return bestSums;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    ts->optlanguage = QStringLiteral("English (UK)");
    ts->applyLanguage();
    const QSqlDatabase db = ts.db();
    bench::generate(db, bench::Size{});
    bench::generateSuppliers(db);
    execDirect(db, "vacuum analyze");
    const int runs = 5;
    QList<Case> cases;

    {
        Case c(QStringLiteral("open the directory (services, all three lists)"));
        c.ms = best(
            runs, [] {},
            [&] {
                frmTelDir w(ts.session());
                w.setAttribute(Qt::WA_DeleteOnClose, false);
                c.rows = w.findChild<ReportList*>("ListView1")->count() +
                         2 * w.findChild<ReportList*>("ListView2")->count();
            });
        c.sql = {QStringLiteral("select Service_ID, Service from Services order by Service_ID;"), people({}),
                 suppliers({})};
        cases << c;
    }

    frmTelDir dir(ts.session());
    dir.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* outer = dir.findChild<QTabWidget*>("SSTab2");
    auto* inner = dir.findChild<QTabWidget*>("SSTab3");
    auto* combo = dir.findChild<QComboBox*>("Combo1");

    // One keystroke: the box holds `before` (typed untimed), then the key is pressed.
    struct Key {
        const char* box;
        QString before;
        QString key; // empty: Backspace
        QStringList sql;
    };
    // The first key and the key that empties a box read their list once: the letter
    // tab they select would read the same rows again. In the name box of a service the
    // letter's refill adds the phone numbers.
    const QList<Key> keys = {
        {"Text1", "", "s", {people("s")}},
        {"Text1", "s", "m", {people("sm")}},
        {"Text1", "sm", "i", {people("smi")}},
        {"Text1", "smit", "h", {people("smith")}},
        {"Text1", "smith", "1", {people("smith1")}},
        {"Text1", "smith1", "", {people("smith")}},
        {"Text1", "s", "", {people({})}},
        {"Text2", "", "a", {suppliers("a")}},
        {"Text2", "a", "c", {suppliers("ac")}},
        {"Text2", "a", "", {suppliers({})}},
        {"Text3", "", "a", {suppliersOf(7, "a"), suppliersOf(7, "A")}},
        {"Text3", "a", "", {suppliersOf(7, {}), suppliersOf(7, {})}},
    };
    for (const Key& k : keys) {
        const QString box = QString::fromLatin1(k.box);
        auto* edit = dir.findChild<QLineEdit*>(box);
        const QString typed = k.key.isEmpty() ? k.before.chopped(1) : k.before + k.key;
        Case c(QStringLiteral("keystroke in %1: \"%2\" -> \"%3\"").arg(box, k.before, typed));
        c.ms = best(
            runs,
            [&] {
                outer->setCurrentIndex(box == u"Text1" ? 0 : 1);
                inner->setCurrentIndex(box == u"Text3" ? 1 : 0);
                if (box == u"Text3" && combo->currentIndex() != 6) {
                    combo->setCurrentIndex(6); // "Service 7"
                    emit combo->activated(6);
                }
                edit->setText(k.before);
            },
            [&] {
                if (k.key.isEmpty())
                    QTest::keyClick(edit, Qt::Key_Backspace);
                else
                    QTest::keyClicks(edit, k.key);
            });
        const char* list = box == u"Text1" ? "ListView1" : box == u"Text2" ? "ListView2" : "ListView4";
        c.rows = dir.findChild<ReportList*>(list)->count();
        c.sql = k.sql;
        cases << c;
    }

    {
        Case c(QStringLiteral("choose a service (its suppliers with phones)"));
        outer->setCurrentIndex(1);
        inner->setCurrentIndex(1);
        c.ms = best(
            runs, [&] { combo->setCurrentIndex(6); }, [&] { emit combo->activated(6); });
        c.rows = dir.findChild<ReportList*>("ListView4")->count();
        c.sql = {suppliersOf(7, {})};
        cases << c;
    }

    {
        Case c(QStringLiteral("load a supplier (record, services, offices)"));
        c.ms = best(
            runs, [] {},
            [&] {
                frmaddsupplier w(ts.session());
                w.setAttribute(Qt::WA_DeleteOnClose, false);
                w.load(2500);
                c.rows = w.findChild<ReportList*>("ListView1")->count() +
                         w.findChild<ReportList*>("ListView2")->count();
            });
        c.sql = {QStringLiteral(
                     "select Name, address1, address2, address3, pcode, phone, contact, fax, email from "
                     "Supplier where Supplier_ID = 2500;"),
                 QStringLiteral("select s.Service_ID, s.Service from SupplierServices l join Services s on "
                                "s.Service_ID = l.Services_ID where l.Supplier_ID = 2500 order by "
                                "l.supplierservices_id;"),
                 QStringLiteral(
                     "select supplieroffice_id, address3, phone from supplieroffice where Supplier_ID = "
                     "2500 order by supplieroffice_id;")};
        cases << c;
    }

    {
        // From the by-name list, a different supplier each run; the question answered Yes.
        Case c(QStringLiteral("delete a supplier (unlink equipment, delete, list row)"));
        outer->setCurrentIndex(1);
        inner->setCurrentIndex(0);
        dir.findChild<QLineEdit*>("Text2")->clear();
        auto* byName = dir.findChild<ReportList*>("ListView2");
        auto* del = dir.findChild<QPushButton*>("Command5");
        c.ms = best(
            runs,
            [&] {
                byName->setCurrentRow(byName->count() / 2);
                ts.prompter.answer(Prompter::Answer::Yes);
            },
            [&] { del->click(); });
        c.rows = byName->count();
        // psql deletes other suppliers: 100 to 104, one a repetition.
        c.sql = {QStringLiteral("begin; update Computers set Supplier_ID = null where Supplier_ID = 10{rep}; "
                                "update Software set Supplier_ID = null where Supplier_ID = 10{rep}; "
                                "update Peripherals set Supplier_ID = null where Supplier_ID = 10{rep}; "
                                "delete from Supplier where Supplier_ID = 10{rep}; commit;")};
        cases << c;
    }

    const auto bare = psqlTimes(ts.database()->adminParams(), cases);
    std::printf("%-62s %9s %9s %7s %7s\n", "case", "program", "psql", "ratio", "rows");
    for (const Case& c : cases) {
        const auto it = bare.find(c.label);
        const double psqlMs = it == bare.end() ? 0 : it->second;
        std::printf("%-62s %6.1f ms %6.1f ms %7.2f %7d\n", qPrintable(c.label), c.ms, psqlMs,
                    psqlMs > 0 ? c.ms / psqlMs : 0.0, c.rows);
    }
    return 0;
}
