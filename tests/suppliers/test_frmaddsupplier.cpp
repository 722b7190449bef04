// The supplier window opened from the Suppliers menu: the general tab, the services
// and offices tabs with their dialogs, and the early store of a new supplier.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "db.h"
#include "reportlist.h"
#include "rowkey.h"
#include "supplierfixture.h"
#include "supplierstore.h"

using namespace qf;
using namespace qf::test;
using namespace suptest;

namespace {

ReportList* list(QObject* w, const char* name) {
    return listOf(w, name);
}

void selectRows(QObject* dialog, std::initializer_list<int> rows) {
    ReportList* l = list(dialog, "ListView1");
    for (int r : rows)
        l->selectionModel()->select(l->rows()->index(r, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString supplierRow(const QSqlDatabase& db, int id) {
    return scalar(
               db,
               "select concat_ws('|', Name, address1, address2, address3, pcode, phone, contact, fax, email) "
               "from Supplier where Supplier_ID = ?",
               {id})
        .toString();
}

int lastSupplier(const QSqlDatabase& db) {
    return scalar(db, "select max(Supplier_ID) from Supplier").toInt();
}

// Answers the services dialog: selects rows and presses a button.
std::function<void(QDialog&)> pickServices(std::initializer_list<int> rows, const char* button = "Command2") {
    const QList<int> copy(rows);
    const QByteArray b(button);
    return [copy, b](QDialog& d) {
        for (int r : copy)
            selectRows(&d, {r});
        press(&d, b.constData());
    };
}

// Refuses writes of a table whose given text column holds 'Bad'.
void refuseBad(const QSqlDatabase& db, const char* table, const char* column, const char* when) {
    execDirect(db, QStringLiteral("create function refuse_%1() returns trigger language plpgsql as $$ begin "
                                  "if %2 then raise exception 'refused by the test'; end if; "
                                  "return coalesce(new, old); end $$")
                       .arg(QLatin1String(table), QLatin1String(when)));
    execDirect(db,
               QStringLiteral("create trigger refuse_%1 before insert or update or delete on %1 for each row "
                              "execute function refuse_%1()")
                   .arg(QLatin1String(table)));
    Q_UNUSED(column);
}

// Clicks a button with the mouse, which takes the focus to the button as a user's click does.
void clickButton(QObject* window, const char* name) {
    QTest::mouseClick(needControl<QPushButton>(window, name), Qt::LeftButton);
    flush();
}

} // namespace

class TestFrmAddSupplier : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Every text as typed, the post code in capitals once its box is left, under both
    // regional settings; the window closes and nothing is left behind.
    void addThroughTheMenu_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("UK") << "English (UK)"
                            << "Post Code";
        QTest::newRow("US") << "English (US)"
                            << "Zip Code";
    }
    void addThroughTheMenu() {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QF_ROAD(road, language);
        QWidget* w = road.open("mnuSuppliersAdd");
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frmaddsupplier"));
        QCOMPARE(w->windowTitle(), QString("Add Supplier"));
        QCOMPARE(shown(w, "Label5"), label);
        const QStringList boxes = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                   "Text9", "Text6", "Text7", "Text8"};
        const QStringList typed = {" Acme Ltd ", "1 High St", "",
                                   " Leeds ",    "ls1 4ap",   "0113 1",
                                   "0113 2 ",    "",          "sales@acme.example "};
        for (int i = 0; i < boxes.size(); ++i)
            type(w, qPrintable(boxes[i]), typed[i]);
        leave(w->findChild<QLineEdit*>("Text5"));
        QCOMPARE(shown(w, "Text5"), QString("LS1 4AP"));
        // The Tab key's way through the tab.
        QWidget* at = w->findChild<QWidget*>("Text1");
        QStringList chain;
        for (int i = 0; i < 10; ++i) {
            at = at->nextInFocusChain();
            while (at->objectName().isEmpty() || at->focusPolicy() == Qt::NoFocus)
                at = at->nextInFocusChain();
            chain << at->objectName();
        }
        QCOMPARE(chain.join(u' '),
                 QString("Text2 Text3 Text4 Text5 Text9 Text6 Text7 Text8 Command2 Command1"));

        press(w, "Command1");
        QCOMPARE(road.windows(), 0);
        // Name, address1..3, post code, phone, contact, fax, e-mail.
        QCOMPARE(supplierRow(road.db(), lastSupplier(road.db())),
                 QString(" Acme Ltd |1 High St|| Leeds |LS1 4AP|0113 2 ||0113 1|sales@acme.example "));
        QF_VERIFY_CLEAN(road.ts);
    }

    // A name of blanks is refused and nothing typed is lost; Cancel and the close box
    // store nothing; Enter and Escape press nothing.
    void blankNameAndCancel() {
        QF_ROAD(road);
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "   ");
        type(w, "Text6", "0113");
        QTest::keyClick(w->findChild<QLineEdit*>("Text6"), Qt::Key_Return);
        QTest::keyClick(w->findChild<QLineEdit*>("Text6"), Qt::Key_Escape);
        QVERIFY(road.ts.prompter.texts().isEmpty());
        // OK from another tab turns back to the name.
        QF_FIND(tabs, w, QTabWidget, "SSTab1");
        tabs->setCurrentIndex(2);
        clickButton(w, "Command1");
        QCOMPARE(road.ts.prompter.texts(), QStringList{"Please enter a supplier name"});
        QVERIFY(w);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(w->focusWidget(), findControl(w, "Text1"));
        QCOMPARE(shown(w, "Text6"), QString("0113"));
        type(w, "Text1", "Acme");
        press(w, "Command2");
        QVERIFY(!w);
        w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        w->parentWidget()->close();
        flush();
        QVERIFY(!w);
        QCOMPARE(count(road.db(), "select count(*) from Supplier"), 0);
        QCOMPARE(road.windows(), 0);
        QF_VERIFY_CLEAN(road.ts);
    }

    // Add on the services or offices tab of a new supplier without a name opens nothing
    // and turns to the name; with a name it stores the supplier first, which stays when
    // the dialog and then the window are cancelled.
    void earlyStore_data() {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        QTest::newRow("services") << "Command3"
                                  << "frmServices"
                                  << "";
        QTest::newRow("offices") << "Command6"
                                 << "frmOffice"
                                 << "Please enter the supplier details before adding extra offices";
    }
    void earlyStore() {
        QFETCH(QString, add);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        QF_ROAD(road);
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        QF_FIND(tabs, w, QTabWidget, "SSTab1");
        type(w, "Text1", "  ");
        type(w, "Text6", " 0113 ");
        tabs->setCurrentIndex(2);
        press(w, qPrintable(add));
        QCOMPARE(road.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(count(road.db(), "select count(*) from Supplier"), 0);

        type(w, "Text1", "Acme ");
        road.ts.dialogs.expect(dialog, [](QDialog& d) { d.reject(); });
        press(w, qPrintable(add));
        QCOMPARE(supplierRow(road.db(), lastSupplier(road.db())), QString("Acme ||||| 0113 |||"));
        // From now on OK updates that row.
        type(w, "Text7", "Ann");
        press(w, "Command1");
        QCOMPARE(count(road.db(), "select count(*) from Supplier"), 1);
        QCOMPARE(supplierRow(road.db(), lastSupplier(road.db())), QString("Acme ||||| 0113 |Ann||"));

        w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Kept");
        road.ts.dialogs.expect(dialog, [](QDialog& d) { d.reject(); });
        press(w, qPrintable(add));
        press(w, "Command2");
        QCOMPARE(count(road.db(), "select count(*) from Supplier where Name = 'Kept'"), 1);
        QF_VERIFY_CLEAN(road.ts);
    }

    // The chosen services are stored top to bottom, those the supplier provides already
    // passed over and named afterwards; Remove takes the current one off at once.
    void servicesTab() {
        QF_ROAD(road);
        const QSqlDatabase db = road.db();
        const int x = addService(db, "X-ray");
        const int a = addService(db, "Audit");
        const int c = addService(db, "Cleaning");
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        // First a single service, then three of which the second is provided already.
        road.ts.dialogs.expect("frmServices", pickServices({1}));
        press(w, "Command3");
        const int id = lastSupplier(db);
        road.ts.dialogs.expect("frmServices", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Select services provided"));
            QCOMPARE(column(list(&d, "ListView1"), 0), QStringList({"X-ray", "Audit", "Cleaning"}));
            QVERIFY(list(&d, "ListView1")->selectionModel()->selectedRows().isEmpty());
            QTest::keyClick(list(&d, "ListView1"), Qt::Key_Escape);
            QVERIFY(d.isVisible());
            selectRows(&d, {0, 1, 2});
            press(&d, "Command2");
        });
        press(w, "Command3");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"That service has already been selected for this supplier: Audit"});
        ReportList* services = list(w, "ListView1");
        QCOMPARE(column(services, 0), QStringList({"Audit", "X-ray", "Cleaning"}));
        QCOMPARE(keys(services), QStringList({rowKey(a), rowKey(x), rowKey(c)}));
        const QString linkedIds =
            "select string_agg(Services_ID::text, ' ' order by supplierservices_id) from SupplierServices "
            "where Supplier_ID = ?";
        const QString stored = QStringLiteral("%1 %2 %3").arg(a).arg(x).arg(c);
        QCOMPARE(scalar(db, linkedIds, {id}).toString(), stored);

        // All of them again: every one named, nothing written.
        road.ts.prompter.clear();
        road.ts.dialogs.expect("frmServices", pickServices({2, 0, 1}));
        press(w, "Command3");
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"Those services have already been selected for this supplier: X-ray, Audit, "
                             "Cleaning"});
        QCOMPARE(services->count(), 3);
        QCOMPARE(scalar(db, linkedIds, {id}).toString(), stored);

        // Select with nothing chosen adds nothing.
        road.ts.dialogs.expect("frmServices", pickServices({}));
        press(w, "Command3");
        QCOMPARE(services->count(), 3);

        QCOMPARE(services->currentRow(), 0);
        press(w, "Command4");
        QCOMPARE(column(services, 0), QStringList({"X-ray", "Cleaning"}));
        QCOMPARE(count(db, "select count(*) from SupplierServices where Supplier_ID = ? and Services_ID = ?",
                       {id, a}),
                 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(road.ts);
    }

    // New Service adds the service at the end, unselected, ready to be chosen; a blank
    // name is refused. Delete Service is refused for a service a supplier provides, and
    // another failure is shown, the row staying either way; a service whose link names
    // a supplier deleted long ago goes as an unused one does.
    void servicesDialog() {
        QF_ROAD(road);
        const QSqlDatabase db = road.db();
        const int used = addService(db, "Used");
        const int orphan = addService(db, "Orphaned");
        const int spare = addService(db, "Spare");
        link(db, addSupplier(db, "Other"), used);
        const int gone = addSupplier(db, "Gone");
        link(db, gone, orphan);
        execDirect(db, QStringLiteral("delete from Supplier where Supplier_ID = %1").arg(gone));
        refuseBad(db, "Services", "Service", "old.Service = 'Spare'");

        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        road.ts.dialogs.expect("frmServices", [&](QDialog& d) {
            for (const char* name : {"Used", "Orphaned", "Spare"}) {
                list(&d, "ListView1")->setCurrentRow(column(list(&d, "ListView1"), 0).indexOf(name));
                press(&d, "Command3");
            }
            QCOMPARE(column(list(&d, "ListView1"), 0), QStringList({"Used", "Spare"}));
            list(&d, "ListView1")->setCurrentRow(-1);
            press(&d, "Command1");
            QCOMPARE(column(list(&d, "ListView1"), 0), QStringList({"Used", "Spare", "Couriers"}));
            QVERIFY(list(&d, "ListView1")->selectionModel()->selectedRows().isEmpty());
            selectRows(&d, {2});
            press(&d, "Command2");
        });
        road.ts.dialogs.expect("newservice", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("New Service"));
            type(&d, "Text1", "   ");
            for (const auto key : {Qt::Key_Return, Qt::Key_Escape})
                QTest::keyClick(d.findChild<QLineEdit*>("Text1"), key);
            QVERIFY(d.isVisible());
            clickButton(&d, "Command1");
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), findControl(&d, "Text1"));
            type(&d, "Text1", " Couriers ");
            press(&d, "Command1");
        });
        press(w, "Command3");
        const QString refused =
            "You cannot delete a service while a supplier is listed as providing that service.";
        QCOMPARE(road.ts.prompter.texts().first(), refused);
        QCOMPARE(road.ts.prompter.shown().at(1).title, QString("Error Code : -2147217900"));
        QCOMPARE(road.ts.prompter.texts().at(2),
                 QString("Please enter a new service or press cancel to exit"));
        QCOMPARE(road.ts.prompter.texts().size(), 3);
        QCOMPARE(column(list(w, "ListView1"), 0), QStringList({"Couriers"}));
        QCOMPARE(scalar(db, "select Service from Services order by Service_ID desc limit 1").toString(),
                 QString("Couriers"));
        QCOMPARE(
            count(db, "select count(*) from Services where Service_ID in (?, ?, ?)", {used, orphan, spare}),
            2);
        QCOMPARE(count(db, "select count(*) from SupplierServices where Services_ID = ?", {orphan}), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(road.ts);
    }

    // Add stores the office trimmed and lists it after the insert; a failed insert shows
    // the dialog again as typed; View edits it; Remove asks first.
    void officesTab() {
        QF_ROAD(road, "English (US)");
        const QSqlDatabase db = road.db();
        refuseBad(db, "supplieroffice", "address3", "new.address3 = 'Bad'");
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        road.ts.dialogs.expect("frmOffice", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Other Offices"));
            QCOMPARE(shown(&d, "Label5"), QString("Zip Code"));
            // Neither button answers Enter or Escape.
            for (const auto key : {Qt::Key_Return, Qt::Key_Escape})
                QTest::keyClick(d.findChild<QLineEdit*>("Text3"), key);
            QVERIFY(d.isVisible());
            clickButton(&d, "Command1");
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), findControl(&d, "Text3"));
            fillAndPress({{"Text1", " 1 Low St "},
                          {"Text3", " Bad "},
                          {"Text4", " yo1 7hh "},
                          {"Text5", " 111 "},
                          {"Text6", " 01904 "},
                          {"Text7", " Ann "},
                          {"Text8", " york@acme.example "}})(d);
        });
        road.ts.dialogs.expect("frmOffice", [](QDialog& d) {
            QCOMPARE(shown(&d, "Text1"), QString(" 1 Low St "));
            fillAndPress({{"Text3", " York "}})(d);
        });
        press(w, "Command6");
        QCOMPARE(road.ts.prompter.texts().at(0),
                 QString("You must enter a town or city in the relevant box"));
        QCOMPARE(road.ts.prompter.shown().at(1).title, QString("Error Code : -2147217900"));
        ReportList* offices = list(w, "ListView2");
        QCOMPARE(column(offices, 0), QStringList({"York"}));
        QCOMPARE(column(offices, 1), QStringList({"01904"}));
        const int office = scalar(db, "select supplieroffice_id from supplieroffice").toInt();
        QCOMPARE(keys(offices), QStringList({rowKey(office)}));
        QCOMPARE(
            scalar(db,
                   "select concat_ws('|', address1, address2, address3, pcode, phone, contact, fax, email) "
                   "from supplieroffice")
                .toString(),
            QString("1 Low St||York|yo1 7hh|01904|Ann|111|york@acme.example"));

        road.ts.dialogs.expect("frmOffice", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("York Branch"));
            QCOMPARE(shown(&d, "Text4"), QString("yo1 7hh"));
            fillAndPress({{"Text3", "Leeds "}, {"Text6", "0113"}})(d);
        });
        doubleClickRow(offices, 0);
        QCOMPARE(column(offices, 0), QStringList({"Leeds"}));
        QCOMPARE(column(offices, 1), QStringList({"0113"}));
        QCOMPARE(scalar(db, "select address3 || '/' || phone from supplieroffice").toString(),
                 QString("Leeds/0113"));

        road.ts.prompter.clear();
        road.ts.prompter.answer(Prompter::Answer::No);
        road.ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command5");
        QCOMPARE(offices->count(), 1);
        press(w, "Command5");
        QCOMPARE(road.ts.prompter.shown().at(0).text,
                 QString("Are you sure you want to delete the Leeds Branch"));
        QCOMPARE(road.ts.prompter.shown().at(0).defaultAnswer, Prompter::Answer::Yes);
        QCOMPARE(offices->count(), 0);
        QCOMPARE(count(db, "select count(*) from supplieroffice"), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(road.ts);
    }

    // A supplier stored by its first Add is saved at OK over what another user stored
    // since: the boxes this window did not change keep the other's values.
    void storedByAddThenChangedElsewhere() {
        QF_ROAD(road);
        TestSession other;
        QF_CONNECT_BESIDE(other, road.ts);
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        type(w, "Text6", "0113");
        road.ts.dialogs.expect("frmOffice", [](QDialog& d) { d.reject(); });
        press(w, "Command6");
        const int id = lastSupplier(road.db());
        Sql(other.db(), "update Supplier set phone = '0200', contact = 'Bob' where Supplier_ID = ?")
            .bind(id)
            .exec();
        type(w, "Text8", "a@acme.example");
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(road.ts.prompter.texts(), QStringList());
        QCOMPARE(count(road.db(), "select count(*) from Supplier"), 1);
        QCOMPARE(supplierRow(road.db(), id), QString("Acme|||||0200|Bob||a@acme.example"));
        QF_VERIFY_CLEAN(road.ts);
    }

    // An office both users changed: No shows the other's value in its box, beside the
    // other's change of a box left alone here, and the next OK stores the rest unasked.
    void officeChangedElsewhere() {
        QF_ROAD(road);
        const QSqlDatabase db = road.db();
        TestSession other;
        QF_CONNECT_BESIDE(other, road.ts);
        const int office = addOffice(db, addSupplier(db, "Acme"), "York", "01904");
        QPointer<QWidget> w = road.open("mnuSuppliersEdit");
        doubleClickRow(list(w, "ListView2"), 0);
        QPointer<QWidget> supplier = road.newest();
        QF_FIND(tabs, supplier, QTabWidget, "SSTab1");
        tabs->setCurrentIndex(2);
        road.ts.prompter.answer(Prompter::Answer::No);
        road.ts.dialogs.expect("frmOffice", [&](QDialog& d) {
            Sql(other.db(), "update supplieroffice set email = 'them@acme.example', phone = '0200' "
                            "where supplieroffice_id = ?")
                .bind(office)
                .exec();
            fillAndPress({{"Text8", "me@acme.example"}, {"Text7", "Ann"}})(d);
        });
        road.ts.dialogs.expect("frmOffice", [](QDialog& d) {
            QCOMPARE(shown(&d, "Text8"), QString("them@acme.example"));
            QCOMPARE(shown(&d, "Text6"), QString("0200"));
            QCOMPARE(shown(&d, "Text7"), QString("Ann"));
            press(&d, "Command1");
        });
        press(supplier, "Command7");
        QCOMPARE(road.ts.dialogs.pending(), 0);
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"This branch office's Email Address has been changed by someone else since you "
                             "opened it. Save yours over theirs?"});
        QCOMPARE(scalar(db, "select concat_ws('|', address3, phone, contact, email) from supplieroffice")
                     .toString(),
                 QString("York|0200|Ann|them@acme.example"));
        QCOMPARE(column(list(supplier, "ListView2"), 1), QStringList({"0200"}));
        press(supplier, "Command2");
        press(w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
        QF_VERIFY_CLEAN(other);
    }

    // An office another user deleted is told once and leaves Other Offices: at View (a
    // message, not an error; nothing opens), or at OK of its dialog, which then closes.
    void officeDeletedElsewhere() {
        QF_ROAD(road);
        const QSqlDatabase db = road.db();
        TestSession other;
        QF_CONNECT_BESIDE(other, road.ts);
        const int supplierId = addSupplier(db, "Acme");
        const int york = addOffice(db, supplierId, "York", "01904");
        const int leeds = addOffice(db, supplierId, "Leeds", "0113");
        QPointer<QWidget> w = road.open("mnuSuppliersEdit");
        doubleClickRow(list(w, "ListView2"), 0);
        QPointer<QWidget> supplier = road.newest();
        QF_FIND(tabs, supplier, QTabWidget, "SSTab1");
        tabs->setCurrentIndex(2);
        ReportList* offices = list(supplier, "ListView2");
        QCOMPARE(column(offices, 0), QStringList({"York", "Leeds"}));

        const auto remove = [&](int office) {
            Sql(other.db(), "delete from supplieroffice where supplieroffice_id = ?").bind(office).exec();
        };
        remove(york);
        doubleClickRow(offices, 0);
        QCOMPARE(road.ts.prompter.texts(), QStringList{"This record has been deleted"});
        QCOMPARE(road.ts.prompter.shown().first().title, QString());
        QCOMPARE(column(offices, 0), QStringList({"Leeds"}));

        road.ts.prompter.clear();
        road.ts.dialogs.expect("frmOffice", [&](QDialog& d) {
            remove(leeds);
            press(&d, "Command1");
        });
        doubleClickRow(offices, 0);
        QCOMPARE(road.ts.dialogs.pending(), 0);
        QCOMPARE(road.ts.prompter.texts(),
                 QStringList{"This branch office has been deleted by someone else since you opened it."});
        QCOMPARE(offices->count(), 0);
        press(supplier, "Command2");
        press(w, "Command4");
        QF_VERIFY_CLEAN(road.ts);
        QF_VERIFY_CLEAN(other);
    }

    // A service or an office added to a supplier that another user deleted meanwhile is
    // not stored where no window would ever show it: the user is told, nothing is written.
    void addToSupplierDeletedMeanwhile_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("table");
        QTest::newRow("service") << "frmServices"
                                 << "Command3"
                                 << "SupplierServices";
        QTest::newRow("office") << "frmOffice"
                                << "Command6"
                                << "supplieroffice";
    }
    void addToSupplierDeletedMeanwhile() {
        QFETCH(QString, dialog);
        QFETCH(QString, add);
        QFETCH(QString, table);
        QF_ROAD(road);
        addService(road.db(), "Couriers");
        TestSession other;
        QCOMPARE(other.connect(road.ts), QString());
        QPointer<QWidget> w = road.open("mnuSuppliersAdd");
        type(w, "Text1", "Acme");
        road.ts.dialogs.expect(dialog, [&](QDialog& d) {
            // The supplier was stored as the dialog opened; the other user deletes it now.
            QVERIFY(SupplierStore(other.db()).remove(lastSupplier(other.db())));
            if (dialog == "frmServices")
                pickServices({0})(d);
            else
                fillAndPress({{"Text3", "York"}})(d);
        });
        press(w, add.toLatin1().constData());
        QCOMPARE(road.ts.prompter.texts(), QStringList{"This supplier has been deleted by someone else since "
                                                       "you opened it. Your changes cannot be saved."});
        QCOMPARE(count(road.db(), "select count(*) from " + table), 0);
        QCOMPARE(list(w, dialog == "frmServices" ? "ListView1" : "ListView2")->count(), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(road.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmAddSupplier)
#include "test_frmaddsupplier.moc"
