#pragma once

#include <functional>

#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QObject;

namespace qf {

class ReportList;
class Session;
class ShortDate;

// Dates shown while the short-date order changes (the options window's country). A window
// reads back the dates it shows in the session's order, so every date it shows is written
// again in the new order the moment the order changes: a date is then read as the day it
// showed, never as the day of its digits swapped. Text that is no date in the old order
// stays as typed, for OK to refuse as before. Nothing of this is a change of the user's:
// the boxes' change signals stay quiet.

// A date box. attachDatePicker does this for the box it serves; marking a box twice is
// harmless.
void followDateOrder(Session& session, QLineEdit* box);
// A label that shows a date.
void followDateOrder(Session& session, QLabel* label);
// The date cells of a list: those columns of every row.
void followDateOrder(Session& session, ReportList* list, const QList<int>& columns);
// A label that shows the order itself ("DD/MM/YYYY").
void followDateHint(Session& session, QLabel* hint);
// Dates a window keeps as the texts it showed, by which it tells the user's changes from
// its own: those entries of texts, for as long as context (the window holding texts) lives.
void followDateOrder(Session& session, QObject* context, QStringList& texts, const QList<int>& dates);

// Runs reorder, for as long as context lives, whenever the order changes: for a list that
// is shown again from the dates it was made of.
void onDateOrderChange(Session& session, QObject* context,
                       std::function<void(const ShortDate& before, const ShortDate& after)> reorder);

} // namespace qf
