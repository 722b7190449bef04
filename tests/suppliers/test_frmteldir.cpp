// The telephone directory as a user has it from the main window: its three ways in,
// the searches as the user types, the letter strip and the tab switches, and every
// action on people and suppliers.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "db.h"
#include "reportlist.h"
#include "rowkey.h"
#include "supplierfixture.h"

using namespace qf;
using namespace qf::test;
using namespace suptest;

namespace {

const QString kNone = QStringLiteral("No matching entries");

// Ids of the fixture, all of them in a fresh database.
struct Data {
    int smith, smyth, jones, shaw, scott, acme, bolt, seal, couriers, catering;
};

Data seed(const QSqlDatabase& db) {
    Data d{};
    d.smith = addPerson(db, "Smith ", " John", {{"ExtNo", " 201 "}});
    d.smyth = addPerson(db, "smyth", "Ann", {{"ExtNo", "202"}});
    d.jones = addPerson(db, "Jones", "Bob", {{"ExtNo", "203"}});
    addPerson(db, "Sage", "Left", {{"HasLeft", 1}});
    d.shaw = addContact(db, "Shaw ", "Sue ", " 0113 496 "); // stored with blanks, as typed
    d.scott = addContact(db, "Scott", "Sam", "0114");
    d.acme = addSupplier(db, "Acme ", {}, {}, " 020 1 ");
    d.bolt = addSupplier(db, "Bolt", {}, {}, "020 2");
    d.seal = addSupplier(db, "Seal", {}, {}, "020 3");
    d.couriers = addService(db, " Couriers ");
    d.catering = addService(db, "Catering");
    link(db, d.acme, d.couriers);
    link(db, d.seal, d.couriers);
    return d;
}

// The directory window and its controls.
class Dir {
public:
    explicit Dir(QWidget* window) : w(window) {}

    template <class T> T* get(const char* name) const { return needControl<T>(w, name); }
    ReportList* list(const char* name) const { return get<ReportList>(name); }
    QStringList names(const char* listName) const { return column(list(listName), 0); }
    QStringList numbers(const char* listName) const { return column(list(listName), 1); }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* combo() const { return get<QComboBox>("Combo1"); }
    QTabWidget* tabs(const char* name) const { return get<QTabWidget>(name); }
    QAbstractButton* letterTab(int i) const {
        return get<QAbstractButton>(qPrintable(QStringLiteral("SSTab1_%1").arg(i)));
    }
    int letter() const {
        for (int i = 0; i < 27; ++i) {
            if (letterTab(i)->isChecked())
                return i;
        }
        return -1;
    }
    QString front(const char* stack) const {
        return get<QStackedWidget>(stack)->currentWidget()->objectName();
    }
    QString fronts() const { return front("AddButtons") + u' ' + front("DeleteButtons"); }
    void keys(const char* box, const QString& text) const { QTest::keyClicks(edit(box), text); }
    void select(const char* listName, const QString& name) const {
        list(listName)->setCurrentRow(names(listName).indexOf(name));
    }
    void toSuppliers(int inner) const {
        tabs("SSTab2")->setCurrentIndex(1);
        tabs("SSTab3")->setCurrentIndex(inner);
    }

    QPointer<QWidget> w;
};

QStringList everybody() {
    return {"Jones, Bob", "Smith, John", "smyth, Ann", "Scott, Sam", "Shaw, Sue"};
}

} // namespace

class TestFrmTelDir : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // The menu item, the toolbar button and Find Supplier each open a new directory
    // with every list full and the buttons of its tab in front.
    void opens_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("fronts");
        QTest::newRow("Telephone Directory") << "mnuTel" << false << 0 << "Command2 Command3";
        QTest::newRow("toolbar") << "frmteldir" << true << 0 << "Command2 Command3";
        QTest::newRow("Find Supplier") << "mnuSuppliersEdit" << false << 1 << "Command1 Command5";
    }
    void opens() {
        QFETCH(QString, item);
        QFETCH(bool, toolbar);
        QFETCH(int, tab);
        QFETCH(QString, fronts);
        QF_ROAD(road);
        seed(road.db());
        Dir d(road.open(qPrintable(item), toolbar));
        QVERIFY(d.w);
        QCOMPARE(d.w->objectName(), QString("frmTelDir"));
        QCOMPARE(d.w->windowTitle(), QString("Telephone Directory"));
        QCOMPARE(d.tabs("SSTab2")->currentIndex(), tab);
        QCOMPARE(d.fronts(), fronts);
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.letterTab(26)->text(), QString("ALL"));
        QCOMPARE(d.names("ListView1"), everybody());
        QCOMPARE(d.numbers("ListView1"), QStringList({"203", "201", "202", "0114", "0113 496"}));
        QCOMPARE(d.names("ListView2"), QStringList({"Acme", "Bolt", "Seal"}));
        QCOMPARE(d.numbers("ListView2"), QStringList({"020 1", "020 2", "020 3"}));
        QCOMPARE(d.names("ListView4"), d.names("ListView2"));
        QCOMPARE(d.combo()->count(), 2);
        QCOMPARE(d.combo()->itemText(0), QString("Couriers"));
        QCOMPARE(d.combo()->currentText(), QString());
        QCOMPARE(road.windows(), 1);
        // Exit, or for the toolbar's directory the close box of its frame.
        if (toolbar) {
            d.w->parentWidget()->close();
            flush();
        } else {
            press(d.w, "Command4");
        }
        QVERIFY(!d.w);
        QCOMPARE(road.windows(), 0);
        QF_VERIFY_CLEAN(road.ts);
    }

    // An empty database: one "No matching entries" row in each list. Delete on it
    // switches the person list's Delete off until the next click in the list; the
    // supplier Deletes and the double-clicks do nothing.
    void emptyDirectory() {
        QF_ROAD(road);
        Dir d(road.open("mnuTel"));
        for (const char* l : {"ListView1", "ListView2", "ListView4"}) {
            QCOMPARE(d.names(l), QStringList{kNone});
            QCOMPARE(keys(d.list(l)), QStringList{QString()});
        }
        QCOMPARE(d.combo()->count(), 0);
        doubleClickRow(d.list("ListView1"), 0);
        QF_FIND(del, d.w, QPushButton, "Command3");
        press(del);
        QVERIFY(!del->isEnabled());
        clickRow(d.list("ListView1"), 0);
        QVERIFY(del->isEnabled());
        d.toSuppliers(0);
        press(d.w, "Command5");
        doubleClickRow(d.list("ListView2"), 0);
        QCOMPARE(road.windows(), 1);
        QVERIFY(road.ts.prompter.texts().isEmpty());
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Key by key: the first key picks its letter tab, the next narrows the list and
    // leaves the tab; emptying the box brings everybody back under ALL; a leading
    // blank is ALL too. The letter strip lists a letter without touching the box.
    void personSearchAsYouType() {
        QF_ROAD(road);
        seed(road.db());
        Dir d(road.open("mnuTel"));
        d.keys("Text1", "s");
        QCOMPARE(d.letter(), 18);
        QCOMPARE(d.names("ListView1"), QStringList({"Smith, John", "smyth, Ann", "Scott, Sam", "Shaw, Sue"}));
        d.keys("Text1", "M");
        QCOMPARE(d.letter(), 18);
        QCOMPARE(d.names("ListView1"), QStringList({"Smith, John", "smyth, Ann"}));
        d.keys("Text1", "x");
        QCOMPARE(d.names("ListView1"), QStringList{kNone});
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d.edit("Text1"), Qt::Key_Backspace);
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.names("ListView1"), everybody());

        press(d.letterTab(9)); // "A": nobody
        QCOMPARE(d.names("ListView1"), QStringList{kNone});
        press(d.letterTab(0)); // "J"
        QCOMPARE(d.names("ListView1"), QStringList({"Jones, Bob"}));
        QCOMPARE(d.edit("Text1")->text(), QString());
        d.keys("Text1", " ");
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.names("ListView1"), everybody());
        QVERIFY(road.ts.prompter.texts().isEmpty());
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // The supplier tabs: the name search, the service choice, the name search within a
    // service and its three guards, and what each tab switch resets and brings forward.
    void supplierTabs() {
        QF_ROAD(road);
        seed(road.db());
        road.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(road.main.get()));
        Dir d(road.open("mnuSuppliersEdit"));
        d.keys("Text2", "S");
        QCOMPARE(d.letter(), 18);
        QCOMPARE(d.names("ListView2"), QStringList({"Seal"}));

        // To "By Service Provided" with a letter selected and no service chosen.
        d.tabs("SSTab3")->setCurrentIndex(1);
        QCOMPARE(d.fronts(), QString("Command1 Command6"));
        QCOMPARE(d.letter(), 26);
        QCOMPARE(road.ts.prompter.texts(), QStringList{"Please select the service required first."});
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Bolt", "Seal"}));
        road.ts.prompter.clear();
        press(d.letterTab(9));
        QCOMPARE(road.ts.prompter.texts(), QStringList{"Please select the service required first."});
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Bolt", "Seal"}));
        road.ts.prompter.clear();
        d.edit("Text3")->setFocus();
        d.keys("Text3", "a");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"Please enter the service required before entering the company name"});
        QCOMPARE(d.edit("Text3")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), d.combo());
        // Text that is no entry counts as no service; text put in by other means than
        // typing gets the second guard.
        road.ts.prompter.clear();
        d.combo()->setEditText("Plumbing");
        d.edit("Text3")->setText("b");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"Please select the service required before entering the company name"});
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Bolt", "Seal"}));

        // Choosing a service by type-ahead empties the name box and lists its suppliers.
        road.ts.prompter.clear();
        d.combo()->setEditText(QString());
        press(d.letterTab(9));
        road.ts.prompter.clear();
        QTest::keyClick(d.combo(), 'c');
        QCOMPARE(d.combo()->currentText(), QString("Couriers"));
        QCOMPARE(d.edit("Text3")->text(), QString());
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Seal"}));
        QCOMPARE(d.numbers("ListView4"), QStringList({"020 1", "020 3"}));
        d.keys("Text3", "se");
        QCOMPARE(d.letter(), 18);
        QCOMPARE(d.names("ListView4"), QStringList({"Seal"}));
        QCOMPARE(d.numbers("ListView4"), QStringList({""}));
        press(d.letterTab(9));
        QCOMPARE(d.names("ListView4"), QStringList({"Acme"}));
        QCOMPARE(d.numbers("ListView4"), QStringList({"020 1"}));
        QCOMPARE(d.edit("Text3")->text(), QString("se"));
        d.combo()->setCurrentIndex(1);
        emit d.combo()->activated(1);
        QCOMPARE(d.names("ListView4"), QStringList{kNone});
        QVERIFY(road.ts.prompter.texts().isEmpty());
        // With a name typed and its letter chosen, choosing a service starts again from
        // ALL: the name box emptied, every supplier of the service listed with its number.
        const int couriers = d.combo()->findText("Couriers");
        d.combo()->setCurrentIndex(couriers);
        emit d.combo()->activated(couriers);
        d.keys("Text3", "se");
        QCOMPARE(d.letter(), 18);
        d.combo()->setCurrentIndex(couriers);
        emit d.combo()->activated(couriers);
        QCOMPARE(d.edit("Text3")->text(), QString());
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Seal"}));
        QCOMPARE(d.numbers("ListView4"), QStringList({"020 1", "020 3"}));
        QVERIFY(road.ts.prompter.texts().isEmpty());

        // Back to "By Company Name": its box emptied, everybody listed.
        d.tabs("SSTab3")->setCurrentIndex(0);
        QCOMPARE(d.fronts(), QString("Command1 Command5"));
        QCOMPARE(d.edit("Text2")->text(), QString());
        QCOMPARE(d.names("ListView2"), QStringList({"Acme", "Bolt", "Seal"}));
        // Back to "Find Person": its box emptied, Add Contact and its Delete in front.
        d.tabs("SSTab2")->setCurrentIndex(0);
        d.keys("Text1", "j");
        d.tabs("SSTab2")->setCurrentIndex(1);
        d.tabs("SSTab2")->setCurrentIndex(0);
        QCOMPARE(d.fronts(), QString("Command2 Command3"));
        QCOMPARE(d.edit("Text1")->text(), QString());
        QCOMPARE(d.letter(), 26);
        QCOMPARE(d.names("ListView1"), everybody());
        QVERIFY(road.ts.prompter.texts().isEmpty());
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Add Contact stores the boxes as typed and reloads all three lists whatever the
    // boxes show; the dialog insists on a first name and a phone number; a failed
    // insert shows the dialog again as typed; Cancel stores nothing.
    void addContact() {
        QF_ROAD(road);
        seed(road.db());
        refuse(road.db(), "contact", "new.surname = 'Bad'");
        Dir d(road.open("mnuTel"));
        d.keys("Text1", "jo");
        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            QCOMPARE(dlg.windowTitle(), QString("Add Person"));
            fillAndPress({{"Text1", " Ann "}, {"Text5", "Bad"}}, "Command2")(dlg);
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.focusWidget(), findControl(&dlg, "Text4"));
            fillAndPress({{"Text4", " 0161 "}, {"Text2", "ann@lee.example "}}, "Command2")(dlg);
        });
        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Text1"), QString(" Ann "));
            fillAndPress({{"Text5", "Lee "}}, "Command2")(dlg);
        });
        press(d.w, "Command2");
        QCOMPARE(road.ts.prompter.texts().at(0), QString("Please enter name and phone number"));
        QCOMPARE(road.ts.prompter.shown().at(1).title, QString("Error Code : -2147217900"));
        QCOMPARE(scalar(road.db(),
                        "select concat_ws('|', contact_type, firstname, surname, email, fax, phone) "
                        "from contact where surname = 'Lee '")
                     .toString(),
                 QString("Person| Ann |Lee |ann@lee.example || 0161 "));
        QCOMPARE(d.edit("Text1")->text(), QString("jo"));
        QCOMPARE(d.names("ListView1"), QStringList({"Jones, Bob", "Smith, John", "smyth, Ann", "Lee, Ann",
                                                    "Scott, Sam", "Shaw, Sue"}));
        const int before = count(road.db(), "select count(*) from contact");
        road.ts.dialogs.expect("frmAddPerson", fillAndPress({{"Text1", "X"}, {"Text4", "1"}}, "Command1"));
        press(d.w, "Command2");
        QCOMPARE(count(road.db(), "select count(*) from contact"), before);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Editing a contact stores only on OK, and only what changed; Cancel and the close
    // box store nothing and leave the row; a contact deleted meanwhile opens nothing, is
    // told (a message, not an error) and leaves the list.
    void editContact() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuTel"));
        ReportList* people = d.list("ListView1");
        const int shaw = people->findKey("CON " + QString::number(data.shaw));
        QVERIFY(shaw >= 0);
        const QString stored = "select concat_ws('|', firstname, surname, email, fax, phone) from contact "
                               "where contact_id = ?";

        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            QCOMPARE(dlg.windowTitle(), QString("Edit Person"));
            QCOMPARE(shown(&dlg, "Text5"), QString("Shaw"));
            QCOMPARE(shown(&dlg, "Text4"), QString("0113 496"));
            fillAndPress({{"Text4", ""}}, "Command1")(dlg);
        });
        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            type(&dlg, "Text1", "Zoe");
            dlg.close();
        });
        road.ts.dialogs.expect("frmAddPerson", fillAndPress({}, "Command2")); // loaded, unchanged
        for (int i = 0; i < 3; ++i)
            doubleClickRow(people, shaw);
        QCOMPARE(scalar(road.db(), stored, {data.shaw}).toString(), QString("Sue |Shaw ||| 0113 496 "));
        QCOMPARE(people->text(shaw, 0), QString("Shaw, Sue"));
        QCOMPARE(people->text(shaw, 1), QString("0113 496"));

        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            type(&dlg, "Text1", " ");
            QTest::mouseClick(needControl<QPushButton>(&dlg, "Command2"), Qt::LeftButton);
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.focusWidget(), findControl(&dlg, "Text1"));
            fillAndPress({{"Text1", "Susan "}, {"Text4", " 0113 999"}}, "Command2")(dlg);
        });
        clickRow(people, 0); // another row selected first: the edited one is found by key
        doubleClickRow(people, shaw);
        QCOMPARE(road.ts.prompter.texts(), QStringList{"Please enter name and phone number"});
        QCOMPARE(scalar(road.db(), stored, {data.shaw}).toString(), QString("Susan |Shaw||| 0113 999"));
        QCOMPARE(people->text(shaw, 0), QString("Shaw, Susan"));
        QCOMPARE(people->text(shaw, 1), QString("0113 999"));

        road.ts.prompter.clear();
        execDirect(road.db(), QStringLiteral("delete from contact where contact_id = %1").arg(data.shaw));
        const int rows = people->count();
        doubleClickRow(people, shaw);
        QCOMPARE(road.ts.prompter.texts(), QStringList{"This record has been deleted"});
        QCOMPARE(road.ts.prompter.shown().first().title, QString());
        QCOMPARE(people->findKey("CON " + QString::number(data.shaw)), -1);
        QCOMPARE(people->count(), rows - 1);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // The dialog's Email hands the trimmed address to the mail program, encoded so that
    // nothing typed becomes a header; a line break is refused.
    void emailAContact() {
        QF_ROAD(road);
        Dir d(road.open("mnuTel"));
        road.ts.dialogs.expect("frmAddPerson", [](QDialog& dlg) {
            type(&dlg, "Text2", " ann@lee.example?bcc=eve@x.example ");
            press(&dlg, "Command3");
            press(&dlg, "Command3"); // an empty box too
            dlg.findChild<QLineEdit*>("Text2")->setText("ann@lee.example\nBcc: eve@x.example");
            press(&dlg, "Command3");
            QVERIFY(dlg.isVisible());
            press(&dlg, "Command1");
        });
        press(d.w, "Command2");
        QCOMPARE(road.ts.desktop.urls, QStringList({"mailto:ann@lee.example%3Fbcc%3Deve@x.example",
                                                    "mailto:ann@lee.example%3Fbcc%3Deve@x.example"}));
        QCOMPARE(road.ts.prompter.texts().size(), 1);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Delete on a contact asks first; the last row of a filtered list gives way to "No
    // matching entries"; an employee is refused with the text's leading blank.
    void deleteContact() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuTel"));
        d.keys("Text1", "sc");
        QCOMPARE(d.names("ListView1"), QStringList({"Scott, Sam"}));
        road.ts.prompter.answer(Prompter::Answer::No);
        press(d.w, "Command3");
        QCOMPARE(road.ts.prompter.shown().first().text,
                 QString("Are you sure you want to delete Scott, Sam"));
        QCOMPARE(road.ts.prompter.shown().first().title, QString("Confirm Delete"));
        QCOMPARE(d.names("ListView1"), QStringList({"Scott, Sam"}));
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command3");
        QCOMPARE(count(road.db(), "select count(*) from contact where contact_id = ?", {data.scott}), 0);
        QCOMPARE(d.names("ListView1"), QStringList{kNone});

        road.ts.prompter.clear();
        d.edit("Text1")->clear();
        d.select("ListView1", "Smith, John");
        press(d.w, "Command3");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{" You cannot delete this person because he is an employee at your company"});
        QCOMPARE(count(road.db(), "select count(*) from Person"), 4);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // A double-click on an employee opens the employee window on that employee.
    void openEmployee() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuTel"));
        doubleClickRow(d.list("ListView1"), d.names("ListView1").indexOf("Smith, John"));
        QCOMPARE(road.windows(), 2);
        QCOMPARE(road.newest()->objectName(), QString("frmemployee"));
        QCOMPARE(road.newest()->windowTitle(), QString("Employee : Smith , John : %1").arg(data.smith));
        QF_VERIFY_CLEAN(road.ts);
    }

    // An employee deleted by someone else while the directory lists him is told once, as
    // the employee list tells it, and leaves the list; nothing opens.
    void openEmployeeDeletedMeanwhile() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuTel"));
        execDirect(road.db(), QString("update Person set BlnDeleted = 1 where Person_ID = %1").arg(data.smith));
        doubleClickRow(d.list("ListView1"), d.names("ListView1").indexOf("Smith, John"));
        QCOMPARE(road.windows(), 1);
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{QString("The employee could not be opened. There is no employee with the Personnel "
                                     "Number %1: someone else may have deleted the employee.")
                                 .arg(data.smith)});
        QCOMPARE(road.ts.prompter.shown().constLast().title, QString());
        QVERIFY(!d.names("ListView1").contains("Smith, John"));
        QVERIFY(d.w->isVisible());
    }

    // Deleting a supplier unlinks its equipment and its services in one go and removes its
    // row from both supplier lists; a failure rolls everything back.
    void deleteSupplier() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        const QSqlDatabase db = road.db();
        const int pc =
            insertRow(db, "Computers", {{"ComputerName", "PC"}, {"Supplier_ID", data.acme}}, "Computer_ID");
        const int sw =
            insertRow(db, "Software", {{"Product", "Ed"}, {"Supplier_ID", data.bolt}}, "Software_ID");
        refuse(db, "Supplier", "old.Name = 'Bolt'");
        Dir d(road.open("mnuSuppliersEdit"));
        d.select("ListView2", "Acme");
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command5");
        QCOMPARE(road.ts.prompter.shown().first().text, QString("Are you sure you want to delete Acme"));
        QCOMPARE(road.ts.prompter.shown().first().title, QString());
        QCOMPARE(d.names("ListView2"), QStringList({"Bolt", "Seal"}));
        QCOMPARE(d.names("ListView4"), QStringList({"Bolt", "Seal"}));
        QVERIFY(scalar(db, "select Supplier_ID from Computers where Computer_ID = ?", {pc}).isNull());
        QCOMPARE(count(db, "select count(*) from SupplierServices where Supplier_ID = ?", {data.acme}), 0);

        road.ts.prompter.clear();
        d.select("ListView2", "Bolt");
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command5");
        QCOMPARE(road.ts.prompter.shown().last().title, QString("Error Code : -2147217900"));
        QCOMPARE(d.names("ListView2"), QStringList({"Bolt", "Seal"}));
        QCOMPARE(scalar(db, "select Supplier_ID from Software where Software_ID = ?", {sw}).toInt(),
                 data.bolt);

        // The last row of the by-service list goes without a "No matching entries" row.
        d.tabs("SSTab3")->setCurrentIndex(1);
        QTest::keyClick(d.combo(), 'c');
        d.keys("Text3", "s");
        QCOMPARE(d.names("ListView4"), QStringList({"Seal"}));
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command6");
        QCOMPARE(d.list("ListView4")->count(), 0);
        QCOMPARE(d.names("ListView2"), QStringList({"Bolt"}));
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // A service whose only supplier was deleted in the directory is deleted in the
    // services list as a service nobody ever provided; one still provided is refused.
    void serviceOfDeletedSupplier() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        const int vans = addService(road.db(), "Vans");
        link(road.db(), data.bolt, vans);
        Dir d(road.open("mnuSuppliersEdit"));
        d.select("ListView2", "Bolt");
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command5");
        QCOMPARE(count(road.db(), "select count(*) from SupplierServices where Supplier_ID = ?", {data.bolt}),
                 0);
        road.ts.prompter.clear();

        QPointer<QWidget> supplier = road.open("mnuSuppliersAdd");
        type(supplier, "Text1", "Dray");
        road.ts.dialogs.expect("frmServices", [&](QDialog& dlg) {
            ReportList* services = listOf(&dlg);
            for (const char* name : {" Couriers ", "Vans"}) {
                services->setCurrentRow(column(services, 0).indexOf(name));
                press(&dlg, "Command3");
            }
            QCOMPARE(column(services, 0), QStringList({" Couriers ", "Catering"}));
            press(&dlg, "Command4");
        });
        press(supplier, "Command3");
        QCOMPARE(
            road.ts.prompter.texts(),
            QStringList{"You cannot delete a service while a supplier is listed as providing that service."});
        QCOMPARE(count(road.db(), "select count(*) from Services where Service_ID = ?", {vans}), 0);
        press(supplier, "Command2");
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // A supplier opened from the directory makes its services and offices pages when
    // their tabs first come up, with what the opening read, at the size it had.
    void supplierPagesMadeWhenFirstShown() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        addOffice(road.db(), data.acme, "Leeds", "0113");
        Dir d(road.open("mnuSuppliersEdit"));
        doubleClickRow(d.list("ListView2"), 0);
        QPointer<QWidget> supplier = road.newest();
        QCOMPARE(supplier->objectName(), QString("frmaddsupplier"));
        QVERIFY(QTest::qWaitForWindowExposed(supplier));
        // Looked up without the tests' own making of every page.
        for (const char* name : {"ListView1", "ListView2", "Command3", "Command7"})
            QVERIFY2(!supplier->findChild<QWidget*>(name), name);
        auto* tabs = supplier->findChild<QTabWidget*>("SSTab1");
        const QSize sizes[] = {tabs->sizeHint(), tabs->minimumSizeHint(), supplier->size(),
                               supplier->minimumSizeHint()};

        tabs->setCurrentIndex(1);
        auto* services = supplier->findChild<ReportList*>("ListView1");
        QVERIFY(services && services->isVisible());
        QCOMPARE(column(services, 0), QStringList({" Couriers "}));
        tabs->setCurrentIndex(2);
        auto* offices = supplier->findChild<ReportList*>("ListView2");
        QVERIFY(offices && offices->isVisible());
        QCOMPARE(column(offices, 0), QStringList({"Leeds"}));
        const QSize made[] = {tabs->sizeHint(), tabs->minimumSizeHint(), supplier->size(),
                              supplier->minimumSizeHint()};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(made[i], sizes[i]);
        // The offices page's buttons work as made: Remove asks, then deletes.
        offices->setCurrentRow(0);
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(supplier->findChild<QPushButton*>("Command5"));
        QCOMPARE(count(road.db(), "select count(*) from supplieroffice where Supplier_ID = ?", {data.acme}), 0);
        QCOMPARE(offices->count(), 0);
        press(supplier, "Command2");
        QVERIFY(!supplier);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // What the supplier window's OK writes back: the rows of that supplier in both lists,
    // found by their key, not the row selected meanwhile; a directory closed first or a
    // row gone is passed over.
    void writeBack() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuSuppliersEdit"));
        doubleClickRow(d.list("ListView2"), 0);
        QPointer<QWidget> supplier = road.newest();
        QCOMPARE(supplier->objectName(), QString("frmaddsupplier"));
        QCOMPARE(supplier->windowTitle(), QString("View/Edit Supplier details"));
        QCOMPARE(shown(supplier, "Text1"), QString("Acme"));
        QCOMPARE(shown(supplier, "Text6"), QString("020 1"));
        QCOMPARE(column(listOf(supplier), 0), QStringList({" Couriers "}));
        d.select("ListView2", "Seal");
        type(supplier, "Text1", " Acme Group ");
        press(supplier, "Command1");
        QVERIFY(!supplier);
        QCOMPARE(d.names("ListView2"), QStringList({"Acme Group", "Bolt", "Seal"}));
        QCOMPARE(keys(d.list("ListView2")).first(), rowKey(data.acme));
        QCOMPARE(d.names("ListView4"), QStringList({"Acme Group", "Bolt", "Seal"}));
        // Shown trimmed, stored as the boxes held it: trimmed where it was loaded.
        QCOMPARE(
            scalar(road.db(), "select Name || '|' || phone from Supplier where Supplier_ID = ?", {data.acme})
                .toString(),
            QString(" Acme Group |020 1"));

        // From the by-service list, with that list refilled without the supplier.
        d.tabs("SSTab3")->setCurrentIndex(1);
        doubleClickRow(d.list("ListView4"), 2);
        supplier = road.newest();
        QCOMPARE(shown(supplier, "Text1"), QString("Seal"));
        d.combo()->setCurrentIndex(1); // Catering: nobody
        emit d.combo()->activated(1);
        type(supplier, "Text6", "999");
        press(supplier, "Command1");
        QCOMPARE(d.names("ListView4"), QStringList{kNone});
        QCOMPARE(d.names("ListView2"), QStringList({"Acme Group", "Bolt", "Seal"}));

        // Add Supplier: both lists get the new supplier, which provides the chosen
        // service, a lone "No matching entries" row making way for it.
        press(d.w, "Command1");
        supplier = road.newest();
        QCOMPARE(supplier->windowTitle(), QString("Add Supplier"));
        type(supplier, "Text1", " New Co ");
        type(supplier, "Text6", " 123 ");
        road.ts.dialogs.expect("frmServices", [](QDialog& dlg) {
            ReportList* services = listOf(&dlg);
            services->selectionModel()->select(services->rows()->index(1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            press(&dlg, "Command2");
        });
        press(supplier, "Command3");
        press(supplier, "Command1");
        const int id = scalar(road.db(), "select max(Supplier_ID) from Supplier").toInt();
        QCOMPARE(d.names("ListView2").last(), QString("New Co"));
        QCOMPARE(d.numbers("ListView2").last(), QString("123"));
        QCOMPARE(keys(d.list("ListView2")).last(), rowKey(id));
        QCOMPARE(d.names("ListView4"), QStringList({"New Co"}));
        QCOMPARE(keys(d.list("ListView4")), QStringList({rowKey(id)}));

        // The directory closed while the supplier window stays open.
        doubleClickRow(d.list("ListView4"), 0);
        supplier = road.newest();
        press(d.w, "Command4");
        QVERIFY(!d.w);
        type(supplier, "Text6", "456");
        press(supplier, "Command1");
        QVERIFY(!supplier);
        QCOMPARE(scalar(road.db(), "select phone from Supplier where Supplier_ID = ?", {id}).toString(),
                 QString("456"));
        QCOMPARE(road.windows(), 0);
        QF_VERIFY_CLEAN(road.ts);
    }

    // With a service chosen the by-service list holds that service's suppliers as they
    // are stored, whatever changes the lists: Add Contact, Add Supplier, a supplier
    // renamed or deleted from the other list, a service removed in the supplier window.
    void byServiceListKeepsToItsService() {
        QF_ROAD(road);
        seed(road.db());
        Dir d(road.open("mnuTel"));
        d.toSuppliers(1);
        QTest::keyClick(d.combo(), 'c');
        QCOMPARE(d.combo()->currentText(), QString("Couriers"));
        const QStringList couriers = {"Acme", "Seal"};
        QCOMPARE(d.names("ListView4"), couriers);

        d.tabs("SSTab2")->setCurrentIndex(0);
        road.ts.dialogs.expect(
            "frmAddPerson",
            fillAndPress({{"Text1", "Ann"}, {"Text5", "Lee"}, {"Text4", "0161"}}, "Command2"));
        press(d.w, "Command2");
        QVERIFY(d.names("ListView1").contains("Lee, Ann"));
        d.tabs("SSTab2")->setCurrentIndex(1);
        QCOMPARE(d.combo()->currentText(), QString("Couriers"));
        QCOMPARE(d.names("ListView4"), couriers);
        QCOMPARE(d.numbers("ListView4"), QStringList({"020 1", "020 3"}));

        // A new supplier joins this list only when it provides the service.
        press(d.w, "Command1");
        QPointer<QWidget> supplier = road.newest();
        type(supplier, "Text1", "Dray");
        press(supplier, "Command1");
        press(d.w, "Command1");
        supplier = road.newest();
        type(supplier, "Text1", "Cart");
        type(supplier, "Text6", "020 4");
        road.ts.dialogs.expect("frmServices", [](QDialog& dlg) {
            ReportList* services = listOf(&dlg);
            QCOMPARE(services->text(0, 0), QString(" Couriers "));
            services->selectionModel()->select(services->rows()->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            press(&dlg, "Command2");
        });
        press(supplier, "Command3");
        press(supplier, "Command1");
        QCOMPARE(d.names("ListView2"), QStringList({"Acme", "Bolt", "Seal", "Dray", "Cart"}));
        QCOMPARE(d.names("ListView4"), QStringList({"Acme", "Seal", "Cart"}));
        QCOMPARE(d.numbers("ListView4").last(), QString("020 4"));

        // Renamed and deleted on "By Company Name".
        d.tabs("SSTab3")->setCurrentIndex(0);
        doubleClickRow(d.list("ListView2"), 0);
        supplier = road.newest();
        type(supplier, "Text1", "Acme Group");
        press(supplier, "Command1");
        d.select("ListView2", "Seal");
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command5");
        d.tabs("SSTab3")->setCurrentIndex(1);
        QCOMPARE(d.names("ListView4"), QStringList({"Acme Group", "Cart"}));

        // Opened from this list, the service taken off: the supplier leaves the list.
        doubleClickRow(d.list("ListView4"), 1);
        supplier = road.newest();
        QCOMPARE(shown(supplier, "Text1"), QString("Cart"));
        press(supplier, "Command4");
        QCOMPARE(listOf(supplier)->count(), 0);
        press(supplier, "Command1");
        QCOMPARE(d.names("ListView4"), QStringList({"Acme Group"}));
        QCOMPARE(d.names("ListView2"), QStringList({"Acme Group", "Bolt", "Dray", "Cart"}));
        QCOMPARE(road.ts.prompter.texts(), QStringList{"Are you sure you want to delete Seal"});
        press(d.w, "Command4");
        QCOMPARE(road.windows(), 0);
        QF_VERIFY_CLEAN(road.ts);
    }

    // A supplier window from the Suppliers menu leaves an open directory alone.
    void menuSupplierLeavesDirectoryAlone() {
        QF_ROAD(road);
        seed(road.db());
        Dir d(road.open("mnuSuppliersEdit"));
        QWidget* supplier = road.open("mnuSuppliersAdd");
        type(supplier, "Text1", "Apart");
        press(supplier, "Command1");
        QCOMPARE(d.names("ListView2"), QStringList({"Acme", "Bolt", "Seal"}));
        QCOMPARE(count(road.db(), "select count(*) from Supplier where Name = 'Apart'"), 1);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // A supplier deleted while its window is open is told once at OK, not stored again, and
    // its window closes; the directory's lists drop it. One deleted before it is opened
    // opens nothing, is told (a message, not an error) and leaves the list, to be told no
    // more.
    void supplierDeletedMeanwhile_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed") << true;
        QTest::newRow("nothing typed") << false;
    }
    void supplierDeletedMeanwhile() {
        QFETCH(bool, typed);
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuSuppliersEdit"));
        doubleClickRow(d.list("ListView2"), 1);
        QPointer<QWidget> supplier = road.newest();
        execDirect(road.db(), QStringLiteral("delete from Supplier where Supplier_ID = %1").arg(data.bolt));
        if (typed)
            type(supplier, "Text7", "Ann");
        press(supplier, "Command1");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{typed
                                 ? "This supplier has been deleted by someone else since you opened it. Your "
                                   "changes cannot be saved."
                                 : "This supplier has been deleted by someone else since you opened it."});
        QTRY_VERIFY(!supplier);
        QCOMPARE(d.names("ListView2"), QStringList({"Acme", "Seal"}));
        QCOMPARE(count(road.db(), "select count(*) from Supplier"), 2);

        road.ts.prompter.clear();
        execDirect(road.db(), QStringLiteral("delete from Supplier where Supplier_ID = %1").arg(data.seal));
        doubleClickRow(d.list("ListView2"), 1);
        QCOMPARE(road.ts.prompter.texts(), QStringList{"This record has been deleted"});
        QCOMPARE(road.ts.prompter.shown().first().title, QString());
        QCOMPARE(d.names("ListView2"), QStringList({"Acme"}));
        QCOMPARE(road.windows(), 1);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Another user changed the supplier while it was open here: what they changed and this
    // window did not is kept, and shown in the directory's row.
    void supplierSaveKeepsAnotherUsersChange() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        TestSession other;
        QF_CONNECT_BESIDE(other, road.ts);
        Dir d(road.open("mnuSuppliersEdit"));
        doubleClickRow(d.list("ListView2"), 0);
        QPointer<QWidget> supplier = road.newest();
        Sql(other.db(), "update Supplier set phone = '0200' where Supplier_ID = ?").bind(data.acme).exec();
        type(supplier, "Text8", "sales@acme.example");
        press(supplier, "Command1");
        QVERIFY(!supplier);
        QCOMPARE(road.ts.prompter.texts(), QStringList());
        QCOMPARE(scalar(road.db(),
                        "select Name || '|' || phone || '|' || email from Supplier where Supplier_ID = ?",
                        {data.acme})
                     .toString(),
                 QString("Acme|0200|sales@acme.example"));
        QCOMPARE(d.numbers("ListView2").first(), QString("0200"));
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
        QF_VERIFY_CLEAN(other);
    }

    // A contact another user changed while it was open here: a box both changed is asked
    // about by its name, Yes stores this user's value, and what the other changed alone is
    // kept and listed.
    void contactSaveKeepsAnotherUsersChange() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        TestSession other;
        QF_CONNECT_BESIDE(other, road.ts);
        Dir d(road.open("mnuTel"));
        ReportList* people = d.list("ListView1");
        const int shaw = people->findKey("CON " + QString::number(data.shaw));
        road.ts.prompter.answer(Prompter::Answer::Yes);
        road.ts.dialogs.expect("frmAddPerson", [&](QDialog& dlg) {
            Sql(other.db(), "update contact set fax = '111', phone = '0222' where contact_id = ?")
                .bind(data.shaw)
                .exec();
            fillAndPress({{"Text3", "999"}, {"Text2", "sue@example.org"}}, "Command2")(dlg);
        });
        doubleClickRow(people, shaw);
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"This contact's Fax has been changed by someone else since you opened it. Save "
                             "yours over theirs?"});
        QCOMPARE(scalar(road.db(),
                        "select concat_ws('|', firstname, surname, email, fax, phone) from contact "
                        "where contact_id = ?",
                        {data.shaw})
                     .toString(),
                 QString("Sue|Shaw|sue@example.org|999|0222"));
        QCOMPARE(people->text(shaw, 1), QString("0222"));
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
        QF_VERIFY_CLEAN(other);
    }

    // Two windows on one supplier: the second cannot link a service the first linked.
    void sameServiceFromTwoWindows() {
        QF_ROAD(road);
        const Data data = seed(road.db());
        Dir d(road.open("mnuSuppliersEdit"));
        doubleClickRow(d.list("ListView2"), 1);
        QPointer<QWidget> first = road.newest();
        doubleClickRow(d.list("ListView2"), 1);
        QPointer<QWidget> second = road.newest();
        QVERIFY(first != second);
        for (QWidget* w : {first.data(), second.data()}) {
            road.ts.dialogs.expect("frmServices", [](QDialog& dlg) {
                ReportList* l = dlg.findChild<ReportList*>("ListView1");
                l->selectionModel()->select(l->rows()->index(1, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
                press(&dlg, "Command2");
            });
            press(w, "Command3");
        }
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"That service has already been selected for this supplier: Catering"});
        QCOMPARE(column(listOf(first), 0), QStringList({"Catering"}));
        QCOMPARE(listOf(second)->count(), 0);
        QCOMPARE(count(road.db(), "select count(*) from SupplierServices where Supplier_ID = ?", {data.bolt}),
                 1);
        press(first, "Command2");
        press(second, "Command2");
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

    // With the tables out of reach each action reports the failure once, and the window
    // stays usable; so does a directory opened then.
    void failuresReportedOnce() {
        QF_ROAD(road);
        seed(road.db());
        Dir d(road.open("mnuTel"));
        execDirect(road.db(), "alter table contact rename to contact_away");
        execDirect(road.db(), "alter table Services rename to Services_away");
        d.keys("Text1", "s");
        QCOMPARE(road.ts.prompter.shown().size(), 1);
        QVERIFY(road.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(d.letter(), 18);
        press(d.letterTab(9));
        QCOMPARE(road.ts.prompter.shown().size(), 2);
        d.toSuppliers(0);
        d.keys("Text2", "b");
        QCOMPARE(d.names("ListView2"), QStringList({"Bolt"}));
        QCOMPARE(road.ts.prompter.shown().size(), 2);
        Dir second(road.open("mnuTel"));
        QVERIFY(second.w);
        QCOMPARE(road.ts.prompter.shown().size(), 3);
        press(second.w, "Command4");
        press(d.w, "Command4");
        QCOMPARE(road.windows(), 0);
        QF_VERIFY_CLEAN(road.ts);
    }

    // Ids past 16 bits open, edit and delete like any other.
    void largeIds() {
        QF_ROAD(road);
        const QSqlDatabase db = road.db();
        insertRow(db, "Supplier", {{"Supplier_ID", 70000}, {"Name", "Big"}, {"phone", "1"}}, "Supplier_ID");
        insertRow(db, "Services", {{"Service_ID", 70001}, {"Service", "Haulage"}}, "Service_ID");
        link(db, 70000, 70001);
        insertRow(db, "contact",
                  {{"contact_id", 70002},
                   {"contact_type", "Person"},
                   {"surname", "Far"},
                   {"firstname", "Fay"},
                   {"phone", "9"}},
                  "contact_id");
        Dir d(road.open("mnuTel"));
        QCOMPARE(keys(d.list("ListView1")), QStringList({"CON 70002"}));
        road.ts.dialogs.expect("frmAddPerson", fillAndPress({{"Text4", "10"}}, "Command2"));
        doubleClickRow(d.list("ListView1"), 0);
        QCOMPARE(scalar(db, "select phone from contact where contact_id = 70002").toString(), QString("10"));
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command3");
        QCOMPARE(count(db, "select count(*) from contact"), 0);

        d.toSuppliers(1);
        QTest::keyClick(d.combo(), 'h');
        QCOMPARE(keys(d.list("ListView4")), QStringList({"70000 k"}));
        doubleClickRow(d.list("ListView4"), 0);
        QWidget* supplier = road.newest();
        QCOMPARE(column(listOf(supplier), 0), QStringList({"Haulage"}));
        type(supplier, "Text1", "Bigger");
        press(supplier, "Command1");
        QCOMPARE(d.names("ListView4"), QStringList({"Bigger"}));
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(d.w, "Command6");
        QCOMPARE(count(db, "select count(*) from Supplier"), 0);
        press(d.w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
    }

private:
    // Refuses every write of the table for which the condition holds.
    static void refuse(const QSqlDatabase& db, const char* table, const char* when) {
        execDirect(db,
                   QStringLiteral("create function refuse_%1() returns trigger language plpgsql as $$ begin "
                                  "if %2 then raise exception 'refused by the test'; end if; "
                                  "return coalesce(new, old); end $$")
                       .arg(QLatin1String(table), QLatin1String(when)));
        execDirect(db, QStringLiteral("create trigger refuse_%1 before insert or update or delete on %1 "
                                      "for each row execute function refuse_%1()")
                           .arg(QLatin1String(table)));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmTelDir)
#include "test_frmteldir.moc"
