#pragma once

#include <optional>

#include <QWidget>

#include "employeestate.h"
#include "personstore.h"
#include "picklink.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {
class ReportList;
class Session;
class ShortDate;
} // namespace qf

// The pages of the employee window. Each page builds its own controls under their
// documented names, fills them from a stored employee and reads them back for a save;
// the window composes the pages and runs the handlers that reach across them.
namespace qf::employee {

struct RegionalTexts;

// The entry of a lookup combo that is picked, by its id; none when the box's text is
// not exactly the picked entry's.
std::optional<int> selectedId(const QComboBox* combo);
// A job combo as OK finds it (pickBoxOf), its text trimmed as the load shows it.
PickBox jobPickBox(const QComboBox* combo, const QString& loadedText, int loadedId);
// A stored salary as the salary box shows it: without trailing zeros; empty when the
// salary was never entered.
QString salaryShownOf(const Person& p);

class GeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPage(Session& session);
    void applyRegionalTexts(const RegionalTexts& t);
    void fill(const PersonLoad& row);
    void readBack(Person& p) const;

    QLabel *Text3 = nullptr, *Label32 = nullptr, *Label36 = nullptr;
    QComboBox *Combo1 = nullptr, *txtMaritalstatus = nullptr, *txtDependents = nullptr,
              *txtethorigin = nullptr;
    QLineEdit *txtFname = nullptr, *txtSurname = nullptr, *txtDOB = nullptr, *txtNI = nullptr;
    QLineEdit *txtAddress1 = nullptr, *txtAddress2 = nullptr, *txtAddress3 = nullptr, *txtPCode = nullptr;
    QLineEdit *Text36 = nullptr, *txtNationality = nullptr, *Text35 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton *Command19 = nullptr, *Command32 = nullptr;

private slots:
    void Check4_Click(bool ticked);

private:
    Session& session_;
};

class JobDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit JobDetailsPage(Session& session);
    void applyRegionalTexts(const RegionalTexts& t);
    // What the start date, days-holiday, company, department and location boxes show once
    // a stored employee is filled in, worked out without the page: the window reads them as
    // it loads, before the page is made.
    static LoadedJob shownOf(const PersonLoad& row, const ShortDate& sd);
    // The text of each box as stored, the job combos by the names of their entries.
    void fill(const PersonLoad& row);
    // The company, department and location combos store the entry a lookup editor chose
    // (kept in the state) or else the one picked; the early insert stores only a picked
    // company. The position and salary are the current job's, which the window stores
    // from the job history.
    void readBack(Person& p, const EmployeeState& state, bool earlyInsert) const;
    // Years and months since the start date, when it is a date.
    void lengthofservice();

    QComboBox *txtCompany = nullptr, *txtCompPos = nullptr, *txtDepartment = nullptr, *txtLocation = nullptr;
    QPushButton *Command31 = nullptr, *Command26 = nullptr, *Command27 = nullptr, *Command28 = nullptr;
    QLineEdit *Text1 = nullptr, *Check1 = nullptr, *Text8 = nullptr, *txtStartDate = nullptr,
              *Text4 = nullptr;
    QLabel *Label37 = nullptr, *Text10 = nullptr, *Text2 = nullptr;
    QComboBox *txtEmployment = nullptr, *Combo3 = nullptr, *txtLineManager = nullptr,
              *txtRecruitment = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command20 = nullptr;

private:
    Session& session_;
};

class NextOfKinPage : public QWidget {
    Q_OBJECT
public:
    NextOfKinPage();
    void fill(const Person& p);
    void readBack(Person& p) const;

    QLineEdit *txtNOK1Name = nullptr, *txtNOK1Rel = nullptr, *txtNOK1add = nullptr, *txtNOK1HoPh = nullptr,
              *txtNOK1MoPh = nullptr;
    QLineEdit *txtNOK2Name = nullptr, *txtNOK2Rel = nullptr, *txtNOK2add = nullptr, *txtNOK2HoPh = nullptr,
              *txtNOK2MoPh = nullptr;
};

// A page of sub-records: the list above its buttons. Rows are listed in the order they
// are given and selected only by a click; Edit and Delete wait for a click on a row.
class RecordListPage : public QWidget {
    Q_OBJECT
public:
    ReportList* list() const { return list_; }

protected:
    // The first leftButtons buttons stand at the left, the others at the right. The last
    // two (Edit and Delete, in either order) wait for a row to be clicked, unless
    // editWaitsForRow is false.
    RecordListPage(const char* frame, const char* listName, const QStringList& headers,
                   const QList<QPair<const char*, QString>>& buttons, int leftButtons = 0,
                   bool editWaitsForRow = true);
    QPushButton* button(const char* name) const;

private:
    ReportList* list_ = nullptr;
};

class NotesPage : public RecordListPage {
    Q_OBJECT
public:
    NotesPage();
    ReportList* ListView1;
    QPushButton *Command7, *Command8, *Command9; // Add, Edit, Delete
};

class ReprimandsPage : public RecordListPage {
    Q_OBJECT
public:
    ReprimandsPage();
    ReportList* ListView3;
    QPushButton *Command4, *Command5, *Command6; // Add, Edit, Delete
};

class AppraisalPage : public RecordListPage {
    Q_OBJECT
public:
    AppraisalPage();
    ReportList* ListView5;
    QPushButton *Command15, *Command14, *Command13; // Add, Edit, Delete
};

class AbsencePage : public RecordListPage {
    Q_OBJECT
public:
    AbsencePage();
    ReportList* ListView6;
    QPushButton *Command42, *Command16, *Command18, *Command17; // Absent, Add, Edit, Delete
};

class DocumentsPage : public RecordListPage {
    Q_OBJECT
public:
    DocumentsPage();
    ReportList* ListView7;
    QPushButton *Command25, *Command43, *Command24; // Attach, Edit, Detach

signals:
    // Files were dropped on the list: each is to be attached as Attach attaches one.
    // Nothing else dropped is taken.
    void filesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The job history, headed by the current job, whose start and note the hidden boxes show
// as the job history holds them.
class JobHistoryPage : public RecordListPage {
    Q_OBJECT
public:
    explicit JobHistoryPage(Session& session);

    ReportList* ListView2;
    QPushButton *Command1, *Command2, *Command3; // Add, Delete, Edit
    QLineEdit* Text5 = nullptr;
    QPlainTextEdit* Text12 = nullptr;
};

class HolidaysPage : public QWidget {
    Q_OBJECT
public:
    HolidaysPage();

    QComboBox* combo11 = nullptr;
    ReportList* ListView8 = nullptr;
    QLabel *text41 = nullptr, *text43 = nullptr;
    QPushButton *Command10 = nullptr, *Command11 = nullptr, *Command12 = nullptr; // Add, Edit, Delete
};

class BankPage : public QWidget {
    Q_OBJECT
public:
    BankPage();
    void applyRegionalTexts(const RegionalTexts& t);
    void fill(const Person& p);
    void readBack(Person& p) const;

    QLineEdit *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr, *Text31 = nullptr;
    QLineEdit *Text21 = nullptr, *Text22 = nullptr, *Text23 = nullptr;
    QLabel* Label67 = nullptr;
};

class CarPage : public QWidget {
    Q_OBJECT
public:
    explicit CarPage(Session& session);
    void applyRegionalTexts(const RegionalTexts& t);
    void fill(const Person& p);
    void readBack(Person& p) const;

    QLineEdit *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr;
    QLineEdit *Text32 = nullptr, *Text33 = nullptr, *Text34 = nullptr;
    QPushButton *Command21 = nullptr, *Command22 = nullptr;
    QComboBox *combo9 = nullptr, *combo10 = nullptr;
    QLabel *Label69 = nullptr, *Label72 = nullptr, *Label74 = nullptr;

signals:
    // A day picked in the allocation date's calendar, not yet in the box: the window
    // checks it against the start date first.
    void MonthView3_DateClick(const QDate& date);

private:
    Session& session_;
};

class BenefitsPage : public QWidget {
    Q_OBJECT
public:
    explicit BenefitsPage(Session& session);
    void applyRegionalTexts(const RegionalTexts& t);
    // A pension figure as the page shows it: ticked with the figure worked out, or not.
    struct Figure {
        bool ticked = false;
        QString text;
    };
    // What a percentage box shows of the stored percentage.
    static QString percentShown(const QString& stored);
    // The figures were worked out from the salary as the employee was loaded; filling
    // asks nothing and runs no handler of the boxes.
    void fill(const Person& p, const Figure& company, const Figure& employee);
    // The early insert stores no worked-out figures; OK stores them with the rest.
    void readBack(Person& p, bool earlyInsert) const;

    QComboBox *Combo4 = nullptr, *Combo5 = nullptr, *Combo6 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr;
    QLineEdit *Text29 = nullptr, *Text30 = nullptr, *Text28 = nullptr, *Text25 = nullptr, *Text27 = nullptr;
    QPushButton* Command23 = nullptr;
    QLabel *text24 = nullptr, *text26 = nullptr, *Label58 = nullptr, *Label59 = nullptr;
    QLabel *Label39_0 = nullptr, *Label39_1 = nullptr;
    QCheckBox *chkComp = nullptr, *chkEmp = nullptr;

private:
    Session& session_;
};

class LeaverPage : public QWidget {
    Q_OBJECT
public:
    explicit LeaverPage(Session& session);
    void fill(const Person& p);
    void readBack(Person& p) const;
    // The leaver's boxes can be used only while Leaver is ticked.
    void enableLeaverFields(bool on);
    // The interviewer list holds everyone not deleted.
    void fillInterviewers();

    QCheckBox* Check3 = nullptr;
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text9 = nullptr;
    QPushButton *Command40 = nullptr, *Command41 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPlainTextEdit* Text11 = nullptr;

private:
    Session& session_;
};

} // namespace qf::employee
