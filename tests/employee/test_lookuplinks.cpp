// The employee window's job lookups where two entries share a name (the lookup editors
// allow it): a box the user leaves alone keeps the entry it was stored with, a pick takes
// the entry picked, and an entry added through New.. is the one selected.
#include <QComboBox>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "sql.h"

using namespace qf;
using namespace qf::test;
using fixture::clickListEntry;

namespace {

// One job lookup: its table, the employee's column and box, and its New.. button with the
// editor that button opens (the editor's name box and its button that adds).
struct JobLookup {
    QByteArray table, nameColumn, idColumn, personColumn, box;
    QByteArray newButton, editor, editorBox, editorAdd;
};

JobLookup jobLookup(const QString& kind) {
    if (kind == u"Company")
        return {"Company",   "Company_Name", "Company_ID", "Company_ID", "txtCompany",
                "Command31", "frmCompany",   "txtCompany", "cmdOK"};
    if (kind == u"Position")
        return {"Position",  "Position_name", "PositionID", "Position_ID", "txtCompPos",
                "Command26", "frmPosition",   "Text1",      "Command1"};
    if (kind == u"Department")
        return {"Department", "Department", "Department_ID", "Department_ID", "txtDepartment",
                "Command27",  "frmDept",    "Text1",         "Command1"};
    return {"Location",  "Location",    "Location_ID", "Location_ID", "txtLocation",
            "Command28", "frmLocation", "Text1",       "Command1"};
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
            {"passed through",
             [](QComboBox* box) {
                 box->setFocus();
                 test::leave(box);
             }},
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
            frmemployee* w = fixture::openedFromTheList(mw, person);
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

    // New.. beside a box whose stored entry has a namesake: the entry added, its name typed
    // with a blank before or after it, is selected by its id and stored at OK, though the
    // list shows its name as it shows the older one's.
    void newEntrySelected_data() { lookupKinds(); }
    void newEntrySelected() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const JobLookup l = jobLookup(kind);
        const int older = addLookupRow(ts.db(), l, name);
        const int person = employeeLinkedTo(ts.db(), l, older);
        // The blank before the name, or after it.
        const QString typed = (kind == u"Position" || kind == u"Location") ? name + u' ' : u' ' + name;
        MainWindowTest mw(ts);
        frmemployee* w = fixture::openedFromTheList(mw, person);
        QVERIFY(w);
        QVERIFY(showPage(w, 1));
        press(w, l.newButton.constData());
        QWidget* editor = mw.newest<QWidget>();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QString::fromLatin1(l.editor));
        type(editor, l.editorBox.constData(), typed);
        press(editor, l.editorAdd.constData());
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        const int added =
            count(ts.db(), QStringLiteral("select max(%1) from %2")
                               .arg(QString::fromLatin1(l.idColumn), QString::fromLatin1(l.table)));
        QVERIFY(added != older);
        QCOMPARE(mw.newest<frmemployee>(), w);
        auto* box = findControl<QComboBox>(w, l.box.constData());
        QCOMPARE(box->currentText(), name);
        QCOMPARE(box->itemData(box->currentIndex()).toInt(), added);
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QCOMPARE(mw.openFrames(), 0);
        QCOMPARE(storedLink(ts.db(), l, person), added);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestLookupLinks)
#include "test_lookuplinks.moc"
