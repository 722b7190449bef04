// Two users on one programme: a booking and a removal are made only on the programme the
// window shows, as its OK is; a programme changed meanwhile is asked about, one deleted
// meanwhile is told, and nothing is booked or removed without a word. With no change by
// anyone nothing is asked, also on a programme whose course is missing.
#include <QListWidget>
#include <QTest>

#include "TrainingList.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "testsession.h"
#include "trainingfixture.h"

using namespace qf;
using namespace qf::test;
using namespace trainingtest;

namespace {

QString location(const QSqlDatabase& db, int id) {
    return scalar(db, "select Location from Training where Training_ID = ?", {id}).toString();
}

} // namespace

class TestBookingTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // B opens the programme (Ann booked) through Training > Edit; meanwhile A leaves it as
    // it is in a window of A's own, changes its place or deletes it, each through the
    // Training menu, or its course goes while B's list is open; then B books Bob or
    // removes Ann.
    void bookingOnAProgrammeChangedMeanwhile_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("answer");
        const auto no = int(Prompter::Answer::No);
        const auto yes = int(Prompter::Answer::Yes);
        for (const char* button : {"Schedule", "Remove"}) {
            QTest::addRow("%s, unchanged", button) << QByteArray(button) << "unchanged" << -1;
            // Without a course and a start date nothing can be booked.
            if (QByteArray(button) == "Remove")
                QTest::addRow("%s, course missing", button) << QByteArray(button) << "course missing" << -1;
            QTest::addRow("%s, changed, kept", button) << QByteArray(button) << "changed" << no;
            QTest::addRow("%s, changed, written over", button) << QByteArray(button) << "changed" << yes;
            QTest::addRow("%s, deleted", button) << QByteArray(button) << "deleted" << -1;
        }
    }
    void bookingOnAProgrammeChangedMeanwhile() {
        QFETCH(QByteArray, button);
        QFETCH(QString, meanwhile);
        QFETCH(int, answer);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        const QString joined = b.connect(a);
        QVERIFY2(joined.isEmpty(), qPrintable(joined));
        const People p = seed(a.db());
        const int id = addProgramme(a.db(), p.aid);
        book(a.db(), id, p.ann);
        const QStringList before = bookings(a.db());
        const bool schedule = button == "Schedule";
        const QString changed = schedule
                                    ? "This training programme has been changed by someone else since you "
                                      "opened it. Book the employee on the programme as it is stored now?"
                                    : "This training programme has been changed by someone else since you "
                                      "opened it. Remove the employee from the programme as it is stored "
                                      "now?";
        const QString deleted = "This training programme has been deleted by someone else since you opened "
                                "it. Your changes cannot be saved.";
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmtraining* w = nullptr;
            if (meanwhile == "course missing") {
                QVERIFY(mb.choose("mnuTrainingEdit"));
                execDirect(a.db(),
                           QString("update Training set Course_ID = null where Training_ID = %1").arg(id));
                doubleClickRow(listOf(mb.newest<TrainingList>()), 0);
                w = mb.newest<frmtraining>();
                QCOMPARE(b.prompter.texts(), QStringList{"That course is not listed"});
                b.prompter.clear();
            } else {
                w = openFromList(mb);
            }
            QVERIFY(w);
            QCOMPARE(booked(w), QStringList{p.text(p.ann)});

            frmtraining* theirs = nullptr;
            if (meanwhile == "unchanged") {
                theirs = openFromList(ma);
                QVERIFY(theirs);
            } else if (meanwhile == "changed") {
                theirs = openFromList(ma);
                QVERIFY(theirs);
                type(theirs, "Text4", "Hall");
                press(theirs, "Command2");
                b.prompter.answer(Prompter::Answer(answer));
            } else if (meanwhile == "deleted") {
                QVERIFY(ma.choose("mnuDelete"));
                auto* list = ma.newest<TrainingList>();
                clickRow(listOf(list), 0);
                a.prompter.answer(Prompter::Answer::Yes);
                press(list, "Command1");
                press(list, "Command2");
            }
            QCOMPARE(ma.openFrames(), meanwhile == "unchanged" ? 1 : 0);

            if (schedule) {
                type(w, "Combo1", p.text(p.bob));
                press(w, "Command1");
            } else {
                w->findChild<QListWidget*>("List1")->setCurrentRow(0);
                press(w, "Command4");
            }
            const bool asked = meanwhile == "changed" || meanwhile == "deleted";
            QCOMPARE(b.prompter.texts(),
                     asked ? QStringList{meanwhile == "changed" ? changed : deleted} : QStringList{});
            b.prompter.clear();
            const bool written = !asked || answer == int(Prompter::Answer::Yes);
            QStringList expected = before;
            QStringList shown{p.text(p.ann)};
            if (written && schedule) {
                expected << QString("%1 %2").arg(id).arg(p.bob);
                shown << p.text(p.bob);
            } else if (written) {
                expected.clear();
                shown.clear();
            }
            expected.sort();
            QCOMPARE(bookings(a.db()), expected);
            QCOMPARE(booked(w), shown);
            // Refused, the employee picked stays picked for another try.
            if (!written && schedule)
                QCOMPARE(qf::test::shown(w, "Combo1"), p.text(p.bob));

            // A booking written over the change does not take the programme's fields with
            // it: OK still asks before it writes them over the other user's.
            if (written && meanwhile == "changed") {
                b.prompter.answer(Prompter::Answer::No);
                press(w, "Command2");
                QCOMPARE(b.prompter.texts(),
                         QStringList{"This training programme has been changed by someone "
                                     "else since you opened it. Save your changes over "
                                     "theirs?"});
                QCOMPARE(mb.openFrames(), 1);
            }
            press(w, "Command3");
            if (meanwhile == "unchanged")
                press(theirs, "Command3");
            QCOMPARE(ma.openFrames(), 0);
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(location(a.db(), id), meanwhile == "changed" ? QString("Hall") : QString("Room 1"));
        QCOMPARE(scalar(a.db(), "select BlnDeleted from Training where Training_ID = ?", {id}).toInt(),
                 meanwhile == "deleted" ? 1 : 0);
        QCOMPARE(a.prompter.texts(), meanwhile == "deleted"
                                         ? QStringList{"Are you sure you want to delete First Aid"}
                                         : QStringList{});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestBookingTwoUsers)
#include "test_bookingtwousers.moc"
