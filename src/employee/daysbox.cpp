#include "daysbox.h"

#include <QLineEdit>

#include "leaverules.h"
#include "seams.h"
#include "session.h"

namespace qf {

bool checkDaysBox(Session& session, QLineEdit* days, const QString& shown) {
    if (!shown.isEmpty() && days->text() == shown)
        return true;
    QString normalised;
    switch (leave::checkDays(days->text(), &normalised)) {
    case leave::DaysCheck::Negative:
        // Stored, it would give days back to the entitlement and the sickness count.
        session.prompter().inform(QStringLiteral("The number of days cannot be less than 0"));
        return false;
    case leave::DaysCheck::Whole:
        return true;
    case leave::DaysCheck::Half:
        days->setText(normalised);
        return true;
    case leave::DaysCheck::EnterPointFive:
        // Left as typed: the three-character box could not show ".25" as "0.25".
        session.prompter().inform(QStringLiteral("To enter half a day please enter 0.5"));
        return false;
    case leave::DaysCheck::HalfSeparate:
        session.prompter().inform(QStringLiteral("You have to enter half days seperately"));
        return false;
    }
    return true;
}

QDate endPickerDay(const Session& session, const QLineEdit* start, const QLineEdit* end) {
    const QDate from = session.shortdate.parse(start->text());
    return from.isValid() ? from : session.shortdate.parse(end->text());
}

} // namespace qf
