#pragma once

#include <optional>

#include <QString>

#include "money.h"
#include "picklink.h"

namespace qf {

class ShortDate;

namespace training {

// What the programme window holds when Schedule or OK checks it.
struct ProgrammeInput {
    PickBox course; // the course box (the programme's own course as loaded or added)
    QString start;  // the date boxes' texts
    QString end;
    QString time;              // the time box's text
    bool timeComplete = false; // every position of the time box's mask is filled
    QString price;             // the price box's text
};

// The box a refusal is about; None for a message about several boxes or none.
enum class ProgrammeBox { None, Course, Start, End, Price };

struct Refusal {
    QString message;
    ProgrammeBox box = ProgrammeBox::None;
    bool operator==(const Refusal&) const = default;
};

// Schedule's checks, in order: an employee picked, a start date and a course (one
// message for any of them), the start date a date, then the employee not already in the
// booked list. When the booking stores a new programme, every other box it stores must
// hold what it can store as well (end date, course, price).
std::optional<Refusal> scheduleRefusal(const ProgrammeInput& in, bool storesProgramme, bool employeeChosen,
                                       bool alreadyBooked, const ShortDate& dates);

// OK's checks: course, start date, end date and a complete time of day all given (one
// message for any of them), then each box holding what can be stored (a date that is no
// date, a course not in the list, a price that is no amount), then the start not after
// the end (equal dates pass).
std::optional<Refusal> programmeRefusal(const ProgrammeInput& in, const ShortDate& dates);
// Those of OK's checks that find a box holding what cannot be stored at all, in the
// window's order: a save's first step, before it meets what someone else stored.
std::optional<Refusal> programmeBoxRefusal(const ProgrammeInput& in, const ShortDate& dates);

// The course the programme is stored with: 0 for none (a refused text included).
int chosenCourse(const ProgrammeInput& in);

// A time of day as the box shows it: "hh:mm" from 00:00 to 23:59.
bool isTimeOfDay(const QString& text);
// The time as stored: the box's text when every position is filled, else "" (an
// untouched masked box reads ":", which is no time).
QString storedTime(const QString& text, bool complete);

// The price box: a number (an optional sign, thousands commas, at most four decimals),
// or nothing when the text is not one (or is empty: no price).
std::optional<Money> parsePrice(const QString& text);

// An employee in the employee box and the booked list: "12 - Smith, Ann".
QString personText(int id, const QString& surname, const QString& firstNames);

} // namespace training
} // namespace qf
