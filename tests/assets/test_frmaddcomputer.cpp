// The computer window: its save and load, OK's checks, the links a save keeps, installed
// software and peripherals, and the road through the main window.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "assetfixture.h"
#include "frmCompSrch.h"
#include "frmaddcomputer.h"
#include "mainwindowtest.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// Shared setup for every test here: add() and edit() open a computer window, computers() counts
// the stored computers, and column() reads one value of a computer together with its invoice. Each
// window is passed through keep before it is set up.
struct ComputerFixture : AssetSession, Opened<frmaddcomputer> {
    using AssetSession::AssetSession;
    // The window is switched into its new-computer state with NewComp(true) before the navigator
    // gets it, so each test starts from an empty Add Computer window.
    frmaddcomputer* add() {
        auto* w = keep(new frmaddcomputer(ts.session()));
        w->NewComp(true);
        ts.session().navigator().addChild(w);
        return w;
    }
    // The window goes to the navigator only when load(id) returns true. On a failed load the
    // caller still gets the window pointer; the tests that expect a failure build their own
    // window, as missingComputer does.
    frmaddcomputer* edit(int id) {
        auto* w = keep(new frmaddcomputer(ts.session()));
        if (w->load(id))
            ts.session().navigator().addChild(w);
        return w;
    }
    // Counts every row in Computers with no condition. The refusal tests use it to prove that a
    // failed or refused save left no computer behind.
    int computers() const { return count(db(), "select count(*) from Computers"); }
    // The left join lets invoice columns come back null for a computer with no invoice, and lets
    // expr mix both tables, e.g. "i.InvoiceNumber || '|' || i.Price" gives "N2|9". expr is pasted
    // into the SQL text while the id is bound.
    QVariant column(const QString& expr, int id) const {
        return scalar(db(),
                      "select " + expr +
                          " from Computers c left join Invoices i on i.Invoice_ID = c.Invoice_ID "
                          "where c.Computer_ID = ?",
                      {id});
    }
};

// Goes through withAllPages rather than a plain findChild. listPagesMadeWhenShown shows that a
// plain findChild finds neither ListView1 nor ListView2 until their tab has been shown.
ReportList* list(QWidget* w, const char* name) {
    return withAllPages(w)->findChild<ReportList*>(name);
}

// Removes the first installed product as the user does: the tab, a click on the row,
// Remove Software.
void removeFirstProduct(frmaddcomputer* w) {
    // Tab 1 holds the installed software list (ListView1), so it is shown before a row is clicked.
    w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    // Clicking a row is what enables Command5 (Remove Software). licenceCountsFollowInstallations
    // checks that the button is disabled until then.
    clickRow(list(w, "ListView1"), 0);
    press(w, "Command5");
}

// Adds a peripheral through the dialog, as the user does.
void addPeripheral(ComputerFixture& f, frmaddcomputer* w, const QString& type, const QString& model) {
    // The handler must be registered before Command4 opens the dialog. It fills the type, model
    // (Text1) and manufacturer (Text3), then presses Command2; the stored rows read back as
    // "Keyboard/K120/Acme".
    f.ts.dialogs.expect("frmPeripheral",
                        fillAndPress({{"Combo1", type}, {"Text1", model}, {"Text3", "Acme"}}, "Command2"));
    // Command4 opens the peripheral dialog, which the handler registered above answers.
    press(w, "Command4");
}

} // namespace

// Each slot builds its own ComputerFixture, so no rows or windows carry over from one test to the
// next; the _data slots feed the slot of the same name row by row.
class TestFrmAddComputer : public QObject {
    Q_OBJECT
private slots:
    // What a box holds reaches its column and comes back into the box.
    void roundTrip_data() {
        // Each row gives the language, the box to type into, the text typed, an optional invoice
        // date, the SQL expression read back through column(), the stored value (a null QVariant
        // meaning no value) and what the box shows after a reload.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("invoiceDate"); // typed into Text13 too
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        const QString uk = "English (UK)", us = "English (US)";
        // " ws-01 " is both trimmed and upper-cased before it is stored, and the reloaded box
        // shows the stored "WS-01".
        QTest::newRow("name upper-cased and trimmed") << uk << "Text1"
                                                      << " ws-01 "
                                                      << ""
                                                      << "c.ComputerName" << QVariant("WS-01") << "WS-01";
        // A quote, % and _ are stored exactly as typed, so the text reaches the database without
        // being altered.
        QTest::newRow("manufacturer with quote, % and _")
            << uk << "Text2"
            << "O'Neil 100%_x"
            << ""
            << "c.Manufacturer" << QVariant("O'Neil 100%_x") << "O'Neil 100%_x";
        QTest::newRow("model trimmed") << uk << "Text5"
                                       << "  Optiplex  "
                                       << ""
                                       << "c.Model" << QVariant("Optiplex") << "Optiplex";
        QTest::newRow("ram") << uk << "Text3"
                             << "16 GB"
                             << ""
                             << "c.Ram" << QVariant("16 GB") << "16 GB";
        QTest::newRow("hard drive") << uk << "Text6"
                                    << "1 TB"
                                    << ""
                                    << "c.HardDrive" << QVariant("1 TB") << "1 TB";
        QTest::newRow("serial") << uk << "Text4"
                                << "SN-1"
                                << ""
                                << "c.SerialNumber" << QVariant("SN-1") << "SN-1";
        QTest::newRow("asset") << uk << "Text7"
                               << "A_100%"
                               << ""
                               << "c.AssetNumber" << QVariant("A_100%") << "A_100%";
        // This row also fills an invoice date, because okChecks shows that a warranty without an
        // invoice date is refused.
        QTest::newRow("warranty") << uk << "Text9"
                                  << "36"
                                  << "01/02/2024"
                                  << "c.WarrantyLength" << QVariant(36) << "36";
        // An empty warranty box stores null rather than 0; roundTrip compares nullness first and
        // then compares the text.
        QTest::newRow("no warranty") << uk << "Text9"
                                     << ""
                                     << ""
                                     << "c.WarrantyLength" << QVariant() << "";
        QTest::newRow("contact") << uk << "Text10"
                                 << "0800 123"
                                 << ""
                                 << "c.wcontactno" << QVariant("0800 123") << "0800 123";
        QTest::newRow("ref") << uk << "Text11"
                             << "REF/9"
                             << ""
                             << "c.WarrantyRef" << QVariant("REF/9") << "REF/9";
        // The same day is typed in each language's order: "05/03/2024" in UK and "03/05/2024" in
        // US both store 5 March 2024 and come back in the typed form.
        QTest::newRow("invoice date UK") << uk << "Text13"
                                         << "05/03/2024"
                                         << ""
                                         << "i.InvoiceDate" << QVariant(QDate(2024, 3, 5)) << "05/03/2024";
        QTest::newRow("invoice date US") << us << "Text13"
                                         << "03/05/2024"
                                         << ""
                                         << "i.InvoiceDate" << QVariant(QDate(2024, 3, 5)) << "03/05/2024";
        // The invoice number keeps its surrounding blanks in the column, but the reloaded box
        // shows it trimmed as "INV 7".
        QTest::newRow("invoice number as typed") << uk << "Text15"
                                                 << " INV 7 "
                                                 << ""
                                                 << "i.InvoiceNumber" << QVariant(" INV 7 ") << "INV 7";
        // The price is stored as text just as typed ("12.50"), not as a number.
        QTest::newRow("price as typed") << us << "Text14"
                                        << "12.50"
                                        << ""
                                        << "i.Price" << QVariant("12.50") << "12.50";
    }
    // Fills one box, saves with OK, checks the stored column, then reopens the computer and checks
    // what the box shows.
    void roundTrip() {
        QFETCH(QString, language);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, invoiceDate);
        QFETCH(QString, expr);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        ComputerFixture f(language);
        QVERIFY(f.ok);
        QPointer<frmaddcomputer> w = f.add();
        // A name is typed first so that the name check passes for rows about other boxes; the name
        // row then types over it with its own text.
        type(w, "Text1", "pc");
        // Only the warranty row fills a date, which is what lets its warranty pass OK's checks.
        if (!invoiceDate.isEmpty())
            type(w, "Text13", invoiceDate);
        type(w, qPrintable(box), typed);
        press(w, "Command1");
        // Any prompt means the save was refused; the prompts are joined with '|' into the failure
        // text.
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.texts().join('|')));
        QCOMPARE(f.computers(), 1);
        // The fixture starts with no computers and one was just saved, so the query needs no where
        // clause.
        const int id = scalar(f.db(), "select Computer_ID from Computers").toInt();
        const QVariant value = f.column(expr, id);
        // Nullness is compared first; for dates both values are compared as strings, and a QDate
        // and the column value give the same text.
        QCOMPARE(value.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(value.toString(), stored.toString());
        // Reloading through edit() proves the value comes back from the database and not from the
        // first window; its title becomes "Edit computer".
        QPointer<frmaddcomputer> again = f.edit(id);
        QCOMPARE(again->windowTitle(), QString("Edit computer"));
        QCOMPARE(qf::test::shown(again, qPrintable(box)), shown);
        // Command2 closes the window without saving, so the check that follows finds nothing left
        // open.
        press(again, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Notes keep their line break, and a computer saved with no invoice box filled gets no
    // invoice.
    void notesAndInvoiceLessComputer() {
        ComputerFixture f;
        QVERIFY(f.ok);
        QPointer<frmaddcomputer> w = f.add();
        type(w, "Text1", "PC");
        type(w, "Text8", "first line\nsecond line");
        press(w, "Command1");
        const int id = scalar(f.db(), "select Computer_ID from Computers").toInt();
        QCOMPARE(f.column("c.notes", id).toString(), QString("first line\nsecond line"));
        // No invoice box filled: no invoice row, no link.
        QVERIFY(f.column("c.Invoice_ID", id).isNull());
        // No invoice row was written at all, not just left unlinked from the computer.
        QCOMPARE(count(f.db(), "select count(*) from Invoices"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Emptying the user, supplier or invoice date box stores no user, supplier or date;
    // emptying all three invoice boxes unlinks the invoice and leaves its row.
    void emptiedBoxesClearLinks() {
        // The user, supplier and invoice are inserted directly and linked to the computer, so the
        // window starts with all three filled.
        ComputerFixture f;
        QVERIFY(f.ok);
        const int person = addPerson(f.db(), "Smith", "Ann");
        const int supplier = addSupplier(f.db(), "Acme Ltd");
        const int invoice = insertRow(
            f.db(), "Invoices",
            {{"InvoiceDate", QDate(2024, 1, 31)}, {"InvoiceNumber", "N1"}, {"Price", "9"}}, "Invoice_ID");
        const int id = insertRow(f.db(), "Computers",
                                 {{"ComputerName", "PC"},
                                  {"Person_ID", person},
                                  {"Supplier_ID", supplier},
                                  {"Invoice_ID", invoice}},
                                 "Computer_ID");
        QPointer<frmaddcomputer> w = f.edit(id);
        // The user box shows the person's id, a dash, then "surname, first name"; the id is what
        // tells two people of the same name apart.
        QCOMPARE(qf::test::shown(w, "Combo1"), QString("%1 - Smith, Ann").arg(person));
        QCOMPARE(qf::test::shown(w, "Combo2"), QString("Acme Ltd"));
        // The UK session shows the date in DD/MM/YYYY order.
        QCOMPARE(qf::test::shown(w, "Text13"), QString("31/01/2024"));
        type(w, "Combo1", "");
        type(w, "Combo2", "");
        type(w, "Text13", "");
        // The number is changed so the invoice boxes are not all empty; the link stays and the
        // same invoice row is updated.
        type(w, "Text15", "N2");
        press(w, "Command1");
        // A successful OK closes and deletes the window, which turns the QPointer null.
        QVERIFY(!w);
        QVERIFY(f.column("c.Person_ID", id).isNull());
        QVERIFY(f.column("c.Supplier_ID", id).isNull());
        QCOMPARE(f.column("c.Invoice_ID", id).toInt(), invoice);
        QVERIFY(f.column("i.InvoiceDate", id).isNull());
        // The price box was left as it was, so "9" stays next to the new number.
        QCOMPARE(f.column("i.InvoiceNumber || '|' || i.Price", id).toString(), QString("N2|9"));
        w = f.edit(id);
        // After the reload the three emptied boxes show nothing and only the number remains:
        // "|||N2".
        QCOMPARE(qf::test::shown(w, "Combo1") + "|" + qf::test::shown(w, "Combo2") + "|" +
                     qf::test::shown(w, "Text13") + "|" + qf::test::shown(w, "Text15"),
                 QString("|||N2"));
        // All three invoice boxes emptied: the link goes, the invoice row stays.
        type(w, "Text15", "");
        type(w, "Text14", "");
        press(w, "Command1");
        QVERIFY(!w);
        QVERIFY(f.column("c.Invoice_ID", id).isNull());
        // Unlinking does not delete the invoice row; it stays with its number N2.
        QCOMPARE(count(f.db(), "select count(*) from Invoices where InvoiceNumber = 'N2'"), 1);
        // A new invoice is a row of its own.
        w = f.edit(id);
        // Once the computer has no invoice, filling a box makes a new invoice row, so the table
        // holds two.
        type(w, "Text15", "N3");
        press(w, "Command1");
        QVERIFY(f.column("c.Invoice_ID", id).toInt() != invoice);
        QCOMPARE(f.column("i.InvoiceNumber", id).toString(), QString("N3"));
        QCOMPARE(count(f.db(), "select count(*) from Invoices"), 2);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The user is the entry the box shows, by its id: a namesake is never taken, and a
    // text that names no employee or no supplier is refused: nothing stored, the window
    // open as typed with the focus on the box.
    void userIsTheChosenEntry() {
        // Two people share the same name; only the id at the start of the box text says which one
        // is meant.
        ComputerFixture f;
        QVERIFY(f.ok);
        const int first = addPerson(f.db(), "Smith", "John");
        const int second = addPerson(f.db(), "Smith", "John");
        const int other = addPerson(f.db(), "O'Hara-Jones", "Mary");
        addSupplier(f.db(), "Acme Ltd");
        QPointer<frmaddcomputer> w = f.add();
        type(w, "Text1", "PC");
        // The second namesake is chosen by its id.
        type(w, "Combo1", QString("%1 - Smith, John").arg(second));
        press(w, "Command1");
        const int id = scalar(f.db(), "select Computer_ID from Computers").toInt();
        QCOMPARE(f.column("c.Person_ID", id).toInt(), second);
        // Saving a different box must keep the second namesake, so the id shown on reload is the
        // one read back.
        w = f.edit(id);
        type(w, "Text2", "Dell");
        press(w, "Command1");
        QCOMPARE(f.column("c.Person_ID", id).toInt(), second);
        // Makes sure the two namesakes really have different ids, so the checks above could not
        // pass by accident.
        QVERIFY(first != second);

        // Each refusal names a box, a text that matches no list entry, and the one message
        // expected for it.
        const struct {
            const char* box;
            QString typed;
            QString message;
        } refusals[] = {
            {"Combo1", "Nobody, Such",
             "\"Nobody, Such\" is not in the list of employees. Please choose the user from the list, or "
             "leave User empty."},
            {"Combo2", "Acme",
             "\"Acme\" is not in the list of suppliers. Please choose the supplier from the list, or leave "
             "Supplier empty."},
        };
        // Each pass opens a fresh window and also changes Text2, to show that the other change is
        // not saved either.
        for (const auto& r : refusals) {
            f.ts.prompter.clear();
            w = f.edit(id);
            type(w, r.box, r.typed);
            type(w, "Text2", "HP");
            press(w, "Command1");
            // The refused save leaves the window open.
            QVERIFY(w && w->isVisible());
            QCOMPARE(f.ts.prompter.texts(), QStringList{r.message});
            auto* box = findControl(w, r.box);
            // The focus may be on the combo box itself or on a widget inside it, such as its line
            // edit.
            QVERIFY(w->focusWidget() == box || box->isAncestorOf(w->focusWidget()));
            QCOMPARE(qf::test::shown(w, r.box), r.typed);
            // The stored row is unchanged: the second user, manufacturer Dell and no supplier.
            QCOMPARE(f.column("c.Person_ID", id).toInt(), second);
            QCOMPARE(f.column("c.Manufacturer", id).toString(), QString("Dell"));
            QVERIFY(f.column("c.Supplier_ID", id).isNull());
            // Choosing again stores the new user and closes the window.
            type(w, "Combo1", QString("%1 - O'Hara-Jones, Mary").arg(other));
            type(w, "Combo2", "Acme Ltd");
            press(w, "Command1");
            QVERIFY(!w);
            QCOMPARE(f.column("c.Person_ID", id).toInt(), other);
            QCOMPARE(f.column("c.Manufacturer", id).toString(), QString("HP"));
            QVERIFY(!f.column("c.Supplier_ID", id).isNull());
            // Puts the row back to its starting state so the next refusal starts from the same
            // data.
            Sql(f.db(), "update Computers set Person_ID = ?, Manufacturer = 'Dell', Supplier_ID = null")
                .bind(second)
                .exec();
        }
        QF_VERIFY_CLEAN(f.ts);
    }

    // A save refused at any of its writes stores nothing; the window keeps what was typed
    // and a retry stores each row once.
    void refusedSaveStoresNothing_data() {
        // Each row names a table and a condition on new, the row being written; refuse makes a
        // write matching it fail.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::newRow("invoice") << "Invoices"
                                 << "new.InvoiceNumber = 'N1'";
        QTest::newRow("computer") << "Computers"
                                  << "new.ComputerName = 'PC'";
        QTest::newRow("peripheral") << "Peripherals"
                                    << "new.Model = 'K120'";
    }
    void refusedSaveStoresNothing() {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        // Builds the fixture with false as its second argument, as
        // licenceCountsFollowInstallations also does.
        ComputerFixture f("English (UK)", false);
        QVERIFY(f.ok);
        refuse(f.db(), table, condition);
        QPointer<frmaddcomputer> w = f.add();
        type(w, "Text1", "PC");
        type(w, "Text15", "N1");
        // A peripheral is added before OK, so one save writes an invoice, a computer and a
        // peripheral; each row of data refuses a different one of those writes.
        addPeripheral(f, w, "Keyboard", "K120");
        press(w, "Command1");
        QVERIFY(w && w->isVisible());
        // One error prompt appears, titled with the error number and with the refusal text in its
        // message.
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : -2147217900"));
        QVERIFY(f.ts.prompter.last().contains("refused by the test"));
        // The three counts together are zero, so no write survives, whichever one was refused.
        QCOMPARE(count(f.db(), "select count(*) from Computers") +
                     count(f.db(), "select count(*) from Invoices") +
                     count(f.db(), "select count(*) from Peripherals"),
                 0);
        QCOMPARE(qf::test::shown(w, "Text1"), QString("PC"));
        // The peripheral is still in the list with an empty key, which is how an unstored entry is
        // listed; stored entries have a non-empty key.
        QCOMPARE(keys(list(w, "ListView2")), QStringList{""});
        // With the refusal lifted, the same open window saves, and each row is stored exactly
        // once.
        allow(f.db(), table);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(count(f.db(), "select count(*) from Computers"), 1);
        QCOMPARE(count(f.db(), "select count(*) from Invoices"), 1);
        QCOMPARE(count(f.db(), "select count(*) from Peripherals where Computer_ID is not null"), 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // OK's checks, in order; each message leaves the window open and stores nothing.
    void okChecks_data() {
        // Each row gives the language, box and text pairs to type, the one message expected, the
        // tab that must end up shown and the box that gets the focus.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("boxes"); // name, text, name, text...
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("focus"); // the box the check puts the focus in
        const QString uk = "English (UK)", us = "English (US)";
        // A warranty with no invoice date is refused and the focus goes to the date box, not the
        // warranty box.
        QTest::newRow("warranty without date")
            << uk << QStringList{"Text1", "PC", "Text9", "12"} << "Please enter invoice date"
            << "Invoice"
            << "Text13";
        QTest::newRow("warranty not a number") << uk << QStringList{"Text1", "PC", "Text9", "ab"}
                                               << "Please enter the number of months warranty."
                                               << "Warranty/Notes"
                                               << "Text9";
        QTest::newRow("price not a number") << uk << QStringList{"Text1", "PC", "Text14", "12a"}
                                            << "Please enter a number only in the price field"
                                            << "Invoice"
                                            << "Text14";
        // A name of blanks counts as no name.
        QTest::newRow("no name") << uk << QStringList{"Text1", "   "} << "Please enter a computer name"
                                 << "General"
                                 << "Text1";
        // 13/13/2024 is not a valid date in either order; the message names the session's format.
        QTest::newRow("date UK") << uk << QStringList{"Text1", "PC", "Text13", "13/13/2024"}
                                 << "Please enter the Invoice Date in the format DD/MM/YYYY"
                                 << "Invoice"
                                 << "Text13";
        // 31/01/2024 is valid in UK order but not in US order, where 31 would be the month.
        QTest::newRow("date US") << us << QStringList{"Text1", "PC", "Text13", "31/01/2024"}
                                 << "Please enter the Invoice Date in the format MM/DD/YYYY"
                                 << "Invoice"
                                 << "Text13";
        // With both a warranty and a wrong date, the date format message is the one shown, not
        // "Please enter invoice date".
        QTest::newRow("warranty with a wrong date")
            << uk << QStringList{"Text1", "PC", "Text9", "12", "Text13", "32/01/2024"}
            << "Please enter the Invoice Date in the format DD/MM/YYYY"
            << "Invoice"
            << "Text13";
    }
    // Types the listed boxes, presses OK, and checks the message, the tab, the focus, that the
    // text is kept and that nothing was stored.
    void okChecks() {
        QFETCH(QString, language);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, tab);
        QFETCH(QString, focus);
        ComputerFixture f(language);
        QVERIFY(f.ok);
        QPointer<frmaddcomputer> w = f.add();
        // The list holds name and text pairs; i + 1 < size stops before a name that has no text
        // after it.
        for (int i = 0; i + 1 < boxes.size(); i += 2)
            type(w, qPrintable(boxes.at(i)), boxes.at(i + 1));
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        // Check messages carry no title, unlike the "Error Code : ..." prompts of failed writes.
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        auto* tabs = w->findChild<QTabWidget*>("SSTab1");
        // The window switches to the tab that holds the box in question.
        QCOMPARE(tabs->tabText(tabs->currentIndex()), tab);
        QCOMPARE(w->focusWidget(), findControl(w, qPrintable(focus)));
        // The window keeps what was typed.
        for (int i = 0; i + 1 < boxes.size(); i += 2)
            QCOMPARE(qf::test::shown(w, qPrintable(boxes.at(i))), boxes.at(i + 1));
        // No computer is stored after a refused check.
        QCOMPARE(f.computers(), 0);
        QVERIFY(w->isVisible());
        // Command2 closes the window that was left open.
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // An edited computer needs no name; a warranty of blanks passes as none.
    void editNeedsNoName() {
        // Emptying the name of an existing computer is allowed and stores an empty name; a
        // warranty of blanks is stored as null.
        ComputerFixture f;
        QVERIFY(f.ok);
        const int id = addComputer(f.db(), "OLD");
        QPointer<frmaddcomputer> w = f.edit(id);
        type(w, "Text1", "");
        type(w, "Text9", "  ");
        press(w, "Command1");
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QCOMPARE(f.column("c.ComputerName", id).toString(), QString(""));
        QVERIFY(f.column("c.WarrantyLength", id).isNull());
        QF_VERIFY_CLEAN(f.ts);
    }

    // A computer that cannot be read is told (a message, not an error); OK afterwards
    // inserts nothing.
    void missingComputer() {
        // The computer table is empty, so 70001 matches no computer.
        ComputerFixture f;
        QVERIFY(f.ok);
        // The window is kept but not given to the navigator until the failed load has been
        // checked.
        auto* w = f.keep(new frmaddcomputer(f.ts.session()));
        // load returns false and shows one untitled message instead of an error.
        QVERIFY(!w->load(70001));
        QCOMPARE(f.ts.prompter.texts(), QStringList{"This computer could not be found in the database"});
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        f.ts.prompter.clear();
        // The window is shown afterwards even though its load failed.
        f.ts.session().navigator().addChild(w);
        type(w, "Text1", "NEW");
        // OK on it fails with error code 447 as its title and stores no new computer.
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : 447"));
        QCOMPARE(f.computers(), 0);
        QVERIFY(w->isVisible());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Add Software on a new computer stores the computer first; OK then updates it.
    void addSoftwareOnNewComputer() {
        // A new computer gets stored by Add Software before OK, and OK then updates that same row.
        ComputerFixture f;
        QVERIFY(f.ok);
        // After largeIds, the new computer's id is checked below to be at least 70000.
        largeIds(f.db());
        // After one installation its used count reads 6.
        const int writer = addSoftware(f.db(), "Acme", "Writer", "2", 5, 5);
        addSoftware(f.db(), "Acme", "Sheets", "1");
        QPointer<frmaddcomputer> w = f.add();
        // No name, no software: nothing is stored and no picker opens.
        press(w, "Command3");
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"You need to enter a computer name before adding software"});
        QCOMPARE(f.computers(), 0);
        f.ts.prompter.clear();

        // A user that is in no list is refused here as at OK: nothing stored, no picker.
        type(w, "Text1", "pc9");
        // The user box is checked before anything is stored, with the same message OK gives.
        type(w, "Combo1", "Nobody, Such");
        press(w, "Command3");
        QCOMPARE(
            f.ts.prompter.texts(),
            QStringList{"\"Nobody, Such\" is not in the list of employees. Please choose the user from the "
                        "list, or leave User empty."});
        QCOMPARE(f.computers(), 0);
        f.ts.prompter.clear();
        // The user box is cleared so that the next Add Software passes.
        type(w, "Combo1", "");

        // The peripheral is added before the computer is first stored, and it is still stored with
        // the computer at the end.
        addPeripheral(f, w, "Mouse", "M1");
        // The handler checks the picker's title and then picks Writer.
        f.ts.dialogs.expect("frmSoftwareadd", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Add Software"));
            selectAndPress(1, "Writer", "Command2")(d);
        });
        press(w, "Command3");
        // No licences left: the picker warns, and the product is installed all the same.
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"This software is not licensed please purchase extra licenses."});
        QCOMPARE(f.computers(), 1);
        const int id = w->computerId();
        QVERIFY(id >= 70000);
        // An installed product is listed under its software id followed by " k".
        QCOMPARE(keys(list(w, "ListView1")), QStringList{QString("%1 k").arg(writer)});
        QCOMPARE(column(list(w, "ListView1"), 3), QStringList{"1"});
        // The used count went up by one, from the value set when the product was added to 6.
        QCOMPARE(count(f.db(), "select licensesused from Software where Software_ID = ?", {writer}), 6);
        QCOMPARE(count(f.db(),
                       "select count(*) from ComputerSoftware where Computer_ID = ? and Software_ID = ?",
                       {id, writer}),
                 1);

        // The same product again: refused, nothing counted.
        f.ts.prompter.clear();
        // Picking the same product again shows only a message, and the count stays 6.
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        press(w, "Command3");
        QCOMPARE(f.ts.prompter.texts().last(),
                 QString("This software is already installed on this computer"));
        QCOMPARE(count(f.db(), "select licensesused from Software where Software_ID = ?", {writer}), 6);

        // Closing the picker adds nothing.
        f.ts.prompter.clear();
        // Pressing only Command1 in the picker closes it with nothing chosen, and the list keeps
        // one entry.
        f.ts.dialogs.expect("frmSoftwareadd", pressOnly("Command1"));
        press(w, "Command3");
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QCOMPARE(list(w, "ListView1")->count(), 1);

        // OK now updates the stored computer: the name "pc9" is saved upper-cased as PC9 and there
        // is still one computer.
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.computers(), 1);
        QCOMPARE(scalar(f.db(), "select ComputerName from Computers").toString(), QString("PC9"));
        QCOMPARE(count(f.db(), "select count(*) from Peripherals where Computer_ID = ?", {id}), 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two windows on one computer installing one product: it is installed and counted once.
    void installFromTwoWindows() {
        // Both windows are loaded before either installs, so the second has not seen the first's
        // installation.
        ComputerFixture f;
        QVERIFY(f.ok);
        const int id = addComputer(f.db(), "PC");
        const int writer = addSoftware(f.db(), "Acme", "Writer", "", 10);
        QPointer<frmaddcomputer> a = f.edit(id);
        QPointer<frmaddcomputer> b = f.edit(id);
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        press(a, "Command3");
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        // The second window's install finds the product already there and shows the message
        // instead of counting it again.
        press(b, "Command3");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"This software is already installed on this computer"});
        QCOMPARE(count(f.db(), "select licensesused from Software where Software_ID = ?", {writer}), 1);
        QCOMPARE(count(f.db(), "select count(*) from ComputerSoftware"), 1);
        // The second window's list still shows the installed product.
        QCOMPARE(keys(list(b, "ListView1")), QStringList{QString("%1 k").arg(writer)});
        press(a, "Command2");
        press(b, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Licence counts go up with Add Software and down with Remove Software, and stay as
    // they were when a write fails.
    void licenceCountsFollowInstallations() {
        // The used() lambda reads the current used count of Writer; it starts at 0 here.
        ComputerFixture f("English (UK)", false);
        QVERIFY(f.ok);
        const int id = addComputer(f.db(), "PC");
        const int writer = addSoftware(f.db(), "Acme", "Writer", "", 1, 0);
        auto used = [&] {
            return count(f.db(), "select licensesused from Software where Software_ID = ?", {writer});
        };
        QPointer<frmaddcomputer> w = f.edit(id);
        // Remove Software stays disabled until a row is chosen.
        QVERIFY(!withAllPages(w)->findChild<QPushButton*>("Command5")->isEnabled());

        // The installation refused: no count, no row, the error as number and description.
        refuse(f.db(), "ComputerSoftware", "true");
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        press(w, "Command3");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        // A failed install shows the error number, then a space and the text, with no title.
        QVERIFY(f.ts.prompter.last().startsWith("-2147217900 "));
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QCOMPARE(used(), 0);
        QVERIFY(list(w, "ListView1")->isEmpty());
        allow(f.db(), "ComputerSoftware");
        f.ts.prompter.clear();

        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        press(w, "Command3");
        QCOMPARE(used(), 1);
        ReportList* installed = list(w, "ListView1");
        // Tab 1 is shown and the row clicked, which enables Remove Software.
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        clickRow(installed, 0);
        auto* remove = withAllPages(w)->findChild<QPushButton*>("Command5");
        QVERIFY(remove->isEnabled());

        // The count refused: the installation and the row stay.
        refuse(f.db(), "Software", "new.licensesused < old.licensesused");
        press(w, "Command5");
        // This failure is titled with the error number, unlike the failed install above.
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Error Code : -2147217900"));
        QCOMPARE(used(), 1);
        // The list row and the install row both stay when the count cannot be lowered.
        QCOMPARE(installed->count(), 1);
        QCOMPARE(count(f.db(), "select count(*) from ComputerSoftware"), 1);
        allow(f.db(), "Software");

        press(w, "Command5");
        QCOMPARE(used(), 0);
        QVERIFY(installed->isEmpty());
        QCOMPARE(count(f.db(), "select count(*) from ComputerSoftware"), 0);

        // Removed meanwhile by another window: the count is not lowered again.
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        press(w, "Command3");
        QCOMPARE(used(), 1);
        QPointer<frmaddcomputer> other = f.edit(id);
        removeFirstProduct(other);
        QCOMPARE(used(), 0);
        // The first window's own remove finds the row already gone: the count stays 0 and its list
        // is emptied.
        removeFirstProduct(w);
        QCOMPARE(used(), 0);
        QVERIFY(installed->isEmpty());

        // Below zero, as a count that was never raised here.
        Sql(f.db(), "insert into ComputerSoftware (Computer_ID, Software_ID) values (?, ?)")
            .bind(id)
            .bind(writer)
            .exec();
        QPointer<frmaddcomputer> third = f.edit(id);
        removeFirstProduct(third);
        QCOMPARE(used(), -1);
        // All three windows are still open and each is closed with Command2.
        for (frmaddcomputer* x : {w, other, third})
            press(x, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // New peripherals are stored once over two saves, and dropped by Cancel.
    void peripheralsStoredOnce() {
        // Peripherals added to a new computer are stored with it when Add Software stores the
        // computer, and not again at OK.
        ComputerFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Acme", "Writer");
        QPointer<frmaddcomputer> w = f.add();
        type(w, "Text1", "PC");
        // The dialog refuses a type of blanks, and one that is not in its list (a beginning
        // of an entry that the type-ahead left behind).
        f.ts.dialogs.expect("frmPeripheral", [&](QDialog& d) {
            type(&d, "Combo1", "  ");
            press(d.findChild<QPushButton*>("Command2"));
            QCOMPARE(f.ts.prompter.texts(), QStringList{"Please select a peripheral type"});
            QVERIFY(d.isVisible());
            f.ts.prompter.clear();
            type(&d, "Combo1", "Key");
            press(d.findChild<QPushButton*>("Command2"));
            QCOMPARE(
                f.ts.prompter.texts(),
                QStringList{"\"Key\" is not in the list of peripheral types. Please choose the Type from "
                            "the list."});
            QVERIFY(d.isVisible());
            QCOMPARE(shown(&d, "Combo1"), QString("Key"));
            press(d.findChild<QPushButton*>("Command3"));
        });
        press(w, "Command4");
        QVERIFY(list(w, "ListView2")->isEmpty());
        f.ts.prompter.clear();
        addPeripheral(f, w, "Keyboard", "K120");
        addPeripheral(f, w, "Speakers", "S2");
        // The list shows the types in the order they were added.
        QCOMPARE(column(list(w, "ListView2"), 0), (QStringList{"Keyboard", "Speakers"}));
        f.ts.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
        // Add Software stores the new computer and its two peripherals.
        press(w, "Command3");
        QCOMPARE(count(f.db(), "select count(*) from Peripherals"), 2);
        // Once stored, every listed peripheral has a non-empty key.
        const QStringList stored = keys(list(w, "ListView2"));
        QVERIFY(!stored.contains(""));
        // A device added and deleted before it is stored leaves the list and is never stored.
        addPeripheral(f, w, "Modem", "U1");
        addPeripheral(f, w, "Mouse", "M1");
        // Tab 2 holds the peripheral list; row 2 is the Modem (Keyboard, Speakers, Modem, Mouse).
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
        clickRow(list(w, "ListView2"), 2);
        QVERIFY(withAllPages(w)->findChild<QPushButton*>("Command6")->isEnabled());
        press(w, "Command6");
        // The unstored Modem leaves the list, and the database still holds only the two stored
        // peripherals.
        QCOMPARE(column(list(w, "ListView2"), 0), (QStringList{"Keyboard", "Speakers", "Mouse"}));
        QCOMPARE(count(f.db(), "select count(*) from Peripherals"), 2);
        press(w, "Command1");
        QVERIFY(!w);
        // OK stores only the Mouse, bringing the total to three.
        QCOMPARE(count(f.db(), "select count(*) from Peripherals"), 3);
        // The undeleted peripherals in id order show each type, model and manufacturer as entered.
        QCOMPARE(scalar(f.db(),
                        "select string_agg(Type::text || '/' || Model || '/' || Manufacturer, ',' order by "
                        "peripheral_ID) from Peripherals where BlnDeleted = 0")
                     .toString(),
                 QString("Keyboard/K120/Acme,Speakers/S2/Acme,Mouse/M1/Acme"));

        // Added, then Cancel: never stored.
        const int id = scalar(f.db(), "select Computer_ID from Computers").toInt();
        // A peripheral added and then dropped with Cancel is never stored.
        w = f.edit(id);
        addPeripheral(f, w, "Webcam", "C1");
        press(w, "Command2");
        QCOMPARE(count(f.db(), "select count(*) from Peripherals"), 3);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The road to a device deleted before it was stored: Add Computer from the menu, three
    // devices added, two of them deleted again (a printer among them: not yet stored, it has
    // no window of its own to go to), OK. Only the one left in the list is stored.
    void unstoredPeripheralDeleted() {
        // Follows the same path as a user: open Add Computer from the menu, add three devices,
        // delete two that were never stored, then press OK.
        ComputerFixture f;
        QVERIFY(f.ok);
        // A printer can be added here where the peripheral types list it.
        execDirect(f.db(), "insert into PeripheralType (Type) values ('Printer')");
        QPointer<frmaddcomputer> w;
        {
            // The main window exists only inside this block; the window pointer is guarded by a
            // QPointer.
            MainWindowTest m(f.ts);
            QVERIFY(m.choose("mnuComputerAdd"));
            w = m.newest<frmaddcomputer>();
            QVERIFY(w);
            type(w, "Text1", "PC-9");
            for (const char* kind : {"Keyboard", "Modem", "Printer"})
                addPeripheral(f, w, kind, "X1");
            w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
            ReportList* devices = list(w, "ListView2");
            auto* del = withAllPages(w)->findChild<QPushButton*>("Command6");
            // Delete is disabled until a row is chosen.
            QVERIFY(!del->isEnabled());
            // Row 1 is the Modem.
            clickRow(devices, 1);
            QVERIFY(del->isEnabled());
            press(del);
            QCOMPARE(column(devices, 0), (QStringList{"Keyboard", "Printer"}));
            // Row 1 is now the unstored Printer; it is deleted without the message that
            // deletePeripheral expects for a stored printer.
            clickRow(devices, 1);
            press(del);
            QCOMPARE(column(devices, 0), QStringList{"Keyboard"});
            QVERIFY(f.ts.prompter.texts().isEmpty());
            press(w, "Command1");
            QVERIFY(!w);
            // OK closes the computer's frame, so none are left open.
            QCOMPARE(m.openFrames(), 0);
        }
        QCOMPARE(f.computers(), 1);
        // Only the Keyboard reaches the database.
        QCOMPARE(scalar(f.db(), "select string_agg(Type::text, ',') from Peripherals").toString(),
                 QString("Keyboard"));
        QF_VERIFY_CLEAN(f.ts);
    }

    // Delete Peripheral leaves printers, scanners and monitors to their own windows; the
    // test of the kind is letter for letter.
    void deletePeripheral_data() {
        // An empty message means the device is deleted.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: deleted
        QTest::newRow("printer")
            << "Printer"
            << "You cannot delete a printer from here. You need to goto Assets, Printers, Delete";
        QTest::newRow("scanner")
            << "Scanner"
            << "You cannot delete a scanner from here. You need to goto Assets, Scanners, Delete";
        QTest::newRow("monitor")
            << "Monitor"
            << "You cannot delete a monitor from here. You need to goto Assets, Monitors, Delete";
        QTest::newRow("other kind") << "Keyboard"
                                    << "";
        // A lower-case "printer" is deleted, because the type is matched case-sensitively.
        QTest::newRow("printer in lower case") << "printer"
                                               << "";
    }
    void deletePeripheral() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ComputerFixture f;
        QVERIFY(f.ok);
        const int id = addComputer(f.db(), "PC");
        const int device = addDevice(f.db(), {kind, "Acme", "X1", id});
        // A second device with 1 in its last field; the count of 1 below shows the list leaves it
        // out.
        addDevice(f.db(), {"Mouse", "Acme", "Gone", id, qf::nullText(), {}, {}, 1});
        QPointer<frmaddcomputer> w = f.edit(id);
        ReportList* devices = list(w, "ListView2");
        // Only the undeleted device is listed.
        QCOMPARE(devices->count(), 1); // the deleted one is not listed
        auto* del = withAllPages(w)->findChild<QPushButton*>("Command6");
        QVERIFY(!del->isEnabled());
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
        clickRow(devices, 0);
        QVERIFY(del->isEnabled());
        // The deleted flag of the first device is read back through count, which returns the first
        // column as a number.
        press(w, "Command6");
        const int deleted =
            count(f.db(), "select BlnDeleted from Peripherals where peripheral_ID = ?", {device});
        if (message.isEmpty()) {
            QVERIFY(f.ts.prompter.texts().isEmpty());
            QCOMPARE(deleted, 1);
            QVERIFY(devices->isEmpty());
            // On an empty list the button turns itself off.
            press(w, "Command6");
            QVERIFY(!del->isEnabled());
        } else {
            QCOMPARE(f.ts.prompter.texts(), QStringList{message});
            QCOMPARE(deleted, 0);
            QCOMPARE(devices->count(), 1);
        }
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Leaving the name upper-cases it; leaving a wrong invoice date keeps it for OK to
    // refuse; the calendar opens on today and fills the box.
    void boxEvents() {
        // Leaving Text1 upper-cases the name; an impossible date such as 31/02/2024 stays in the
        // box when the focus leaves.
        ComputerFixture f;
        QVERIFY(f.ok);
        QPointer<frmaddcomputer> w = f.add();
        type(w, "Text1", "ws-1");
        leave(w->findChild<QLineEdit*>("Text1"));
        QCOMPARE(qf::test::shown(w, "Text1"), QString("WS-1"));
        type(w, "Text13", "31/02/2024");
        leave(w->findChild<QLineEdit*>("Text13"));
        QCOMPARE(qf::test::shown(w, "Text13"), QString("31/02/2024"));
        type(w, "Text13", "01/02/2024");
        leave(w->findChild<QLineEdit*>("Text13"));
        QCOMPARE(qf::test::shown(w, "Text13"), QString("01/02/2024"));
        // Command7 opens the calendar on the test clock's today.
        press(w, "Command7");
        auto* calendar = w->findChild<QCalendarWidget*>("MonthView1");
        QVERIFY(calendar && calendar->window()->isVisible());
        QCOMPARE(calendar->selectedDate(), f.ts.clock.today());
        // A click on a day fills the box in UK order and hides the calendar.
        emit calendar->clicked(QDate(2025, 12, 24));
        QCOMPARE(qf::test::shown(w, "Text13"), QString("24/12/2025"));
        QVERIFY(!calendar->window()->isVisible());
        QVERIFY(f.ts.prompter.texts().isEmpty());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // The US session shows "$" next to the price; a second fixture built without arguments shows
    // "£".
    void usCurrency() {
        ComputerFixture f("English (US)");
        QVERIFY(f.ok);
        QPointer<frmaddcomputer> w = f.add();
        QCOMPARE(w->findChild<QLabel*>("Label18")->text(), QString("$"));
        press(w, "Command2");
        ComputerFixture g;
        QVERIFY(g.ok);
        w = g.add();
        QCOMPARE(w->findChild<QLabel*>("Label18")->text(), QString("£"));
        press(w, "Command2");
        // Only the first fixture's session is checked to be clean.
        QF_VERIFY_CLEAN(f.ts);
    }

    // The software and peripheral pages are made when their tabs are first shown, with
    // the rows read as the computer was loaded; a save before the peripherals were looked
    // at stores what the window holds and loses no stored peripheral.
    void listPagesMadeWhenShown() {
        // Before any tab is shown, neither list nor its buttons exist.
        ComputerFixture f;
        QVERIFY(f.ok);
        const int id = addComputer(f.db(), "PC");
        const int writer = addSoftware(f.db(), "Acme", "Writer", "2");
        execDirect(f.db(), QString("insert into ComputerSoftware (Computer_ID, Software_ID) values (%1, %2)")
                               .arg(id)
                               .arg(writer));
        addDevice(f.db(), {"Mouse", "Acme", "M1", id});
        QPointer<frmaddcomputer> w = f.edit(id);
        QVERIFY(w);
        for (const char* name : {"ListView1", "ListView2", "Command3", "Command6"})
            QVERIFY2(!w->findChild<QWidget*>(name), name);
        type(w, "Text2", "Lenovo");
        // A save made before the peripheral tab was ever shown keeps the peripheral stored
        // earlier.
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.column("c.Manufacturer", id).toString(), QString("Lenovo"));
        QCOMPARE(
            count(f.db(), "select count(*) from Peripherals where Computer_ID = ? and BlnDeleted = 0", {id}),
            1);

        w = f.edit(id);
        auto* tabs = w->findChild<QTabWidget*>("SSTab1");
        // Showing tab 1 makes the software list, which holds the row read at load; the peripheral
        // list still does not exist.
        tabs->setCurrentIndex(1);
        auto* software = w->findChild<ReportList*>("ListView1");
        QVERIFY(software && software->isVisible());
        QCOMPARE(keys(software), QStringList{QString("%1 k").arg(writer)});
        QVERIFY(!w->findChild<QWidget*>("ListView2"));
        // Showing tab 2 makes the peripheral list; its column 1 holds the model.
        tabs->setCurrentIndex(2);
        auto* devices = w->findChild<ReportList*>("ListView2");
        QVERIFY(devices && devices->isVisible());
        QCOMPARE(column(devices, 1), QStringList{"M1"});
        addPeripheral(f, w, "Keyboard", "K120");
        // Saving after adding a Keyboard stores it next to the Mouse, two in all.
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(
            count(f.db(), "select count(*) from Peripherals where Computer_ID = ? and BlnDeleted = 0", {id}),
            2);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The road a user takes: Add Computer from the menu, then Edit Computer, open the
    // computer from the list, change it and close; nothing left behind.
    void roadThroughTheMainWindow() {
        // Follows the same path as a user through the real main window: add a computer from the
        // menu, reopen it from the search list, change it and close it.
        ComputerFixture f;
        QVERIFY(f.ok);
        largeIds(f.db());
        const int person = addPerson(f.db(), "Jones", "Al");
        addSupplier(f.db(), "Zeta Supplies");
        addSupplier(f.db(), "Acme Ltd");
        mdiMain main(f.ts.session());
        // The test swaps in the main window's navigator, and restores its own before the final
        // check.
        MainNavigator nav(main);
        f.ts->setNavigator(&nav);
        main.resize(1200, 800);
        main.show();
        // The toolbar actions for adding and finding computers are enabled.
        QVERIFY(main.Toolbar1->findChild<QAction*>("frmaddcomputer")->isEnabled());
        QVERIFY(main.Toolbar1->findChild<QAction*>("frmcompsrch")->isEnabled());

        main.item("mnuComputerAdd")->trigger();
        QCOMPARE(openChildFrames(&main), 1);
        // A new frame is opened on top, so the first subwindow in the list is the one just opened.
        auto* w = main.mdiArea()->subWindowList().first()->findChild<frmaddcomputer*>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Add Computer"));
        type(w, "Combo1", QString("%1 - Jones, Al").arg(person));
        type(w, "Text1", "ws-7");
        type(w, "Text13", "01/02/2024");
        type(w, "Text9", "12");
        // The supplier is chosen from the combo list, not typed.
        choose(w->findChild<QComboBox*>("Combo2"), "Acme Ltd");
        press(w, "Command1");
        // OK stores the computer and closes its frame.
        QCOMPARE(openChildFrames(&main), 0);
        const int id = scalar(f.db(), "select Computer_ID from Computers").toInt();
        QCOMPARE(f.column("c.Person_ID", id).toInt(), person);
        QCOMPARE(f.column("c.Supplier_ID", id).toInt(),
                 scalar(f.db(), "select Supplier_ID from Supplier where Name = 'Acme Ltd'").toInt());
        QCOMPARE(f.column("i.InvoiceDate", id).toDate(), QDate(2024, 2, 1));

        // Edit Computer opens the search window, not a computer window.
        main.item("mnuComputerEdit")->trigger();
        auto* search = main.mdiArea()->subWindowList().first()->findChild<frmCompSrch*>();
        QVERIFY(search);
        // A fixed window: its frame offers no minimise or maximise.
        const Qt::WindowFlags frame = main.mdiArea()->subWindowList().first()->windowFlags();
        QVERIFY(!(frame & Qt::WindowMaximizeButtonHint) && !(frame & Qt::WindowMinimizeButtonHint));
        ReportList* computers = list(search, "ListView1");
        QCOMPARE(keys(computers), QStringList{QString("%1 k").arg(id)});
        // Column 5 of the search list shows the user as surname, first name.
        QCOMPARE(column(computers, 5), QStringList{"Jones, Al"});
        // A double-click opens the computer in an edit window, and its warranty comes back as 12.
        doubleClickRow(computers, 0);
        QCOMPARE(openChildFrames(&main), 1);
        w = main.mdiArea()->subWindowList().first()->findChild<frmaddcomputer*>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Edit computer"));
        QCOMPARE(qf::test::shown(w, "Text9"), QString("12"));
        type(w, "Text2", "Lenovo");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        QCOMPARE(f.column("c.Manufacturer", id).toString(), QString("Lenovo"));
        QCOMPARE(f.computers(), 1);

        // The close box stores nothing.
        main.item("mnuComputerAdd")->trigger();
        w = main.mdiArea()->subWindowList().first()->findChild<frmaddcomputer*>();
        type(w, "Text1", "LOST");
        main.mdiArea()->subWindowList().first()->close();
        // flush() is called before the frames are counted.
        flush();
        QCOMPARE(openChildFrames(&main), 0);
        QCOMPARE(f.computers(), 1);
        // The test's own navigator is restored before the session is checked to be clean.
        f.ts->setNavigator(&f.ts.navigator);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
// QF_TEST_MAIN runs each slot above in turn.
QF_TEST_MAIN(TestFrmAddComputer)
#include "test_frmaddcomputer.moc"
