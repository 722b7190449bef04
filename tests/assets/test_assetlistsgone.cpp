// The asset lists that open a record (Edit Computer, Edit Software, Edit Printer) while
// another user deletes one of their records: the double-click on its row tells it as a
// message of its own, not as an error, and drops the row; the list stays for another choice.
#include <QDialog>
#include <QPointer>
#include <QTest>

#include "assetfixture.h"
#include "frmCompSrch.h"
#include "mainwindowtest.h"
#include "rowkey.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// One list of records as the main window opens it.
struct GoneListCase {
    const char* menu;
    const char* dialog; // the modal list's name; none for a list in a child window
    // Stores a record the list shows under that name; its id.
    std::function<int(const QSqlDatabase&, const QString&)> seed;
    const char* removal; // the other user's delete of the record, by its id
    // The box of the record window that shows the name, and the window's Cancel.
    const char* nameBox;
    const char* cancel;
};

QMap<QString, GoneListCase> goneListCases() {
    QMap<QString, GoneListCase> c;
    c["computer"] = {
        .menu = "mnuComputerEdit",
        .dialog = nullptr,
        .seed = [](const QSqlDatabase& db, const QString& name) { return addComputer(db, name); },
        .removal = "delete from Computers where Computer_ID = ?",
        .nameBox = "Text1",
        .cancel = "Command2"};
    c["software"] = {
        .menu = "mnuAssetSoftEdit",
        .dialog = "frmSoftwareSel",
        .seed = [](const QSqlDatabase& db, const QString& name) { return addSoftware(db, "Acme", name); },
        .removal = "delete from Software where Software_ID = ?",
        .nameBox = "Text10",
        .cancel = "Command2"};
    // A printer is deleted as Delete Printer does: marked, not removed.
    c["printer"] = {.menu = "mnuAssetsPrinterEdit",
                    .dialog = "PrinterList",
                    .seed =
                        [](const QSqlDatabase& db, const QString& name) {
                            return addDevice(db, {QStringLiteral("Printer"), QStringLiteral("HP"), name});
                        },
                    .removal = "update Peripherals set BlnDeleted = 1 where peripheral_ID = ?",
                    .nameBox = "Text5",
                    .cancel = "Command2"};
    return c;
}

} // namespace

class TestAssetListsGone : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void goneAtTheDoubleClick_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("computer") << "computer"
                                  << "This computer could not be found in the database";
        QTest::newRow("software") << "software"
                                  << "This software product could not be found in the database";
        QTest::newRow("printer, marked deleted") << "printer"
                                                 << "This printer could not be found in the database";
    }
    void goneAtTheDoubleClick() {
        QFETCH(QString, list);
        QFETCH(QString, message);
        const GoneListCase c = goneListCases().value(list);
        TestSession other;
        QF_CONNECT(other);
        TestSession ts;
        QF_CONNECT_BESIDE(ts, other);
        const int gone = c.seed(other.db(), "GONE");
        const int kept = c.seed(other.db(), "KEPT");
        {
            MainWindowTest m(ts);
            // In the list: the other user deletes one record, this one double-clicks its row,
            // and then opens the other.
            const auto pick = [&](ReportList* rows, QWidget* listWindow) {
                QCOMPARE(rows->count(), 2);
                Sql(other.db(), QString::fromLatin1(c.removal)).bind(gone).exec();
                doubleClickRow(rows, rows->findKey(rowKey(gone)));
                QCOMPARE(ts.prompter.texts(), QStringList{message});
                QCOMPARE(ts.prompter.shown().first().title, QString());
                QVERIFY(listWindow->isVisible());
                QCOMPARE(keys(rows), QStringList{rowKey(kept)});
                QCOMPARE(m.openFrames(), c.dialog ? 0 : 1);
                doubleClickRow(rows, 0);
            };
            if (c.dialog) {
                ts.dialogs.expect(c.dialog, [&](QDialog& d) { pick(listOf(&d), &d); });
                QVERIFY(m.choose(c.menu));
                QCOMPARE(ts.dialogs.pending(), 0);
            } else {
                QVERIFY(m.choose(c.menu));
                QPointer<frmCompSrch> search = m.newest<frmCompSrch>();
                QVERIFY(search);
                pick(listOf(search), search);
                QVERIFY(!search);
            }
            if (QTest::currentTestFailed())
                return;
            // The record window opened on the other record; the list closed.
            QCOMPARE(m.openFrames(), 1);
            QPointer<QWidget> w = m.main.mdiArea()->subWindowList().last()->widget();
            QCOMPARE(shown(w, c.nameBox), QString("KEPT"));
            QCOMPARE(ts.prompter.shown().size(), 1);
            press(w, c.cancel);
            QCOMPARE(m.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
        QF_VERIFY_CLEAN(other);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestAssetListsGone)
#include "test_assetlistsgone.moc"
