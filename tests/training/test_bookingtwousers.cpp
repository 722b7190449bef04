// Two users on one programme: a booking and a removal are made only on the programme the
// window shows, as its OK is; a programme changed meanwhile is asked about, one deleted
// meanwhile is told, and nothing is booked or removed without a word. With no change by
// anyone nothing is asked, also on a programme whose course is missing. A booking made over
// the other's change takes the programme as stored, but what its user typed stays theirs to
// decide at OK.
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

// Selects the booked employee and presses Remove.
void removeBooked(QWidget* w, const QString& person) {
    auto* list = w->findChild<QListWidget*>("List1");
    const QList<QListWidgetItem*> found = list->findItems(person, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.first());
    press(w, "Command4");
}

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
        QF_CONNECT_BESIDE(b, a);
        const People p = seed(a.db());
        const int id = addProgramme(a.db(), p.aid);
        book(a.db(), id, p.ann);
        const QStringList before = bookings(a.db());
        const bool scheduling = button == "Schedule";
        const QString changed = scheduling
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

            if (scheduling) {
                schedule(w, p.text(p.bob));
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
            if (written && scheduling) {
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
            if (!written && scheduling)
                QCOMPARE(qf::test::shown(w, "Combo1"), p.text(p.bob));

            // Written over the change, the window shows the programme as stored; refused,
            // it still shows it as B opened it.
            if (meanwhile == "changed")
                QCOMPARE(qf::test::shown(w, "Text4"), written ? QString("Hall") : QString("Room 1"));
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

    // B has the programme open (Ann booked), or has just stored it by booking Ann in a new
    // programme window, and has changed its instructor; A changes its
    // course, place and instructor and books Cat. B's first booking or removal asks, and
    // after Yes B's window shows the programme as stored, B's instructor as typed. B's
    // next booking or removal asks nothing; once A changes the programme again, the one
    // after asks again. B's OK then asks about the instructor, which both changed: Yes
    // stores B's, No keeps A's and shows it, and the next OK closes the window asking
    // nothing.
    void yesTakesTheProgrammeAsStored_data() {
        QTest::addColumn<bool>("scheduleFirst");
        QTest::addColumn<bool>("typedByB"); // B's new programme, stored by B's first Schedule
        QTest::addColumn<bool>("mine");     // B's answer at OK
        QTest::newRow("Schedule first, Yes") << true << false << true;
        QTest::newRow("Schedule first, No") << true << false << false;
        QTest::newRow("Remove first, Yes") << false << false << true;
        QTest::newRow("new programme, Schedule first, No") << true << true << false;
    }
    void yesTakesTheProgrammeAsStored() {
        QFETCH(bool, scheduleFirst);
        QFETCH(bool, typedByB);
        QFETCH(bool, mine);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const People p = seed(a.db());
        const int cat = addPerson(a.db(), "Cole", "Cat");
        const QString catText = training::personText(cat, "Cole", "Cat");
        const int dan = addPerson(a.db(), "Dunn", "Dan");
        const QString danText = training::personText(dan, "Dunn", "Dan");
        if (!typedByB)
            book(a.db(), addProgramme(a.db(), p.aid), p.ann);
        const QString changed =
            "This training programme has been changed by someone else since you opened it. ";
        const QString booking = changed + "Book the employee on the programme as it is stored now?";
        const QString removal = changed + "Remove the employee from the programme as it is stored now?";
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmtraining* w = nullptr;
            if (typedByB) {
                QVERIFY(mb.choose("mnuNewProgramme"));
                w = mb.newest<frmtraining>();
                QVERIFY(w);
                type(w, "Text3", "First Aid");
                type(w, "Text1", "01/03/2026");
                type(w, "Text7", "02/03/2026");
                type(w, "Text2", "0930");
                type(w, "Text4", "Room 1");
                type(w, "Text8", "12.5");
                schedule(w, p.text(p.ann));
            } else {
                w = openFromList(mb);
            }
            QVERIFY(w);
            type(w, "Text5", "Mr Mine");

            frmtraining* theirs = openFromList(ma);
            QVERIFY(theirs);
            type(theirs, "Text3", "Fire Safety");
            type(theirs, "Text4", "Hall");
            type(theirs, "Text5", "Dr Theirs");
            schedule(theirs, catText);
            press(theirs, "Command2");
            QCOMPARE(ma.openFrames(), 0);

            b.prompter.answer(Prompter::Answer::Yes);
            if (scheduleFirst)
                schedule(w, danText);
            else
                removeBooked(w, p.text(p.ann));
            QCOMPARE(b.prompter.texts(), QStringList{scheduleFirst ? booking : removal});
            b.prompter.clear();
            QCOMPARE(shown(w, "Text3"), QString("Fire Safety"));
            QCOMPARE(w->windowTitle(), QString("Training : Fire Safety"));
            QCOMPARE(shown(w, "Text4"), QString("Hall"));
            QCOMPARE(shown(w, "Text5"), QString("Mr Mine"));
            QCOMPARE(shown(w, "Text1"), QString("01/03/2026"));
            QCOMPARE(shown(w, "Text2"), QString("09:30"));
            QCOMPARE(shown(w, "Text8"), QString("12.5"));
            QStringList listed =
                scheduleFirst ? QStringList{p.text(p.ann), catText, danText} : QStringList{catText};
            QCOMPARE(booked(w), listed);

            // Nobody changed it since: nothing is asked.
            if (scheduleFirst) {
                removeBooked(w, p.text(p.ann));
                listed.removeFirst();
            } else {
                schedule(w, danText);
                listed << danText;
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(booked(w), listed);

            // A changes it again: asked again, and shown again.
            theirs = openFromList(ma);
            QVERIFY(theirs);
            type(theirs, "Text6", "Again");
            press(theirs, "Command2");
            b.prompter.answer(Prompter::Answer::Yes);
            removeBooked(w, catText);
            listed.removeOne(catText);
            QCOMPARE(b.prompter.texts(), QStringList{removal});
            b.prompter.clear();
            QCOMPARE(shown(w, "Text6"), QString("Again"));
            QCOMPARE(shown(w, "Text5"), QString("Mr Mine"));
            QCOMPARE(booked(w), listed);

            b.prompter.answer(mine ? Prompter::Answer::Yes : Prompter::Answer::No);
            press(w, "Command2");
            QCOMPARE(b.prompter.texts(),
                     QStringList{"This training programme's Instructor has been changed by someone else "
                                 "since you opened it. Save yours over theirs?"});
            b.prompter.clear();
            if (!mine) {
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(shown(w, "Text5"), QString("Dr Theirs"));
                QCOMPARE(shown(w, "Text6"), QString("Again"));
                press(w, "Command2");
                QCOMPARE(b.prompter.texts(), QStringList());
            }
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(programmes(a.db()),
                 QStringList{QString("2026-03-01|2026-03-02|09:30|%1|Hall|%2|Again|12.5|0")
                                 .arg(p.fire)
                                 .arg(mine ? "Mr Mine" : "Dr Theirs")});
        const int id = scalar(a.db(), "select Training_ID from Training").toInt();
        QCOMPARE(bookings(a.db()), QStringList{QString("%1 %2").arg(id).arg(dan)});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A programme with no end date, time or price: B types into one of those boxes text
    // that is no value of it; A stores all three. B's booking, answered Yes, shows A's values
    // in the two boxes B left alone and keeps what B typed in the third; corrected, B's OK
    // asks about that box, and Yes stores B's value.
    void textThatIsNoValueStaysTyped_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stored"); // the programme after B's OK; %1 its course
        QTest::newRow("end date") << QByteArray("Text7") << "31/02/2026"
                                  << "04/03/2026"
                                  << "End Date"
                                  << "2026-03-01|2026-03-04|11:00|%1|Room 1|Ms Teach||20|0";
        QTest::newRow("time") << QByteArray("Text2") << "10"
                              << "1015"
                              << "Time"
                              << "2026-03-01|2026-03-05|10:15|%1|Room 1|Ms Teach||20|0";
        QTest::newRow("price") << QByteArray("Text8") << "abc"
                               << "14.75"
                               << "Price"
                               << "2026-03-01|2026-03-05|11:00|%1|Room 1|Ms Teach||14.75|0";
    }
    void textThatIsNoValueStaysTyped() {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        QFETCH(QString, label);
        QFETCH(QString, stored);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const People p = seed(a.db());
        const int id = addProgramme(a.db(), p.aid);
        execDirect(
            a.db(),
            QString("update Training set Edate = null, TTime = '', price = null where Training_ID = %1")
                .arg(id));
        const QMap<QByteArray, QString> theirs{{"Text7", "05/03/2026"}, {"Text2", "11:00"}, {"Text8", "20"}};
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmtraining* w = openFromList(mb);
            QVERIFY(w);
            type(w, box.constData(), typed);
            const QString typedShown = shown(w, box.constData());

            frmtraining* other = openFromList(ma);
            QVERIFY(other);
            type(other, "Text7", "5/3/2026");
            type(other, "Text2", "1100");
            type(other, "Text8", "20");
            press(other, "Command2");
            QCOMPARE(ma.openFrames(), 0);

            b.prompter.answer(Prompter::Answer::Yes);
            schedule(w, p.text(p.bob));
            QCOMPARE(b.prompter.texts(),
                     QStringList{"This training programme has been changed by someone else since you opened "
                                 "it. Book the employee on the programme as it is stored now?"});
            b.prompter.clear();
            for (auto t = theirs.cbegin(); t != theirs.cend(); ++t)
                QCOMPARE(shown(w, t.key().constData()), t.key() == box ? typedShown : t.value());

            type(w, box.constData(), corrected);
            b.prompter.answer(Prompter::Answer::Yes);
            press(w, "Command2");
            QCOMPARE(b.prompter.texts(), QStringList{"This training programme's " + label +
                                                     " has been changed by someone else since you "
                                                     "opened it. Save yours over theirs?"});
            b.prompter.clear();
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(programmes(a.db()), QStringList{stored.arg(p.aid)});
        QCOMPARE(bookings(a.db()), QStringList{QString("%1 %2").arg(id).arg(p.bob)});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestBookingTwoUsers)
#include "test_bookingtwousers.moc"
