/*
 * Fills a new book window before the navigator gets it; if load throws, the unique_ptr deletes it
 * unadded.
 */
#include "pettycashmenu.h"

#include <memory>

#include "frmPettyCash.h"
#include "session.h"

namespace qf::pettycash {

void openBook(Session& session) {
    auto book = std::make_unique<frmPettyCash>(session);
    book->load();
    session.navigator().addChild(book.release());
}

} // namespace qf::pettycash
