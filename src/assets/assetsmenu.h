#pragma once

namespace qf {

class Session;

// What the main window's Assets menu and its asset toolbar buttons do with the asset
// register's windows. Child windows go into the main window through the session's
// navigator, modal ones through its dialog runner.
namespace assets {

// Assets > Computers > Add Computer (toolbar "frmaddcomputer"): a new computer window.
void computerAdd(Session& session);
// Assets > Computers > Edit Computer (toolbar "frmcompsrch"): the list of computers.
void computerEdit(Session& session);
// Assets > Software > Add Software (toolbar "frmaddsoftware"): a new software window.
void softwareAdd(Session& session);
// Assets > Software > Edit Software: the product list, then the chosen product in a
// software window. Nothing chosen ends the item silently; an error shows its number, a
// blank and its description.
void softwareEdit(Session& session);
// Assets > Software > Add Licences.
void addLicences(Session& session);
// Assets > Software > License Summary, modal. An error shows its number immediately
// followed by its description.
void licenseSummary(Session& session);

} // namespace assets
} // namespace qf
