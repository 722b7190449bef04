// A stored value longer than the box that shows it (a figure raised by another road, a
// column wider than its box): the record window opened from the main window shows it whole,
// and OK with the box left alone stores it as it was.
#include <functional>

#include <QPointer>
#include <QTest>

#include "db.h"
#include "frmaddcomputer.h"
#include "frmemployee.h"
#include "mainwindowtest.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// One long-value case: the table and id column the read-back query names, the column holding the
// value, the value stored and the text its box must show, how to store and open the record, and
// the object names of the box and the OK button.
struct LongValue {
    const char* table;
    const char* idColumn;
    QString column;
    QVariant stored;
    QString shown; // as the box shows it
    // Stores the record with the long value; its id.
    std::function<int(const QSqlDatabase&, const QVariant&)> seed;
    // The record's window from the main window.
    std::function<QWidget*(MainWindowTest&, int)> open;
    const char* box;
    const char* ok;
};

// Opens the employee as the main window's navigator does and returns the newest employee window it
// made.
QWidget* employeeWindow(MainWindowTest& m, int id) {
    m.nav.openEmployee(id);
    return m.newest<frmemployee>();
}

// The computer window is built, loaded with the id and placed as a child window of the main
// window.
QWidget* computerWindow(MainWindowTest& m, int id) {
    auto* w = new frmaddcomputer(m.main.session());
    w->load(id);
    m.nav.addChild(w);
    return w;
}

int employeeWith(const QSqlDatabase& db, const char* column, const QVariant& value) {
    const int id = addPerson(db, "Lee", "Ann", {{"StartDate", QDate(2020, 1, 1)}});
    // The person is stored first and the column then overwritten, so the value reaches the table
    // whole rather than as a box would let it be typed; the column name is spliced into the SQL
    // text since only values can be bound.
    Sql(db, QStringLiteral("update Person set %1 = ? where Person_ID = ?").arg(QLatin1String(column)))
        .bind(value)
        .bind(id)
        .exec();
    return id;
}

int computerWith(const QSqlDatabase& db, const char* column, const QVariant& value) {
    const int id = addComputer(db, ComputerSeed());
    Sql(db, QStringLiteral("update Computers set %1 = ? where Computer_ID = ?").arg(QLatin1String(column)))
        .bind(value)
        .bind(id)
        .exec();
    return id;
}

// Rebuilt on each call; the data slot and the test both call it, and its keys name the test rows.
QMap<QString, LongValue> cases() {
    QMap<QString, LongValue> c;
    const auto employee = [&](const char* column, const QVariant& stored, const QString& shown,
                              const char* box) {
        return LongValue{
            "Person",
            "Person_ID",
            QString::fromLatin1(column),
            stored,
            shown,
            [column](const QSqlDatabase& db, const QVariant& v) { return employeeWith(db, column, v); },
            employeeWindow,
            box,
            "cmdOK"};
    };
    const auto computer = [&](const char* column, const QVariant& stored, const QString& shown,
                              const char* box) {
        return LongValue{
            "Computers",
            "Computer_ID",
            QString::fromLatin1(column),
            stored,
            shown,
            [column](const QSqlDatabase& db, const QVariant& v) { return computerWith(db, column, v); },
            computerWindow,
            box,
            "Command1"};
    };
    // A pay rise worked out to four decimals, in the ten-character Salary box.
    c["employee salary"] = employee("Salary", "125308.6317", "125308.6317", "Check1");
    c["employee pension percentage"] = employee("CompCon", "12.125", "12.125", "Text25");
    c["computer name"] =
        computer("ComputerName", "FINANCE-WORKSTATION-0001", "FINANCE-WORKSTATION-0001", "Text1");
    return c;
}

} // namespace

class TestStoredWhole : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void shownWholeAndKept_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : cases().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void shownWholeAndKept() {
        QFETCH(QString, name);
        const LongValue c = cases().value(name);
        TestSession ts;
        QF_CONNECT(ts);
        const int id = c.seed(ts.db(), c.stored);
        // Reads the column cast to text, so a number comes back as the database writes it, such as
        // "125308.6317", and before and after compare as strings.
        const auto stored = [&] {
            return scalar(ts.db(),
                          QStringLiteral("select %1::text from %2 where %3 = ?")
                              .arg(c.column, QLatin1String(c.table), QLatin1String(c.idColumn)),
                          {id})
                .toString();
        };
        // Read before any window opens, so the final comparison shows whether OK changed the
        // stored text.
        const QString before = stored();
        {
            MainWindowTest m(ts);
            // QPointer turns null when the window is deleted, which is how the test sees that OK
            // closed it.
            QPointer<QWidget> w = c.open(m, id);
            QVERIFY(w);
            QCOMPARE(shown(w, c.box), c.shown);
            press(w, c.ok);
            // If the window stays open, the failure message lists every prompter text joined by
            // '|', showing what question held it.
            QVERIFY2(!w, qPrintable(ts.prompter.texts().join(u'|')));
            QCOMPARE(m.openFrames(), 0);
        }
        // Checked after the main window is gone, so no prompt may have appeared at any point.
        QCOMPARE(ts.prompter.texts(), QStringList());
        QCOMPARE(stored(), before);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestStoredWhole)
#include "test_storedwhole.moc"
