/*
 * Implements the administration rules as functions of their arguments alone. The dialog and
 * options checks return the first refusal or nothing, and the percentage is parsed exactly and
 * applied to a salary in 128-bit arithmetic. Backup names are filtered character by character, and
 * the backup log uses a CSV form whose reader keeps each line's raw text, so rewriting preserves
 * lines it cannot split into an entry. parseLog feeds both logEntries and rewriteLog. The
 * remaining functions classify file-system types, tool error texts, scratch database names and
 * copy versions.
 */
#include "adminrules.h"

#include <cmath>

#include <QDateTime>
#include <QRegularExpression>

#include "shared.h"
#include "startuprules.h"

namespace qf::admin {

namespace {

// Lengths are counted after trimming, so " abcdef " counts six. The refusal texts spell out 6
// themselves rather than using this constant.
constexpr int kMinPassword = 6;
// The login window takes no more, so a longer name or password could never log on.
constexpr int kMaxLogin = startup::MaxLoginLength;

} // namespace

// The first failing check is returned; only a confirmation mismatch asks for the password boxes to
// be emptied. A name of spaces only counts as empty.
std::optional<Refusal> checkNewUser(const QString& name, const QString& password, const QString& confirm) {
    const QString n = name.trimmed();
    const QString p = password.trimmed();
    if (n.isEmpty())
        return Refusal{QStringLiteral("please enter a login name")};
    if (n.size() > kMaxLogin)
        return Refusal{QStringLiteral("The login name can be at most %1 characters long").arg(kMaxLogin)};
    if (p.size() < kMinPassword)
        return Refusal{QStringLiteral("Please enter a password of at least 6 characters")};
    if (p.size() > kMaxLogin)
        return Refusal{QStringLiteral("The password can be at most %1 characters long").arg(kMaxLogin)};
    if (p != confirm.trimmed())
        return Refusal{
            QStringLiteral("Your passwords do not match. Please enter your new password and confirm "
                           "it below."),
            true};
    return std::nullopt;
}

// Both boxes must pass both length checks before they are compared, so a short confirmation gets
// the length message rather than the mismatch.
std::optional<Refusal> checkNewPassword(const QString& newPassword, const QString& confirm) {
    const QString p = newPassword.trimmed();
    const QString c = confirm.trimmed();
    if (c.size() < kMinPassword || p.size() < kMinPassword)
        return Refusal{QStringLiteral("The new password needs to be at least 6 characters")};
    if (p.size() > kMaxLogin || c.size() > kMaxLogin)
        return Refusal{QStringLiteral("The new password can be at most %1 characters long").arg(kMaxLogin)};
    if (c != p)
        return Refusal{QStringLiteral("Passswords do not match"), true};
    return std::nullopt;
}

namespace {

// The counts the options columns hold: whole numbers from 0 to 32767.
constexpr qint64 kMaxOptionsCount = 32767;

// What a count box of the options holds. A number the columns cannot hold is out of
// range, however many digits it has; text that is no number is none.
struct OptionsCount {
    enum Reading { Fits, Fraction, OutOfRange, NotNumber };
    Reading reading = NotNumber;
    int value = 0; // when it fits
};

OptionsCount readOptionsCount(const QString& text) {
    const WholeNumber n = readWholeNumber(text);
    switch (n.reading) {
    case WholeNumber::Whole:
        // Negative numbers are out of range as well: "-1" and "32768" give OutOfRange, while "40"
        // fits with value 40.
        if (n.value < 0 || n.value > kMaxOptionsCount)
            return {OptionsCount::OutOfRange};
        return {OptionsCount::Fits, int(n.value)};
    case WholeNumber::Fraction:
        return {OptionsCount::Fraction};
    case WholeNumber::NotNumber:
        break;
    }
    // A number too long for the whole-number reading is still a number.
    return {isnumeric(text) ? OptionsCount::OutOfRange : OptionsCount::NotNumber};
}

} // namespace

std::variant<OptionsWrite, OptionsRefusal> checkOptions(const OptionsForm& f, const QString& storedLanguage,
                                                        const ShortDate& format) {
    // For example "from 0 to 32767", shared by every range message below.
    const QString range = QStringLiteral("from 0 to %1").arg(kMaxOptionsCount);
    // The day counts, the backup box first; each message names its box.
    struct DaysBox {
        const QString& text;
        OptionsBox box;
        const char* name;
        const char* notNumber;
    };
    // The backup box is checked first, so when both boxes are wrong the backup box is the one
    // named.
    for (const DaysBox& d : {DaysBox{f.backupDays, OptionsBox::Backup, "Backup notification box",
                                     "Please enter a number in the Backup notification box"},
                             DaysBox{f.absence, OptionsBox::Absence, "days absent notification box",
                                     "Please enter a number in the days absent notification box only"}}) {
        const QLatin1String name(d.name);
        switch (readOptionsCount(d.text).reading) {
        case OptionsCount::Fits:
            continue;
        case OptionsCount::Fraction:
            return OptionsRefusal{QStringLiteral("Please enter a whole number of days in the %1").arg(name),
                                  d.box};
        case OptionsCount::OutOfRange:
            return OptionsRefusal{
                QStringLiteral("Please enter a number of days %1 in the %2").arg(range, name), d.box};
        case OptionsCount::NotNumber:
            return OptionsRefusal{QString::fromLatin1(d.notNumber), d.box};
        }
    }

    // Filled only as the checks pass; a refusal returns without it, so nothing partly checked
    // reaches the caller.
    OptionsWrite row;
    // An empty tax box is a rate of 0.
    const QString tax = f.tax.trimmed();
    if (tax.isEmpty()) {
        // Stored as text. A valid rate is stored trimmed, so " 20 " becomes "20".
        row.baserate = QStringLiteral("0");
    } else {
        const OptionsCount rate = readOptionsCount(tax);
        if (rate.reading == OptionsCount::OutOfRange)
            return OptionsRefusal{QStringLiteral("Please enter a basic rate of tax %1").arg(range),
                                  OptionsBox::Tax};
        if (rate.reading != OptionsCount::Fits)
            return OptionsRefusal{
                QStringLiteral("Please enter the basic rate of tax as a whole number, for example 20"),
                OptionsBox::Tax};
        row.baserate = tax;
    }
    // Both were accepted in the loop above; the trimmed text is stored, not the parsed number.
    row.noDaysAbsence = f.absence.trimmed();
    row.nodaysbackup = f.backupDays.trimmed();

    // A test is its date and the months it stays valid. Without a date there is no test,
    // and no interval whatever the interval box shows.
    struct Test {
        const QString& date;
        const QString& months;
        OptionsBox dateBox, monthsBox;
        const char* dateName;
        const char* monthsName;
        QDate& day;
        std::optional<int>& length;
    };
    // Test holds references into row, so setting t.day and t.length fills pattest/patlength and
    // fireexttest/firelength directly.
    for (const Test& t :
         {Test{f.patDate, f.patMonths, OptionsBox::PatDate, OptionsBox::PatMonths, "PAT testing completed",
               "PAT test", row.pattest, row.patlength},
          Test{f.fireDate, f.fireMonths, OptionsBox::FireDate, OptionsBox::FireMonths,
               "fire extinguishers tested", "fire extinguisher test", row.fireexttest, row.firelength}}) {
        const DateReading date = readDate(t.date, format);
        if (date.reading == DateReading::Empty)
            continue;
        // Set before the date check; a refusal returns without row, so only accepted dates reach
        // the caller.
        t.day = date.date;
        if (date.isNotDate())
            return OptionsRefusal{QStringLiteral("Please enter the %1 date in the format %2")
                                      .arg(QLatin1String(t.dateName), format.hint()),
                                  t.dateBox};
        const QString months = t.months.trimmed();
        // An empty months box leaves the length unset: a test with a date but no interval.
        if (months.isEmpty())
            continue;
        const OptionsCount length = readOptionsCount(months);
        if (length.reading == OptionsCount::OutOfRange)
            return OptionsRefusal{QStringLiteral("Please enter the months the %1 is valid for as a number %2")
                                      .arg(QLatin1String(t.monthsName), range),
                                  t.monthsBox};
        if (length.reading != OptionsCount::Fits)
            return OptionsRefusal{QStringLiteral("Please enter the months the %1 is valid for as a whole "
                                                 "number, for example 12")
                                      .arg(QLatin1String(t.monthsName)),
                                  t.monthsBox};
        t.length = length.value;
    }

    // The box shows the current setting; left empty it changes nothing. Any other text is
    // no setting the program knows.
    const QString chosen = f.language.trimmed();
    if (!chosen.isEmpty() && !startup::isKnownLanguage(chosen))
        return OptionsRefusal{
            QStringLiteral("Please choose English (UK) or English (US) in the Language box"),
            OptionsBox::Language};
    // Equal to the stored value after trimming, the language field stays unset and nothing is
    // written for it.
    if (!chosen.isEmpty() && chosen != storedLanguage.trimmed())
        row.language = chosen;
    return row;
}

// Scales -100 to the percentage's own scale. With scale 2, -100 is -10000, so "-100.01" (digits
// -10001) is below it and "-100.00" is not.
bool Percentage::belowMinus100() const {
    qint64 hundred = 100;
    for (int i = 0; i < scale; ++i)
        hundred *= 10;
    return digits < -hundred;
}

std::optional<Percentage> parsePercentage(const QString& text) {
    // Group 1 is the sign, 2 the whole digits and 3 the fraction digits, either of which may be
    // empty. Text that passes isnumeric but not this plain decimal form yields nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    if (!isnumeric(text))
        return std::nullopt;
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString frac = m.captured(3);
    // At most fifteen digits keep digits and the scaled denominator within range. For example,
    // "12.5" becomes digits 125 with scale 1.
    if (whole.size() + frac.size() > 15)
        return std::nullopt;
    Percentage p;
    p.scale = int(frac.size());
    p.digits = (whole + frac).toLongLong();
    if (m.captured(1) == u"-")
        p.digits = -p.digits;
    return p;
}

std::optional<Money> raiseSalary(const Money& salary, const Percentage& percent) {
    // salary * (100 + p) / 100, in ten-thousandths: with p = digits / 10^scale that is
    // salary * (100 * 10^scale + digits) / (100 * 10^scale).
    __int128 denominator = 100;
    for (int i = 0; i < percent.scale; ++i)
        denominator *= 10;
    // For example, a salary of 1000.0000 is 10,000,000 units and 2.5% is digits 25 with scale 1.
    // The denominator is 1000 and the numerator 10,000,000 × 1025, so the quotient is 10,250,000,
    // which is 1025.0000. The 128-bit type holds products that 64 bits cannot.
    const __int128 numerator = __int128(salary.units()) * (denominator + percent.digits);
    __int128 quotient = numerator / denominator;
    const __int128 rest = numerator % denominator;
    // This rounds half to even. Division truncates toward zero, so when twice the remainder
    // exceeds the denominator the quotient moves one step away from zero by sign. At exactly half
    // it moves only when the quotient is odd: 7.5 becomes 8, and 6.5 stays 6.
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    const int sign = numerator < 0 ? -1 : 1;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += sign;
    // numeric(19, 4) holds fifteen digits before the point.
    const __int128 limit = __int128(1000000000000000LL) * 10000;
    if (quotient >= limit || quotient <= -limit)
        return std::nullopt;
    return roundcurrency(Money::fromUnits(qint64(quotient)));
}

bool isBackupNameChar(QChar c) {
    const char16_t u = c.unicode();
    // Below 32 are the control characters and above 122 comes everything past 'z', so { | } ~ and
    // all non-ASCII letters are dropped.
    if (u < 32 || u > 122)
        return false;
    return !QStringLiteral("\"'*./:<>?\\").contains(c);
}

// Unwanted characters are dropped rather than refused: "a.b/c" becomes "abc".
QString filterBackupName(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isBackupNameChar(c))
            out += c;
    }
    return out;
}

QString backupTarget(const QString& folder, const QString& name) {
    // "/backups/" with "mon" gives "/backups/mon.dat"; an empty folder gives "/mon.dat".
    const QString sep = folder.endsWith(u'/') ? QString() : QStringLiteral("/");
    return folder + sep + name + QStringLiteral(".dat");
}

namespace {

QString csvField(const QString& text) {
    // Quoted only when needed, so plain lines keep the old unquoted form. A quote inside is
    // doubled: a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString formatLogLine(const BackupLogEntry& e) {
    return csvField(e.when) + u',' + csvField(e.description) + u',' + csvField(e.path) + u',' +
           csvField(e.size) + QStringLiteral("\r\n");
}

// Lines end at LF, but a LF inside quotes stays in the field, so one entry can span lines. A quote
// in the middle of an unquoted field is kept as text.
QList<BackupLogLine> parseLog(const QString& content) {
    QList<BackupLogLine> lines;
    qsizetype i = 0;
    const qsizetype n = content.size();
    while (i < n) {
        const qsizetype start = i;
        QStringList fields;
        QString field;
        bool quoted = false;
        bool fieldStart = true;
        for (; i < n; ++i) {
            const QChar c = content.at(i);
            if (quoted) {
                if (c == u'"') {
                    // A doubled quote is one literal quote. A single quote ends the quoting, and
                    // anything after it up to the next comma joins the same field.
                    if (i + 1 < n && content.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
                continue;
            }
            if (c == u'\n')
                break;
            if (c == u'"' && fieldStart) {
                quoted = true;
                fieldStart = false;
            } else if (c == u',') {
                fields << field;
                field.clear();
                fieldStart = true;
            } else {
                field += c;
                fieldStart = false;
            }
        }
        qsizetype end = i;
        // A last line without a LF still counts, and a final LF adds no empty line after it, so
        // "a\r\n" reads as one line.
        if (i < n)
            ++i; // past the line feed
        // The CR of a CR LF ending is left out of both the raw text and the last field.
        if (end > start && content.at(end - 1) == u'\r') {
            --end;
            if (field.endsWith(u'\r'))
                field.chop(1);
        }
        // The last field is always added, so three commas give four fields. A blank line gives one
        // empty field, an empty raw text and no entry.
        fields << field;
        BackupLogLine line;
        line.raw = content.mid(start, end - start);
        // Fields past the fourth are ignored for the entry but stay in raw.
        if (fields.size() >= 4)
            line.entry = BackupLogEntry{fields[0], fields[1], fields[2], fields[3]};
        lines << line;
    }
    return lines;
}

QList<BackupLogEntry> logEntries(const QString& content) {
    QList<BackupLogEntry> out;
    for (const BackupLogLine& l : parseLog(content)) {
        if (l.entry)
            out << *l.entry;
    }
    return out;
}

QString rewriteLog(const QString& content, const BackupLogEntry& added, bool overwrote) {
    QString out;
    for (const BackupLogLine& l : parseLog(content)) {
        // The paths are compared exactly, so "/b/x.dat" and "/B/x.dat" are different paths.
        if (overwrote && l.entry && l.entry->path == added.path)
            continue;
        // Blank lines are dropped. Every other line, even one without an entry, is written back as
        // its raw text plus CR LF, so an LF-only log comes out with CR LF endings.
        if (l.raw.isEmpty() && !l.entry)
            continue;
        out += l.raw + QStringLiteral("\r\n");
    }
    return out + formatLogLine(added);
}

bool isLocalDisk(const QString& fsType, bool readOnly) {
    if (readOnly)
        return false;
    const QString t = fsType.toLower();
    // FUSE mounts report types such as "fuse" or "fuse.sshfs", so any type with that prefix is
    // refused.
    if (t.startsWith(u"fuse"))
        return false;
    static const QSet<QString> notLocal = {
        // network
        QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("ncpfs"), QStringLiteral("afs"), QStringLiteral("9p"),
        QStringLiteral("ceph"), QStringLiteral("glusterfs"), QStringLiteral("lustre"),
        QStringLiteral("davfs"), QStringLiteral("sshfs"),
        // memory and the system's own
        QStringLiteral("tmpfs"), QStringLiteral("ramfs"), QStringLiteral("proc"), QStringLiteral("sysfs"),
        QStringLiteral("devtmpfs"), QStringLiteral("devpts"), QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"), QStringLiteral("autofs"),
        // discs
        QStringLiteral("iso9660"), QStringLiteral("udf"), QStringLiteral("squashfs")};
    // An empty type is not counted as a local disk.
    return !t.isEmpty() && !notLocal.contains(t);
}

bool isPermissionDenied(const QString& toolError) {
    static const QRegularExpression re(
        QStringLiteral("permission denied|must be owner of|must be member of|must be superuser|"
                       "must be able to SET ROLE"),
        QRegularExpression::CaseInsensitiveOption);
    // Searched anywhere in the text and in any case, so "ERROR: permission denied for table x"
    // matches.
    return re.match(toolError).hasMatch();
}

QString scratchDatabaseName(const QString& live, const QDateTime& now, const QSet<QString>& taken) {
    const QString stamp = QStringLiteral("_restore_") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    // Database names are at most 63 bytes; the live name is shortened to fit.
    QString base = live;
    // The stamp is 23 characters. Another 4 bytes are kept free for a suffix such as "_2", and the
    // live name is measured in UTF-8 bytes. A 50-byte live name is cut to 36 bytes, and a cut
    // never leaves half a surrogate pair at the end.
    while (base.toUtf8().size() + stamp.size() + 4 > 63 || (!base.isEmpty() && base.back().isHighSurrogate()))
        base.chop(1);
    QString name = base + stamp;
    // Suffixes start at _2 and count up until the name is not in taken.
    for (int i = 2; taken.contains(name); ++i)
        name = base + stamp + u'_' + QString::number(i);
    return name;
}

CopyVersion checkCopyVersion(int copyVersion, int programVersion) {
    // 0 or below gives NotOurs, above programVersion gives Newer, and 1 up to programVersion gives
    // Usable.
    if (copyVersion <= 0)
        return CopyVersion::NotOurs;
    if (copyVersion > programVersion)
        return CopyVersion::Newer;
    return CopyVersion::Usable;
}

} // namespace qf::admin
