/*
 * One pick window serves several lists: companies, the department, location and position lookup
 * tables, and users. The load methods fill it, keyed by id except for users, who are named. choose
 * runs the action that listActionForCaption derives from the window title. Selecting a company
 * opens its window; the delete actions confirm and then delete the row's record; the user delete
 * works by name. Delete Company also needs allowdelete to have been called before the choice.
 */
#include "companieslist.h"

#include <memory>

#include <QPushButton>

#include "frmCompany.h"
#include "guard.h"
#include "organisationrules.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

companieslist::companieslist(Session& session, QWidget* parent)
    : PickWindow(session, "companieslist", QStringLiteral("Select Company"), parent) {
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Name")});
    makeButtons("cmdOK", "cmdCancel");
    cmdOK = okButton();
    cmdCancel = cancelButton();
    setFirstFocus(ListView1);
    layOut();
    resize(320, 360);
}

// keyed false leaves each row's key empty, so currentId finds none; runaction then falls back to
// 0.
void companieslist::fill(const QList<LookupRow>& rows, bool keyed) {
    QList<ReportRow> out;
    out.reserve(rows.size());
    for (const LookupRow& r : rows)
        out.append({keyed ? rowKey(r.id) : QString(), {r.name}});
    ListView1->setRows(std::move(out));
}

void companieslist::load(const QString& value) {
    guarded(session_.prompter(), [&] { fill(OrganisationStore(session_.db()).companies(value), true); });
}

// Returns false, leaving the list untouched, when findLookupTable does not know the table, ID
// field and name. Otherwise it returns true even if the guarded load fails.
bool companieslist::loadall(const QString& table, const QString& IDField, const QString& Name) {
    const auto known = findLookupTable(table, IDField, Name);
    if (!known)
        return false;
    guarded(session_.prompter(), [&] { fill(OrganisationStore(session_.db()).lookupRows(*known), true); });
    return true;
}

void companieslist::loadUsers() {
    guarded(session_.prompter(), [&] {
        QList<LookupRow> rows;
        for (const QString& u : OrganisationStore(session_.db()).users())
            rows.append({0, u});
        fill(rows, false);
    });
}

// The argument is ignored: every call grants the delete permission, and nothing here takes it
// back.
void companieslist::allowdelete(bool) {
    deletePermission_ = true;
}

void companieslist::setCmdOKCaption(const QString& caption) {
    cmdOK->setText(caption);
}

void companieslist::choose() {
    // On an empty list, OK does nothing and the window stays open.
    if (!ListView1->isEmpty())
        runaction();
}

bool companieslist::confirmdelete(const QString& name) {
    return session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + name,
                                   Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                                   QStringLiteral("Confirm Delete"),
                                   Prompter::Icon::None) == Prompter::Answer::Yes;
}

void companieslist::runaction() {
    const int row = ListView1->currentRow();
    if (row < 0)
        return;
    // The caller must give the window a title that listActionForCaption recognises; any other
    // title yields None, and the choice does nothing.
    const ListAction action = listActionForCaption(windowTitle());
    // The user list has no keys: a user is named, not numbered.
    const int id = ListView1->currentId().value_or(0);
    const QString name = ListView1->text(row, 0).trimmed();
    // A failed select or delete is told with a message built from the action and the trimmed row
    // name.
    auto failed = [&](const AppError&) { session_.prompter().inform(listFailureMessage(action, name)); };

    switch (action) {
    case ListAction::SelectCompany: {
        // A company someone else deleted is told once and leaves the list, which stays for
        // another choice; no window opens on it.
        bool gone = false;
        guarded(
            session_.prompter(),
            [&] {
                auto company = std::make_unique<frmCompany>(session_);
                // load calls the callback when the company no longer exists. The unique_ptr then
                // discards the window; only on success does release hand it to the navigator.
                company->load(id, [&] { gone = true; });
                if (gone)
                    return;
                session_.navigator().addChild(company.release());
                unload();
            },
            failed);
        // The row is removed after guarded returns, so the list stays open for another choice.
        if (gone)
            ListView1->removeRow(row);
        break;
    }
    case ListAction::DeleteCompany:
        // Without allowdelete, Delete Company stops here. With it, the company delete falls
        // through to the shared confirm-and-delete path.
        if (!deletePermission_)
            return;
        [[fallthrough]];
    case ListAction::DeleteDepartment:
    case ListAction::DeleteLocation:
    case ListAction::DeletePosition: {
        // The confirmation shows the untrimmed cell text, while failure messages use the trimmed
        // name.
        if (!confirmdelete(ListView1->text(row, 0)))
            return;
        const bool done = guarded(
            session_.prompter(),
            [&] {
                OrganisationStore store(session_.db());
                if (action == ListAction::DeleteCompany)
                    store.deleteCompany(id);
                else
                    store.deleteLookup(*lookupTableForKind(tableForAction(action)), id);
            },
            failed);
        if (done)
            ListView1->removeRow(row);
        break;
    }
    case ListAction::DeleteUser:
        deleteUser(row);
        break;
    case ListAction::None:
        break;
    }
}

void companieslist::deleteUser(int row) {
    const QString listed = ListView1->text(row, 0);
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + listed.trimmed(),
                                Prompter::Buttons::OkCancel, Prompter::Answer::Ok) != Prompter::Answer::Ok) {
        // Declining the question closes the window as well, unlike the other delete actions, which
        // keep it open.
        unload();
        return;
    }
    const bool done = guarded(
        session_.prompter(),
        [&] { OrganisationStore(session_.db()).deleteUser(listed, session_.currentuser); },
        [&](const AppError&) {
            session_.prompter().inform(QStringLiteral("Error. Cannot delete selection"));
        });
    // The window closes only after a successful delete. A failure shows a fixed message and keeps
    // the list open.
    if (done)
        unload();
}

} // namespace qf

#include "moc_companieslist.cpp"
