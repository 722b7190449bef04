#pragma once

namespace qf {

class Session;

// What the main window's Admin > Security items, Tools > Options and Backup/Restore
// do. Add User and Change Password run their dialog and do the work; Options and
// Backup/Restore place their window in the main window through the navigator.
namespace admin {

// Admin > Security > Add User: a new program login.
void addUser(Session& session);
// Admin > Security > Change Password: the session login's own password.
void changePassword(Session& session);
// Tools > Options.
void options(Session& session);
// Backup/Restore: the backup window, with the focus in its name box in a normal session.
void backup(Session& session);

} // namespace admin
} // namespace qf
