#pragma once

#include <QDate>
#include <QString>

class QLineEdit;

namespace qf {

class Session;

// The holiday and absence dialogs' shared pieces.

// The holiday and absence days box: whole and half days pass ("0.5" written out),
// anything else (fewer than none included) is refused with its message. The record's
// own count (shown) passes while the box still shows it: the rules are for what is
// typed, and a count left alone stays what it was.
bool checkDaysBox(Session& session, QLineEdit* days, const QString& shown = {});

// The day the end date's calendar opens on: the start date once there is one, else the
// end box's own date (invalid when neither holds a date).
QDate endPickerDay(const Session& session, const QLineEdit* start, const QLineEdit* end);

} // namespace qf
