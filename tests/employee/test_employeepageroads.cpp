// The employee window's pages on the roads a user takes through the main window: a holiday
// beyond the entitlement taken as unpaid leave keeps its notes, the length of service of
// an employee still to start, the training warning of an absence, and the documents that
// a double-click opens.
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Rows of a statement, each row's columns joined by "|" (NULL as "null").
QStringList storedRowsOf(const QSqlDatabase& db, const QString& sql, int id) {
    Sql q(db, sql);
    q.bind(id).exec();
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("null") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

const char* const kStoredAbsences = "select startdate, enddate, days, reason, notes from Absence "
                                    "where person_id = ? order by startdate";

// The rows of a list, each row's cells joined by "|".
QStringList rowsListed(const ReportList* list, int columns) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list->text(row, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// A booking of the employee on a programme of a new course, from..to.
void bookProgramme(const QSqlDatabase& db, int personId, const QString& title, const QDate& from,
                   const QDate& to, int deleted) {
    const int course = insertRow(db, "Courses", {{"Title", title}}, "Course_ID");
    const int training = insertRow(
        db, "Training", {{"tdate", from}, {"Edate", to}, {"Course_ID", course}, {"BlnDeleted", deleted}},
        "Training_ID");
    insertRowNoId(db, "PersonTraining", {{"person_id", personId}, {"Training_ID", training}});
}

// The first bytes of a 64-bit program, as the type database knows one by its content.
QByteArray programHeader() {
    // The magic, 64-bit, little-endian, version 1; then the file type: an executable.
    QByteArray elf = QByteArrayLiteral("\x7f"
                                       "ELF\x02\x01\x01");
    elf.resize(64, '\0');
    elf[16] = 2;
    return elf;
}

} // namespace

class TestEmployeePageRoads : public SessionTest {
    Q_OBJECT
private slots:
    // An entitlement of 20 days of which `taken` are booked; a holiday of 2 to 13 March
    // (10 days) with notes, answered Yes to unpaid leave. The notes go with both parts of
    // the split, stored and listed, and the employee opened again lists them as stored.
    void unpaidLeaveKeepsItsNotes_data() {
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("holidays"); // listed, from|to|days|notes
        QTest::addColumn<QStringList>("absences"); // listed, from|to|days|reason|notes
        QTest::addColumn<QStringList>("stored");   // the absences stored, from|to|days|reason|notes
        QTest::newRow("split") << 18
                               << QStringList{"02/03/2026|03/03/2026|2|Trip to Lisbon",
                                              "02/02/2026|25/02/2026|18|"}
                               << QStringList{"04/03/2026|13/03/2026|8|Unpaid Leave|Trip to Lisbon"}
                               << QStringList{"2026-03-04|2026-03-13|8.00|U|Trip to Lisbon"};
        QTest::newRow("all of it unpaid")
            << 20 << QStringList{"02/02/2026|25/02/2026|20|"}
            << QStringList{"02/03/2026|13/03/2026|10|Unpaid Leave|Trip to Lisbon"}
            << QStringList{"2026-03-02|2026-03-13|10.00|U|Trip to Lisbon"};
    }
    void unpaidLeaveKeepsItsNotes() {
        QFETCH(int, taken);
        QFETCH(QStringList, holidays);
        QFETCH(QStringList, absences);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        Sql(ts.db(), "update Person set DaysHoliday = 20 where Person_ID = ?").bind(id).exec();
        insertRow(ts.db(), "Holiday",
                  {{"person_id", id},
                   {"date_from", QDate(2026, 2, 2)},
                   {"date_to", QDate(2026, 2, 25)},
                   {"days", taken}},
                  "holiday_ID");
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 6));
            ts.prompter.answer(Prompter::Answer::Yes);
            ts.dialogs.expect("frmHoliday", fillAndPress({{"Text1", "02/03/2026"},
                                                          {"Text2", "13/03/2026"},
                                                          {"Text3", "10"},
                                                          {"Text4", "Trip to Lisbon"}}));
            press(w, "Command10");
            QCOMPARE(ts.prompter.texts(),
                     QStringList{"Not enough holiday entitlement left. Do you want to take the extra days "
                                 "as unpaid leave"});
            QCOMPARE(rowsListed(findControl<ReportList>(w, "ListView8"), 4), holidays);
            QVERIFY(showPage(w, 11));
            QCOMPARE(rowsListed(findControl<ReportList>(w, "ListView6"), 5), absences);
            press(w, "cmdOK");
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(storedRowsOf(ts.db(), kStoredAbsences, id), stored);

            // Opened again, as stored.
            w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 11));
            QCOMPARE(rowsListed(findControl<ReportList>(w, "ListView6"), 5), absences);
            QVERIFY(showPage(w, 6));
            QCOMPARE(rowsListed(findControl<ReportList>(w, "ListView8"), 4), holidays);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(ts.prompter.texts().size(), 1);
    }

    // The length of service on the Job Details page, of a stored employee opened from the
    // list and of a new one whose start date is typed: a start a day before today, on it
    // and after it (the next month, and a year on) shows no negative months.
    void lengthOfServiceOfAStartStillToCome_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("months");
        QTest::newRow("a day before, the month before") << QDate(2026, 4, 1) << QDate(2026, 3, 31) << "0"
                                                        << "1";
        QTest::newRow("a day before, the same month") << QDate(2026, 3, 31) << QDate(2026, 3, 30) << "0"
                                                      << "0";
        QTest::newRow("on today") << QDate(2026, 3, 31) << QDate(2026, 3, 31) << "0"
                                  << "0";
        QTest::newRow("a day after, the next month") << QDate(2026, 3, 31) << QDate(2026, 4, 1) << "0"
                                                     << "0";
        QTest::newRow("a year after") << QDate(2026, 3, 31) << QDate(2027, 3, 15) << "0"
                                      << "0";
    }
    void lengthOfServiceOfAStartStillToCome() {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QString, years);
        QFETCH(QString, months);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts.clock.set(today);
        const int id = addPerson(ts.db(), "Lee", "Ann", {{"StartDate", start}});
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            QCOMPARE(shown(w, "Text10"), years);
            QCOMPARE(shown(w, "Text2"), months);
            press(w, "Command30");

            QVERIFY(mw.choose("mnuEmployeeNew"));
            w = mw.newest<frmemployee>();
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            type(w, "txtStartDate", start.toString("dd/MM/yyyy"));
            leave(w, "txtStartDate");
            QCOMPARE(shown(w, "Text10"), years);
            QCOMPARE(shown(w, "Text2"), months);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
    }

    // The employee is booked on two programmes over today, 10 March; one of them has been
    // deleted. Each road that records an absence over today warns of the other only, and
    // records the absence.
    void deletedProgrammeWarnsNobody_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("Add") << "Add";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Absent") << "Absent";
    }
    void deletedProgrammeWarnsNobody() {
        QFETCH(QString, road);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        bookProgramme(ts.db(), id, "Fire Safety", QDate(2026, 3, 9), QDate(2026, 3, 11), 0);
        bookProgramme(ts.db(), id, "First Aid", QDate(2026, 3, 10), QDate(2026, 3, 10), 1);
        if (road == "double-click")
            insertRow(ts.db(), "Absence",
                      {{"person_id", id},
                       {"startdate", QDate(2026, 3, 10)},
                       {"enddate", QDate(2026, 3, 10)},
                       {"days", 1},
                       {"reason", "D"}},
                      "absence_ID");
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 11));
            if (road == "Add") {
                ts.dialogs.expect("frmabsence", fillAndPress({{"Text1", "10/03/2026"},
                                                              {"Text2", "10/03/2026"},
                                                              {"Text3", "1"},
                                                              {"Text4", "Doctors/Dentist"}}));
                press(w, "Command16");
            } else if (road == "double-click") {
                ts.dialogs.expect("frmabsence", fillAndPress({{"Text5", "dentist"}}));
                doubleClickRow(findControl<ReportList>(w, "ListView6"), 0);
            } else {
                press(w, "Command42");
            }
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(),
                     QStringList{"This employee is booked on the following training course.\r\rCourse "
                                 "StartDate: 09/03/2026\r\rCourse Title: Fire Safety\r\rPlease update "
                                 "training record"});
            press(w, "cmdOK");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(),
                       "select count(*) from Absence where person_id = ? and startdate = '2026-03-10'", {id}),
                 1);
    }

    // Documents on a drive mounted from another system, where every file carries the run
    // bit, and files without it: a double-click on the Documents page opens a document and
    // refuses what is a program, script or launcher by its name or its content.
    void documentOpensByWhatItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("runBit");
        QTest::addColumn<bool>("opened");
        const QByteArray docx = QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(20, '\0') +
                                "[Content_Types].xml";
        QTest::newRow("pdf") << "minutes.pdf" << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") << true << true;
        QTest::newRow("docx") << "offer letter.docx" << docx << true << true;
        QTest::newRow("text") << "agenda.txt" << QByteArray("Agenda\n1. Budget\n") << true << true;
        QTest::newRow("pdf without the run bit")
            << "minutes.pdf" << QByteArray("%PDF-1.4\n") << false << true;
        QTest::newRow("shell script") << "tidy" << QByteArray("#!/bin/sh\nrm -f *.tmp\n") << true << false;
        QTest::newRow("script of another interpreter")
            << "tidy" << QByteArray("#!/usr/bin/env quillscript\nclean\n") << true << false;
        QTest::newRow("python by name") << "report.py" << QByteArray("print(1)\n") << false << false;
        QTest::newRow("launcher") << "offer" << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n")
                                  << true << false;
        QTest::newRow("launcher without the run bit")
            << "offer" << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n") << false << false;
        QTest::newRow("program") << "tool" << programHeader() << true << false;
        QTest::newRow("program under a document's name") << "minutes.pdf" << programHeader() << true << false;
    }
    void documentOpensByWhatItIs() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, runBit);
        QFETCH(bool, opened);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther;
        const auto run = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(file.setPermissions(runBit ? readWrite | run : readWrite));
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        insertRow(ts.db(), "Document",
                  {{"person_id", id}, {"Date", QDate(2026, 3, 1)}, {"Document", path}, {"Title", "Minutes"}},
                  "document_id");
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 12));
            auto* docs = findControl<ReportList>(w, "ListView7");
            QVERIFY(docs);
            QCOMPARE(column(docs, 1), QStringList{"Minutes"});
            doubleClickRow(docs, 0);
            QCOMPARE(ts.desktop.documents, opened ? QStringList{path} : QStringList{});
            QCOMPARE(ts.prompter.texts(),
                     opened ? QStringList{}
                            : QStringList{"The document at location " + path +
                                          " is a program or script and will not be opened."});
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeePageRoads)
#include "test_employeepageroads.moc"
