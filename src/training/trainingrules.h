#pragma once

#include <optional>

#include <QString>

#include "money.h"

namespace qf {

class ShortDate;

namespace training {

// What the programme window holds when Schedule or OK checks it.
struct ProgrammeInput {
    QString course;   // the course box's text
    int courseId = 0; // the course it stands for; 0 when none was picked or added
    QString start;    // the date boxes' texts
    QString end;
    QString time;              // the time box's text
    bool timeComplete = false; // every position of the time box's mask is filled
    QString courseTitle;       // the title of the course courseId stands for
};

// Schedule's checks, in order: an employee picked, a start date and a course (one
// message for any of them), then the employee not already in the booked list.
std::optional<QString> scheduleRefusal(const ProgrammeInput& in, bool employeeChosen, bool alreadyBooked,
                                       const ShortDate& dates);

// OK's checks: course, start date, end date and a complete time of day all given (a date
// that is no date counts as missing), then the start not after the end (equal dates
// pass). The message that refuses the programme, or nothing.
std::optional<QString> programmeRefusal(const ProgrammeInput& in, const ShortDate& dates);

// The course box holding text that is not the title of the course the programme would
// be stored with (a title cut short after it was picked): the message that refuses it.
// An empty box or no course at all is for the checks above.
std::optional<QString> courseRefusal(const ProgrammeInput& in);

// A time of day as the box shows it: "hh:mm" from 00:00 to 23:59.
bool isTimeOfDay(const QString& text);
// The time as stored: the box's text when every position is filled, else "" (an
// untouched masked box reads ":", which is no time).
QString storedTime(const QString& text, bool complete);

// The price box: a number (an optional sign, thousands commas, at most four decimals),
// or nothing when the text is not one (or is empty: no price).
std::optional<Money> parsePrice(const QString& text);
// The message that refuses a price box holding text that is no amount; an empty box is
// no price and passes.
std::optional<QString> priceRefusal(const QString& text);

// An employee in the employee box and the booked list: "12 - Smith, Ann".
QString personText(int id, const QString& surname, const QString& firstNames);

} // namespace training
} // namespace qf
