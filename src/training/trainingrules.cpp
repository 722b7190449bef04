#include "trainingrules.h"

#include <QRegularExpression>

#include "dates.h"

namespace qf::training {

std::optional<QString> scheduleRefusal(const ProgrammeInput& in, bool employeeChosen, bool alreadyBooked,
                                       const ShortDate& dates) {
    // A programme without a course is never listed and cannot be edited or deleted, so a
    // booking needs one as much as it needs a start date.
    if (!employeeChosen || !dates.isDate(in.start.trimmed()) || in.course.trimmed().isEmpty() ||
        in.courseId == 0)
        return QStringLiteral("Please select Course and enter startdate before selecting employees");
    if (alreadyBooked)
        return QStringLiteral("That user has already been booked");
    return std::nullopt;
}

std::optional<QString> programmeRefusal(const ProgrammeInput& in, const ShortDate& dates) {
    const QDate start = dates.parse(in.start.trimmed());
    const QDate end = dates.parse(in.end.trimmed());
    if (in.course.trimmed().isEmpty() || in.courseId == 0 || !start.isValid() || !end.isValid() ||
        !in.timeComplete || !isTimeOfDay(in.time))
        return QStringLiteral("Please enter a Course startdate, enddate, time and Title");
    if (start > end)
        return QStringLiteral("Please ensure startdate is earlier than enddate");
    return std::nullopt;
}

std::optional<QString> courseRefusal(const ProgrammeInput& in) {
    const QString shown = in.course.trimmed();
    if (shown.isEmpty() || in.courseId == 0 ||
        shown.compare(in.courseTitle.trimmed(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return QStringLiteral("Please choose the course in the Course Title box from its list, or add it with "
                          "the ... button");
}

bool isTimeOfDay(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return re.match(text.trimmed()).hasMatch();
}

QString storedTime(const QString& text, bool complete) {
    return complete ? text.trimmed() : QString();
}

std::optional<Money> parsePrice(const QString& text) {
    return Money::parse(text.trimmed());
}

std::optional<QString> priceRefusal(const QString& text) {
    if (text.trimmed().isEmpty() || parsePrice(text))
        return std::nullopt;
    return QStringLiteral("Please enter the price as an amount in figures, for example 250.00");
}

QString personText(int id, const QString& surname, const QString& firstNames) {
    return QString::number(id) + QStringLiteral(" - ") + surname.trimmed() + QStringLiteral(", ") +
           firstNames.trimmed();
}

} // namespace qf::training
