#include "documentrules.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>

#include "rowkey.h"
#include "seams.h"
#include "session.h"
#include "shared.h"

namespace qf::documents {

namespace {
const QString kSep = QStringLiteral(" k");

// Names of programs that the desktop's type database does not know as such (Windows
// programs, shells it has no pattern for): refused by name whatever they hold.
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

// Types the desktop would run, install or hand to an interpreter rather than show. A type
// counts with every type under it: the scripts the database knows (shell, Python, Perl,
// Ruby, JavaScript) sit under application/x-executable.
bool isProgramType(const QMimeType& type) {
    static const char* const programs[] = {
        "application/x-executable",
        "application/x-pie-executable",
        "application/x-sharedlib",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/vnd.microsoft.portable-executable",
        "application/x-msi",
        "application/x-ms-shortcut",
        "application/x-bat",
        "application/x-java-archive",
        "application/x-java-jnlp-file",
        "application/vnd.debian.binary-package",
        "application/x-rpm",
        "application/vnd.snap",
        "application/vnd.flatpak",
        "application/vnd.flatpak.ref",
        "application/vnd.flatpak.repo",
        "application/vnd.appimage",
        "application/x-iso9660-appimage",
        "text/x-python",
        "text/x-python3",
        "application/x-perl",
        "application/x-ruby",
        "application/x-php",
        "text/tcl",
        "text/vbscript",
    };
    for (const char* name : programs) {
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    }
    return false;
}

// Whether the file is a program by what it is: its type as the desktop reads it from name
// and content, every type its name alone may have, and its type by content alone (a
// program under a document's name). The run bit by itself says nothing: every file on a
// drive mounted from another system carries it.
bool isProgram(const QFileInfo& info) {
    const QMimeDatabase types;
    if (isProgramType(types.mimeTypeForFile(info)) ||
        isProgramType(types.mimeTypeForFile(info, QMimeDatabase::MatchContent)))
        return true;
    for (const QString& name : {info.fileName(), QFileInfo(info.canonicalFilePath()).fileName()}) {
        for (const QMimeType& type : types.mimeTypesForFileName(name)) {
            if (isProgramType(type))
                return true;
        }
    }
    if (!info.isExecutable())
        return false;
    // A file that may be run and starts with "#!" is a script of some interpreter, also
    // of one the type database does not know.
    QFile file(info.absoluteFilePath());
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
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
    if (isLauncherType(path) || isLauncherType(info.canonicalFilePath()) || isProgram(info))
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
