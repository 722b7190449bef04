#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "money.h"
#include "rowversion.h"

namespace qf::subrecords {
struct JobHistoryRow;
}

namespace qf {

// One next of kin of an employee.
struct NextOfKin {
    QString name;
    QString relationship;
    QString address;
    QString homePhone;
    QString mobilePhone;
};

// A Person row as the employee window shows and saves it.
//
// Texts: a load gives a null text for NULL; a save writes a null text as "" (the text
// columns refuse NULL). Dates: a null date is NULL; a date that is none is left as it is
// stored by a save (a load always gives one). Ids and the salary: none is NULL when
// loaded, and a save leaves the stored value as it is; an id of kNoId stores NULL, and so
// does salaryBlank.
inline constexpr int kNoId = 0;
struct Person {
    // General
    QString title;
    QString firstNames;
    QString surname;
    std::optional<QDate> dob;
    QString maritalStatus;
    QString dependents;
    QString niNumber;
    QString address1;
    QString address2;
    QString address3;
    QString postCode;
    QString phone;
    QString nationality;
    QString ethOrigin;
    bool firstAider = false;
    std::optional<QDate> firstAiderDate;
    // Job details
    std::optional<int> companyId;
    std::optional<int> positionId;
    std::optional<int> departmentId;
    std::optional<int> locationId;
    QString extNo;
    std::optional<Money> salary;
    bool salaryBlank = false; // the salary box was left empty: the salary is NULL
    QString employmentType;
    QString fullTime;
    bool isManager = false;
    QString lineManager;
    QString recruitment;
    std::optional<QDate> startDate;
    QString empHours;
    QString daysHoliday;
    // The current job's start and note, which head the job history.
    std::optional<QDate> jhDate;
    QString jhNote;
    // Benefits
    QString medCover;
    QString medCoCost;
    QString medEmpCost;
    std::optional<QDate> pensionFrom;
    QString compCon;
    QString empCon;
    bool companyFigure = false;  // the company contribution is worked out
    bool employeeFigure = false; // the employee contribution is worked out
    QString lifeCover;
    QString lifeLevel;
    QString phiCover;
    QString phiLevel;
    // Bank details
    QString bankName;
    QString bankAddress1;
    QString bankAddress2;
    QString bankAddress3;
    QString bankPostCode;
    QString accountName;
    QString accountNo;
    QString sortCode;
    // Car details
    std::optional<QDate> allocationDate;
    std::optional<QDate> deallocationDate;
    QString regNo;
    QString carGrade;
    QString carCategory;
    QString carTrade;
    QString carTradeMoney;
    QString petrolAllowance;
    QString carAllowance;
    NextOfKin nok1;
    NextOfKin nok2;
    // Leaver
    bool hasLeft = false;
    std::optional<QDate> finishDate;
    QString finReason;
    std::optional<QDate> exitIntDate;
    std::optional<QString> exitInterviewer; // none: no interview (NULL)
    QString exitNotes;
};

// A stored employee with the names of its position, company, department and location
// (null when there is none).
struct PersonLoad {
    int personId = 0;
    Person person;
    // The row's version as loaded: any change to the row, by anyone, gives it a new one.
    QString version;
    QString positionName;
    QString companyName;
    QString departmentName;
    QString locationName;
};

// The SQL of the employee window's Person row: its load with the names of its lookups,
// the early insert and the save. Every write runs in a write scope. The sub-record
// lists live in subrecordstore.h, the lookup lists in lookupstore.h.
class PersonStore {
public:
    explicit PersonStore(const QSqlDatabase& db) : db_(db) {}

    // Nothing when there is no such employee, or it was deleted (hidden from every list).
    std::optional<PersonLoad> load(int personId) const;
    // Every column of the Person row that a save writes, by name. Each must be merged when
    // two users save one employee (the employee window's fields, or its job history for the
    // current job's columns), or a save would write back what it loaded over another's.
    static QStringList writtenColumnNames();

    // Returns the new Person_ID.
    int insertPerson(const Person& person) const;
    // Throws when the employee is gone or deleted.
    void updatePerson(int personId, const Person& person) const;
    // The employee's current job as its row holds it: its start (JHDate, none when NULL),
    // position, salary and note (trimmed).
    struct CurrentJob {
        QDate start;
        int positionId = kNoId;
        std::optional<Money> salary;
        QString note;
        bool operator==(const CurrentJob&) const = default;
    };
    static CurrentJob currentJobOf(const Person& person);

    // The save of the employee window, all or nothing: a new employee (personId 0) is
    // inserted, a stored one updated, and the jobs that ended are filed (their person_id is
    // the saved employee's). A stored employee is updated only while it is not deleted
    // and, given the version it was loaded with, only while the row still has that
    // version (claimRow); otherwise nothing is written and the result says why.
    //
    // writeRow and writeJob say which columns of a stored employee are written: the
    // current job's (position, salary, JHDate, jhnote) and the others; a save that writes
    // neither still claims the row and files the jobs. The current job the window shows,
    // and the jobs to file, were worked out from the current job its job history is based
    // on: given that job, the employee is saved only while its current job is still that
    // one. Otherwise nothing is written and the result says so (ChangedMeanwhile with
    // currentJobChanged).
    struct SaveResult {
        SaveOutcome outcome = SaveOutcome::Saved;
        int personId = 0;
        bool currentJobChanged = false;
        QString version; // the row's version as saved
    };
    SaveResult savePerson(int personId, const Person& person, const QList<subrecords::JobHistoryRow>& jobs,
                          const RowVersion& loaded = std::nullopt,
                          const std::optional<CurrentJob>& loadedJob = std::nullopt, bool writeRow = true,
                          bool writeJob = true) const;

    // Deletes one sub-record row. Only the sub-record tables and their id columns are
    // accepted; anything else throws without touching the database.
    void deleterecord(const QString& table, const QString& idcol, int id) const;

private:
    int insertPersonRow(const Person& person) const;
    // The number of rows updated: 0 when the row is gone or deleted. Only the columns
    // that the flags name are written; nothing at all when they name none.
    int updatePersonRow(int personId, const Person& person, bool row = true, bool job = true) const;

    QSqlDatabase db_;
};

} // namespace qf
