#pragma once

#include <optional>

#include <QString>

namespace qf {

// What OK does in the generic list, chosen by the caption its opener set.
enum class ListAction {
    None,
    SelectCompany,
    DeleteCompany,
    DeleteDepartment,
    DeleteLocation,
    DeletePosition,
    DeleteUser
};

// Captions are compared exactly.
ListAction listActionForCaption(const QString& caption);

// The lookup table ("Company", "Department", "Location", "Position") a delete action
// works on; empty for the other actions.
QString tableForAction(ListAction action);

// What the generic list says when an action fails; name is the row's text, trimmed.
QString listFailureMessage(ListAction action, const QString& name);

// A personnel number as typed: a whole number, blanks around it allowed. Empty when
// the text is no whole number or out of range.
std::optional<int> parsePersonnelNumber(const QString& text);

} // namespace qf
