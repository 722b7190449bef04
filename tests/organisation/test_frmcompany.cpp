// The company window: new and edited companies, NULL and missing rows, failed saves.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "fakecaller.h"
#include "frmCompany.h"
#include "guard.h"
#include "organisationstore.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using orgtest::FakeEmployeeWindow;

namespace {

// Sixteen control names in the same order as the columns storedColumns selects, so box i pairs
// with column i (kBoxes[5] "Text1" with fax); editTrimsAndUpdates and the missing-company check
// index both lists by position, and reordering either one breaks that pairing.
const QStringList kBoxes = {"txtCompany", "txtAddress1", "txtAddress2",       "txtAddress3",
                            "txtTelNo",   "Text1",       "txtMDName",         "txtMDPh",
                            "txtPAName",  "txtPAPh",     "txtComplianceName", "txtCompliancePh",
                            "txtITName",  "txtITPh",     "txtFinanceName",    "txtFinancePh"};

// Reads one company's sixteen columns as text, in kBoxes order; when no row has that id it returns
// an empty list, so a comparison against a sixteen-entry list fails instead of passing on
// defaults.
QStringList storedColumns(const QSqlDatabase& db, int id) {
    Sql q(db, "select Company_Name, address1, address2, address3, Tel_NO, fax, MD_Name, MD_Phone, PA_Name, "
              "PA_Phone, Compliance_name, Compliance_Phone, IT_Name, IT_Phone, Finance_Name, Finance_Phone "
              "from Company where Company_ID = ?");
    q.bind(id).exec();
    QStringList out;
    if (q.next())
        for (int i = 0; i < 16; ++i)
            out << q.value(i).toString();
    return out;
}

} // namespace

class TestFrmCompany : public SessionTest {
    Q_OBJECT
private slots:
    // A name of only spaces counts as blank: one message, focus back on the name box, other typed
    // text kept, nothing stored and the window left open.
    void blankNameRefused() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The QPointer turns null if the window deletes itself, which is how later checks such as
        // !w tell that it closed.
        QPointer<frmCompany> w = new frmCompany(ts.session());
        ts.session().navigator().addChild(w);
        QCOMPARE(w->windowTitle(), QString("Company"));
        type(w, "txtCompany", "   ");
        type(w, "txtTelNo", "0123");
        QTest::mouseClick(needControl<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        QCOMPARE(ts.prompter.texts(), QStringList({"Please enter company name"}));
        QCOMPARE(w->focusWidget(), findControl(w, "txtCompany"));
        QCOMPARE(shown(w, "txtTelNo"), QString("0123"));
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);
        QVERIFY(w && w->isVisible());
        delete w;
    }

    void newCompanyStoredAsTypedWithCallBack() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        QPointer<frmCompany> w = new frmCompany(ts.session());
        // These two calls set up the call-back that employee.calls records; the expected list of
        // calls below depends on them.
        w->ischild(true);
        w->addpos(&employee);
        ts.session().navigator().addChild(w);
        type(w, "txtCompany", QString(50, u'x')); // 45 characters at most
        QCOMPARE(shown(w, "txtCompany").size(), 45);
        // Typing replaces the whole box, so the name is stored exactly as typed here, leading and
        // trailing spaces included, and is not trimmed on insert.
        type(w, "txtCompany", " Acme Ltd ");
        type(w, "txtFinancePh", "0161 555 0000");
        press(w, "cmdOK");
        QVERIFY(ts.prompter.shown().isEmpty());
        // The table starts empty in this test, so the highest id is the row just saved.
        const int id = count(ts.db(), "select max(Company_ID) from Company");
        // storedColumns reads NULL and empty text alike as empty, so this checks only that no box
        // other than these two stored any text.
        QStringList expected(16, QString());
        expected[0] = " Acme Ltd ";
        expected[15] = "0161 555 0000";
        QCOMPARE(storedColumns(ts.db(), id), expected);
        // Order matters: the combos are reloaded before the new company is selected by its id.
        QCOMPARE(employee.calls, QStringList({"loadcombos", "setnew Company " + QString::number(id)}));
        // After pending events are processed, the window must have deleted itself following the
        // successful save.
        flush();
        QVERIFY(!w);
    }

    // Loading shows every column trimmed, and saving writes the trimmed values back into the
    // loaded row only; a second identical row shows the update is limited to its id.
    void editTrimsAndUpdates() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Each text in its own column, in the order of the table.
        const CompanyRecord company{.name = "  value 0 ",
                                    .address1 = "  value 1 ",
                                    .address2 = "  value 2 ",
                                    .address3 = "  value 3 ",
                                    .telNo = "  value 4 ",
                                    .fax = "  value 5 ",
                                    .mdName = "  value 6 ",
                                    .mdPhone = "  value 7 ",
                                    .paName = "  value 8 ",
                                    .paPhone = "  value 9 ",
                                    .complianceName = "  value 10 ",
                                    .compliancePhone = "  value 11 ",
                                    .itName = "  value 12 ",
                                    .itPhone = "  value 13 ",
                                    .financeName = "  value 14 ",
                                    .financePhone = "  value 15 "};
        const int id = OrganisationStore(ts.db()).insertCompany(company);
        const int other = OrganisationStore(ts.db()).insertCompany(company);
        QStringList asStored;
        for (int i = 0; i < 16; ++i)
            asStored << QString("  value %1 ").arg(i);
        // The store keeps the padding, so the trimmed values seen later come from the window, not
        // from the insert.
        QCOMPARE(storedColumns(ts.db(), other), asStored);
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        ts.session().navigator().addChild(w);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(shown(w, kBoxes[i].toLatin1().constData()), QString("value %1").arg(i));
        // An apostrophe in the text must be saved as text, as the expected O'Hara below shows.
        type(w, "txtMDName", "O'Hara");
        press(w, "cmdOK");
        QVERIFY(ts.prompter.shown().isEmpty());
        // Still two rows: saving an edited company updates it and inserts nothing.
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 2);
        QStringList expected;
        for (int i = 0; i < 16; ++i)
            expected << QString("value %1").arg(i);
        expected[6] = "O'Hara";
        QCOMPARE(storedColumns(ts.db(), id), expected);
        // The other company keeps its padding, so the update touched no row but id.
        QCOMPARE(storedColumns(ts.db(), other)[6], QString("  value 6 "));
        flush();
        QVERIFY(!w);
    }

    void nullColumnReportedOthersFilled() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // fax is otherwise NOT NULL, so the constraint is lifted to plant a NULL in it.
        execDirect(ts.db(), "alter table Company alter column fax drop not null");
        const int id = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        Sql(ts.db(), "update Company set fax = null, Tel_NO = '123' where Company_ID = ?").bind(id).exec();
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        // The NULL fax is reported once, with error code 94, yet the other boxes are still filled.
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, QString("Error Code : 94"));
        QCOMPARE(shown(w, "Text1"), QString());
        QCOMPARE(shown(w, "txtCompany"), QString("Acme"));
        QCOMPARE(shown(w, "txtTelNo"), QString("123"));
        delete w;
    }

    void deletedCompanyIsNotSavedAsSuccess() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        const int id = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->ischild(true);
        w->addpos(&employee);
        w->load(id);
        ts.session().navigator().addChild(w);
        // The row disappears while the window is open on it.
        Sql(ts.db(), "delete from Company where Company_ID = ?").bind(id).exec();
        type(w, "txtCompany", "Acme Two");
        press(w, "cmdOK");
        // The message once, the window closes, and no call-back.
        QCOMPARE(ts.prompter.texts(), QStringList{"This company has been deleted by someone else since you opened "
                                                  "it. Your changes cannot be saved."});
        // The window closes from the event loop, so the check waits for it instead of testing at
        // once.
        QTRY_VERIFY(!w);
        QVERIFY(employee.calls.isEmpty());
        // The failed save did not recreate the deleted row.
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);

        // Opening a company that no longer exists: told once, as a message of its own, and
        // every box left empty.
        ts.prompter.clear();
        QPointer<frmCompany> missing = new frmCompany(ts.session());
        bool gone = false;
        // For a missing id, load returns false and calls the given function.
        QVERIFY(!missing->load(id, [&] { gone = true; }));
        QVERIFY(gone);
        QCOMPARE(ts.prompter.texts(), QStringList{"This company has been deleted"});
        // An empty title sets this message apart from the ones titled with an error code.
        QCOMPARE(ts.prompter.shown().first().title, QString());
        for (const QString& box : kBoxes)
            QCOMPARE(shown(missing, qPrintable(box)), QString());
        delete missing;
    }

    void failedLoadNeverStoresASecondCompany() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        // Renaming the column makes the load's select fail, so the window opens on a failed load.
        execDirect(ts.db(), "alter table Company rename column fax to fax_gone");
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        ts.session().navigator().addChild(w);
        QCOMPARE(ts.prompter.shown().size(), 1);
        // The column is restored so the schema no longer stops a save; the refusal that follows
        // therefore comes from the earlier failed load.
        execDirect(ts.db(), "alter table Company rename column fax_gone to fax");
        ts.prompter.clear();
        type(w, "txtCompany", "Acme Two");
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, QString("Error Code : 447"));
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 1);
        // Neither a second company nor a change to the first: the original name is still stored
        // once.
        QCOMPARE(count(ts.db(), "select count(*) from Company where Company_Name = 'Acme'"), 1);
        QVERIFY(w && w->isVisible());
        delete w;
    }

    void failedInsertKeepsTheWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        // The check constraint makes the database reject an insert named Bad.
        execDirect(ts.db(), "alter table Company add constraint no_bad check (Company_Name <> 'Bad')");
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->ischild(true);
        w->addpos(&employee);
        ts.session().navigator().addChild(w);
        type(w, "txtCompany", "Bad");
        type(w, "txtAddress1", "1 High St");
        press(w, "cmdOK");
        // One message titled with the database's error code; the window stays open with its typed
        // text and makes no call-back.
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, QString("Error Code : -2147217900"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(shown(w, "txtAddress1"), QString("1 High St"));
        QVERIFY(employee.calls.isEmpty());
        // Cancel closes without writing.
        press(w, "cmdCancel");
        flush();
        QVERIFY(!w);
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmCompany)
#include "test_frmcompany.moc"
