/*
 * Carries out the Admin and Tools menu commands for a Session. Add User and Change Password run
 * their dialog through session.dialogs() and return when it is not accepted. Their database work
 * runs inside guarded, which turns an AppError into a message through the session's Prompter.
 * changePassword hands storePassword a writer for the settings, so the database login and the
 * installation's administrator password are changed in one sequence. Options and Backup hand their
 * window to the navigator, and the exports go through exportSheet with one fixed failure message.
 */
#include "adminmenu.h"

#include <memory>

#include "dberror.h"
#include "exportsheets.h"
#include "exportstore.h"
#include "frmAddUser.h"
#include "frmBackup.h"
#include "frmOptions.h"
#include "frmpassword.h"
#include "guard.h"
#include "session.h"
#include "sheetwriter.h"
#include "userstore.h"

namespace qf::admin {

void addUser(Session& session) {
    frmAddUser dialog(session);
    session.dialogs().run(dialog);
    if (!dialog.ok())
        return;
    const NewUser user = dialog.entry();
    Prompter& prompter = session.prompter();
    guarded(
        prompter, [&] { UserStore(session.db()).addUser(user.name, user.password); },
        [&](const AppError& e) {
            // Only a DbError carries a sqlstate, and 42710 is PostgreSQL's duplicate_object, which
            // it reports for a role name already taken. Any other error goes to the permission
            // check and then falls back to its number and description.
            const auto* db = dynamic_cast<const DbError*>(&e);
            if (db && db->sqlstate() == u"42710")
                prompter.inform(
                    QStringLiteral("That username is already being used. Please select another login name"));
            else if (e.number() == errnum::PermissionDenied)
                prompter.inform(QStringLiteral("You must be an admin user to add new users"));
            else
                prompter.inform(QString::number(e.number()) + u' ' + e.description());
        });
}

void changePassword(Session& session) {
    frmpassword dialog(session);
    dialog.setUserName(session.getcurrentuser());
    session.dialogs().run(dialog);
    if (!dialog.ok())
        return;
    const PasswordChange change = dialog.entry();
    storePassword(session, change.oldPassword, change.newPassword, [&session](const QString& password) {
        return session.settings().updateAdminPassword(password);
    });
}

void storePassword(Session& session, const QString& oldPassword, const QString& newPassword,
                   const std::function<bool(const QString&)>& writeAdminPassword) {
    Prompter& prompter = session.prompter();
    InstallSettings& settings = session.settings();
    guarded(
        prompter,
        [&] {
            // A copy, so the session's own parameters keep the old password until the change has
            // committed.
            ConnectParams params = session.connectParams();
            params.user = session.getcurrentuser();
            // The server would take any old password from a logged-on user: ask it
            // whether this one logs on.
            checkPassword(params, oldPassword);
            // The installation's administrator login keeps its password in the
            // settings as well; the two change together or not at all.
            const bool administrator = params.user == settings.adminLogin();
            // Read before anything changes, so the settings can be put back if the commit fails
            // after the new administrator password has already been written.
            const QString previous = settings.adminPassword();
            // The order is: set the database password inside the transaction, write the settings,
            // then commit. A settings failure rolls the database back. A commit failure restores
            // the previous settings password and rethrows to guarded.
            Transaction tx(session.db());
            UserStore(session.db()).setOwnPassword(newPassword);
            if (administrator && !writeAdminPassword(newPassword)) {
                tx.rollback();
                prompter.inform(QStringLiteral("The password has not been changed: the installation settings "
                                               "(%1) cannot be written.")
                                    .arg(settings.path()));
                // Leaves the guarded lambda without an error, so the session password stays as it
                // was and only this message is shown.
                return;
            }
            try {
                tx.commit();
            } catch (...) {
                if (administrator)
                    writeAdminPassword(previous);
                throw;
            }
            // Done only after the commit, so later connections log on with the password the server
            // now holds.
            session.setConnectPassword(newPassword);
        },
        [&](const AppError& e) { prompter.inform(QString::number(e.number()) + e.description()); });
}

void options(Session& session) {
    // The unique_ptr frees the window if load throws; release passes it to addChild only once it
    // has loaded.
    auto window = std::make_unique<frmOptions>(session);
    window->load();
    session.navigator().addChild(window.release());
}

namespace {

// Whatever stops an export (the query, the workbook, the disk) ends it with this.
SheetExport employeeExport(const char* reportName) {
    return {
        QString(), QString::fromLatin1(reportName),
        QStringLiteral("There has been an error. Please ensure you have Excel installed on your machine and "
                       "try again.")};
}

} // namespace

void exportNamesAndAddresses(Session& session) {
    exportSheet(session, employeeExport("addresses"), [&session](SheetWriter& sheet) {
        writeAddressSheet(sheet, ExportStore(session.db()).namesAndAddresses());
    });
}

void exportSalaries(Session& session) {
    exportSheet(session, employeeExport("salaries"), [&session](SheetWriter& sheet) {
        writeSalarySheet(sheet, ExportStore(session.db()).salaries());
    });
}

void backup(Session& session) {
    auto* window = new frmBackup(session);
    session.navigator().addChild(window);
    // In restore mode the focus is left where the window puts it.
    if (!session.isrestoremode())
        window->focusName();
}

} // namespace qf::admin
