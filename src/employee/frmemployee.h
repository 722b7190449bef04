#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "childwindow.h"
#include "db.h"
#include "employeerules.h"
#include "employeestate.h"
#include "jobhistory.h"
#include "logoff.h"
#include "lookupcaller.h"
#include "lookupstore.h"
#include "personstore.h"
#include "rowmerge.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qf::pages {
struct PageContext;
struct HolidayPage;
struct JobDetailsChange;
} // namespace qf::pages

namespace qf::employee {
class GeneralPage;
class JobDetailsPage;
class NextOfKinPage;
class NotesPage;
class JobHistoryPage;
class ReprimandsPage;
class HolidaysPage;
class BankPage;
class CarPage;
class BenefitsPage;
class AppraisalPage;
class AbsencePage;
class DocumentsPage;
class LeaverPage;
} // namespace qf::employee

namespace qf {

class Session;
class AppError;
class LazyPages;
class ReportList;

// The employee window: one employee on fourteen pages, created for each use. It shows
// itself (through the navigator) once it has what it shows: a new employee's (isnew) at
// the end of loadcombos, a stored employee's at the end of loadperson.
// Each page builds, fills and reads back its own controls (employeepages.h); the
// window composes them and runs the handlers that reach across pages.
class frmemployee : public ChildWindow, public LookupCaller, public LogoffAware {
    Q_OBJECT
public:
    explicit frmemployee(Session& session, QWidget* parent = nullptr);
    ~frmemployee() override;

    // Opens a stored document with the desktop's program for it. Only existing regular
    // files are opened, never programs or scripts. Returns a value above 32 when the
    // document was handed to the desktop, 0 otherwise.
    int startdoc(const QString& DocName);
    // Fills the lookup combos; keeps the user's text and the entry picked before. Throws
    // DbError when they cannot be read.
    void loadcombos() override;
    // Fills the window with the stored employee whose Personnel Number the text holds, and
    // shows it. A failure to read one of its lists is told and logged and the load goes
    // on; an employee that cannot be read at all (none is stored under that number, or
    // the database cannot be reached) is logged and thrown as an AppError, the window
    // unshown, for the opener to tell and discard it.
    void loadperson(const QString& personnelno);
    // A window for a new employee: today as start date, this year as holiday year.
    void isnew(bool value);
    // Selects the entry a lookup editor has just added ("Company", "Department",
    // "Location" or "Position"), by its id, and keeps it for the save.
    void setnew(const QString& kind, int id) override;
    // The same for the first entry with that name (letter case ignored); none: nothing
    // is selected or kept.
    void setnew(const QString& kind, const QString& name);

    // Log off: a window without an open early insert stays as it is and goes on with the
    // new session. An open early insert belongs to the user who logs off, so the user is
    // asked whether to save the new employee first: Yes runs OK (a refused OK refuses the
    // log-off), No rolls it back and closes the window, Cancel refuses the log-off.
    bool prepareLogoff() override;

    // ---- For the sub-record pages ----------------------------------------------------

    // Stores an employee who has no Person row yet, in a transaction on the window's own
    // connection that stays open until OK commits it or the window closes otherwise.
    // True when the employee now has a Person_ID; false after a reported failure.
    bool insertperson();
    // Deletes one sub-record row on writeDb(). Throws DbError.
    void deleterecord(const QString& table, const QString& idcol, int id);
    // The connection for sub-record writes: the window's own while its early insert is
    // open (so they commit or roll back with the employee), else the session's.
    QSqlDatabase writeDb() const;
    // The Personnel Number, 0 while the employee is not stored.
    int personId() const;
    EmployeeState& state() { return state_; }
    const EmployeeState& state() const { return state_; }
    // Recounts "Days taken so far" from the holiday list and colours it.
    void holidaytotal();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Tab navigation and pages.
    void MultiPage1_Change(int index);
    void nexttab();
    void previoustab();
    // OK and Cancel.
    void cmdOK_Click();
    void Command30_Click();
    // New.. buttons.
    void Command31_Click();
    void Command26_Click();
    void Command27_Click();
    void Command28_Click();
    // Field handlers. The salary box is the current job's salary (jobBoxChanged).
    void Check1_Change();
    void Check3_Click(bool ticked);
    void chkComp_Click(bool ticked);
    void chkEmp_Click(bool ticked);
    // A day picked for the car allocation date: taken only from the start date on.
    void MonthView3_DateClick(const QDate& date);
    void combo11_Click(int index);

    // Sub-record pages (frmemployee_subrecords.cpp).
    void Command7_Click();  // notes Add
    void Command8_Click();  // notes Edit
    void Command9_Click();  // notes Delete
    void Command1_Click();  // job history Add
    void Command3_Click();  // job history Edit
    void Command2_Click();  // job history Delete
    void Command4_Click();  // reprimands Add
    void Command5_Click();  // reprimands Edit
    void Command6_Click();  // reprimands Delete
    void Command10_Click(); // holiday Add
    void Command11_Click(); // holiday Edit
    void Command12_Click(); // holiday Delete
    void Command15_Click(); // appraisal Add
    void Command14_Click(); // appraisal Edit
    void Command13_Click(); // appraisal Delete
    void Command42_Click(); // absence Absent
    void Command16_Click(); // absence Add
    void Command18_Click(); // absence Edit
    void Command17_Click(); // absence Delete
    void Command25_Click(); // documents Attach
    void Command43_Click(); // documents Edit
    void Command24_Click(); // documents Detach
    // Files dropped on the documents list: each attached as Attach attaches one.
    void filesDropped(const QStringList& paths);

private:
    // Construction (frmemployee_pages.cpp).
    void buildPages();
    void connectHandlers();
    void connectSubrecordLists();
    void applyRegionalTexts();

    // The pages that are made when their tab is first shown, or when the window first
    // needs them (a save reads every page that holds fields of the Person row): the
    // accessors make the page. What a load puts on a page not made yet waits for it (LazyPages).
    enum LazyTab {
        kJobDetailsTab = 1,
        kNextOfKinTab = 2,
        kNotesTab = 3,
        kJobHistoryTab = 4,
        kReprimandsTab = 5,
        kBankTab = 7,
        kCarTab = 8,
        kBenefitsTab = 9,
        kAppraisalTab = 10,
        kAbsenceTab = 11,
        kDocumentsTab = 12,
        kLeaverTab = 13
    };
    employee::NextOfKinPage* nextOfKin();
    employee::BankPage* bank();
    employee::CarPage* car();
    employee::AbsencePage* absence();
    employee::LeaverPage* leaver();
    employee::JobHistoryPage* jobHistory();
    // Made as an employee is loaded; a new employee's when its tab first comes up or
    // something reads it (the lookup lists read for it wait for it).
    employee::JobDetailsPage* jobDetails();
    // Made as an employee is loaded (its figures are worked out as it is filled); a new
    // employee's is made when its tab first comes up or a save reads it.
    employee::BenefitsPage* benefits();
    // The car page's calendar and lost-focus handlers, wired as the page is made.
    void connectCar();
    // The job-history page's buttons and list, the benefits page's ticks and checks,
    // wired as the page is made.
    void connectJobHistory();
    void connectBenefits();
    void connectJobDetails();
    // The buttons and list of a sub-record page, wired as the page is made
    // (frmemployee_subrecords.cpp).
    void connectNotes();
    void connectReprimands();
    void connectAppraisal();
    void connectAbsence();
    void connectDocuments();

    // Sub-record pages (frmemployee_subrecords.cpp).
    pages::PageContext pageContext();
    // The holiday page's controls; the absence list (which an unpaid holiday adds to) only
    // when the Absence page is made, or withAbsences makes it.
    pages::HolidayPage holidayPage(bool withAbsences = false);
    // The full-name check every Add makes first; shows the General page when it fails.
    bool hasFullName();
    // The name check, then insertperson for an employee not stored yet.
    bool readyForSubrecord();
    // Edit or Delete pressed on an empty list disables both; true when the list has rows.
    static bool listHasRows(const ReportList* list, QPushButton* edit, QPushButton* del);
    // After a job-history Add or Edit the list shows the job history again, and the Job
    // Details boxes the current job it may have changed.
    void applyJobChange(const pages::JobDetailsChange& change);
    void editJobRow(int row);
    // The job-history list shows the model (once its page is made), and the hidden boxes
    // the current job's start and note.
    void showJobHistory();
    // The employee's start date, none while its box holds no date.
    QDate employeeStart();
    // The current job's start as the employee's row stores it: empty for a job that began
    // with the employee.
    QString jobDateText() const;
    // The current job as the employee's row holds it, heading the stored periods.
    void loadJobHistory(const PersonLoad& row, const QList<jobhistory::Row>& stored);
    // The current job of a stored employee as the job history heads it.
    jobhistory::Row currentJobRow(const PersonLoad& row) const;
    // The employee's filed periods as stored now, for the job history.
    QList<jobhistory::Row> storedJobRows(int id) const;
    // The current job as stored is the one the job history now starts from.
    void takeStoredJob(const PersonLoad& row);

    // The current job lives in one copy, the job history's first row, which the position
    // and salary boxes of the Job Details page show. A change of either box changes it
    // through the job-history sync, at once; a change of the start date box moves the
    // jobs that began with the employee. Nothing else keeps them in step.
    void jobBoxChanged(bool position, bool salary);
    void startBoxChanged();
    void syncJobHistory(bool positionChanged, bool salaryChanged);
    // The sync with the page's job as given (the start as its box holds it); the list
    // shows what changed.
    void syncJobDetails(jobhistory::JobDetails in);
    // The entry the position box links as it stands (pickBoxOf; the stored position's
    // name stands for its stored link): 0 for none, nothing for a name that is no entry.
    std::optional<int> positionBoxLink();
    // The position and salary boxes show the job history's current job.
    void showCurrentJob();
    // The current job as OK checks and stores it: the job history's first row, or for a
    // new employee without one yet (no position given) the boxes, which are then all there
    // is of it.
    PickBox currentPositionBox();
    QString currentSalaryText();
    void currentJobValues(Person& p);
    // Someone else changed the employee's current job, which the user left alone, since
    // the job history was read: it shows the job history as stored now.
    void showStoredJobHistory(const PersonLoad& row, const QList<jobhistory::Row>& stored);
    // The same when the user changed the current job only through the Job Details boxes:
    // the job history shows the one stored now, and what the boxes changed of the job
    // they showed is changed on it, as they change any job; the save then asks about a
    // position or salary both users changed.
    void jobDetailsOnStoredJob(const PersonLoad& row, const QList<jobhistory::Row>& stored);
    // The position or the salary of the job history's current job, for the three-way save
    // (which leaves it out unless the Job Details boxes made that job). And that box showing
    // the stored one, which changes a current job the boxes made through the sync.
    QVariant currentJobValue(bool position) const;
    // A salary's plain form for the save: the amount, whatever decimals it has.
    static QVariant salaryValue(const std::optional<Money>& salary);
    void showStoredJobDetail(const PersonLoad& row, bool position);
    // Someone else changed the employee's current job since the job history this window
    // changed was read: the job history becomes the one stored (the employee's row and its
    // filed periods, as read), the user's own jobs are put back on it where they can be,
    // and the user is told what became of them.
    void jobHistoryChangedMeanwhile(const PersonLoad& stored, const QList<jobhistory::Row>& filed);
    // OK refuses a start date that leaves the job history telling what cannot be: a job
    // dated on the page before the employee's start, or a job that began with the employee
    // (moved with the box) of no days or over another. Said; the start date box focused.
    bool jobHistoryPasses();
    // That refusal: said, naming the start date box, which gets the focus.
    void refuseSavePlan(const jobhistory::History::SavePlan& plan);

    // Load and save (frmemployee_data.cpp).
    // The fields of the Person row that a save merges with what someone else stored
    // meanwhile, each with its box (the current job's columns follow the job history).
    void addFields();
    void fillPerson(const PersonLoad& row);
    void fillLists(const PersonLoad& row);
    // What the pages hold, as the save (or the early insert) writes it.
    Person saveValues(bool earlyInsert);
    // OK's save and the close; true when the window closed (saved, or its employee deleted
    // by someone else meanwhile).
    bool saveAndClose();
    // OK refuses a box whose text cannot be read as a value at all (a date or number that
    // is none, a name not in its list): said, its page shown and the box focused. What the
    // boxes read is checked against the rules of the row once it meets what someone else
    // stored meanwhile (rowPasses).
    bool boxesReadable();
    // OK's checks of the row it would store, as the boxes then show it: the names and start
    // date given, a first aider's date qualified, a car allocated from the start date on, a
    // stored position or salary not emptied, and the job history consistent with the start
    // date. Said, the box focused.
    bool rowPasses();
    // The boxes whose text OK stores only when it can (CheckScope::Boxes), and the rules of
    // the row over them (All).
    bool storedBoxesPass(employee::CheckScope scope);
    // The same for the boxes whose text is stored and must be an entry of their list.
    bool listBoxesPass();
    // The save over what is stored now (RowMerge::saveOver): Kept when refused or the user
    // chose not to save over someone else's changes, Gone when the employee was deleted
    // meanwhile (each said); throws on a failed save.
    SaveEnd saveperson();
    void commitPrivate();
    void rollbackPrivate();
    // The early insert's connection died (the server restarted, its backend was ended):
    // its transaction took the employee row and the sub-records stored in it along. True
    // once the window has dropped them and said so; false while it lives or there is none.
    bool earlyInsertLost();
    // Forgets the early insert: the employee is unsaved again and the rows listed for it
    // go; what was typed on the pages stays, for OK to store on a new connection.
    void dropEarlyInsert();
    // A page operation, which may use the early insert's connection: that the connection
    // still lives is checked before it runs and again afterwards.
    void onPage(const std::function<void()>& op);
    void loadError(const AppError& error);
    template <class F> void loadStep(F&& f);

    // Field handlers bound to losing the focus.
    void lostFocus(QWidget* control);
    // The figure a ticked pension box shows for that salary and percentage (the company's
    // or the employee's contribution): empty when either is no number or the percentage
    // is out of its range.
    QString pensionFigure(bool company, const QString& salary, const QString& percent) const;
    // The company's or the employee's figure box ticked or unticked: a ticked figure is
    // worked out once the user confirms it (as the employee is loaded, without a
    // question); without a salary and a percentage it is unticked, with the message.
    void figureTicked(bool company, bool ticked);
    // Runs f as part of the load: field handlers do not take what it fills in for editing.
    template <class F> void asLoading(F&& f) {
        const bool loading = state_.loading;
        state_.loading = true;
        f();
        state_.loading = loading;
    }
    // The days holiday of the Job Details page, or as loaded while the page is not made.
    QString daysHolidayShown() const;
    // The salary as the Job Details page shows it (as loaded while the page is not made).
    QString salaryShown() const;
    // The ticked pension figures worked out again from the salary and percentages shown.
    void refreshFigures();
    // Leaving the company's (or the employee's) percentage box.
    void percentLostFocus(bool company);
    void showWindow();

    // Job lookup combos.
    std::optional<int>* keptFor(QComboBox* combo);
    QComboBox* jobComboFor(const QString& kind);
    void keepSelection(QComboBox* combo, bool selected);
    void fillLookup(QComboBox* combo, const QList<LookupRow>& rows);
    void jobComboSelected(QComboBox* combo);

    bool isDate(const QString& text) const;
    QString todayText() const;

    Session& session_;
    EmployeeState state_;
    // The job history the Job History page lists (ListView2 shows it); the current job
    // lives in it.
    jobhistory::History jobs_;
    // The current job as stored that the job history starts from: a save that changes the
    // current job goes on only while it is still the one stored. The position box shows
    // its stored position by name, which stands for the stored link.
    PersonStore::CurrentJob jobBase_;
    QString jobBaseName_;
    // The Person row as loaded, what the boxes hold and what is stored at OK.
    RowMerge<PersonLoad, Person> merge_{QStringLiteral("employee")};
    QString privateConn_; // the window's own connection while an early insert is open
    // The early insert's transaction on that connection, open until OK or the close.
    std::optional<Transaction> earlyInsert_;
    bool shown_ = false;
    bool placeOnLoadcombos_ = false; // isnew: a new employee's window, shown by loadcombos
    bool saved_ = false;
    bool interviewersWanted_ = false; // the Leaver page has been shown

    // The tabs and the window's own buttons, under their documented names.
    QTabWidget* MultiPage1 = nullptr;
    LazyPages* lazy_ = nullptr;
    QPushButton *Command44 = nullptr, *Command29 = nullptr, *Command30 = nullptr, *cmdOK = nullptr;
    // The pages, in the order of their tabs; those of LazyTab are null until made.
    employee::GeneralPage* general_ = nullptr;
    employee::JobDetailsPage* jobDetails_ = nullptr;
    employee::NextOfKinPage* nextOfKin_ = nullptr;
    employee::NotesPage* notes_ = nullptr;
    employee::JobHistoryPage* jobHistory_ = nullptr;
    employee::ReprimandsPage* reprimands_ = nullptr;
    employee::HolidaysPage* holidays_ = nullptr;
    employee::BankPage* bank_ = nullptr;
    employee::CarPage* car_ = nullptr;
    employee::BenefitsPage* benefits_ = nullptr;
    employee::AppraisalPage* appraisal_ = nullptr;
    employee::AbsencePage* absence_ = nullptr;
    employee::DocumentsPage* documents_ = nullptr;
    employee::LeaverPage* leaver_ = nullptr;
};

} // namespace qf
