/*
 * Menu entry points, each building a window and handing it to the session's navigator. The New
 * entries keep one window per class in a function-local QPointer and bring that window forward
 * while it exists. The list and delete entries make a fresh window on every call and set it up
 * before adding it. Department, location and position deletes go through lookupDelete, which gives
 * a companieslist its table, id column and name column.
 */
#include "organisationmenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "PersonList.h"
#include "companieslist.h"
#include "frmCompany.h"
#include "frmesearch.h"
#include "lookupeditor.h"
#include "personliststore.h"
#include "session.h"

namespace qf::organisation {

namespace {

// Shows the shared window of a class, creating it when there is none (any more).
template <class W> void showShared(Session& session, QPointer<W>& shared) {
    // A QPointer becomes null when its window is destroyed, so after a close the next call makes a
    // new window.
    if (!shared) {
        shared = new W(session);
        session.navigator().addChild(shared);
        return;
    }
    // A window placed in an MDI subwindow is restored and made the active subwindow. Any other
    // window is shown, raised and activated on its own.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) {
        frame->showNormal();
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    shared->show();
    shared->raise();
    shared->activateWindow();
}

// The column names given here must be among the triples loadall accepts; any other leaves the list
// empty.
void lookupDelete(Session& session, const QString& caption, const QString& table, const QString& idColumn,
                  const QString& nameColumn) {
    auto* list = new companieslist(session);
    list->allowdelete(true);
    list->setCmdOKCaption(QStringLiteral("Delete"));
    list->setWindowTitle(caption);
    list->loadall(table, idColumn, nameColumn);
    session.navigator().addChild(list);
}

} // namespace

void companyNew(Session& session) {
    // Static, so every call in the process shares this one pointer.
    static QPointer<frmCompany> shared;
    showShared(session, shared);
}

void departmentNew(Session& session) {
    static QPointer<frmDept> shared;
    showShared(session, shared);
}

void locationNew(Session& session) {
    static QPointer<frmLocation> shared;
    showShared(session, shared);
}

void positionNew(Session& session) {
    static QPointer<frmPosition> shared;
    showShared(session, shared);
}

void companyDisplayAll(Session& session) {
    auto* list = new companieslist(session);
    list->load(QString());
    session.navigator().addChild(list);
}

void companyDelete(Session& session) {
    auto* list = new companieslist(session);
    list->allowdelete(true);
    list->load(QString());
    list->setWindowTitle(QStringLiteral("Delete Company"));
    list->setCmdOKCaption(QStringLiteral("Delete"));
    session.navigator().addChild(list);
}

void departmentDelete(Session& session) {
    lookupDelete(session, QStringLiteral("Delete Department"), QStringLiteral("Department"),
                 QStringLiteral("Department_ID"), QStringLiteral("Department"));
}

void locationDelete(Session& session) {
    lookupDelete(session, QStringLiteral("Delete Location"), QStringLiteral("Location"),
                 QStringLiteral("Location_ID"), QStringLiteral("Location"));
}

void positionDelete(Session& session) {
    // The position table names its id and name columns differently from the other two tables.
    lookupDelete(session, QStringLiteral("Delete Position"), QStringLiteral("Position"),
                 QStringLiteral("PositionID"), QStringLiteral("Position_Name"));
}

void employeeSearch(Session& session) {
    session.navigator().addChild(new frmesearch(session));
}

void employeeDisplayAll(Session& session) {
    session.navigator().addChild(new PersonList(session));
}

// Deletes employees through PersonList in delete mode. This differs from adminDeleteUser, which
// lists program users in a companieslist.
void deleteuser(Session& session) {
    auto* list = new PersonList(session);
    list->ISDelete(true);
    list->setWindowTitle(QStringLiteral("Delete Employee"));
    list->setCommand1Caption(QStringLiteral("Delete"));
    session.navigator().addChild(list);
}

void firstAiders(Session& session) {
    // Filled with the first aiders alone, never first with every employee; the server
    // reads them while the window is made.
    PersonListStore(session.db()).sendFirstAidersAhead();
    auto* list = new PersonList(session, PersonList::Rows::None);
    list->setWindowTitle(QStringLiteral("First Aiders"));
    list->firstaiders();
    session.navigator().addChild(list);
}

void adminDeleteUser(Session& session) {
    // Neither allowdelete nor a Delete caption is set here; the loaded users decide what the list
    // does.
    auto* list = new companieslist(session);
    list->setWindowTitle(QStringLiteral("Delete User"));
    list->loadUsers();
    session.navigator().addChild(list);
}

// Returns false and adds nothing for a kind newLookupEditorFor does not know; otherwise the editor
// is added to the main window.
bool openLookupEditor(Session& session, const QString& kind, QWidget* employeeWindow) {
    ChildWindow* editor = newLookupEditorFor(session, kind, employeeWindow);
    if (!editor)
        return false;
    session.navigator().addChild(editor);
    return true;
}

} // namespace qf::organisation
