#pragma once

#include <optional>

#include <QString>

namespace qf {

// A box that links a record to an entry of a pick list (a user, a supplier, a
// department, a course) as it stands when OK is pressed.
struct PickBox {
    QString text;
    // The entry the text names (an entry chosen, or typed in full); none for no entry.
    std::optional<int> entryId;
    // The stored link's text as the load showed it; empty in a new window or without one.
    QString loadedText;
    // The stored link, 0 for none.
    int loadedId = 0;
};

// What OK stores for a pick box.
struct PickLink {
    bool refused = false;  // text that names no entry: nothing is stored
    std::optional<int> id; // none: NULL, no link
    bool operator==(const PickLink&) const = default;
};

// An empty box is no link; an entry is its id; the loaded text, untouched, is the stored
// link (which the list may no longer hold); any other text of blanks only is no link
// either, and any other text is refused rather than dropped or kept.
PickLink pickedLink(const PickBox& box);

// A box whose text is what is stored and must be an entry of its list (a status, a
// title), as OK finds it.
struct ListBox {
    QString text;
    // The text, trimmed, is an entry of the list (letter case aside, as the database
    // compares such texts).
    bool entry = false;
    // The stored value as the load showed it; empty in a new window or without one.
    QString loadedText;
};

// Whether OK may store the box's text: an entry, an empty box (or one of blanks) for no
// value, or the loaded value left as it was, which the list may no longer hold. Any other
// text, a fragment of an entry among them, is refused rather than stored.
bool storableListText(const ListBox& box);

// The refusal of a pick box whose text names no entry of its list:
//     "Salez" is not in the list of departments. Please choose the department from the
//     list, or leave Department empty.
// things names the list ("departments"), thing one entry ("department"), and otherwise
// what else the user may do ("leave Department empty", "add it with the ... button").
QString notListedMessage(const QString& text, const QString& things, const QString& thing,
                         const QString& otherwise);
// The refusal of a list box whose text is no entry of its list, naming the box:
//     "C" is not in the list of call statuses. Please choose the Current Status from the list.
// and for a box that may be left empty "..., or leave Title empty." at the end.
QString notAnEntryMessage(const QString& text, const QString& things, const QString& caption,
                          bool mayBeEmpty);
// "leave <caption> empty", the usual otherwise of a box that may hold no entry.
QString leaveEmpty(const QString& caption);

} // namespace qf
