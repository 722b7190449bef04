/*
 * Checks the programme window's boxes before Schedule and OK store them, and returns the first
 * refusal found as a message plus the box it concerns. programmeBoxRefusal finds boxes whose text
 * cannot be stored at all. scheduleRefusal and programmeRefusal first test their own required
 * fields and then reuse it, and programmeRefusal also checks the date order. The helpers turn box
 * texts into what is stored: the course id, the time and the price.
 */
#include "trainingrules.h"

#include <QRegularExpression>

#include "dates.h"
#include "shared.h"

namespace qf::training {

namespace {

// A course box that names no course at all: neither an entry nor text to refuse.
bool noCourse(const ProgrammeInput& in) {
    // pickedLink sets refused for text that matches no entry and an id for a picked entry. Only
    // the case with neither counts as no course, so refused text gets programmeBoxRefusal's "not
    // listed" message instead.
    const PickLink link = pickedLink(in.course);
    return !link.refused && !link.id;
}

std::optional<Refusal> notADate(const QString& text, const QString& caption, ProgrammeBox box,
                                const ShortDate& dates) {
    // A blank box passes here. Callers that require a date test for blank before calling.
    if (isdateorblank(dates, text))
        return std::nullopt;
    return Refusal{QStringLiteral("Please enter the %1 in the format %2").arg(caption, dates.hint()), box};
}

} // namespace

std::optional<Refusal> programmeBoxRefusal(const ProgrammeInput& in, const ShortDate& dates) {
    if (pickedLink(in.course).refused)
        return Refusal{notListedMessage(in.course.text, QStringLiteral("courses"), QStringLiteral("course"),
                                        QStringLiteral("add it with the ... button")),
                       ProgrammeBox::Course};
    if (auto r = notADate(in.start, QStringLiteral("Start Date"), ProgrammeBox::Start, dates))
        return r;
    if (auto r = notADate(in.end, QStringLiteral("End Date"), ProgrammeBox::End, dates))
        return r;
    if (!in.price.trimmed().isEmpty() && !parsePrice(in.price))
        return Refusal{QStringLiteral("Please enter the Price as an amount in figures, for example 250.00"),
                       ProgrammeBox::Price};
    return std::nullopt;
}

std::optional<Refusal> scheduleRefusal(const ProgrammeInput& in, bool storesProgramme, bool employeeChosen,
                                       bool alreadyBooked, const ShortDate& dates) {
    // A programme without a course is never listed and cannot be edited or deleted, so a
    // booking needs one as much as it needs a start date.
    if (!employeeChosen || in.start.trimmed().isEmpty() || noCourse(in))
        return Refusal{QStringLiteral("Please select Course and enter startdate before selecting employees")};
    if (auto r = notADate(in.start, QStringLiteral("Start Date"), ProgrammeBox::Start, dates))
        return r;
    if (alreadyBooked)
        return Refusal{QStringLiteral("That user has already been booked")};
    // A booking on a stored programme writes only the booking row, not the programme's fields. So
    // only a first booking, which inserts the programme, checks the other boxes.
    if (storesProgramme)
        return programmeBoxRefusal(in, dates);
    return std::nullopt;
}

std::optional<Refusal> programmeRefusal(const ProgrammeInput& in, const ShortDate& dates) {
    if (noCourse(in) || in.start.trimmed().isEmpty() || in.end.trimmed().isEmpty() || !in.timeComplete ||
        !isTimeOfDay(in.time))
        return Refusal{QStringLiteral("Please enter a Course startdate, enddate, time and Title")};
    if (auto r = programmeBoxRefusal(in, dates))
        return r;
    // This is reached only with both dates non-blank and accepted by isdateorblank. A start of 3
    // May against an end of 2 May is refused, while equal dates pass.
    if (dates.parse(in.start.trimmed()) > dates.parse(in.end.trimmed()))
        return Refusal{QStringLiteral("Please ensure startdate is earlier than enddate")};
    return std::nullopt;
}

int chosenCourse(const ProgrammeInput& in) {
    return pickedLink(in.course).id.value_or(0);
}

bool isTimeOfDay(const QString& text) {
    // Hours must be two digits from 00 to 23 and minutes 00 to 59, so "9:30" and "24:00" both
    // fail. Surrounding spaces are trimmed before the match.
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return re.match(text.trimmed()).hasMatch();
}

QString storedTime(const QString& text, bool complete) {
    return complete ? text.trimmed() : QString();
}

std::optional<Money> parsePrice(const QString& text) {
    return Money::parse(text.trimmed());
}

QString personText(int id, const QString& surname, const QString& firstNames) {
    // Names are trimmed, so id 12, surname "Smith " and first names "Ann" give "12 - Smith, Ann".
    return QString::number(id) + QStringLiteral(" - ") + surname.trimmed() + QStringLiteral(", ") +
           firstNames.trimmed();
}

} // namespace qf::training
