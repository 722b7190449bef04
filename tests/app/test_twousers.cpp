// Two users on one record: each record window writes only what its user changed over the
// row as it loaded it, keeps what someone else saved meanwhile in the other boxes, and asks
// only about a box both changed.
#include <functional>
#include <memory>

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "db.h"
#include "frmCompany.h"
#include "frmTelDir.h"
#include "frmaddcall.h"
#include "frmaddcomputer.h"
#include "frmaddsupplier.h"
#include "frmemployee.h"
#include "frmsoftware.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "peripheralwindow.h"
#include "reportlist.h"
#include "seed.h"
#include "session.h"
#include "suppliersmenu.h"
#include "testsession.h"
#include "twousers.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// A stored record and, for one edited in a dialog, the record whose window opens it.
struct Seeded {
    // The stored record's id.
    int id = 0;
    // The id of the record whose window opens the dialog, the supplier for an office and the
    // person for a note; 0 where no dialog is used.
    int parent = 0;
};

// One record window, as its user reaches it, and the row it saves.
struct RecordCase {
    QString thing; // as the messages name it
    // Table and id column are spliced into the SQL that reads, changes and deletes the row.
    QString table;
    QString idColumn;
    // When set, deleting marks BlnDeleted = 1 instead of removing the row, and stored() then
    // reports the record as deleted.
    bool softDelete = false;
    // Stores the record, and any parent it needs, and returns their ids.
    std::function<Seeded(const QSqlDatabase&)> seed;
    // The record's window, in the main window; for a dialog, the window it is opened from.
    std::function<QWidget*(MainWindowTest&, const Seeded&)> open;
    // A dialog: its name, how it is opened from that window, and the window's close button.
    const char* dialog = nullptr;
    std::function<void(QWidget*)> openDialog = {};
    const char* closeParent = nullptr;
    // For a dialog: whether that window's list shows the record.
    std::function<bool(QWidget*)> listed = {};
    // The box the first user changes and the one the second changes, with their columns.
    const char* boxA;
    // columnA and columnB are the columns behind boxA and boxB, read back by stored().
    QString columnA;
    const char* boxB;
    QString columnB;
    // Object names of the buttons that save and that abandon the edit, in the record window or in
    // its dialog.
    const char* ok;
    const char* cancel;
    // Box B's label as the question about it names it.
    QString labelB = {};
};

// A record window set up as its list sets it up, placed in the main window.
template <class W> QWidget* opened(MainWindowTest& mw, int id) {
    // Builds the window on the session, loads the record and hands it to the navigator as a child
    // window.
    auto* w = new W(mw.main.session());
    w->load(id);
    mw.nav.addChild(w);
    return w;
}

Seeded seedRow(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn) {
    // Only the id is filled in; parent stays 0.
    return {insertRow(db, table, columns, idColumn)};
}

QMap<QString, RecordCase> recordCases() {
    // Rebuilt on each call, so each test row gets fresh seed and open functions; the keys name the
    // rows.
    QMap<QString, RecordCase> c;
    c["computer"] = {
        .thing = "computer",
        .table = "Computers",
        .idColumn = "Computer_ID",
        .seed =
            [](const QSqlDatabase& db) {
                return seedRow(db, "Computers",
                               {{"ComputerName", "PC1"}, {"Manufacturer", "Dell"}, {"Model", "GX"}},
                               "Computer_ID");
            },
        .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmaddcomputer>(mw, r.id); },
        .boxA = "Text2",
        .columnA = "Manufacturer",
        .boxB = "Text5",
        .columnB = "Model",
        .ok = "Command1",
        .cancel = "Command2",
        .labelB = "Model"};
    // Printers, scanners and monitors share the Peripherals table, told apart by its Type column,
    // so each kind gets its own case, keyed by its lower-cased type name, that opens the window
    // made for that kind.
    for (const auto kind : {EquipmentKind::Printer, EquipmentKind::Scanner, EquipmentKind::Monitor}) {
        const QString type = equipmentType(kind);
        c[type.toLower()] = {
            .thing = type.toLower(),
            .table = "Peripherals",
            .idColumn = "peripheral_ID",
            .softDelete = true,
            .seed =
                [type](const QSqlDatabase& db) {
                    return seedRow(
                        db, "Peripherals",
                        {{"Type", type}, {"Manufacturer", "HP"}, {"Model", "X1"}, {"Location", "Office"}},
                        "peripheral_ID");
                },
            .open = [kind](MainWindowTest& mw, const Seeded& r) -> QWidget* {
                PeripheralWindow* w = newPeripheralWindow(mw.main.session(), kind);
                w->load(r.id);
                mw.nav.addChild(w);
                return w;
            },
            .boxA = "Text1",
            .columnA = "Manufacturer",
            .boxB = "Text5",
            .columnB = "Model",
            .ok = "Command1",
            .cancel = "Command2",
            .labelB = "Model"};
    }
    c["software"] = {
        .thing = "software product",
        .table = "Software",
        .idColumn = "Software_ID",
        .seed =
            [](const QSqlDatabase& db) {
                return seedRow(db, "Software", {{"Manufacturer", "Acme"}, {"Product", "Writer"}},
                               "Software_ID");
            },
        .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmsoftware>(mw, r.id); },
        .boxA = "Text11",
        .columnA = "Manufacturer",
        .boxB = "Text10",
        .columnB = "Product",
        .ok = "Command1",
        .cancel = "Command2",
        .labelB = "Product"};
    c["call"] = {.thing = "call",
                 .table = "HelpdeskCalls",
                 .idColumn = "Call_ID",
                 .seed =
                     [](const QSqlDatabase& db) {
                         return seedRow(db, "HelpdeskCalls",
                                        {{"Fault_Type", "Network"},
                                         {"Description", "No network"},
                                         {"CurrentStatus", "Open"}},
                                        "Call_ID");
                     },
                 .open = [](MainWindowTest& mw, const Seeded& r) -> QWidget* {
                     // The call window comes straight from showCall rather than from the opened
                     // template.
                     return showCall(mw.main.session(), r.id);
                 },
                 .boxA = "Text6",
                 .columnA = "Description",
                 .boxB = "Text1",
                 .columnB = "Resolution",
                 .ok = "Command1",
                 .cancel = "Command2",
                 .labelB = "Resolution"};
    c["supplier"] = {
        .thing = "supplier",
        .table = "Supplier",
        .idColumn = "Supplier_ID",
        .seed =
            [](const QSqlDatabase& db) {
                return seedRow(db, "Supplier", {{"Name", "Acme"}}, "Supplier_ID");
            },
        .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmaddsupplier>(mw, r.id); },
        .boxA = "Text2",
        .columnA = "address1",
        .boxB = "Text8",
        .columnB = "email",
        .ok = "Command1",
        .cancel = "Command2",
        .labelB = "Email Address"};
    // The supplier window's Other Offices tab: View on the office's row.
    c["office"] = {
        .thing = "branch office",
        .table = "supplieroffice",
        .idColumn = "supplieroffice_id",
        .seed =
            [](const QSqlDatabase& db) {
                // An office needs a supplier first; its id goes in parent, since the office is
                // reached through the supplier's window.
                const int supplier = insertRow(db, "Supplier", {{"Name", "Acme"}}, "Supplier_ID");
                return Seeded{insertRow(db, "supplieroffice",
                                        {{"Supplier_ID", supplier}, {"address3", "York"}},
                                        "supplieroffice_id"),
                              supplier};
            },
        .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmaddsupplier>(mw, r.parent); },
        .dialog = "frmOffice",
        .openDialog =
            [](QWidget* supplier) {
                // Selects the only office row in ListView2, then Command7 opens its dialog.
                clickRow(findControl<ReportList>(supplier, "ListView2"), 0);
                press(supplier, "Command7");
            },
        .closeParent = "Command2",
        .listed =
            [](QWidget* supplier) { return findControl<ReportList>(supplier, "ListView2")->count() == 1; },
        .boxA = "Text1",
        .columnA = "address1",
        .boxB = "Text8",
        .columnB = "email",
        .ok = "Command1",
        .cancel = "Command2",
        .labelB = "Email Address"};
    // The telephone directory: a double-click on the contact.
    c["contact"] = {
        .thing = "contact",
        .table = "contact",
        .idColumn = "contact_id",
        .seed =
            [](const QSqlDatabase& db) {
                return seedRow(
                    db, "contact",
                    {{"contact_type", "Person"}, {"firstname", "Ann"}, {"surname", "Lee"}, {"phone", "0113"}},
                    "contact_id");
            },
        .open = [](MainWindowTest& mw, const Seeded&) -> QWidget* {
            // The contact needs no id to open: the telephone directory lists it, and the newest
            // directory window is returned.
            suppliers::telephoneDirectory(mw.main.session());
            return mw.newest<frmTelDir>();
        },
        .dialog = "frmAddPerson",
        .openDialog =
            [](QWidget* directory) { doubleClickRow(findControl<ReportList>(directory, "ListView1"), 0); },
        .closeParent = "Command4",
        .listed =
            [](QWidget* directory) {
                // The directory shows the seeded contact as "Lee, Ann", surname first.
                return findControl<ReportList>(directory, "ListView1")->text(0, 0) == QString("Lee, Ann");
            },
        .boxA = "Text2",
        .columnA = "email",
        .boxB = "Text3",
        .columnB = "fax",
        .ok = "Command2",
        .cancel = "Command1",
        .labelB = "Fax"};
    c["company"] = {.thing = "company",
                    .table = "Company",
                    .idColumn = "Company_ID",
                    .seed =
                        [](const QSqlDatabase& db) {
                            return seedRow(db, "Company", {{"Company_Name", "Acme"}}, "Company_ID");
                        },
                    .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmCompany>(mw, r.id); },
                    .boxA = "txtAddress1",
                    .columnA = "address1",
                    .boxB = "txtTelNo",
                    .columnB = "Tel_NO",
                    .ok = "cmdOK",
                    .cancel = "cmdCancel",
                    .labelB = "Tel No"};
    c["training"] = {
        .thing = "training programme",
        .table = "Training",
        .idColumn = "Training_ID",
        .softDelete = true,
        .seed =
            [](const QSqlDatabase& db) {
                // A training record needs a course row first, whose id it stores.
                const int course = insertRow(db, "Courses", {{"Title", "First Aid"}}, "Course_ID");
                return seedRow(db, "Training",
                               {{"tdate", QDate(2026, 3, 1)},
                                {"Edate", QDate(2026, 3, 2)},
                                {"TTime", "09:30"},
                                {"Course_ID", course},
                                {"Location", "Room 1"},
                                {"Instructor", "Ms Teach"}},
                               "Training_ID");
            },
        .open = [](MainWindowTest& mw, const Seeded& r) { return opened<frmtraining>(mw, r.id); },
        .boxA = "Text4",
        .columnA = "Location",
        .boxB = "Text5",
        .columnB = "Instructor",
        .ok = "Command2",
        .cancel = "Command3",
        .labelB = "Instructor"};
    c["employee"] = {.thing = "employee",
                     .table = "Person",
                     .idColumn = "Person_ID",
                     .softDelete = true,
                     .seed =
                         [](const QSqlDatabase& db) {
                             return Seeded{addPerson(db, "Lee", "Ann", {{"StartDate", QDate(2020, 1, 1)}})};
                         },
                     .open = [](MainWindowTest& mw, const Seeded& r) -> QWidget* {
                         mw.nav.openEmployee(r.id);
                         return mw.newest<frmemployee>();
                     },
                     .boxA = "txtSurname",
                     .columnA = "Surname",
                     .boxB = "txtAddress1",
                     .columnB = "address1",
                     .ok = "cmdOK",
                     .cancel = "Command30",
                     .labelB = "Address"};
    return c;
}

// The records edited in a dialog: the branch office, the contact and, as the employee
// window's sub-records are, a note.
QMap<QString, RecordCase> dialogCases() {
    // The office and contact cases come from recordCases unchanged; only the note is defined here.
    const QMap<QString, RecordCase> records = recordCases();
    QMap<QString, RecordCase> c{{"office", records.value("office")}, {"contact", records.value("contact")}};
    c["note"] = {.thing = "note",
                 .table = "Notes",
                 .idColumn = "Note_ID",
                 .seed =
                     [](const QSqlDatabase& db) {
                         // The note belongs to a person whose id goes in parent, since the note
                         // dialog is reached through that person's employee window.
                         const int person = addPerson(db, "Lee", "Ann", {{"StartDate", QDate(2020, 1, 1)}});
                         return Seeded{insertRow(db, "Notes",
                                                 {{"person_id", person},
                                                  {"Date", QDate(2026, 3, 1)},
                                                  {"Description", "called in"}},
                                                 "Note_ID"),
                                       person};
                     },
                 .open = [](MainWindowTest& mw, const Seeded& r) -> QWidget* {
                     mw.nav.openEmployee(r.parent);
                     return mw.newest<frmemployee>();
                 },
                 .dialog = "frmNotes",
                 .openDialog =
                     [](QWidget* employee) {
                         // A failure here is recorded and returns from the lambda only, so nothing
                         // is clicked.
                         QVERIFY(showPage(employee, 3));
                         // Selects the first note in ListView1 on that page, then Command8 opens
                         // its dialog.
                         clickRow(findControl<ReportList>(employee, "ListView1"), 0);
                         press(employee, "Command8");
                     },
                 .closeParent = "Command30",
                 .boxA = "Text1",
                 .columnA = "Date",
                 .boxB = "Text2",
                 .columnB = "Description",
                 .ok = "Command1",
                 .cancel = "Command2",
                 .labelB = "Notes"};
    return c;
}

// One user's edit of the record in its window, or in the dialog its window opens.
void edit(const RecordCase& c, MainWindowTest& mw, TestSession& ts, const Seeded& row, const UserEdit& e) {
    // Opens the record's window; a dialog case then works inside the dialog that window opens.
    QPointer<QWidget> w = c.open(mw, row);
    QVERIFY2(w, "the record did not open");
    if (c.dialog) {
        // The handlers are registered before openDialog because they run when the dialog appears
        // during that call; pending() then confirms each one was used.
        ts.dialogs.expect(c.dialog, [&](QDialog& d) {
            // meanwhile runs first, so what the other user saves lands after the row was loaded
            // and before this user's OK.
            if (e.meanwhile)
                e.meanwhile();
            // No box means this user saves without changing anything.
            if (e.box)
                type(&d, e.box, e.text);
            press(&d, c.ok);
        });
        // A second handler takes the same dialog when it is still there after OK, for instance
        // after a No to a question.
        if (e.stillOpen)
            ts.dialogs.expect(c.dialog, [&](QDialog& d) { e.stillOpen(&d); });
        c.openDialog(w);
        QCOMPARE(ts.dialogs.pending(), 0);
        // With left set, the parent window is handed back still open and the closing checks are
        // skipped.
        if (e.left) {
            *e.left = w.data();
            return;
        }
        // Closes the parent window, which must be gone by the final check.
        press(w, c.closeParent);
    } else {
        if (e.meanwhile)
            e.meanwhile();
        if (e.box)
            type(w, e.box, e.text);
        press(w, c.ok);
        // A window that must stay open after OK is checked before stillOpen works on it.
        if (e.stillOpen) {
            QVERIFY2(w, "the window closed");
            e.stillOpen(w);
        }
    }
    // QPointer is null once the window deleted itself, so this holds only if the save or the close
    // ended it.
    QVERIFY2(!w, "the window stayed open");
}

QStringList stored(const QSqlDatabase& db, const RecordCase& c, int id) {
    // The third column is BlnDeleted for soft-delete tables and the constant 0 otherwise, so one
    // query fits every table.
    Sql q(db,
          QStringLiteral("select %1, %2, %3 from %4 where %5 = ?")
              .arg(c.columnA, c.columnB, c.softDelete ? QStringLiteral("BlnDeleted") : QStringLiteral("0"),
                   c.table, c.idColumn));
    q.bind(id).exec();
    // A row that no longer exists reads as the single word "gone".
    if (!q.next())
        return {QStringLiteral("gone")};
    QStringList out{q.value(0).toString(), q.value(1).toString()};
    // A printer whose Manufacturer became "Alpha" and which was then soft-deleted reads {"Alpha",
    // "X1", "deleted"}.
    if (q.value(2).toInt() == 1)
        out << QStringLiteral("deleted");
    return out;
}

// The record as the two users' test takes it: the first user types "Alpha" into box A, the
// second "Bravo" into box B.
QMap<QString, SharedRecordCase> sharedCases() {
    // Turns each record case into the form the shared two-user test takes, under the same key.
    QMap<QString, SharedRecordCase> out;
    const QMap<QString, RecordCase> records = recordCases();
    for (auto r = records.cbegin(); r != records.cend(); ++r) {
        const RecordCase c = *r;
        // The record's window may need its parent's id too.
        auto seeded = std::make_shared<Seeded>();
        // Typed and stored texts are the same, "Alpha" in box A and "Bravo" in box B; whose reads,
        // for example, "This computer's", as the question names the record.
        SharedRecordCase s{.thing = c.thing,
                           .seed =
                               [c, seeded](const QSqlDatabase& db) {
                                   *seeded = c.seed(db);
                                   // Only the id is returned; a parent id stays in the shared
                                   // Seeded.
                                   return seeded->id;
                               },
                           .stored = [c](const QSqlDatabase& db, int id) { return stored(db, c, id); },
                           .remove =
                               [c](const QSqlDatabase& db, int id) {
                                   // Soft-delete tables mark BlnDeleted = 1 and others lose the
                                   // row, matching what stored() reports as "deleted" or "gone".
                                   const QString remove =
                                       c.softDelete
                                           ? QStringLiteral("update %1 set BlnDeleted = 1 where %2 = ?")
                                           : QStringLiteral("delete from %1 where %2 = ?");
                                   Sql(db, remove.arg(c.table, c.idColumn)).bind(id).exec();
                               },
                           .edit = [c, seeded](MainWindowTest& mw, TestSession& ts, int,
                                               const UserEdit& e) { edit(c, mw, ts, *seeded, e); },
                           .boxA = c.boxA,
                           .typedA = QStringLiteral("Alpha"),
                           .storedA = QStringLiteral("Alpha"),
                           .boxB = c.boxB,
                           .typedB = QStringLiteral("Bravo"),
                           .storedB = QStringLiteral("Bravo"),
                           .cancel = c.cancel,
                           .version = rowVersionOf(c.table, c.idColumn),
                           .whose = QStringLiteral("This ") + c.thing + QStringLiteral("'s"),
                           .labelB = c.labelB};
        // For soft-delete tables the expected reading after a delete is the earlier one with
        // "deleted" added, as stored() builds it.
        if (c.softDelete)
            s.afterDelete = [](const QStringList& before) { return before + QStringList{"deleted"}; };
        // The list a dialog was opened from drops a record deleted meanwhile.
        if (c.listed) {
            // Checks the list the dialog came from shows the record unless it was deleted, then
            // closes that window; the third argument is not used.
            s.afterSecond = [c](QWidget* from, bool deleted, bool) {
                QCOMPARE(c.listed(from), !deleted);
                press(from, c.closeParent);
            };
        }
        out.insert(r.key(), s);
    }
    return out;
}

} // namespace

class TestTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Two users, each in a session of their own, open one record; the first saves a change,
    // the second then saves a change of another box, of the same box, or nothing (or finds
    // the record deleted).
    void twoUsersOnOneRecord_data() { twoUsersRows(sharedCases()); }
    void twoUsersOnOneRecord() {
        QFETCH(QString, record);
        QFETCH(int, road);
        // Each row names the record case and, as an int, the way the second user saves.
        qf::test::twoUsersOnOneRecord(sharedCases().value(record), SecondSave(road));
    }

    // A record dialog stays on screen, where its user put it, while it asks: asked about a
    // box the other user changed too, the dialog is shown under the question at the place
    // it was moved to, and No leaves it open with their value.
    void dialogStaysWhileAsked_data() {
        QTest::addColumn<QString>("record");
        for (const QString& r : dialogCases().keys())
            QTest::newRow(qPrintable(r)) << r;
    }
    void dialogStaysWhileAsked() {
        QFETCH(QString, record);
        // One dialog case per row; two sessions stand for the two users, and the record is stored
        // through the first.
        const RecordCase c = dialogCases().value(record);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const Seeded row = c.seed(a.db());
        // The dialog is moved to this point so the test can tell it was neither reset nor hidden
        // while the question was open.
        const QPoint place(57, 43);
        bool shownWhenAsked = false;
        QPoint placeWhenAsked;
        {
            MainWindowTest mb(b);
            QPointer<QWidget> w = c.open(mb, row);
            QVERIFY(w);
            b.dialogs.expect(c.dialog, [&](QDialog& d) {
                // Moved as the window system moves it when its user drags it.
                d.windowHandle()->setFramePosition(place);
                // The new place reaches the widget only after the window system reports it, hence
                // the polling compare.
                QTRY_COMPARE(d.pos(), place);
                // The first user writes "Alpha" into box B's column while the dialog is open, so
                // both users have changed the same box.
                Sql(a.db(), QStringLiteral("update %1 set %2 = 'Alpha' where %3 = ?")
                                .arg(c.table, c.columnB, c.idColumn))
                    .bind(row.id)
                    .exec();
                type(&d, c.boxB, "Bravo");
                // Notes, at the moment the question appears, whether the dialog is still visible
                // and where it stands.
                b.prompter.onShow = [&](const RecordingPrompter::Shown&) {
                    shownWhenAsked = d.isVisible();
                    placeWhenAsked = d.pos();
                };
                // The No answer is queued before OK so the question raised by the press gets it.
                b.prompter.answer(Prompter::Answer::No);
                press(&d, c.ok);
            });
            // After No the dialog is still there and shows the first user's "Alpha", not "Bravo";
            // Cancel then leaves it.
            b.dialogs.expect(c.dialog, [&](QDialog& d) {
                QCOMPARE(shown(&d, c.boxB), QString("Alpha"));
                press(&d, c.cancel);
            });
            c.openDialog(w);
            QCOMPARE(b.dialogs.pending(), 0);
            // The handler refers to a dialog that is gone by now, so it is cleared before anything
            // else could show a question.
            b.prompter.onShow = {};
            press(w, c.closeParent);
            QVERIFY(!w);
        }
        // Exactly one question was asked, naming the record and box B's label.
        QCOMPARE(b.prompter.texts(), QStringList{bothChangedQuestion("This " + c.thing + "'s", c.labelB)});
        QVERIFY(shownWhenAsked);
        QCOMPARE(placeWhenAsked, place);
        // Item 1 of the stored list is column B: No and Cancel kept the first user's value.
        QCOMPARE(stored(a.db(), c, row.id).value(1), QString("Alpha"));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestTwoUsers)
#include "test_twousers.moc"
