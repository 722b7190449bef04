// The employee window's job lookups where two entries share a name (the lookup editors
// allow it): a box the user leaves alone keeps the entry it was stored with, and a pick
// takes the entry picked.
#include <QComboBox>
#include <QListView>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "sql.h"

using namespace qf;
using namespace qf::test;

namespace {

// One job lookup: its table, and the employee's column and box.
struct JobLookup {
    QByteArray table, nameColumn, idColumn, personColumn, box;
};

JobLookup jobLookup(const QString& kind) {
    if (kind == u"Company")
        return {"Company", "Company_Name", "Company_ID", "Company_ID", "txtCompany"};
    if (kind == u"Position")
        return {"Position", "Position_name", "PositionID", "Position_ID", "txtCompPos"};
    if (kind == u"Department")
        return {"Department", "Department", "Department_ID", "Department_ID", "txtDepartment"};
    return {"Location", "Location", "Location_ID", "Location_ID", "txtLocation"};
}

void lookupKinds() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("company") << "Company"
                             << "Acme";
    QTest::newRow("position") << "Position"
                              << "Clerk";
    QTest::newRow("department") << "Department"
                                << "Sales";
    QTest::newRow("location") << "Location"
                              << "Leeds";
}

int addLookupRow(const QSqlDatabase& db, const JobLookup& l, const QString& name) {
    return insertRow(db, l.table.constData(), {{l.nameColumn.constData(), name}}, l.idColumn.constData());
}

// The ids of the lookup's entries in the order the employee window lists them.
QList<int> listOrder(const QSqlDatabase& db, const JobLookup& l) {
    Sql q(db, QStringLiteral("select %1 from %2 order by %3")
                  .arg(QString::fromLatin1(l.idColumn), QString::fromLatin1(l.table),
                       QString::fromLatin1(l.nameColumn)));
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// Ann Lee, a clerk of her own position, linked to the entry given.
int employeeLinkedTo(const QSqlDatabase& db, const JobLookup& l, int entry) {
    const int id = fixture::storedEmployee(db, fixture::addPosition(db, "Manager"));
    execDirect(db, QStringLiteral("update Person set %1 = %2 where Person_ID = %3")
                       .arg(QString::fromLatin1(l.personColumn))
                       .arg(entry)
                       .arg(id));
    return id;
}

int storedLink(const QSqlDatabase& db, const JobLookup& l, int personId) {
    return count(
        db,
        QStringLiteral("select %1 from Person where Person_ID = ?").arg(QString::fromLatin1(l.personColumn)),
        {personId});
}

// A click on an entry of the box's dropped-down list, as the mouse does it.
void clickListEntry(QComboBox* box, int row) {
    box->showPopup();
    auto* list = qobject_cast<QListView*>(box->view());
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex entry = list->model()->index(row, 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QVERIFY(!list->isVisible());
}

} // namespace

class TestLookupLinks : public SessionTest {
    Q_OBJECT
private slots:
    // The employee is linked to the second of two entries that the list shows with one
    // name. Left alone, passed through or pressed Enter in, the box keeps that link; an
    // entry clicked in the list is the one stored, the namesake too.
    void untouchedBoxKeepsItsLink_data() { lookupKinds(); }
    void untouchedBoxKeepsItsLink() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const JobLookup l = jobLookup(kind);
        // Stored with a blank after it, the second entry is listed as the first is, after it.
        addLookupRow(ts.db(), l, name);
        addLookupRow(ts.db(), l, name + u' ');
        const QList<int> listed = listOrder(ts.db(), l);
        QCOMPARE(listed.size(), 2);
        const int first = listed[0];
        const int second = listed[1];
        const int person = employeeLinkedTo(ts.db(), l, second);

        const QList<QPair<QString, std::function<void(QComboBox*)>>> roads = {
            {"untouched", [](QComboBox*) {}},
            {"passed through", [](QComboBox* box) { box->setFocus(); }},
            {"Enter in the box",
             [](QComboBox* box) {
                 box->setFocus();
                 QTest::keyClick(box, Qt::Key_Return);
             }},
            {"its own entry clicked", [](QComboBox* box) { clickListEntry(box, 1); }},
            {"the namesake clicked", [](QComboBox* box) { clickListEntry(box, 0); }},
        };
        MainWindowTest mw(ts);
        for (const auto& [road, act] : roads) {
            mw.nav.openEmployee(person);
            frmemployee* w = mw.newest<frmemployee>();
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            auto* box = findControl<QComboBox>(w, l.box.constData());
            QVERIFY(box);
            QCOMPARE(box->currentText(), name);
            QCOMPARE(box->itemText(0), name);
            QCOMPARE(box->itemText(1), name);
            act(box);
            QCOMPARE(box->currentText(), name);
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(road + ": " + ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QVERIFY2(storedLink(ts.db(), l, person) == (road == u"the namesake clicked" ? first : second),
                     qPrintable(road));
        }
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestLookupLinks)
#include "test_lookuplinks.moc"
