// The programme window's checks, its time box and its price box.
#include <QTest>

#include "dates.h"
#include "trainingrules.h"

using namespace qf;
using namespace qf::training;

namespace {
const QString kMissing = "Please enter a Course startdate, enddate, time and Title";
const QString kOrder = "Please ensure startdate is earlier than enddate";
const QString kSchedule = "Please select Course and enter startdate before selecting employees";
const QString kBooked = "That user has already been booked";
} // namespace

class TestTrainingRules : public QObject {
    Q_OBJECT
private slots:
    // A filled programme, then one thing at a time changed (UK dates).
    void programmeChecks_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<int>("courseId");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("refused");
        QTest::newRow("all given") << "First Aid" << 3 << "01/03/2026"
                                   << "02/03/2026"
                                   << "09:30" << true << "";
        QTest::newRow("equal dates") << "First Aid" << 3 << "01/03/2026"
                                     << "01/03/2026"
                                     << "00:00" << true << "";
        QTest::newRow("last minute") << "First Aid" << 3 << "01/03/2026"
                                     << "01/03/2026"
                                     << "23:59" << true << "";
        QTest::newRow("start a day late") << "First Aid" << 3 << "02/03/2026"
                                          << "01/03/2026"
                                          << "09:30" << true << kOrder;
        QTest::newRow("no course") << "" << 0 << "01/03/2026"
                                   << "02/03/2026"
                                   << "09:30" << true << kMissing;
        QTest::newRow("blank course") << "  " << 3 << "01/03/2026"
                                      << "02/03/2026"
                                      << "09:30" << true << kMissing;
        QTest::newRow("course text, no course") << "Fir" << 0 << "01/03/2026"
                                                << "02/03/2026"
                                                << "09:30" << true << kMissing;
        QTest::newRow("no start") << "First Aid" << 3 << ""
                                  << "02/03/2026"
                                  << "09:30" << true << kMissing;
        QTest::newRow("no end") << "First Aid" << 3 << "01/03/2026"
                                << ""
                                << "09:30" << true << kMissing;
        QTest::newRow("start no date") << "First Aid" << 3 << "31/02/2026"
                                       << "02/03/2026"
                                       << "09:30" << true << kMissing;
        QTest::newRow("end no date") << "First Aid" << 3 << "01/03/2026"
                                     << "soon"
                                     << "09:30" << true << kMissing;
        QTest::newRow("untouched time") << "First Aid" << 3 << "01/03/2026"
                                        << "02/03/2026"
                                        << ":" << false << kMissing;
        QTest::newRow("partial time") << "First Aid" << 3 << "01/03/2026"
                                      << "02/03/2026"
                                      << "09:" << false << kMissing;
        QTest::newRow("hour 24") << "First Aid" << 3 << "01/03/2026"
                                 << "02/03/2026"
                                 << "24:00" << true << kMissing;
        QTest::newRow("minute 60") << "First Aid" << 3 << "01/03/2026"
                                   << "02/03/2026"
                                   << "12:60" << true << kMissing;
        QTest::newRow("missing beats order") << "First Aid" << 3 << "02/03/2026"
                                             << "01/03/2026"
                                             << ":" << false << kMissing;
    }
    void programmeChecks() {
        QFETCH(QString, course);
        QFETCH(int, courseId);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, time);
        QFETCH(bool, complete);
        QFETCH(QString, refused);
        const ProgrammeInput in{course, courseId, start, end, time, complete, course};
        QCOMPARE(programmeRefusal(in, ShortDate()).value_or(QString()), refused);
    }

    void scheduleChecks_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("courseId");
        QTest::addColumn<bool>("booked");
        QTest::addColumn<QString>("refused");
        QTest::newRow("ready") << true << "01/03/2026" << 3 << false << "";
        QTest::newRow("no end date or time needed") << true << " 1/3/26 " << 3 << false << "";
        QTest::newRow("no employee") << false << "01/03/2026" << 3 << false << kSchedule;
        QTest::newRow("no start") << true << "" << 3 << false << kSchedule;
        QTest::newRow("start no date") << true << "30/02/2026" << 3 << false << kSchedule;
        QTest::newRow("no course") << true << "01/03/2026" << 0 << false << kSchedule;
        QTest::newRow("already booked") << true << "01/03/2026" << 3 << true << kBooked;
        QTest::newRow("nothing ready, booked") << false << "" << 0 << true << kSchedule;
    }
    void scheduleChecks() {
        QFETCH(bool, employee);
        QFETCH(QString, start);
        QFETCH(int, courseId);
        QFETCH(bool, booked);
        QFETCH(QString, refused);
        const ProgrammeInput in{courseId ? "First Aid" : "", courseId, start, "", ":", false, "First Aid"};
        QCOMPARE(scheduleRefusal(in, employee, booked, ShortDate()).value_or(QString()), refused);
    }

    // The course box must show the course the programme is stored with; the other course
    // checks are the missing-fields message's.
    void courseChecks_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<int>("courseId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("refused");
        QTest::newRow("its title") << "First Aid" << 3 << "First Aid" << false;
        QTest::newRow("blanks and letter case") << " first aid " << 3 << "First Aid" << false;
        QTest::newRow("cut short") << "First A" << 3 << "First Aid" << true;
        QTest::newRow("another text") << "Fire Safety" << 3 << "First Aid" << true;
        QTest::newRow("empty: missing") << "" << 3 << "First Aid" << false;
        QTest::newRow("no course: missing") << "Fir" << 0 << "" << false;
    }
    void courseChecks() {
        QFETCH(QString, course);
        QFETCH(int, courseId);
        QFETCH(QString, title);
        QFETCH(bool, refused);
        const ProgrammeInput in{course, courseId, "01/03/2026", "02/03/2026", "09:30", true, title};
        QCOMPARE(courseRefusal(in).value_or(QString()),
                 refused ? QString("Please choose the course in the Course Title box from its list, or add "
                                   "it with the ... button")
                         : QString());
    }

    void storedTimeAndPrice() {
        QCOMPARE(storedTime(":", false), QString());
        QCOMPARE(storedTime("09:", false), QString());
        QCOMPARE(storedTime("09:30", true), QString("09:30"));
        QVERIFY(!parsePrice("abc"));
        QVERIFY(!parsePrice(""));
        QCOMPARE(parsePrice(" 12.50 ")->toPlainString(), QString("12.5"));
        QCOMPARE(parsePrice("1,250")->toPlainString(), QString("1250"));
        // Only text that is no amount is refused; an empty box is no price.
        QCOMPARE(priceRefusal("abc").value_or(QString()),
                 QString("Please enter the price as an amount in figures, for example 250.00"));
        QVERIFY(!priceRefusal(" "));
        QVERIFY(!priceRefusal(" 12.50 "));
        QCOMPARE(personText(12, " Smith ", "Ann "), QString("12 - Smith, Ann"));
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestTrainingRules)
#include "test_trainingrules.moc"
