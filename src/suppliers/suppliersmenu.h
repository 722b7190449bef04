#pragma once

namespace qf {

class Session;

// What the main window's Telephone Directory item, its toolbar button and the Suppliers
// menu open. Each places a new window in the main window through the navigator.
namespace suppliers {

// Telephone Directory: the directory with "Add Contact" in front.
void telephoneDirectory(Session& session);
// The toolbar's Telephone Directory: the directory as it opens.
void telephoneDirectoryButton(Session& session);
// Suppliers > Find Supplier: the directory turned to its supplier tab.
void findSupplier(Session& session);
// Suppliers > Add Supplier: an empty supplier window.
void addSupplier(Session& session);

} // namespace suppliers
} // namespace qf
