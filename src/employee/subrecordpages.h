#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "leaverules.h"
#include "subrecordstore.h"

class QComboBox;
class QWidget;

namespace qf {
class ReportList;
class Session;
} // namespace qf

// The sub-record pages' operations, given the page's list and the employee: each runs
// its record dialog through the session, checks, writes the database and only then
// changes the list, so the list never shows what was not stored. A database error is
// shown as "Error Code : N" and the list is left as it was. Rows are given by their
// place in the list; an operation that adds one returns its place, -1 for none.
//
// The Edit of a note, reprimand, appraisal, holiday, absence or document writes only the
// boxes its user changed over the record as it read it when Edit was pressed: a box
// someone else changed meanwhile and the user left alone takes their value, a box both
// changed is asked about ("This note's Notes has been changed by someone else ..."), and
// OK with nothing changed writes nothing. It returns whether it wrote.
//
// What stays with the employee window: the full-name check, storing an unsaved employee
// through insertperson before an Add, the Edit/Delete buttons' enabling, and the Job
// Details controls that a job-history change hands back.
namespace qf::pages {

struct PageContext {
    Session& session;
    QSqlDatabase db; // the window's private connection while its transaction is open
    int personId = 0;

    subrecords::SubrecordStore store() const { return subrecords::SubrecordStore(db); }
};

// A page operation's message to its user.
void inform(const PageContext& ctx, const QString& text);
// Told when a period's dates run over another period of its kind.
QString datesClashMessage();

// ---- filling the lists from the database (the employee load) -------------------------
void fillNotes(ReportList* ListView1, const QList<subrecords::NoteRow>& rows, const ShortDate& sd);
void fillAppraisals(ReportList* ListView5, const QList<subrecords::AppraisalRow>& rows, const ShortDate& sd);
void fillHolidays(ReportList* ListView8, const QList<subrecords::HolidayRow>& rows, const ShortDate& sd);
void fillReprimands(ReportList* ListView3, const QList<subrecords::ReprimandRow>& rows, const ShortDate& sd);
void fillAbsences(ReportList* ListView6, const QList<subrecords::AbsenceRow>& rows, const ShortDate& sd);
void fillDocuments(ReportList* ListView7, const QList<subrecords::DocumentRow>& rows, const ShortDate& sd);

// Deletes the row's record (when the row has a key) and then the row. Nothing is asked.
bool deleteRow(const PageContext& ctx, subrecords::Table table, ReportList* list, int row);

// ---- notes, reprimands, appraisals ---------------------------------------------------
int addNote(const PageContext& ctx, ReportList* ListView1);
bool editNote(const PageContext& ctx, ReportList* ListView1, int row);
int addReprimand(const PageContext& ctx, ReportList* ListView3);
bool editReprimand(const PageContext& ctx, ReportList* ListView3, int row);
// The Appraisal page's first check: shows the no-line-manager message when there is none.
bool checkLineManagers(Session& session, const QSqlDatabase& db);
int addAppraisal(const PageContext& ctx, ReportList* ListView5);
bool editAppraisal(const PageContext& ctx, ReportList* ListView5, int row);

// ---- holidays ------------------------------------------------------------------------
struct HolidayPage {
    QComboBox* combo11 = nullptr;
    ReportList* ListView8 = nullptr;
    QWidget* text41 = nullptr;       // entitlement (a label or read-only box: its "text" property)
    QWidget* text43 = nullptr;       // days taken
    ReportList* ListView6 = nullptr; // the absence list, which the unpaid split adds to
};
// The year list of combo11, from the employee's first holiday year (or five years back)
// to next year; the box's text is left as it is. Throws DbError when the employee's
// holidays cannot be read (the list then stays as it was).
void fillHolidayYears(const PageContext& ctx, QComboBox* combo11);
// The year choice: lists the holidays of the year in combo11 and recounts. Nothing is
// read for an employee without an id.
void holidayyear(const PageContext& ctx, const HolidayPage& page);
// Recounts text43 from the list and colours it red beyond the entitlement, black otherwise:
// every change of the list recounts through here, so that the colour follows the figure.
void holidaytotal(const HolidayPage& page);
// The whole Add after the window's checks: dialog, year and clash checks, entitlement
// question (Yes: the unpaid split; No: booked anyway, total in red; Cancel: nothing).
// Returns the new holiday row, or -1 when nothing (or the split) was listed.
int addHoliday(const PageContext& ctx, const HolidayPage& page);
bool editHoliday(const PageContext& ctx, const HolidayPage& page, int row);
bool deleteHoliday(const PageContext& ctx, const HolidayPage& page, int row);

// ---- absences ------------------------------------------------------------------------
// One warning per training booking of the employee that shares a day with the period.
void checktraining(const PageContext& ctx, const QDate& start, const QDate& end);
// The sickness warning for the year of `yearOf`, when the options ask for it.
void countsickness(const PageContext& ctx, ReportList* ListView6, const QDate& yearOf);
int addAbsence(const PageContext& ctx, ReportList* ListView6);
// Edit (doubleClick false) and the double-click (which also checks training bookings).
bool editAbsence(const PageContext& ctx, ReportList* ListView6, int row, bool doubleClick);
// The Absent button: today's sickness, or yesterday's absence extended to today.
bool absent(const PageContext& ctx, ReportList* ListView6);

// ---- job history: jobhistorypage.h ----------------------------------------------------

// ---- documents -----------------------------------------------------------------------
// A file dropped on the list is attached the same way, the dialog starting with its path
// and its name as the description.
int attachDocument(const PageContext& ctx, ReportList* ListView7, const QString& droppedPath = {});
bool editDocument(const PageContext& ctx, ReportList* ListView7, int row);
bool detachDocument(const PageContext& ctx, ReportList* ListView7, int row);
// The double-click: opens the row's file through the Desktop seam when it is safe to.
void openDocumentRow(Session& session, const ReportList* ListView7, int row);

} // namespace qf::pages
