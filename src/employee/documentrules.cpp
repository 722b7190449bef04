#include "documentrules.h"

#include <QFileInfo>
#include <QSet>

#include "rowkey.h"
#include "seams.h"
#include "session.h"
#include "shared.h"

namespace qf::documents {

namespace {
const QString kSep = QStringLiteral(" k");

// Types that the desktop would run rather than show.
bool isLauncherType(const QString& path) {
    static const QSet<QString> suffixes = {
        QStringLiteral("desktop"), QStringLiteral("sh"),       QStringLiteral("bash"),
        QStringLiteral("zsh"),     QStringLiteral("csh"),      QStringLiteral("ksh"),
        QStringLiteral("fish"),    QStringLiteral("command"),  QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("flatpakref"),
        QStringLiteral("py"),      QStringLiteral("pl"),       QStringLiteral("rb"),
        QStringLiteral("php"),     QStringLiteral("jar"),      QStringLiteral("exe"),
        QStringLiteral("com"),     QStringLiteral("bat"),      QStringLiteral("cmd"),
        QStringLiteral("msi"),     QStringLiteral("vbs"),      QStringLiteral("ps1"),
        QStringLiteral("lnk"),     QStringLiteral("scr"),      QStringLiteral("deb"),
        QStringLiteral("rpm"),     QStringLiteral("snap"),     QStringLiteral("x86_64"),
        QStringLiteral("so"),
    };
    const QString name = QFileInfo(path).fileName().toLower();
    const int dot = int(name.lastIndexOf(u'.'));
    return dot >= 0 && suffixes.contains(name.mid(dot + 1));
}
} // namespace

QString documentKey(int id, const QString& path) {
    return rowKey(id) + path.trimmed() + kSep;
}

std::optional<DocumentKey> parseDocumentKey(const QString& key) {
    const auto id = parseRowKeyPrefix(key);
    const qsizetype first = key.indexOf(kSep);
    const qsizetype last = key.lastIndexOf(kSep);
    if (!id || last <= first)
        return std::nullopt;
    return DocumentKey{*id, key.mid(first + kSep.size(), last - first - kSep.size())};
}

OpenCheck checkDocument(const QString& path) {
    if (path.trimmed().isEmpty())
        return OpenCheck::Missing;
    // QFileInfo follows a symbolic link, so the checks apply to the file it points at.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return OpenCheck::Missing;
    const auto exec =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther | QFileDevice::ExeUser;
    if ((info.permissions() & exec) || isLauncherType(path) || isLauncherType(info.canonicalFilePath()))
        return OpenCheck::Refused;
    return OpenCheck::Ok;
}

bool opendocument(Session& session, const QString& path) {
    switch (checkDocument(path)) {
    case OpenCheck::Missing:
        session.prompter().inform(QStringLiteral("Cannot find the specified document at location ") + path +
                                  QStringLiteral(". Please check and try again."));
        return false;
    case OpenCheck::Refused:
        session.prompter().inform(QStringLiteral("The document at location ") + path +
                                  QStringLiteral(" is a program or script and will not be opened."));
        return false;
    case OpenCheck::Ok:
        break;
    }
    return openOrTell(session, path,
                      QStringLiteral("The document cannot be shown: no program to show it was found. The "
                                     "document is in the file ") +
                          path);
}

} // namespace qf::documents
