#pragma once

namespace qf {

class Session;

// What the main window's Petty Cash item does.
namespace pettycash {

// A new petty-cash book, filled, in the main window. When the book cannot be read the
// error goes to the caller and no window opens, since a book without its rows would
// show a total that the table does not hold.
void openBook(Session& session);

} // namespace pettycash
} // namespace qf
