// The employee window's sub-record pages: the checks that belong to the window (full
// name, storing an unsaved employee, the Edit/Delete buttons) around the page operations.
#include "frmemployee.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "employeepages.h"
#include "guard.h"
#include "jobhistorypage.h"
#include "reportlist.h"
#include "session.h"
#include "subrecordlists.h"
#include "subrecordpages.h"

namespace qf {

using subrecords::Table;

namespace {

// Sets the Edit and Delete buttons of one page together: listHasRows turns them off when a list is
// empty, and a click on a row turns them on.
void enable(QPushButton* edit, QPushButton* del, bool on) {
    edit->setEnabled(on);
    del->setEnabled(on);
}

} // namespace

// Reads personId() each time it is called. A context built after readyForSubrecord has stored a
// new employee therefore carries the new id rather than zero.
pages::PageContext frmemployee::pageContext() {
    return pages::PageContext{session_, writeDb(), personId()};
}

// With true it goes through absence() rather than the absence_ pointer. When no absence page is
// obtained, the holiday page gets a null absence list instead.
pages::HolidayPage frmemployee::holidayPage(bool withAbsences) {
    const employee::AbsencePage* absences = withAbsences ? absence() : absence_;
    return pages::HolidayPage{holidays_->combo11, holidays_->ListView8, holidays_->text41, holidays_->text43,
                              absences ? absences->ListView6 : nullptr};
}

// Refuses unless both the first name box and the surname box hold some text.
bool frmemployee::hasFullName() {
    // Blanks count as a name here: only a box left exactly empty is refused.
    if (!general_->txtFname->text().isEmpty() && !general_->txtSurname->text().isEmpty())
        return true;
    // After the message it moves to the first tab and raises the general page, so the user lands
    // on the boxes that need filling.
    session_.prompter().inform(QStringLiteral("Please enter Full name first"));
    MultiPage1->setCurrentIndex(0);
    general_->raise();
    return false;
}

// Gate for every Add. It checks the full name first, then stores an unsaved employee. It succeeds
// only if an id exists afterwards.
bool frmemployee::readyForSubrecord() {
    if (!hasFullName())
        return false;
    // insertperson runs only for an employee with id 0. Even when it reports success, the final
    // check still refuses if the id has stayed 0.
    if (personId() == 0 && !insertperson())
        return false;
    return personId() != 0;
}

// Checks only that the list has rows, not that one is selected. On an empty list it also disables
// that page's Edit and Delete, so a stale selection cannot leave them on.
bool frmemployee::listHasRows(const ReportList* list, QPushButton* edit, QPushButton* del) {
    if (list->count() > 0)
        return true;
    enable(edit, del, false);
    return false;
}

namespace {

// A click on a row of a sub-record list enables its page's Edit and Delete.
void enableOnClick(QObject* context, ReportList* list, QPushButton* edit, QPushButton* del) {
    // The window is the connection's context. The slot ignores which row was clicked: any click
    // enables both buttons.
    QObject::connect(list, &QAbstractItemView::clicked, context, [edit, del] { enable(edit, del, true); });
}

// A double-click on a row edits it (on the documents page it opens the file).
void onDoubleClick(QObject* context, ReportList* list, std::function<void(int)> action) {
    // The action is moved into the lambda and receives only the row number of the double-clicked
    // index.
    QObject::connect(list, &QAbstractItemView::doubleClicked, context,
                     [action = std::move(action)](const QModelIndex& row) { action(row.row()); });
}

} // namespace

// Holiday rows are edited through holidayPage() without forcing the absence page, the same as
// Command11_Click.
void frmemployee::connectSubrecordLists() {
    enableOnClick(this, holidays_->ListView8, holidays_->Command11, holidays_->Command12);
    onDoubleClick(this, holidays_->ListView8, [this](int row) {
        onPage([&] { pages::editHoliday(pageContext(), holidayPage(), row); });
    });
}

// Add, Edit and Delete of the job history are Command1, Command3 and Command2.
void frmemployee::connectJobHistory() {
    connect(jobHistory_->Command1, &QPushButton::clicked, this, &frmemployee::Command1_Click);
    connect(jobHistory_->Command3, &QPushButton::clicked, this, &frmemployee::Command3_Click);
    connect(jobHistory_->Command2, &QPushButton::clicked, this, &frmemployee::Command2_Click);
    // Every row can be edited; the model says which may be deleted (never the current job).
    connect(jobHistory_->ListView2, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) {
        jobHistory_->Command3->setEnabled(true);
        // Delete follows the clicked row, so selecting another row can turn it back off.
        jobHistory_->Command2->setEnabled(jobs_.canDelete(row.row()));
    });
    // A double-click takes the same path as the Edit button, editJobRow, so the list and current
    // job are refreshed the same way.
    onDoubleClick(this, jobHistory_->ListView2, [this](int row) { onPage([&] { editJobRow(row); }); });
}

// Notes: Command7 adds, Command8 edits and Command9 deletes. The reprimand, appraisal and absence
// pages below follow the same add, edit and delete pattern.
void frmemployee::connectNotes() {
    connect(notes_->Command7, &QPushButton::clicked, this, &frmemployee::Command7_Click);
    connect(notes_->Command8, &QPushButton::clicked, this, &frmemployee::Command8_Click);
    connect(notes_->Command9, &QPushButton::clicked, this, &frmemployee::Command9_Click);
    enableOnClick(this, notes_->ListView1, notes_->Command8, notes_->Command9);
    onDoubleClick(this, notes_->ListView1, [this](int row) {
        onPage([&] { pages::editNote(pageContext(), notes_->ListView1, row); });
    });
}

void frmemployee::connectReprimands() {
    connect(reprimands_->Command4, &QPushButton::clicked, this, &frmemployee::Command4_Click);
    connect(reprimands_->Command5, &QPushButton::clicked, this, &frmemployee::Command5_Click);
    connect(reprimands_->Command6, &QPushButton::clicked, this, &frmemployee::Command6_Click);
    enableOnClick(this, reprimands_->ListView3, reprimands_->Command5, reprimands_->Command6);
    onDoubleClick(this, reprimands_->ListView3, [this](int row) {
        onPage([&] { pages::editReprimand(pageContext(), reprimands_->ListView3, row); });
    });
}

void frmemployee::connectAppraisal() {
    connect(appraisal_->Command15, &QPushButton::clicked, this, &frmemployee::Command15_Click);
    connect(appraisal_->Command14, &QPushButton::clicked, this, &frmemployee::Command14_Click);
    connect(appraisal_->Command13, &QPushButton::clicked, this, &frmemployee::Command13_Click);
    enableOnClick(this, appraisal_->ListView5, appraisal_->Command14, appraisal_->Command13);
    onDoubleClick(this, appraisal_->ListView5, [this](int row) {
        onPage([&] { pages::editAppraisal(pageContext(), appraisal_->ListView5, row); });
    });
}

void frmemployee::connectAbsence() {
    // Command42 runs pages::absent. Command16, Command18 and Command17 are the page's Add, Edit
    // and Delete.
    connect(absence_->Command42, &QPushButton::clicked, this, &frmemployee::Command42_Click);
    connect(absence_->Command16, &QPushButton::clicked, this, &frmemployee::Command16_Click);
    connect(absence_->Command18, &QPushButton::clicked, this, &frmemployee::Command18_Click);
    connect(absence_->Command17, &QPushButton::clicked, this, &frmemployee::Command17_Click);
    enableOnClick(this, absence_->ListView6, absence_->Command18, absence_->Command17);
    onDoubleClick(this, absence_->ListView6, [this](int row) {
        onPage([&] { pages::editAbsence(pageContext(), absence_->ListView6, row, true); });
    });
}

// The documents page has no enableOnClick, and its Edit and Detach check only for a current row. A
// double-click opens the file directly, without onPage or a readiness check.
void frmemployee::connectDocuments() {
    connect(documents_->Command25, &QPushButton::clicked, this, &frmemployee::Command25_Click);
    connect(documents_->Command43, &QPushButton::clicked, this, &frmemployee::Command43_Click);
    connect(documents_->Command24, &QPushButton::clicked, this, &frmemployee::Command24_Click);
    onDoubleClick(this, documents_->ListView7,
                  [this](int row) { pages::openDocumentRow(session_, documents_->ListView7, row); });
    connect(documents_, &employee::DocumentsPage::filesDropped, this, &frmemployee::filesDropped);
}

// ---- Notes ------------------------------------------------------------------------------

void frmemployee::Command7_Click() {
    onPage([&] {
        // The context is built after readyForSubrecord, so a note added for a just-stored employee
        // goes to its new id.
        if (readyForSubrecord())
            pages::addNote(pageContext(), notes_->ListView1);
    });
}

void frmemployee::Command8_Click() {
    onPage([&] {
        // Edit acts only on the current row. A list with rows but no current row (-1) does nothing
        // and leaves the buttons as they are.
        if (listHasRows(notes_->ListView1, notes_->Command8, notes_->Command9))
            if (const int row = notes_->ListView1->currentRow(); row >= 0)
                pages::editNote(pageContext(), notes_->ListView1, row);
    });
}

void frmemployee::Command9_Click() {
    onPage([&] {
        if (listHasRows(notes_->ListView1, notes_->Command8, notes_->Command9))
            if (const int row = notes_->ListView1->currentRow(); row >= 0)
                pages::deleteRow(pageContext(), Table::Notes, notes_->ListView1, row);
    });
}

// ---- Reprimands -------------------------------------------------------------------------

void frmemployee::Command4_Click() {
    onPage([&] {
        if (readyForSubrecord())
            pages::addReprimand(pageContext(), reprimands_->ListView3);
    });
}

void frmemployee::Command5_Click() {
    onPage([&] {
        if (listHasRows(reprimands_->ListView3, reprimands_->Command5, reprimands_->Command6))
            if (const int row = reprimands_->ListView3->currentRow(); row >= 0)
                pages::editReprimand(pageContext(), reprimands_->ListView3, row);
    });
}

void frmemployee::Command6_Click() {
    onPage([&] {
        if (listHasRows(reprimands_->ListView3, reprimands_->Command5, reprimands_->Command6))
            if (const int row = reprimands_->ListView3->currentRow(); row >= 0)
                pages::deleteRow(pageContext(), Table::Reprimands, reprimands_->ListView3, row);
    });
}

// ---- Appraisal --------------------------------------------------------------------------

void frmemployee::Command15_Click() {
    onPage([&] {
        // Line managers are checked before the name and storing steps, so this refusal never
        // stores a new employee.
        if (!pages::checkLineManagers(session_, writeDb()))
            return;
        if (readyForSubrecord())
            pages::addAppraisal(pageContext(), appraisal_->ListView5);
    });
}

void frmemployee::Command14_Click() {
    onPage([&] {
        if (listHasRows(appraisal_->ListView5, appraisal_->Command14, appraisal_->Command13))
            if (const int row = appraisal_->ListView5->currentRow(); row >= 0)
                pages::editAppraisal(pageContext(), appraisal_->ListView5, row);
    });
}

void frmemployee::Command13_Click() {
    onPage([&] {
        if (listHasRows(appraisal_->ListView5, appraisal_->Command14, appraisal_->Command13))
            if (const int row = appraisal_->ListView5->currentRow(); row >= 0)
                pages::deleteRow(pageContext(), Table::Appraisal, appraisal_->ListView5, row);
    });
}

// ---- Holiday ----------------------------------------------------------------------------

void frmemployee::Command10_Click() {
    onPage([&] {
        // Adding a holiday passes true, so the holiday page is given the absence list if one can
        // be obtained.
        if (readyForSubrecord())
            pages::addHoliday(pageContext(), holidayPage(true));
    });
}

void frmemployee::Command11_Click() {
    onPage([&] {
        // On an empty list this disables the buttons and recalculates the holiday total instead of
        // editing.
        if (!listHasRows(holidays_->ListView8, holidays_->Command11, holidays_->Command12)) {
            pages::holidaytotal(holidayPage());
            return;
        }
        if (const int row = holidays_->ListView8->currentRow(); row >= 0)
            pages::editHoliday(pageContext(), holidayPage(), row);
    });
}

void frmemployee::Command12_Click() {
    onPage([&] {
        if (listHasRows(holidays_->ListView8, holidays_->Command11, holidays_->Command12))
            if (const int row = holidays_->ListView8->currentRow(); row >= 0)
                pages::deleteHoliday(pageContext(), holidayPage(), row);
    });
}

// ---- Absence ----------------------------------------------------------------------------

void frmemployee::Command42_Click() {
    // pages::absent is called without readyForSubrecord, so it can run for an employee that has
    // not been stored.
    onPage([&] { pages::absent(pageContext(), absence_->ListView6); });
}

void frmemployee::Command16_Click() {
    onPage([&] {
        if (readyForSubrecord())
            pages::addAbsence(pageContext(), absence_->ListView6);
    });
}

void frmemployee::Command18_Click() {
    onPage([&] {
        // Unlike the other pages, Edit on an empty absence list leaves the buttons alone;
        // only Delete disables them.
        if (const int row = absence_->ListView6->currentRow(); row >= 0)
            pages::editAbsence(pageContext(), absence_->ListView6, row, false);
    });
}

void frmemployee::Command17_Click() {
    onPage([&] {
        if (listHasRows(absence_->ListView6, absence_->Command18, absence_->Command17))
            if (const int row = absence_->ListView6->currentRow(); row >= 0)
                pages::deleteRow(pageContext(), Table::Absence, absence_->ListView6, row);
    });
}

// ---- Job history ------------------------------------------------------------------------

void frmemployee::Command1_Click() {
    onPage([&] {
        // The list gets its current-job row once the page has been shown with a position.
        if (jobs_.isEmpty()) {
            session_.prompter().inform(QStringLiteral("You cannot enter information at this time"));
            return;
        }
        // The combo lists are loaded under guarded. A failure stops the Add before
        // readyForSubrecord can store a new employee.
        if (!guarded(session_.prompter(), [this] { loadcombos(); }))
            return;
        if (!readyForSubrecord())
            return;
        const pages::JobDetailsChange change =
            pages::addJob(pageContext(), jobs_, employeeStart(), [this] { showJobHistory(); });
        // The change is applied whether or not the add was done, so the list is always redrawn.
        applyJobChange(change);
        if (!change.done && change.jobDetailsSalaryRefused) {
            // Refused for the salary of the Job Details page: that is where it is mended.
            MultiPage1->setCurrentIndex(kJobDetailsTab);
            jobDetails()->Check1->setFocus();
        }
    });
}

void frmemployee::Command3_Click() {
    onPage([&] {
        // Reaches the page through jobHistory() here, whereas connectJobHistory uses the
        // jobHistory_ pointer.
        if (listHasRows(jobHistory()->ListView2, jobHistory()->Command3, jobHistory()->Command2))
            if (const int row = jobHistory()->ListView2->currentRow(); row >= 0)
                editJobRow(row);
    });
}

void frmemployee::editJobRow(int row) {
    // Shared by the Edit button and the double-click. The returned change decides whether the
    // current job is shown again.
    applyJobChange(pages::editJob(pageContext(), jobs_, row, employeeStart(), [this] { showJobHistory(); }));
}

void frmemployee::Command2_Click() {
    onPage([&] {
        if (listHasRows(jobHistory()->ListView2, jobHistory()->Command3, jobHistory()->Command2))
            if (const int row = jobHistory()->ListView2->currentRow(); row >= 0) {
                // Only the list is redrawn after a delete; showCurrentJob is not called.
                pages::deleteJob(pageContext(), jobs_, row);
                showJobHistory();
            }
    });
}

void frmemployee::applyJobChange(const pages::JobDetailsChange& change) {
    // The list is always redrawn. The current job display is refreshed only when the change
    // reports that the current job was touched.
    showJobHistory();
    if (change.currentJob)
        showCurrentJob();
}

// ---- Documents --------------------------------------------------------------------------

void frmemployee::Command25_Click() {
    onPage([&] {
        if (readyForSubrecord())
            pages::attachDocument(pageContext(), documents_->ListView7);
    });
}

void frmemployee::filesDropped(const QStringList& paths) {
    onPage([&] {
        // Readiness is checked again for each path. The first path may store the employee, and
        // later ones then find its id. Example: three files dropped with no surname give one
        // message and attach nothing.
        for (const QString& path : paths) {
            if (!readyForSubrecord())
                return;
            pages::attachDocument(pageContext(), documents_->ListView7, path);
        }
    });
}

void frmemployee::Command43_Click() {
    onPage([&] {
        // No listHasRows here, so an empty document list never disables Edit or Detach; a missing
        // current row (-1) simply does nothing.
        if (const int row = documents_->ListView7->currentRow(); row >= 0)
            pages::editDocument(pageContext(), documents_->ListView7, row);
    });
}

void frmemployee::Command24_Click() {
    onPage([&] {
        if (const int row = documents_->ListView7->currentRow(); row >= 0)
            pages::detachDocument(pageContext(), documents_->ListView7, row);
    });
}

} // namespace qf
