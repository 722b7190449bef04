/*
 * Decides what OK stores for pick-list and list boxes, and builds the refusals shown when typed
 * text is no entry of the list.
 */
#include "picklink.h"

namespace qf {

PickLink pickedLink(const PickBox& box) {
    if (box.text.isEmpty())
        return {};
    if (box.entryId)
        return {false, box.entryId};
    // Loaded text left untouched keeps the stored link even if the list no longer holds it; a
    // loaded id of 0 gives no link.
    if (!box.loadedText.isEmpty() && box.text == box.loadedText) {
        if (box.loadedId == 0)
            return {};
        return {false, box.loadedId};
    }
    // Blanks name nothing, and what names nothing is no link; the stored link of an entry
    // whose text is blanks is kept above.
    if (box.text.trimmed().isEmpty())
        return {};
    return {true, std::nullopt};
}

bool storableListText(const ListBox& box) {
    const QString text = box.text.trimmed();
    // Compares trimmed texts, so " Open " typed over a loaded "Open" still counts as unchanged.
    return text.isEmpty() || box.entry || (!box.loadedText.isEmpty() && text == box.loadedText.trimmed());
}

QString notAnEntryMessage(const QString& text, const QString& things, const QString& caption,
                          bool mayBeEmpty) {
    // The fourth part is empty unless the box may be left empty, then ", or leave Title empty".
    return QStringLiteral("\"%1\" is not in the list of %2. Please choose the %3 from the list%4.")
        .arg(text.trimmed(), things, caption,
             mayBeEmpty ? QStringLiteral(", or ") + leaveEmpty(caption) : QString());
}

QString notListedMessage(const QString& text, const QString& things, const QString& thing,
                         const QString& otherwise) {
    return QStringLiteral("\"%1\" is not in the list of %2. Please choose the %3 from the list, or %4.")
        .arg(text.trimmed(), things, thing, otherwise);
}

QString leaveEmpty(const QString& caption) {
    return QStringLiteral("leave %1 empty").arg(caption);
}

} // namespace qf
