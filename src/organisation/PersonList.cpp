/*
 * Builds and runs the employee pick list. The constructor asks the store to send all employees
 * ahead, builds the columns and buttons, and fills the list only after the window is laid out.
 * firstaiders swaps the headers and rows for the first-aider list. OK and a double-click reach
 * choose, which opens the chosen employee through the navigator or, in delete mode, asks, warns
 * about a first aider and deletes the employee.
 */
#include "PersonList.h"

#include <QPushButton>

#include "fitwidth.h"
#include "guard.h"
#include "rowkey.h"
#include "rowmerge.h"
#include "session.h"
#include "widgets.h"

namespace qf {

// The key and cell lambdas capture rows and the short-date format by value, so they do not depend
// on this call's arguments once it returns.
void fillPersonRows(ReportList* list, PersonRows rows, const Session& session, bool trimNames) {
    const int size = rows.size();
    list->showIndexed(
        size, [rows](int r) { return rowKey(rows.id(r)); },
        [rows, date = session.shortdate, trimNames](int r, int column) -> QString {
            switch (column) {
            case 0:
                return QString::number(rows.id(r));
            case 1:
                return trimNames ? rows.surname(r).trimmed() : rows.surname(r);
            case 2:
                return trimNames ? rows.firstNames(r).trimmed() : rows.firstNames(r);
            // Every column past 2 shows the row's date; an invalid date gives an empty cell rather
            // than a formatted one.
            default: {
                const QDate d = rows.date(r);
                return d.isValid() ? date.format(d) : QString();
            }
            }
        });
}

PersonList::PersonList(Session& session, QWidget* parent) : PersonList(session, Rows::AllEmployees, parent) {}

PersonList::PersonList(Session& session, Rows rows, QWidget* parent)
    : PickWindow(session, "PersonList", QStringLiteral("Select Employee"), parent) {
    // The server reads the list while the window is made.
    if (rows == Rows::AllEmployees)
        PersonListStore(session_.db()).sendAllEmployeesAhead();
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Person No"), QStringLiteral("Surname"),
                                                  QStringLiteral("Firstnames"), QStringLiteral("DOB")});
    // The DOB column is sized to fit the sample text "00/00/0000", so a full short date shows
    // without clipping.
    fitColumn(ListView1, 3, QStringLiteral("00/00/0000"));
    makeButtons("Command1", "Command2");
    Command1 = okButton();
    Command2 = cancelButton();
    setFirstFocus(ListView1);
    layOut();
    resize(480, 420);

    // The fill runs under guarded with the session's prompter, after layOut and resize.
    if (rows == Rows::AllEmployees)
        guarded(session_.prompter(), [&] { fill(PersonListStore(session_.db()).allEmployees()); });
}

void PersonList::fill(PersonRows rows) {
    fillPersonRows(ListView1, std::move(rows), session_, true);
}

void PersonList::firstaiders() {
    ListView1->clear();
    ListView1->setHeaders({QStringLiteral("Person No"), QStringLiteral("Surname"),
                           QStringLiteral("Firstnames"), QStringLiteral("Date Completed")});
    // Column 0 keeps whatever width it already has; the other three get fixed widths of 93, 87 and
    // 87.
    ListView1->setColumnWidths({ListView1->columnWidth(0), 93, 87, 87});
    guarded(session_.prompter(), [&] { fill(PersonListStore(session_.db()).firstAiders()); });
}

void PersonList::setCommand1Caption(const QString& caption) {
    Command1->setText(caption);
}

void PersonList::choose() {
    // On an empty list, OK closes the window instead of doing nothing.
    if (ListView1->isEmpty()) {
        unload();
        return;
    }
    openordelete();
}

void PersonList::openordelete() {
    const int row = ListView1->currentRow();
    const auto id = ListView1->currentId();
    // With no current id there is nothing to open or delete, so the call does nothing.
    if (!id)
        return;
    const int personId = *id;
    if (!deleteMode_) {
        // An employee someone else deleted is told and leaves the list, which stays for
        // another choice.
        if (openStored(
                session_.prompter(), [&] { session_.navigator().openEmployee(personId); },
                [&] { ListView1->removeRow(row); }))
            unload();
        return;
    }
    // The question names first names (column 2) before surname (column 1), both trimmed.
    const QString question = QStringLiteral("Are you sure you want to permanently delete ") +
                             ListView1->text(row, 2).trimmed() + u' ' + ListView1->text(row, 1).trimmed();
    // Cancel is the default answer, so only an explicit Ok goes on to the delete.
    if (session_.prompter().ask(question, Prompter::Buttons::OkCancel, Prompter::Answer::Cancel, QString(),
                                Prompter::Icon::Question) != Prompter::Answer::Ok)
        return;
    const bool deleted = guarded(session_.prompter(), [&] {
        PersonListStore store(session_.db());
        // The warning cannot stop the delete; it comes before it so that no transaction
        // waits on the user.
        if (store.isFirstAider(personId))
            session_.prompter().inform(QStringLiteral(
                "Warning, This employee is a first aider. Please ensure that there is a replacement"));
        store.deleteEmployee(personId);
    });
    // When the delete fails inside guarded, the row stays in the list and the captions are
    // unchanged.
    if (!deleted)
        return;
    ListView1->removeRow(row);
    // After a delete, the Cancel button is captioned Exit.
    Command2->setText(QStringLiteral("Exit"));
}

} // namespace qf

#include "moc_PersonList.cpp"
