// A computer's supplier where two suppliers share a name: the box the user leaves, or
// presses Enter in, without picking keeps the supplier stored; a pick takes the entry picked.
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include "assetfixture.h"
#include "frmCompSrch.h"
#include "frmaddcomputer.h"
#include "mainwindowtest.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

class TestSupplierLinks : public QObject {
    Q_OBJECT
private slots:
    // Each row gives how the box is left and whether the first supplier ends up stored instead of
    // the second.
    void namesakeSupplierKept_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("namesakeStored");
        QTest::newRow("left") << "left" << false;
        QTest::newRow("Enter in the box") << "Enter" << false;
        QTest::newRow("the namesake picked") << "picked" << true;
    }
    void namesakeSupplierKept() {
        QFETCH(QString, road);
        QFETCH(bool, namesakeStored);
        AssetSession f;
        QVERIFY(f.ok);
        // Stored with a blank after it, the second is listed as the first is, after it.
        const int first = addSupplier(f.db(), "Acme Ltd");
        const int second = addSupplier(f.db(), "Acme Ltd ");
        // The computer starts out linked to the second supplier.
        const int id = insertRow(f.db(), "Computers",
                                 {{"ComputerName", "PC7"}, {"Manufacturer", "Dell"}, {"Supplier_ID", second}},
                                 "Computer_ID");
        MainWindowTest m(f.ts);
        // The computer is opened as a user would: the search window from the menu, then a
        // double-click on its only row.
        QVERIFY(m.choose("mnuComputerEdit"));
        frmCompSrch* search = m.newest<frmCompSrch>();
        QVERIFY(search);
        doubleClickRow(withAllPages(search)->findChild<ReportList*>("ListView1"), 0);
        QPointer<frmaddcomputer> w = m.newest<frmaddcomputer>();
        QVERIFY(w);
        // The supplier box Combo2 lives on page 2 of SSTab1.
        QVERIFY(showPage(w, 2, "SSTab1"));
        auto* box = findControl<QComboBox>(w, "Combo2");
        QVERIFY(box);
        QCOMPARE(box->currentText(), QString("Acme Ltd"));
        QCOMPARE(box->itemText(0), QString("Acme Ltd"));
        QCOMPARE(box->itemText(1), QString("Acme Ltd"));
        // Both entries read "Acme Ltd", and entry 0 is the first supplier.
        QCOMPARE(box->itemData(0).toInt(), first);
        if (road == u"left") {
            leave(box);
        } else if (road == u"Enter") {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            // Choosing by the text "Acme Ltd" takes entry 0, the first supplier, so this is the
            // only road expected to store a different supplier.
            choose(box, "Acme Ltd");
        }
        // OK is pressed only if the window is still open after the road taken.
        if (w)
            press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(m.openFrames(), 0);
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.texts().join(u'|')));
        // The query selects Supplier_ID itself, so the count helper returns the stored id here.
        QCOMPARE(count(f.db(), "select Supplier_ID from Computers where Computer_ID = ?", {id}),
                 namesakeStored ? first : second);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSupplierLinks)
#include "test_supplierlinks.moc"
