#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "money.h"
#include "picklink.h"

// Pure rules of the employee window: captions, field checks and the pension figures (the
// job history has its own model, jobhistory.h). No widgets and no database here.
namespace qf::employee {

// ---- Captions -----------------------------------------------------------------------

// "Employee : Smith , John : 12" (the blank before the comma is how it has always read).
QString employeeCaption(const QString& surname, const QString& firstNames, const QString& personId);

// Texts that follow the regional setting.
struct RegionalTexts {
    QString dateHint;                // beside the date of birth
    QString postcodeCaption;         // General and Bank Details pages
    QString salaryCaption;           // ends in the currency sign
    QString currency;                // the currency labels of the car and pension figures
    bool pensionCalculations = true; // the pension tick boxes can be used
};
RegionalTexts regionalTexts(const QString& optlanguage);

// ---- Field checks -------------------------------------------------------------------

// First character upper case, the rest as typed.
QString capitaliseFirst(const QString& text);

// Whole years and months of service: months are counted by calendar month (days are
// ignored); up to twelve months show as 0 years, a start still to come as none.
struct ServiceLength {
    int years = 0;
    int months = 0;
};
std::optional<ServiceLength> lengthOfService(const QDate& start, const QDate& today);

// The working-time warning applies under UK rules to more than 48 hours a week.
bool needsOptOutWarning(const QString& optlanguage, const QString& hoursText);

// The numbers of the window: digits with at most one decimal point and four decimals.
std::optional<Money> numberValue(const QString& text);

// A salary as the money columns hold it: blank (no salary), an amount kept exactly as
// typed, or refused: no number, or more decimals than the columns keep (stored, it would
// be rounded). Every salary box, the employee's and the job history's, is read so.
struct SalaryReading {
    enum Kind { Blank, Amount, NotNumber, TooManyDecimals };
    Kind kind = Blank;
    std::optional<Money> amount; // with Amount only
    bool refused() const { return kind == NotNumber || kind == TooManyDecimals; }
};
SalaryReading readSalary(const QString& text);
// What a refused salary is told: the text as typed, what is wrong with it and what to type.
QString salaryRefusal(const SalaryReading& reading, const QString& text);

// ---- OK's checks of what it stores ----------------------------------------------------

// The boxes whose text OK stores only when it can: a date box holds a date or nothing,
// a number box a number or nothing, and the salary a number. The leaver's dates count
// only while Leaver is ticked.
struct StoredBoxes {
    QString dob;
    // The job combos as OK finds them (pickedLink decides what each stores).
    PickBox company;
    PickBox position;
    bool positionStored = false; // the employee's row holds a position
    PickBox department;
    PickBox location;
    QString salary;
    bool salaryStored = false; // the employee's row holds a salary
    QString daysHoliday;
    QString startDate;
    QString allocationDate;
    QString deallocationDate;
    QString pensionFrom;
    QString companyPercent;
    QString employeePercent;
    bool leaver = false;
    QString dateLeft;
    QString exitInterviewDate;
};

// The first box, in the order of the pages, whose text OK must refuse.
enum class StoredBoxCheck {
    Passed,
    DobNotDate,
    // A job combo's text that is no entry of its list (an edited name) cannot be stored.
    CompanyNotInList,
    PositionNotInList,
    // As for the salary, the job history files each position: a position once stored
    // is changed, never emptied.
    PositionEmptied,
    DepartmentNotInList,
    LocationNotInList,
    SalaryNotNumber,
    // More decimals than the salary column keeps: stored, it would be rounded.
    SalaryTooManyDecimals,
    // The job history files each salary the employee was paid: a salary once stored is
    // changed, never emptied (0 where none is paid).
    SalaryEmptied,
    // The days of the yearly entitlement: a whole number from 0, or nothing.
    DaysHolidayNotWhole,
    AllocationNotDate,
    // A car is allocated on or after the start date.
    AllocationBeforeStart,
    DeallocationNotDate,
    PensionFromNotDate,
    CompanyPercentNotNumber,
    EmployeePercentNotNumber,
    DateLeftNotDate,
    ExitInterviewNotDate,
};
// Which of those checks run: only whether each box can be read as a value at all (what a
// save reads before it meets what someone else stored), or also the rules of the row it
// would store (a car allocated before the start, a position or salary emptied).
enum class CheckScope { Boxes, All };
StoredBoxCheck checkStoredBoxes(const StoredBoxes& boxes, const ShortDate& shortdate,
                                CheckScope scope = CheckScope::All);

// ---- Pension figures ----------------------------------------------------------------

// The percentage rounded to a whole number, halves to the even number.
std::optional<int> wholePercent(const QString& text);
// The company range is 1 to 99, the employee range 1 to 100.
inline constexpr int kCompanyPercentMax = 99;
inline constexpr int kEmployeePercentMax = 100;
bool percentInRange(const QString& text, int maxPercent);
// Said when a figure is ticked without a salary and a percentage to work it out from.
inline const QString kCompanyFigureWanting = QStringLiteral(
    "You need to enter a percentage into Company Contribution box and make sure you have entered a salary.");
inline const QString kEmployeeFigureWanting =
    QStringLiteral("You need to enter a percentage into the Employee contribution box and make sure you have "
                   "entered a salary");

// Monthly company contribution: percentage / 100 x salary / 12, exact to four decimals.
std::optional<Money> companyContribution(const QString& salary, const QString& percent);
// Monthly employee contribution net of basic-rate tax: (gross - gross x rate / 100) / 12
// with gross = salary x percentage / 100, exact to four decimals.
std::optional<Money> employeeContribution(const QString& salary, const QString& percent, int baseRate);

// An amount as the figure labels show it: rounded to pence, no trailing zeros, no
// thousands separator ("125", "97.5").
QString plainAmount(const Money& amount);
// Numeric text from the database without trailing zeros ("0.50" -> "0.5", "3.00" -> "3").
QString plainNumber(const QString& numericText);

QString companyQuestion(const QString& salary, const QString& percent);
QString employeeQuestion(const QString& salary, const QString& percent, int baseRate);

} // namespace qf::employee
