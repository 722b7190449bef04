// Times the employee's sub-record pages for an employee with ten years of holidays and
// absences (some 250 rows each) in a large organisation: opening the lists, the year
// choice, the clash checks and adding an absence through the page.
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datagen.h"
#include "db.h"
#include "jobhistorypage.h"
#include "reportlist.h"
#include "subrecordlists.h"
#include "subrecordpages.h"
#include "subrecordstore.h"
#include "testsession.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    // The employee whose records are timed; ctx ties this number to the session and database for
    // the page calls below.
    const int person = 1000;
    const ShortDate& sd = ts->shortdate;
    pages::PageContext ctx{ts.session(), ts.db(), person};

    // Kept outside the first timed lambda because the year choice, the clash checks and the
    // absence adding below all work on what these two lists hold after the last run.
    ReportList holidays{QStringList(4)};
    ReportList absences{QStringList(5)};
    const subrecords::SubrecordStore store(ts.db());

    double ms = bench::medianOf(20, [&] {
        ReportList notes{QStringList(2)}, appraisals{QStringList(4)}, jobs{QStringList(4)},
            reprimands{QStringList(4)}, documents{QStringList(4)};
        // Cleared on each of the twenty runs so rows don't pile up; the other five lists are made
        // anew inside the lambda.
        absences.clear();
        holidays.clear();
        pages::fillNotes(&notes, store.notes(person), sd);
        pages::fillAppraisals(&appraisals, store.appraisals(person), sd);
        // Holidays are read for 2026 only, while absences are read whole, which is why the
        // absences list holds the ten years of rows.
        pages::fillHolidays(&holidays, store.holidaysOfYear(person, 2026), sd);
        jobhistory::History history;
        history.load({}, pages::jobModelRows(store.jobHistory(person)));
        pages::showJobHistory(history, &jobs, sd);
        pages::fillReprimands(&reprimands, store.reprimands(person), sd);
        pages::fillAbsences(&absences, store.absences(person), sd);
        pages::fillDocuments(&documents, store.documents(person), sd);
    });
    std::printf("read and list the seven sub-record lists (%d absences): %.2f ms\n", absences.count(), ms);

    QComboBox combo11;
    combo11.setEditable(true);
    QLabel text41("25"), text43;
    pages::HolidayPage page{&combo11, &holidays, &text41, &text43, &absences};
    int year = 2017;
    ms = bench::medianOf(20, [&] {
        combo11.setEditText(QString::number(year));
        // Steps the year through 2017 to 2026 and back to 2017 after 2026, so consecutive runs
        // never ask for the same year and each year is asked twice.
        year = year == 2026 ? 2017 : year + 1;
        pages::holidayyear(ctx, page);
    });
    std::printf("holiday year choice (about 25 rows): %.2f ms\n", ms);
    ms = bench::medianOf(20, [&] { pages::fillHolidayYears(ctx, &combo11); });
    std::printf("holiday year list: %.2f ms\n", ms);

    bool clash = false;
    ms = bench::medianOf(50, [&] {
        // The rows are rebuilt from the list inside each run, so converting the list is timed
        // together with both checks.
        const auto rows = subrecords::absenceRows(&absences, sd);
        clash = leave::planAbsenceAdd(rows, QDate(2030, 1, 7), QDate(2030, 1, 8)).clash;
        // Or-ed in, so the printed yes or no reports either finding, from the last run only.
        clash |= leave::sicknessWarning(rows, QDate(2026, 1, 1), 5).has_value();
    });
    std::printf(
        "absence clash check and sickness count over the list: %.3f ms (clash or warning found: %s)\n", ms,
        clash ? "yes" : "no");

    // Adding an absence through the page: dialog (with its reason list), training check,
    // clash check, reason lookup, insert, list row. Each run books a new week.
    QDate day(2031, 1, 6);
    ms = bench::medianOf(20, [&] {
        // Registered before addAbsence opens the dialog; the handler fills the dates, the count
        // and the reason, then clicks Command1.
        ts.dialogs.expect("frmabsence", [&](QDialog& dlg) {
            dlg.findChild<QLineEdit*>("Text1")->setText(sd.format(day));
            dlg.findChild<QLineEdit*>("Text2")->setText(sd.format(day));
            dlg.findChild<QLineEdit*>("Text3")->setText("1");
            dlg.findChild<QComboBox*>("Text4")->setEditText("Sickness");
            dlg.findChild<QPushButton*>("Command1")->click();
        });
        pages::addAbsence(ctx, &absences);
        // A week later each run, so no booking overlaps the previous one: the twenty runs start on
        // the Mondays from 6 January to 19 May 2031, and the list grows by one row per run.
        day = day.addDays(7);
    });
    std::printf("add an absence through the page (%d rows listed): %.2f ms\n", absences.count(), ms);
    return 0;
}
