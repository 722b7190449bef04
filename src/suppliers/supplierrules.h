#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace qf::suppliers {

// The row of a search that found nothing, and how the directory recognises it.
inline constexpr QStringView kNoMatch = u"No matching entries";
bool isNoMatchRow(const QString& text);

// A contact person's key in the directory's person list: "CON " and the contact id.
QString contactKey(int id);
bool isContactKey(QStringView key);
// The id of a contact key: exactly "CON digits", the id in 1..2147483647.
std::optional<int> parseContactKey(QStringView key);

// How a person stands in the person list: surname, ", ", first names, each trimmed.
QString personCaption(const QString& surname, const QString& firstNames);

// The letter strip: 27 tabs, 0 to 8 "J" to "R", 9 to 17 "A" to "I", 18 to 25 "S" to
// "Z", and 26 "ALL", which stands for every name.
inline constexpr int kLetterTabs = 27;
inline constexpr int kAllTab = 26;
QString letterCaption(int tab);
// The prefix a tab searches for: its letter, or nothing for "ALL".
QString letterPrefix(int tab);
// The tab of a search text: its first character as typed (a leading blank included),
// folded to lower case; anything but a letter a to z, and an empty text, is "ALL".
int letterTabOf(const QString& text);

// True when the tab's letter finds the same names as a search for the prefix, letter
// case aside: "ALL" and an empty prefix, or the letter and that one letter.
bool letterFinds(int tab, const QString& prefix);

// The address handed to the mail program for an e-mail box: "mailto:" and the trimmed
// address, encoded so that nothing typed can add header fields (?, &, #) or anything
// else to the message. None for an address holding a line break or another control
// character, which no mail address has.
std::optional<QString> mailtoUrl(const QString& email);

// The caption of a post code: "Zip Code" under the regional setting "English (US)",
// "Post Code" otherwise.
QString postCodeCaption(bool us);

} // namespace qf::suppliers
