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

const QStringList kBoxes = {"txtCompany", "txtAddress1", "txtAddress2",       "txtAddress3",
                            "txtTelNo",   "Text1",       "txtMDName",         "txtMDPh",
                            "txtPAName",  "txtPAPh",     "txtComplianceName", "txtCompliancePh",
                            "txtITName",  "txtITPh",     "txtFinanceName",    "txtFinancePh"};

QLineEdit* box(QWidget* w, const QString& name) {
    return w->findChild<QLineEdit*>(name);
}

void pressOk(QWidget* w) {
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
}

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
    void blankNameRefused() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QPointer<frmCompany> w = new frmCompany(ts.session());
        ts.session().navigator().addChild(w);
        QCOMPARE(w->windowTitle(), QString("Company"));
        QTest::keyClicks(box(w, "txtCompany"), "   ");
        QTest::keyClicks(box(w, "txtTelNo"), "0123");
        pressOk(w);
        QCOMPARE(ts.prompter.texts(), QStringList({"Please enter company name"}));
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);
        QVERIFY(w && w->isVisible());
        delete w;
    }

    void newCompanyStoredAsTypedWithCallBack() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->ischild(true);
        w->addpos(&employee);
        ts.session().navigator().addChild(w);
        QTest::keyClicks(box(w, "txtCompany"), QString(50, u'x')); // 45 characters at most
        QCOMPARE(box(w, "txtCompany")->text().size(), 45);
        box(w, "txtCompany")->clear();
        QTest::keyClicks(box(w, "txtCompany"), " Acme Ltd ");
        QTest::keyClicks(box(w, "txtFinancePh"), "0161 555 0000");
        pressOk(w);
        QVERIFY(ts.prompter.shown().isEmpty());
        const int id = count(ts.db(), "select max(Company_ID) from Company");
        QStringList expected(16, QString());
        expected[0] = " Acme Ltd ";
        expected[15] = "0161 555 0000";
        QCOMPARE(storedColumns(ts.db(), id), expected);
        QCOMPARE(employee.calls, QStringList({"loadcombos", "setnew Company  Acme Ltd "}));
        flush();
        QVERIFY(!w);
    }

    void editTrimsAndUpdates() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        CompanyTexts texts;
        for (int i = 0; i < kCompanyColumns; ++i)
            texts[size_t(i)] = QString("  value %1 ").arg(i);
        const int id = OrganisationStore(ts.db()).insertCompany(texts);
        const int other = OrganisationStore(ts.db()).insertCompany(texts);
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        ts.session().navigator().addChild(w);
        for (int i = 0; i < kCompanyColumns; ++i)
            QCOMPARE(box(w, kBoxes[i])->text(), QString("value %1").arg(i));
        box(w, "txtMDName")->setText("O'Hara");
        pressOk(w);
        QVERIFY(ts.prompter.shown().isEmpty());
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 2);
        QStringList expected;
        for (int i = 0; i < kCompanyColumns; ++i)
            expected << QString("value %1").arg(i);
        expected[6] = "O'Hara";
        QCOMPARE(storedColumns(ts.db(), id), expected);
        QCOMPARE(storedColumns(ts.db(), other)[6], QString("  value 6 "));
        flush();
        QVERIFY(!w);
    }

    void nullColumnReportedOthersFilled() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        execDirect(ts.db(), "alter table Company alter column fax drop not null");
        const int id = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        Sql(ts.db(), "update Company set fax = null, Tel_NO = '123' where Company_ID = ?").bind(id).exec();
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, QString("Error Code : 94"));
        QCOMPARE(box(w, "Text1")->text(), QString());
        QCOMPARE(box(w, "txtCompany")->text(), QString("Acme"));
        QCOMPARE(box(w, "txtTelNo")->text(), QString("123"));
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
        Sql(ts.db(), "delete from Company where Company_ID = ?").bind(id).exec();
        box(w, "txtCompany")->setText("Acme Two");
        pressOk(w);
        // The message, the window stays with what was typed, and no call-back.
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, errorCodeTitle(errnum::NotFound));
        QVERIFY(w && w->isVisible());
        QCOMPARE(box(w, "txtCompany")->text(), QString("Acme Two"));
        QVERIFY(employee.calls.isEmpty());
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);

        // Opening a company that no longer exists: one message per box, all left empty.
        ts.prompter.clear();
        QPointer<frmCompany> missing = new frmCompany(ts.session());
        missing->load(id);
        QCOMPARE(ts.prompter.shown().size(), 16);
        QCOMPARE(box(missing, "txtCompany")->text(), QString());
        delete missing;
        delete w;
    }

    void failedLoadNeverStoresASecondCompany() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        execDirect(ts.db(), "alter table Company rename column fax to fax_gone");
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->load(id);
        ts.session().navigator().addChild(w);
        QCOMPARE(ts.prompter.shown().size(), 1);
        execDirect(ts.db(), "alter table Company rename column fax_gone to fax");
        ts.prompter.clear();
        box(w, "txtCompany")->setText("Acme Two");
        pressOk(w);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, errorCodeTitle(errnum::NotFound));
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Company where Company_Name = 'Acme'"), 1);
        QVERIFY(w && w->isVisible());
        delete w;
    }

    void failedInsertKeepsTheWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        execDirect(ts.db(), "alter table Company add constraint no_bad check (Company_Name <> 'Bad')");
        QPointer<frmCompany> w = new frmCompany(ts.session());
        w->ischild(true);
        w->addpos(&employee);
        ts.session().navigator().addChild(w);
        QTest::keyClicks(box(w, "txtCompany"), "Bad");
        QTest::keyClicks(box(w, "txtAddress1"), "1 High St");
        pressOk(w);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(ts.prompter.shown()[0].title, errorCodeTitle(errnum::CommandFailed));
        QVERIFY(w && w->isVisible());
        QCOMPARE(box(w, "txtAddress1")->text(), QString("1 High St"));
        QVERIFY(employee.calls.isEmpty());
        // Cancel closes without writing.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        flush();
        QVERIFY(!w);
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 0);
    }
};

QTEST_MAIN(TestFrmCompany)
#include "test_frmcompany.moc"
