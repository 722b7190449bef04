// The training programme window through the main window: a new programme booked and
// confirmed, checks, refused writes, loading, Remove and the add-course dialog.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "TrainingList.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "trainingfixture.h"

using namespace qf;
using namespace qf::test;
using namespace trainingtest;

namespace {

// Shown for every refused Schedule in scheduleChecksFirst, whether the course, the start date or
// the employee is what is lacking, so the one text covers all three.
const QString kSchedule = "Please select Course and enter startdate before selecting employees";
// Shown when OK finds no usable time or end date on a new programme ("09" and "2500" both count as
// no time), and also at OK on a loaded programme whose course is missing.
const QString kMissing = "Please enter a Course startdate, enddate, time and Title";

// Returns the box's entries in list order, so a test can compare the whole list at once; addCourse
// uses this to show that an added course does not join the list.
QStringList items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Types the beginning of a course title as a user does: type-ahead completes it.
void typeCourse(QWidget* w, const QString& start) {
    // Focus and selectAll come first so the typed keys replace whatever the box holds instead of
    // adding to it; with "Firs" the type-ahead completes to "First Aid", and the window's courseId
    // follows that completion.
    auto* box = w->findChild<QComboBox*>("Text3");
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), start);
}

// Returns nullptr when the menu item cannot be chosen, which is why callers QVERIFY the result
// before using it.
frmtraining* openNew(MainWindowTest& mw) {
    if (!mw.choose("mnuNewProgramme"))
        return nullptr;
    return mw.newest<frmtraining>();
}

// Builds the window directly and loads it by id, without going through the list; this lets
// noEmployeeBookedTwice open two windows on the same programme. Adding it to the navigator makes
// the main window count it, as openFrames() checks on stored windows show.
frmtraining* openStored(TestSession& ts, int id) {
    auto* w = new frmtraining(ts.session());
    w->load(id);
    ts.session().navigator().addChild(w);
    return w;
}

} // namespace

class TestFrmTraining : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test row, so a database driver warning fails whichever row raised it.
    void init() { failOnDriverWarnings(); }

    // The first Schedule stores the programme with its booking, the next ones book on
    // it, and OK writes the fields over that same row.
    void newProgrammeBookedThenConfirmed() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = openNew(mw);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("New Training Programme"));
            QF_FIND(employees, w, QComboBox, "Combo1");
            QF_FIND(courses, w, QComboBox, "Text3");
            QCOMPARE(items(employees), QStringList({p.text(p.ann), p.text(p.bob)}));
            QCOMPARE(items(courses), QStringList({"Fire Safety", "First Aid"}));
            // An untouched time box shows only its ":" separator, which OK counts as no time (see
            // "untouched time" in okChecksBeforeStoring).
            QCOMPARE(shown(w, "Text2"), QString(":"));

            // Only a partial title is typed here; the assertions that follow show that the
            // completed title also sets the course id.
            typeCourse(w, "Firs");
            QCOMPARE(courses->currentText(), QString("First Aid"));
            QCOMPARE(w->courseId(), p.aid);
            type(w, "Text1", "1/3/2026");
            // The surrounding spaces are dropped when the location is stored: the stored row below
            // reads "Room 1".
            type(w, "Text4", " Room 1 ");
            // Course and start date are enough for the first Schedule, which stores the programme
            // along with Ann's booking. In the row, "-" stands for the missing end date and price,
            // and the time and instructor fields are empty.
            schedule(w, p.text(p.ann));
            QVERIFY(ts.prompter.shown().isEmpty());
            QVERIFY(!w->isNew());
            const int id = w->programmeId();
            QCOMPARE(programmes(ts.db()), QStringList({QString("2026-03-01|-||%1|Room 1|||-|0").arg(p.aid)}));
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(id).arg(p.ann)}));
            QCOMPARE(booked(w), QStringList({p.text(p.ann)}));

            // The programme already has an id, so this Schedule adds a booking to the same row:
            // there is still one programme, and it now has two bookings.
            schedule(w, p.text(p.bob));
            QCOMPARE(programmes(ts.db()).size(), 1);
            QCOMPARE(booked(w), QStringList({p.text(p.ann), p.text(p.bob)}));

            type(w, "Text7", "2/3/2026");
            type(w, "Text2", "0930");
            type(w, "Text5", "Ms Teach");
            type(w, "Text6", "Basics");
            type(w, "Text8", "12.50");
            // OK writes every box over the row that the first Schedule created: "0930" becomes
            // 09:30 and "12.50" becomes 12.5. Both bookings are kept and the window closes.
            press(w, "Command2");
            QCOMPARE(
                programmes(ts.db()),
                QStringList(
                    {QString("2026-03-01|2026-03-02|09:30|%1|Room 1|Ms Teach|Basics|12.5|0").arg(p.aid)}));
            QCOMPARE(bookings(ts.db()).size(), 2);
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    void scheduleChecksFirst_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("message");
        // Each row leaves out exactly one of the three things Schedule needs (employee, start
        // date, course), and every row expects the same message.
        QTest::newRow("no employee") << "Firs"
                                     << "1/3/2026" << false << kSchedule;
        QTest::newRow("no start date") << "Firs"
                                       << "" << true << kSchedule;
        QTest::newRow("no course") << ""
                                   << "1/3/2026" << true << kSchedule;
    }
    void scheduleChecksFirst() {
        QFETCH(QString, course);
        QFETCH(QString, start);
        QFETCH(bool, employee);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = openNew(mw);
            typeCourse(w, course);
            type(w, "Text1", start);
            // Passing an empty string means no employee is picked.
            schedule(w, employee ? p.text(p.ann) : QString());
            QCOMPARE(ts.prompter.texts(), QStringList({message}));
            // After the refusal the window is still new, and the list, the programmes and the
            // bookings are all empty.
            QVERIFY(w->isNew());
            QVERIFY(booked(w).isEmpty());
            QVERIFY(programmes(ts.db()).isEmpty());
            QVERIFY(bookings(ts.db()).isEmpty());
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Booked from the window's own list, and meanwhile from a second window.
    void noEmployeeBookedTwice() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const int id = addProgramme(ts.db(), p.aid);
        {
            MainWindowTest mw(ts);
            // Both windows are loaded before any booking exists, so the second window's list
            // starts out empty.
            frmtraining* first = openStored(ts, id);
            frmtraining* second = openStored(ts, id);
            schedule(first, p.text(p.ann));
            QVERIFY(ts.prompter.shown().isEmpty());
            // The same window refuses Ann a second time because she is already on its list.
            schedule(first, p.text(p.ann));
            QCOMPARE(ts.prompter.texts(), QStringList({"That user has already been booked"}));
            // The second window's own list is empty, yet it still refuses Ann, so the check looks
            // at the stored bookings and not only at the window's list. Its list stays empty
            // afterwards.
            schedule(second, p.text(p.ann));
            QCOMPARE(ts.prompter.texts(),
                     QStringList({"That user has already been booked", "That user has already been booked"}));
            QCOMPARE(booked(first), QStringList({p.text(p.ann)}));
            QVERIFY(booked(second).isEmpty());
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(id).arg(p.ann)}));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A refused booking lists nothing; on a new programme it stores no programme either,
    // and the window stays new, so the next Schedule stores it once.
    void refusedBookingChangesNothing_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new programme") << false;
        QTest::newRow("stored programme") << true;
    }
    void refusedBookingChangesNothing() {
        QFETCH(bool, stored);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        // On the new programme row the id stays 0 and is never used.
        const int id = stored ? addProgramme(ts.db(), p.aid) : 0;
        const QStringList before = programmes(ts.db());
        // From here the database refuses inserts into PersonTraining. On a new programme the
        // failed booking also leaves no programme row, so both stores succeed or fail together.
        refuse(ts.db(), "insert", "PersonTraining");
        {
            MainWindowTest mw(ts);
            frmtraining* w = stored ? openStored(ts, id) : openNew(mw);
            if (!stored) {
                typeCourse(w, "Fire");
                type(w, "Text1", "1/3/2026");
            }
            schedule(w, p.text(p.bob));
            QCOMPARE(ts.prompter.shown().size(), 1);
            // Exactly one message is shown, and it is an error from the database rather than a
            // check made by the window.
            QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
            QVERIFY(booked(w).isEmpty());
            QCOMPARE(w->isNew(), !stored);
            QCOMPARE(programmes(ts.db()), before);
            QVERIFY(bookings(ts.db()).isEmpty());

            // When the retry succeeds, the message count stays at 1, so it adds no message. The
            // programme is stored only once, with Bob booked under the id the window now holds.
            allow(ts.db(), "insert", "PersonTraining");
            schedule(w, p.text(p.bob));
            QCOMPARE(ts.prompter.shown().size(), 1);
            QCOMPARE(booked(w), QStringList({p.text(p.bob)}));
            QCOMPARE(programmes(ts.db()).size(), 1);
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(w->programmeId()).arg(p.bob)}));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // OK on a new programme: everything is given (End date 2/3/2026, 09:30, First Aid)
    // but the one thing each case changes. Enter in a box presses OK as well.
    void okChecksBeforeStoring_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The cases separate missing values (empty time, "09", "2500", no end date) from a start
        // that is not a date and from a start after the end; equal dates and the "all given" case
        // are accepted.
        QTest::newRow("untouched time") << "Text2"
                                        << "" << kMissing;
        QTest::newRow("partial time") << "Text2"
                                      << "09" << kMissing;
        QTest::newRow("no such hour") << "Text2"
                                      << "2500" << kMissing;
        QTest::newRow("no end date") << "Text7"
                                     << "" << kMissing;
        QTest::newRow("start no date") << "Text1"
                                       << "31/2/2026"
                                       << "Please enter the Start Date in the format DD/MM/YYYY";
        QTest::newRow("start after end") << "Text1"
                                         << "3/3/2026"
                                         << "Please ensure startdate is earlier than enddate";
        // With start and end both on 2/3/2026 the programme is stored, so the order check accepts
        // equal dates and refuses only a start after the end.
        QTest::newRow("equal dates") << "Text1"
                                     << "2/3/2026"
                                     << "";
        QTest::newRow("all given") << "Text4"
                                   << "Hall"
                                   << "";
    }
    void okChecksBeforeStoring() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        seed(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = openNew(mw);
            typeCourse(w, "Fir");
            type(w, "Text1", "1/3/2026");
            type(w, "Text7", "2/3/2026");
            type(w, "Text2", "0930");
            // qPrintable turns the QString column into the char* name that type() expects.
            type(w, qPrintable(box), typed);
            // Enter straight from the box: no lost-focus check runs first.
            QTest::keyClick(w->findChild<QWidget*>(box), Qt::Key_Return);
            flush();
            // An empty expected message means the Return stored the programme, which the branch
            // below checks.
            QCOMPARE(ts.prompter.last(), message);
            if (message.isEmpty()) {
                QCOMPARE(programmes(ts.db()).size(), 1);
                // No price was typed in this case, so the stored row ends with "-" for the price
                // followed by 0.
                QVERIFY(programmes(ts.db()).first().endsWith("|-|0")); // no price given
                QCOMPARE(mw.openFrames(), 0);
            } else {
                QVERIFY(programmes(ts.db()).isEmpty());
                QCOMPARE(mw.openFrames(), 1);
                QVERIFY(w->isNew());
            }
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A box holding text that cannot be stored (a date that is no date, a price that is
    // no amount) keeps it when it is left; the button that would store it refuses it,
    // names the box and what to type, puts the focus in it and leaves the window as typed
    // and the tables as they were. What is typed over it is stored, and shown when the
    // programme is opened again.
    void boxThatCannotBeStoredRefused_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("row");     // part of the stored row after the correction
        QTest::addColumn<QString>("reshown"); // the box when the programme is opened again
        // Helper that takes one case as plain C strings and converts each to its column's type,
        // which keeps the eight rows short.
        const auto row = [](const char* name, bool stored, const char* box, const char* typed,
                            const char* button, const char* message, const char* corrected, const char* row,
                            const char* reshown) {
            QTest::newRow(name) << stored << QByteArray(box) << QString(typed) << QByteArray(button)
                                << QString(message) << QString(corrected) << QString(row) << QString(reshown);
        };
        const char* start = "Please enter the Start Date in the format DD/MM/YYYY";
        const char* end = "Please enter the End Date in the format DD/MM/YYYY";
        const char* price = "Please enter the Price as an amount in figures, for example 250.00";
        // For example, "31/02/2027" is not a date. Once it is corrected to "4/3/2026" it is stored
        // as 2026-03-04 and shown again as 04/03/2026.
        row("end, OK on a stored programme", true, "Text7", "31/02/2027", "Command2", end, "4/3/2026",
            "2026-03-01|2026-03-04|", "04/03/2026");
        // On the stored programme the start is corrected to 2/3/2026 while the end stays
        // 2026-03-02 from addProgramme, so the row starts "2026-03-02|2026-03-02|" and the equal
        // dates are accepted.
        row("start, OK on a stored programme", true, "Text1", "32/01/2026", "Command2", start, "2/3/2026",
            "2026-03-02|2026-03-02|", "02/03/2026");
        row("start, Schedule on a stored programme", true, "Text1", "soon", "Command1", start, "2/3/2026",
            "2026-03-02|2026-03-02|", "02/03/2026");
        row("end, OK on a new programme", false, "Text7", "31/02/2027", "Command2", end, "4/3/2026",
            "2026-03-01|2026-03-04|", "04/03/2026");
        row("end, Schedule on a new programme", false, "Text7", "31/02/2027", "Command1", end, "4/3/2026",
            "2026-03-01|2026-03-04|", "04/03/2026");
        // "abc" is no amount. After "14.75" is typed over it, that value is stored and shown again
        // exactly as typed.
        row("price, OK on a stored programme", true, "Text8", "abc", "Command2", price, "14.75", "|14.75|",
            "14.75");
        row("price, OK on a new programme", false, "Text8", "abc", "Command2", price, "14.75", "|14.75|",
            "14.75");
        row("price, Schedule on a new programme", false, "Text8", "abc", "Command1", price, "14.75",
            "|14.75|", "14.75");
    }
    void boxThatCannotBeStoredRefused() {
        QFETCH(bool, stored);
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QByteArray, button);
        QFETCH(QString, message);
        QFETCH(QString, corrected);
        QFETCH(QString, row);
        QFETCH(QString, reshown);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        if (stored)
            addProgramme(ts.db(), p.aid);
        const QStringList before = programmes(ts.db());
        // The window's boxes in a fixed order, read before and after the refused press to show
        // that nothing on screen changed.
        const char* const boxes[] = {"Text3", "Text1", "Text7", "Text2", "Text4", "Text5", "Text6", "Text8"};
        {
            MainWindowTest mw(ts);
            frmtraining* w = stored ? openFromList(mw) : openNew(mw);
            QVERIFY(w);
            if (!stored) {
                typeCourse(w, "Firs");
                type(w, "Text1", "1/3/2026");
                type(w, "Text7", "2/3/2026");
                type(w, "Text2", "0930");
            }
            // An employee is picked so that the Schedule cases get as far as the box check instead
            // of stopping at the kSchedule message.
            type(w, "Combo1", p.text(p.ann));
            QStringList shownBefore;
            // The expected screen: the box under test shows what will be typed into it, and every
            // other box shows what it shows now.
            for (const char* b : boxes)
                shownBefore << (box == b ? typed : shown(w, b));

            auto* control = needControl<QLineEdit>(w, box.constData());
            QVERIFY(control);
            type(control, typed);
            // Leaving the box keeps the unreadable text as typed; the refusal comes only from the
            // button that would store it.
            leave(control);
            QCOMPARE(control->text(), typed);
            press(w, button.constData());
            QCOMPARE(ts.prompter.texts(), QStringList{message});
            ts.prompter.clear();
            // After the message, focus goes back to the refused box so the user can correct it
            // there.
            QCOMPARE(w->focusWidget(), control);
            QStringList shownAfter;
            for (const char* b : boxes)
                shownAfter << shown(w, b);
            QCOMPARE(shownAfter, shownBefore);
            QCOMPARE(booked(w), QStringList());
            QCOMPARE(w->isNew(), !stored);
            QCOMPARE(mw.openFrames(), 1);
            QCOMPARE(programmes(ts.db()), before);
            QCOMPARE(bookings(ts.db()), QStringList());

            type(control, corrected);
            press(w, button.constData());
            // A corrected Schedule stores the programme and books Ann, then OK closes the window.
            // This is why the Schedule cases end with one booking and the OK cases with none.
            if (button == "Command1")
                press(w, "Command2");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(programmes(ts.db()).size(), 1);
            QVERIFY2(programmes(ts.db()).first().contains(row), qPrintable(programmes(ts.db()).first()));
            QCOMPARE(bookings(ts.db()).size(), button == "Command1" ? 1 : 0);

            // Opening the programme again through the list shows how the stored value is
            // displayed, for example 04/03/2026 for "4/3/2026".
            w = openFromList(mw);
            QVERIFY(w);
            QCOMPARE(shown(w, box.constData()), reshown);
            press(w, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A refused OK shows the error and keeps the window open as typed; a new programme
    // stays new and unstored.
    void refusedOkKeepsTheWindow_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new programme") << false;
        QTest::newRow("stored programme") << true;
    }
    void refusedOkKeepsTheWindow() {
        QFETCH(bool, stored);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const int id = stored ? addProgramme(ts.db(), p.aid) : 0;
        const QStringList before = programmes(ts.db());
        // OK on a stored programme updates its row, while OK on a new one inserts a row, so each
        // case refuses only the statement its OK will run.
        refuse(ts.db(), stored ? "update" : "insert", "Training");
        {
            MainWindowTest mw(ts);
            frmtraining* w = stored ? openStored(ts, id) : openNew(mw);
            typeCourse(w, "Fire");
            type(w, "Text1", "1/3/2026");
            type(w, "Text7", "2/3/2026");
            type(w, "Text2", "1000");
            type(w, "Text4", "Hall");
            press(w, "Command2");
            QCOMPARE(ts.prompter.shown().size(), 1);
            QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
            QCOMPARE(mw.openFrames(), 1);
            QCOMPARE(w->isNew(), !stored);
            QCOMPARE(shown(w, "Text4"), QString("Hall"));
            // After the refusal the course box still shows the completed "Fire Safety", not the
            // "Fire" that was typed.
            QCOMPARE(shown(w, "Text3"), QString("Fire Safety"));
            QCOMPARE(programmes(ts.db()), before);

            allow(ts.db(), stored ? "update" : "insert", "Training");
            press(w, "Command2");
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(programmes(ts.db()).size(), 1);
            // Once allowed, the same OK stores what was typed: "1000" becomes 10:00, with Fire
            // Safety and Hall.
            QVERIFY(programmes(ts.db()).first().contains(QString("|10:00|%1|Hall|").arg(p.fire)));
        }
        QF_VERIFY_CLEAN(ts);
    }

    void okOnAStoredProgrammeUpdatesIt() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        // A second programme with the same default values: after OK both rows name Fire Safety,
        // but only the edited one loses its instructor and gets 14.75, so the update reaches only
        // its own row.
        const int other = addProgramme(ts.db(), p.fire);
        const int id = addProgramme(ts.db(), p.aid);
        book(ts.db(), id, p.ann);
        {
            MainWindowTest mw(ts);
            frmtraining* w = openStored(ts, id);
            typeCourse(w, "Fire");
            type(w, "Text8", "14.75");
            // The emptied instructor is stored as empty text; the row shows nothing between the
            // location and the notes.
            type(w, "Text5", "");
            press(w, "Command2");
            QCOMPARE(
                programmes(ts.db()),
                QStringList({QString("2026-03-01|2026-03-02|09:30|%1|Room 1|Ms Teach||12.5|0").arg(p.fire),
                             QString("2026-03-01|2026-03-02|09:30|%1|Room 1|||14.75|0").arg(p.fire)}));
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(id).arg(p.ann)}));
            QCOMPARE(mw.openFrames(), 0);
            // other is checked only through the programmes() rows above.
            Q_UNUSED(other);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // OK on a stored programme stores what its boxes show: an emptied box stores no price
    // or the empty text, and the programme opened again shows it so; OK without a change
    // changes nothing.
    void okStoresEmptiedBoxes_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("stored"); // the row after OK; %1 the course
        QTest::newRow("no change") << QByteArray()
                                   << "2026-03-01|2026-03-02|09:30|%1|Room 1|Ms Teach||12.5|0";
        QTest::newRow("price emptied")
            << QByteArray("Text8") << "2026-03-01|2026-03-02|09:30|%1|Room 1|Ms Teach||-|0";
        // The trailing space in the name marks this case: three spaces are typed instead of
        // nothing, and they are stored as no price ("-"), just as an emptied box is.
        QTest::newRow("price blanked")
            << QByteArray("Text8 ") << "2026-03-01|2026-03-02|09:30|%1|Room 1|Ms Teach||-|0";
        QTest::newRow("location emptied")
            << QByteArray("Text4") << "2026-03-01|2026-03-02|09:30|%1||Ms Teach||12.5|0";
        QTest::newRow("instructor emptied")
            << QByteArray("Text5") << "2026-03-01|2026-03-02|09:30|%1|Room 1|||12.5|0";
    }
    void okStoresEmptiedBoxes() {
        QFETCH(QByteArray, box);
        QFETCH(QString, stored);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        addProgramme(ts.db(), p.aid);
        // The trimmed name of the box, so "Text8 " addresses Text8. It is empty for the "no
        // change" row, which types nothing.
        const QByteArray name = box.trimmed();
        {
            MainWindowTest mw(ts);
            frmtraining* w = openFromList(mw);
            QVERIFY(w);
            QStringList shownBefore;
            for (const char* b : {"Text3", "Text1", "Text7", "Text2", "Text4", "Text5", "Text6", "Text8"})
                shownBefore << (name == b ? QString() : shown(w, b));
            if (!name.isEmpty())
                type(w, name.constData(), box.endsWith(' ') ? "   " : "");
            press(w, "Command2");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(programmes(ts.db()), QStringList{stored.arg(p.aid)});

            w = openFromList(mw);
            QVERIFY(w);
            QStringList shownAfter;
            for (const char* b : {"Text3", "Text1", "Text7", "Text2", "Text4", "Text5", "Text6", "Text8"})
                shownAfter << shown(w, b);
            QCOMPARE(shownAfter, shownBefore);
            press(w, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A course title cut short in the course box is refused, on a stored programme at OK
    // and on a new one at the Schedule that would store it: the programme is not stored
    // with the course picked before. The course picked over it is stored.
    void courseCutShortRefused_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK on a stored programme") << true;
        QTest::newRow("Schedule on a new programme") << false;
    }
    void courseCutShortRefused() {
        QFETCH(bool, stored);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        if (stored)
            addProgramme(ts.db(), p.aid);
        const QStringList before = programmes(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = nullptr;
            if (stored) {
                // The stored programme is opened through Training > Edit by double-clicking the
                // first row of the list.
                QVERIFY(mw.choose("mnuTrainingEdit"));
                doubleClickRow(listOf(mw.newest<TrainingList>()), 0);
                w = mw.newest<frmtraining>();
            } else {
                w = openNew(mw);
                typeCourse(w, "Firs");
                type(w, "Text1", "1/3/2026");
                // An employee is picked so that Schedule reaches the course check.
                type(w, "Combo1", p.text(p.ann));
            }
            QVERIFY(w);
            QF_FIND(course, w, QComboBox, "Text3");
            QCOMPARE(course->currentText(), QString("First Aid"));
            course->lineEdit()->setFocus();
            // End followed by two Backspaces cuts "First Aid" to "First A", a title that matches
            // no listed course.
            QTest::keyClick(course->lineEdit(), Qt::Key_End);
            QTest::keyClick(course->lineEdit(), Qt::Key_Backspace);
            QTest::keyClick(course->lineEdit(), Qt::Key_Backspace);
            QCOMPARE(course->currentText(), QString("First A"));
            press(w, stored ? "Command2" : "Command1");
            QCOMPARE(ts.prompter.texts(),
                     QStringList{"\"First A\" is not in the list of courses. Please choose "
                                 "the course from the list, or add it with the ... "
                                 "button."});
            ts.prompter.clear();
            // Focus may land on either the combo box or its line edit, and either one counts as
            // the course box.
            QVERIFY(w->focusWidget() == course || w->focusWidget() == course->lineEdit());
            QCOMPARE(mw.openFrames(), 1);
            QCOMPARE(course->currentText(), QString("First A"));
            QCOMPARE(programmes(ts.db()), before);
            QCOMPARE(bookings(ts.db()), QStringList());

            typeCourse(w, "Fire");
            // The new programme is first stored by Schedule with Fire Safety; it gets an end date
            // and a time only afterwards, so that OK can pass its own checks.
            if (!stored) {
                press(w, "Command1");
                type(w, "Text7", "2/3/2026");
                type(w, "Text2", "0930");
            }
            press(w, "Command2");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(programmes(ts.db()).size(), 1);
            // The stored course is Fire Safety's id, not the First Aid picked before the title was
            // cut.
            QVERIFY2(programmes(ts.db()).first().contains(QString("|%1|").arg(p.fire)),
                     qPrintable(programmes(ts.db()).first()));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Bookings of leavers and deleted employees are listed too; a programme whose course
    // is missing loads its bookings after a message.
    void loadShowsTheStoredProgramme_data() {
        QTest::addColumn<bool>("courseMissing");
        QTest::newRow("with its course") << false;
        QTest::newRow("course missing") << true;
    }
    void loadShowsTheStoredProgramme() {
        QFETCH(bool, courseMissing);
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        // A null QVariant stores the programme with no course.
        const int id = addProgramme(ts.db(), courseMissing ? QVariant() : QVariant(p.aid));
        for (int person : {p.lee, p.ann, p.gail})
            book(ts.db(), id, person);
        {
            MainWindowTest mw(ts);
            frmtraining* w = openStored(ts, id);
            QVERIFY(!w->isNew());
            QCOMPARE(w->programmeId(), id);
            // The bookings are made in the order Lee, Ann, Gail, but the list shows Ann, Gail,
            // Lee.
            QCOMPARE(booked(w), QStringList({p.text(p.ann), p.text(p.gail), p.text(p.lee)}));
            if (courseMissing) {
                QCOMPARE(ts.prompter.texts(), QStringList({"That course is not listed"}));
                // With no course, the title has nothing after "Training : " and the start date box
                // is left empty.
                QCOMPARE(w->windowTitle(), QString("Training : "));
                QCOMPARE(shown(w, "Text1"), QString());
                // Nothing to confirm without a course.
                press(w, "Command2");
                QCOMPARE(ts.prompter.last(), kMissing);
                press(w, "Command3");
            } else {
                QVERIFY(ts.prompter.shown().isEmpty());
                QCOMPARE(w->windowTitle(), QString("Training : First Aid"));
                QCOMPARE(w->courseId(), p.aid);
                QCOMPARE(shown(w, "Text3"), QString("First Aid"));
                QCOMPARE(shown(w, "Text1"), QString("01/03/2026"));
                QCOMPARE(shown(w, "Text7"), QString("02/03/2026"));
                QCOMPARE(shown(w, "Text2"), QString("09:30"));
                QCOMPARE(shown(w, "Text4"), QString("Room 1"));
                QCOMPARE(shown(w, "Text5"), QString("Ms Teach"));
                QCOMPARE(shown(w, "Text8"), QString("12.5"));
                press(w, "Command2");
            }
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Remove deletes the selected employee's booking at once; a refused delete keeps it.
    void removeBookings() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        const int id = addProgramme(ts.db(), p.aid);
        const int other = addProgramme(ts.db(), p.aid);
        book(ts.db(), id, p.ann);
        book(ts.db(), id, p.bob);
        book(ts.db(), other, p.bob);
        {
            MainWindowTest mw(ts);
            frmtraining* fresh = openNew(mw);
            // Remove on a new programme with nothing booked raises no message; the single message
            // counted at the end is the refused delete.
            press(fresh, "Command4"); // nothing booked, nothing selected

            frmtraining* w = openStored(ts, id);
            QF_FIND(list, w, QListWidget, "List1");
            // With no row selected, Remove deletes nothing and all three bookings remain.
            press(w, "Command4");
            QCOMPARE(bookings(ts.db()).size(), 3);

            // Row 1 is Bob, since the list reads Ann then Bob.
            list->setCurrentRow(1);
            refuse(ts.db(), "delete", "PersonTraining");
            press(w, "Command4");
            QVERIFY(ts.prompter.shown().last().title.startsWith("Error Code : "));
            QCOMPARE(booked(w), QStringList({p.text(p.ann), p.text(p.bob)}));
            QCOMPARE(bookings(ts.db()).size(), 3);

            allow(ts.db(), "delete", "PersonTraining");
            press(w, "Command4");
            QCOMPARE(booked(w), QStringList({p.text(p.ann)}));
            // Only Bob's booking on this programme is deleted; his booking on the other programme
            // stays.
            QCOMPARE(bookings(ts.db()), QStringList({QString("%1 %2").arg(id).arg(p.ann),
                                                     QString("%1 %2").arg(other).arg(p.bob)}));
            QCOMPARE(ts.prompter.shown().size(), 1);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // "..." adds a course, stored trimmed, which becomes the programme's course without
    // joining the box's list; an empty title keeps the dialog open, a refused insert
    // shows it again as typed.
    void addCourse() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = openNew(mw);
            // Inserts into Courses are refused before "..." (Command5) is pressed, so the first
            // dialog's store fails.
            refuse(ts.db(), "insert", "Courses");
            // Handlers run in order, one for each frmCourse dialog shown. In this first dialog, OK
            // with an empty title leaves the dialog visible; the typed title is then sent and
            // refused.
            ts.dialogs.expect("frmCourse", [](QDialog& dlg) {
                QCOMPARE(dlg.windowTitle(), QString("Add Course"));
                press(&dlg, "Command1");
                QVERIFY(dlg.isVisible());
                type(&dlg, "Text1", " Manual Handling ");
                press(&dlg, "Command1");
            });
            // After the refusal the dialog comes back holding the title exactly as typed, spaces
            // included. Command2 leaves it without a course.
            ts.dialogs.expect("frmCourse", [](QDialog& dlg) {
                QCOMPARE(shown(&dlg, "Text1"), QString(" Manual Handling "));
                press(&dlg, "Command2");
            });
            press(w, "Command5");
            QVERIFY(ts.prompter.last().contains("refused by the test"));
            // After cancelling, the programme has no course: the id is 0 and the box is empty.
            QCOMPARE(w->courseId(), 0);
            QCOMPARE(shown(w, "Text3"), QString());

            allow(ts.db(), "insert", "Courses");
            ts.dialogs.expect("frmCourse", fillAndPress({{"Text1", " Manual Handling "}}));
            press(w, "Command5");
            // The course is found under its trimmed title, which shows that it was stored trimmed.
            const int course =
                scalar(ts.db(), "select Course_ID from Courses where Title = 'Manual Handling'").toInt();
            QVERIFY(course > 0);
            QCOMPARE(w->courseId(), course);
            QCOMPARE(shown(w, "Text3"), QString("Manual Handling"));
            // The new course is shown in the box but is not added to its list, which still holds
            // only the two seeded titles.
            QCOMPARE(items(w->findChild<QComboBox*>("Text3")), QStringList({"Fire Safety", "First Aid"}));

            type(w, "Text1", "1/3/2026");
            schedule(w, p.text(p.ann));
            // The first Schedule stores the programme with the course id the dialog returned.
            QCOMPARE(scalar(ts.db(), "select Course_ID from Training").toInt(), course);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Titles may repeat: a programme keeps the course it was stored or added with while
    // the course box shows it untouched, not the first course listed under its title.
    void aRepeatedTitleKeepsItsCourse() {
        TestSession ts;
        QF_CONNECT(ts);
        const People p = seed(ts.db());
        // A second course that repeats the title "First Aid" under its own id; the programme is
        // stored with this one, not with the seeded p.aid.
        const int second = insertRow(ts.db(), "Courses", {{"Title", "First Aid"}}, "Course_ID");
        const int id = addProgramme(ts.db(), second);
        {
            MainWindowTest mw(ts);
            frmtraining* w = openFromList(mw);
            QVERIFY(w);
            type(w, "Text4", "Hall");
            press(w, "Command2");
            // OK without touching the course box keeps the second course's id, even though another
            // course comes first under the same title.
            QCOMPARE(scalar(ts.db(), "select Course_ID from Training where Training_ID = ?", {id}).toInt(),
                     second);

            w = openNew(mw);
            // Adding "Fire Safety" again creates a new course whose id differs from the seeded
            // p.fire, and Schedule stores the programme with that new id.
            ts.dialogs.expect("frmCourse", fillAndPress({{"Text1", "Fire Safety"}}));
            press(w, "Command5");
            const int added = w->courseId();
            QVERIFY(added != p.fire && added != 0);
            type(w, "Text1", "1/3/2026");
            schedule(w, p.text(p.ann));
            QCOMPARE(
                scalar(ts.db(), "select Course_ID from Training where Training_ID = ?", {w->programmeId()})
                    .toInt(),
                added);
            press(w, "Command3");
        }
        // Nothing in this test shows any message.
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QF_VERIFY_CLEAN(ts);
    }

    void dateBoxesAndCalendars() {
        TestSession ts;
        QF_CONNECT(ts);
        seed(ts.db());
        {
            MainWindowTest mw(ts);
            frmtraining* w = openNew(mw);
            QF_FIND(start, w, QLineEdit, "Text1");
            // "soon" is no date but stays in the box after leaving; "1/3/2026" is also left as
            // typed, not reformatted.
            type(start, "soon");
            leave(start);
            QCOMPARE(start->text(), QString("soon"));
            type(start, "1/3/2026");
            leave(start);
            QCOMPARE(start->text(), QString("1/3/2026"));

            // The end date's calendar opens on the start date; a pick fills the box.
            press(w, "Command7");
            QF_FIND(calendar, w, QCalendarWidget, "MonthView2");
            QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 1));
            // Emitting clicked stands for a pick in the calendar: the end box gets the dd/MM/yyyy
            // form and the calendar hides.
            emit calendar->clicked(QDate(2026, 3, 4));
            QCOMPARE(shown(w, "Text7"), QString("04/03/2026"));
            QVERIFY(!calendar->isVisible());

            type(w, "Text4", "Hall");
            // Command3 closes the window without storing, so no programme exists afterwards.
            press(w, "Command3");
            QVERIFY(programmes(ts.db()).isEmpty());
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    void toolbarButtonOpensANewProgramme() {
        TestSession ts;
        QF_CONNECT(ts);
        {
            MainWindowTest mw(ts);
            // The same choice made twice gives two windows; the second press opens another window
            // instead of reusing the first.
            QVERIFY(mw.choose("frmtraining", true));
            QVERIFY(mw.choose("frmtraining", true));
            QCOMPARE(mw.windows<frmtraining>().size(), 2);
        }
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmTraining)
#include "test_frmtraining.moc"
