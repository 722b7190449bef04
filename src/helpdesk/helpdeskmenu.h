#pragma once

namespace qf {

class Session;

// What the main window's HelpDesk menu and its two help-desk toolbar buttons open.
namespace helpdesk {

// HelpDesk > Add Call (toolbar "Log Helpdesk Call"): a new, empty call.
void addCall(Session& session);
// HelpDesk > Update Call (toolbar "Update helpdesk call"): the call search, modal.
void updateCall(Session& session);
// HelpDesk > View Calls > All Open Calls and All Calls.
void allOpenCalls(Session& session);
void allCalls(Session& session);

} // namespace helpdesk
} // namespace qf
