// The programme list through the Training menu: edit mode hands over to a programme
// window, delete mode marks programmes deleted and keeps their bookings.
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include "TrainingList.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "rowkey.h"
#include "trainingfixture.h"

using namespace qf;
using namespace qf::test;
using namespace trainingtest;

namespace {

// Looks the list up by object name among the window's children; a window without a child called
// ListView1 gives a null pointer.
ReportList* listOf(QWidget* w) {
    return w->findChild<ReportList*>("ListView1");
}

// Programme IDs of the three rows that the lists are expected to show. They cover two dates and
// two courses, and newer and later share a date, so the tests check the tie order as well as the
// date order.
struct Programmes {
    int older = 0; // First Aid, 01/03/2026, Room 1
    int newer = 0; // Fire Safety, 15/03/2026, Hall
    int later = 0; // First Aid, 15/03/2026, Annex (entered after newer)
};

// Enters five programmes but returns only the three that should be listed. The other two are a
// programme with no course and one marked deleted, and the lists must leave both out.
Programmes addProgrammes(const QSqlDatabase& db, const People& p) {
    Programmes g;
    g.older = addProgramme(db, p.aid, QDate(2026, 3, 1), "Room 1");
    g.newer = addProgramme(db, p.fire, QDate(2026, 3, 15), "Hall");
    g.later = addProgramme(db, p.aid, QDate(2026, 3, 15), "Annex");
    addProgramme(db, QVariant(), QDate(2026, 4, 1), "No course"); // never listed
    const int gone = addProgramme(db, p.aid, QDate(2026, 5, 1), "Deleted");
    // Starts every test that uses this helper with one programme already deleted, so the deleted
    // counts checked later begin at 1, not 0.
    qf::Sql(db, "update Training set BlnDeleted = 1 where Training_ID = ?").bind(gone).exec();
    return g;
}

} // namespace

class TestTrainingList : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so every test below runs with driver warnings
    // treated as failures.
    void init() { failOnDriverWarnings(); }

    // The same list window serves both edit and delete; each row names the menu item or toolbar
    // action that opens it and the caption it must carry.
    void listsProgrammesNewestFirst_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QString>("caption");
        QTest::newRow("edit") << "mnuTrainingEdit" << false << "Edit Training Programme";
        QTest::newRow("edit from the toolbar") << "traininglist" << true << "Edit Training Programme";
        QTest::newRow("delete") << "mnuDelete" << false << "Delete Training Programme";
    }
    void listsProgrammesNewestFirst() {
        QFETCH(QString, item);
        QFETCH(bool, toolbar);
        QFETCH(QString, caption);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const Programmes g = addProgrammes(ts.db(), p);
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose(qPrintable(item), toolbar));
            auto* w = mw.newest<TrainingList>();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), caption);
            ReportList* list = listOf(w);
            QCOMPARE(list->font().family(), QString("Arial"));
            // Newest first: 15/03 comes before 01/03, and of the two 15/03 programmes, later
            // (Annex) is entered after newer (Hall) and is listed above it.
            QCOMPARE(keys(list), QStringList({rowKey(g.later), rowKey(g.newer), rowKey(g.older)}));
            QCOMPARE(column(list, 0), QStringList({"First Aid", "Fire Safety", "First Aid"}));
            QCOMPARE(column(list, 1), QStringList({"15/03/2026", "15/03/2026", "01/03/2026"}));
            QCOMPARE(column(list, 2), QStringList({"09:30", "09:30", "09:30"}));
            QCOMPARE(column(list, 3), QStringList({"Annex", "Hall", "Room 1"}));
            QCOMPARE(column(list, 4), QStringList({"Ms Teach", "Ms Teach", "Ms Teach"}));
            // Header clicks sort by text, ascending every time.
            for (int i = 0; i < 2; ++i) {
                // The signal is emitted directly, twice, to show that a second click on the same
                // header does not turn the order to descending.
                list->header()->sectionClicked(3);
                QCOMPARE(column(list, 3), QStringList({"Annex", "Hall", "Room 1"}));
            }
            // Text order puts Fire Safety before First Aid, because at their fourth letter 'e'
            // sorts before 's'.
            list->header()->sectionClicked(0);
            QCOMPARE(column(list, 0), QStringList({"Fire Safety", "First Aid", "First Aid"}));
            press(w, "Command2");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Row 1 is Fire Safety (g.newer). Opening it must close the list and leave exactly the
    // programme window open.
    void editOpensTheProgrammeAndCloses() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const Programmes g = addProgrammes(ts.db(), p);
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose("mnuTrainingEdit"));
            auto* w = mw.newest<TrainingList>();
            doubleClickRow(listOf(w), 1);
            QCOMPARE(mw.windows<TrainingList>().size(), 0);
            auto* programme = mw.newest<frmtraining>();
            QVERIFY(programme);
            QCOMPARE(programme->programmeId(), g.newer);
            QCOMPARE(programme->windowTitle(), QString("Training : Fire Safety"));
            QCOMPARE(mw.openFrames(), 1);

            // OK does the same.
            QVERIFY(mw.choose("mnuTrainingEdit"));
            // Row 2 is g.older, chosen by a single click and then confirmed with Command1. Two
            // frames are open afterwards because the first programme window is still there.
            clickRow(listOf(mw.newest<TrainingList>()), 2);
            press(mw.newest<TrainingList>(), "Command1");
            QCOMPARE(mw.newest<frmtraining>()->programmeId(), g.older);
            QCOMPARE(mw.openFrames(), 2);
        }
        QF_VERIFY_CLEAN(ts);
    }

    void deleteMarksDeletedAndKeepsBookings() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const Programmes g = addProgrammes(ts.db(), p);
        // Books Ann on the programme about to be deleted, so the test can show that deleting it
        // leaves her booking in place.
        book(ts.db(), g.newer, p.ann);
        const QStringList before = programmes(ts.db());
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose("mnuDelete"));
            auto* w = mw.newest<TrainingList>();
            ReportList* list = listOf(w);
            clickRow(list, 1);
            // The first answer is No, so the row count and the stored programmes must come out
            // unchanged.
            ts.prompter.answer(Prompter::Answer::No);
            press(w, "Command1");
            QCOMPARE(ts.prompter.texts(), QStringList({"Are you sure you want to delete Fire Safety"}));
            QCOMPARE(int(ts.prompter.shown().last().buttons), int(Prompter::Buttons::YesNo));
            QCOMPARE(programmes(ts.db()), before);
            QCOMPARE(list->count(), 3);

            ts.prompter.answer(Prompter::Answer::Yes);
            // With Yes, a double-click deletes the same way OK does. The count of 2 is the
            // programme deleted in addProgrammes plus Fire Safety.
            doubleClickRow(list, 1);
            QCOMPARE(keys(list), QStringList({rowKey(g.later), rowKey(g.older)}));
            QCOMPARE(count(ts.db(), "select count(*) from Training where BlnDeleted = 1"), 2);
            QCOMPARE(
                scalar(ts.db(), "select BlnDeleted from Training where Training_ID = ?", {g.newer}).toInt(),
                1);
            // The booking row survives, shown as programme ID and person ID separated by a space.
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(g.newer).arg(p.ann)}));
            // The delete list stays open after a deletion, so more programmes can be deleted from
            // it.
            QCOMPARE(mw.openFrames(), 1);

            // Gone from a list opened afterwards too.
            QVERIFY(mw.choose("mnuTrainingEdit"));
            QCOMPARE(keys(listOf(mw.newest<TrainingList>())),
                     QStringList({rowKey(g.later), rowKey(g.older)}));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A programme another user deleted (through their Delete Programme list, or removed
    // from the database) after this user's edit list was filled: the double-click on its
    // row tells it as a message of its own, not as an error, opens nothing and drops the
    // row; the list stays, and opens the next programme chosen.
    void editOfAProgrammeDeletedMeanwhile_data() {
        // The programme disappears either by being flagged through the other user's delete list or
        // by having its row removed from the table.
        QTest::addColumn<bool>("removed");
        QTest::newRow("deleted in the other's list") << false;
        QTest::newRow("removed") << true;
    }
    void editOfAProgrammeDeletedMeanwhile() {
        QFETCH(bool, removed);
        TestSession other;
        QF_CONNECT(other);
        TestSession ts;
        QF_CONNECT_BESIDE(ts, other);
        const People p = seed(other.db());
        const Programmes g = addProgrammes(other.db(), p);
        {
            MainWindowTest mo(other);
            MainWindowTest mw(ts);
            QVERIFY(mw.choose("mnuTrainingEdit"));
            // A guarded pointer lets the test see, further down, that opening a programme destroys
            // the list.
            QPointer<TrainingList> w = mw.newest<TrainingList>();
            ReportList* list = listOf(w);
            if (removed) {
                execDirect(other.db(), QString("delete from Training where Training_ID = %1").arg(g.newer));
            } else {
                QVERIFY(mo.choose("mnuDelete"));
                ReportList* theirs = listOf(mo.newest<TrainingList>());
                other.prompter.answer(Prompter::Answer::Yes);
                // findKey finds the row from the programme ID, so the test does not depend on row
                // positions. After the deletion it gives -1 in the other user's list.
                doubleClickRow(theirs, theirs->findKey(rowKey(g.newer)));
                QCOMPARE(theirs->findKey(rowKey(g.newer)), -1);
                press(mo.newest<TrainingList>(), "Command2");
                QCOMPARE(mo.openFrames(), 0);
            }
            // This user's list was filled before the deletion, so it still shows the stale row.
            doubleClickRow(list, list->findKey(rowKey(g.newer)));
            QCOMPARE(ts.prompter.texts(), QStringList{"That course is not listed"});
            // The message is shown with an empty title.
            QCOMPARE(ts.prompter.shown().first().title, QString());
            QVERIFY(w && w->isVisible());
            QCOMPARE(keys(list), QStringList({rowKey(g.later), rowKey(g.older)}));
            QCOMPARE(mw.windows<frmtraining>().size(), 0);
            QCOMPARE(mw.openFrames(), 1);

            // A programme that still exists opens normally from the same list, which then closes
            // and clears the guarded pointer.
            doubleClickRow(list, list->findKey(rowKey(g.older)));
            QVERIFY(!w);
            QCOMPARE(mw.newest<frmtraining>()->programmeId(), g.older);
            // Still only the one message from the stale row; opening g.older prompts nothing.
            QCOMPARE(ts.prompter.shown().size(), 1);
            press(mw.newest<frmtraining>(), "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
        QF_VERIFY_CLEAN(other);
    }

    // OK and a double-click do nothing on an empty list, or with no row selected.
    void nothingToActOn_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("empty");
        QTest::newRow("edit, empty") << "mnuTrainingEdit" << true;
        QTest::newRow("delete, empty") << "mnuDelete" << true;
        QTest::newRow("edit, none selected") << "mnuTrainingEdit" << false;
        QTest::newRow("delete, none selected") << "mnuDelete" << false;
    }
    void nothingToActOn() {
        QFETCH(QString, item);
        QFETCH(bool, empty);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        if (!empty)
            addProgrammes(ts.db(), p);
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose(qPrintable(item)));
            auto* w = mw.newest<TrainingList>();
            // Clears the current row, so neither OK nor the double-click on row -1 has a row to
            // act on.
            listOf(w)->setCurrentRow(-1);
            press(w, "Command1");
            doubleClickRow(listOf(w), -1);
            QCOMPARE(mw.openFrames(), 1);
            QVERIFY(ts.prompter.shown().isEmpty());
            // Nothing was deleted, so the count stays at whatever addProgrammes left: 1 when
            // programmes were added, 0 when the list was empty.
            QCOMPARE(count(ts.db(), "select count(*) from Training where BlnDeleted = 1"), empty ? 0 : 1);
        }
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestTrainingList)
#include "test_traininglist.moc"
