/*
 * Holds the directory's shared rules: contact row keys made of a prefix and an id, person
 * captions, the letter tabs' captions and search prefixes, mailto links and the post-code caption.
 */
#include "supplierrules.h"

#include <QUrl>

#include "rowkey.h"

namespace qf::suppliers {

namespace {
constexpr QStringView kContactPrefix = u"CON ";
} // namespace

bool isNoMatchRow(const QString& text) {
    return text.trimmed() == kNoMatch;
}

QString contactKey(int id) {
    return kContactPrefix.toString() + QString::number(id);
}

bool isContactKey(QStringView key) {
    // Only "CON" is tested here, without the space, so this accepts more than parseContactKey
    // does; for example "CONX" passes here but parses to none.
    return key.startsWith(u"CON");
}

std::optional<int> parseContactKey(QStringView key) {
    if (!key.startsWith(kContactPrefix))
        return std::nullopt;
    return parseId(key.mid(kContactPrefix.size()));
}

QString personCaption(const QString& surname, const QString& firstNames) {
    return surname.trimmed() + QStringLiteral(", ") + firstNames.trimmed();
}

QString letterCaption(int tab) {
    if (tab >= 0 && tab <= 8)
        return QString(QChar(u'J' + tab));
    if (tab >= 9 && tab <= 17)
        return QString(QChar(u'A' + tab - 9));
    if (tab >= 18 && tab <= 25)
        return QString(QChar(u'S' + tab - 18));
    return QStringLiteral("ALL");
}

QString letterPrefix(int tab) {
    return tab >= 0 && tab < kAllTab ? letterCaption(tab) : QString();
}

// This is the inverse of letterCaption: "beta" starts with "b", giving 9 + 1 = 10. An empty text
// or a first character outside a–z gives the ALL tab.
int letterTabOf(const QString& text) {
    if (text.isEmpty())
        return kAllTab;
    const char16_t c = text.front().toLower().unicode();
    if (c >= u'j' && c <= u'r')
        return c - u'j';
    if (c >= u'a' && c <= u'i')
        return 9 + (c - u'a');
    if (c >= u's' && c <= u'z')
        return 18 + (c - u's');
    return kAllTab;
}

bool letterFinds(int tab, const QString& prefix) {
    // The ALL tab's prefix is empty, so it matches only an empty prefix.
    return letterPrefix(tab).compare(prefix, Qt::CaseInsensitive) == 0;
}

std::optional<QString> mailtoUrl(const QString& email) {
    const QString address = email.trimmed();
    // A control character or a line or paragraph separator anywhere in the address gives no link
    // at all.
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return std::nullopt;
    }
    // Of what an address may hold, only "@" and the delimiters that carry no meaning in
    // a mailto address stay as they are; "?", "&", "=", "#" and the rest are encoded.
    const QByteArray path = QUrl::toPercentEncoding(address, "@!$'()*+,:");
    return QStringLiteral("mailto:") + QString::fromLatin1(path);
}

QString postCodeCaption(bool us) {
    return us ? QStringLiteral("Zip Code") : QStringLiteral("Post Code");
}

} // namespace qf::suppliers
