#pragma once

#include <functional>

#include <QString>

namespace qf {

class Session;

// What the main window's Admin > Security items, Tools > Options, Tools > Export and
// Backup/Restore do. Add User and Change Password run their dialog and do the work;
// Options and Backup/Restore place their window in the main window through the
// navigator; the exports write a workbook and open it.
namespace admin {

// Admin > Security > Add User: a new program login.
void addUser(Session& session);
// Admin > Security > Change Password: the session login's own password.
void changePassword(Session& session);
// Its work once the dialog is done: checks the old password by logging on with it,
// then sets the new one. For the installation's administrator login the new password
// goes into the installation settings too, through writeAdminPassword (false: it
// could not be written, and nothing changes). Shows its own messages.
void storePassword(Session& session, const QString& oldPassword, const QString& newPassword,
                   const std::function<bool(const QString&)>& writeAdminPassword);
// Tools > Options.
void options(Session& session);
// Tools > Export > Names && Addresses: the current employees' names and addresses.
void exportNamesAndAddresses(Session& session);
// Tools > Export > Salary Info: the current employees' ids, names and salaries.
void exportSalaries(Session& session);
// Backup/Restore: the backup window, with the focus in its name box in a normal session.
void backup(Session& session);

} // namespace admin
} // namespace qf
