/*
 * Keeps the dates a window shows in step with the session's short-date order. Each overload hooks
 * a callback on the session's DateOrderNews changed signal, and the callback rewrites the shown
 * text with reorderedDate from the old order to the new. The box, label and list overloads first
 * mark their object with a property, so a second call adds no second callback, which would reorder
 * the text twice. Every callback is bound to a context object, so Qt drops it once that object is
 * destroyed.
 */
#include "dateorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "reportlist.h"
#include "session.h"

namespace qf {

namespace {

// Set on what follows the order already: written again twice, a date would come back to
// its digits of before, read the other way round.
const char* const kFollows = "qfFollowsDateOrder";

// True only the first time for a given object: that call sets the property, and every later call
// sees it and answers false.
bool markedOnce(QObject* o) {
    if (o->property(kFollows).toBool())
        return false;
    o->setProperty(kFollows, true);
    return true;
}

} // namespace

void onDateOrderChange(Session& session, QObject* context,
                       std::function<void(const ShortDate& before, const ShortDate& after)> reorder) {
    QObject::connect(&session.dateOrderNews(), &DateOrderNews::changed, context, std::move(reorder));
}

void followDateOrder(Session& session, QLineEdit* box) {
    if (!markedOnce(box))
        return;
    // Text equal after reordering (not a date, or already right) is left alone; otherwise the
    // box's signals are blocked, so the rewrite raises no textChanged as a user edit would.
    onDateOrderChange(session, box, [box](const ShortDate& before, const ShortDate& after) {
        const QString shown = reorderedDate(box->text(), before, after);
        if (shown == box->text())
            return;
        const QSignalBlocker quiet(box);
        box->setText(shown);
    });
}

void followDateOrder(Session& session, QLabel* label) {
    if (!markedOnce(label))
        return;
    onDateOrderChange(session, label, [label](const ShortDate& before, const ShortDate& after) {
        label->setText(reorderedDate(label->text(), before, after));
    });
}

void followDateOrder(Session& session, ReportList* list, const QList<int>& columns) {
    if (!markedOnce(list))
        return;
    onDateOrderChange(session, list, [list, columns](const ShortDate& before, const ShortDate& after) {
        // Only cells whose text actually changes are written back.
        for (int row = 0; row < list->count(); ++row) {
            for (const int column : columns) {
                const QString cell = list->text(row, column);
                const QString shown = reorderedDate(cell, before, after);
                if (shown != cell)
                    list->setText(row, column, shown);
            }
        }
    });
}

void followDateOrder(Session& session, QObject* context, QStringList& texts, const QList<int>& dates) {
    // Not marked, since a QStringList is no QObject. The list is captured by reference, so it must
    // live as long as context. Indices past its end are skipped.
    onDateOrderChange(session, context, [&texts, dates](const ShortDate& before, const ShortDate& after) {
        for (const int at : dates) {
            if (at < texts.size())
                texts[at] = reorderedDate(texts.at(at), before, after);
        }
    });
}

void followDateHint(Session& session, QLabel* hint) {
    onDateOrderChange(session, hint,
                      [hint](const ShortDate&, const ShortDate& after) { hint->setText(after.hint()); });
}

} // namespace qf
