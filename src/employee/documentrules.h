#pragma once

#include <optional>

#include <QString>

namespace qf {
class Session;
}

// Attached documents: the list key that carries a document's path, and the check made
// before a stored path is handed to the desktop.
namespace qf::documents {

// "12 k/home/letters/offer.odt k": the row key of the id (rowkey.h), the trimmed path
// and " k" again.
QString documentKey(int id, const QString& path);
struct DocumentKey {
    int id = 0;
    QString path;
};
// The id is read as parseRowKeyPrefix reads it (strictly, to a 32-bit id), the path is
// the text between the first and the last " k", so a path containing " k" comes back
// whole.
std::optional<DocumentKey> parseDocumentKey(const QString& key);

enum class OpenCheck {
    Ok,
    Missing, // nothing at that path, or not a regular file
    Refused, // a program, script or launcher
};
// Only an existing regular file that is no program, script or launcher by its type (from
// its name and its content, not from its run bit) may be opened: a stored path is typed
// by any user and is opened on another user's desktop.
OpenCheck checkDocument(const QString& path);

// Opens the document through the session's Desktop, or shows why it is not opened
// (the desktop found no program for it too). Returns true when it was opened.
bool opendocument(Session& session, const QString& path);

} // namespace qf::documents
