/*
 * Maps the caption of the generic list to the action its OK button performs. It then maps that
 * action to the lookup table it deletes from and to the message shown when the action fails.
 * parsePersonnelNumber checks a personnel number as it was typed. The functions share no state; a
 * caller turns the caption into a ListAction first and passes that result to the other two.
 */
#include "organisationrules.h"

namespace qf {

// A caption that differs in letter case or spacing gives None, so "delete company" gives None.
ListAction listActionForCaption(const QString& caption) {
    if (caption == u"Select Company")
        return ListAction::SelectCompany;
    if (caption == u"Delete Company")
        return ListAction::DeleteCompany;
    if (caption == u"Delete Department")
        return ListAction::DeleteDepartment;
    if (caption == u"Delete Location")
        return ListAction::DeleteLocation;
    if (caption == u"Delete Position")
        return ListAction::DeletePosition;
    if (caption == u"Delete User")
        return ListAction::DeleteUser;
    return ListAction::None;
}

// Only the four lookup deletes name a table; SelectCompany, DeleteUser and None give an empty
// string.
QString tableForAction(ListAction action) {
    switch (action) {
    case ListAction::DeleteCompany:
        return QStringLiteral("Company");
    case ListAction::DeleteDepartment:
        return QStringLiteral("Department");
    case ListAction::DeleteLocation:
        return QStringLiteral("Location");
    case ListAction::DeletePosition:
        return QStringLiteral("Position");
    default:
        return QString();
    }
}

QString listFailureMessage(ListAction action, const QString& name) {
    // Only the company message ends with a full stop; users have long seen them so.
    switch (action) {
    case ListAction::DeleteCompany:
        return QStringLiteral("Cannot delete ") + name +
               QStringLiteral(" whilst employees are listed as working there.");
    case ListAction::DeleteLocation:
        return QStringLiteral("Cannot delete ") + name +
               QStringLiteral(" whilst employees are listed as working there");
    case ListAction::DeletePosition:
        return QStringLiteral("Cannot delete ") + name +
               QStringLiteral(" whilst employees are listed as employed in this position");
    case ListAction::DeleteDepartment:
        return QStringLiteral("Cannot delete ") + name +
               QStringLiteral(" whilst employees are listed as working in this Department");
    default:
        return QStringLiteral("Error. Cannot delete selection");
    }
}

std::optional<int> parsePersonnelNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A sign is allowed only as the first character, so " -12 " trims to "-12" and passes, while
    // "1-2" and "1.5" fail here. A lone "+" passes this loop, but toInt then rejects it.
    for (int i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && (t[i] == u'+' || t[i] == u'-')))
            return std::nullopt;
    bool ok = false;
    // toInt fails on a number beyond the range of int, such as "9999999999", and that also gives
    // an empty result.
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace qf
