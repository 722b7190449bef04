/*
 * Holds the help-desk rules the call windows share, without widgets: which picker and panel page a
 * fault type gets, how expiry dates and value labels read, how a problem's leading product is
 * found and replaced, and how history rows, list cells and a call's boxes are formed and checked.
 */
#include "helpdeskrules.h"

#include <QHash>

#include "rowkey.h"
#include "shared.h"

namespace qf::helpdesk {

namespace {

const QColor kRed(Qt::red);

// Returns the first index at or after from that holds no whitespace, or text.size() when only
// blanks follow; a from past the end comes back unchanged.
qsizetype skipBlanks(const QString& text, qsizetype from) {
    while (from < text.size() && text.at(from).isSpace())
        ++from;
    return from;
}

// An installed product named at the start of a problem text: its full name, then "-",
// with or without a blank after it (the user may run the problem into the name). A name
// may hold a hyphen itself, so names are matched whole, and the longest that matches wins:
// "Spread-Sheet 1- slow" names "Spread-Sheet 1" where "Spread" is installed as well.
struct NamedSoftware {
    QString name;        // trimmed; empty when no product starts the problem
    qsizetype after = 0; // where the text after the hyphen starts
};

NamedSoftware namedSoftware(const QString& problem, const QStringList& installed) {
    const qsizetype start = skipBlanks(problem, 0);
    NamedSoftware found;
    for (const QString& product : installed) {
        const QString name = product.trimmed();
        // A candidate must be strictly longer than the best so far, so the longest name wins, the
        // first of equal length stays, and an empty trimmed name never matches.
        if (name.size() <= found.name.size() || !QStringView(problem).mid(start).startsWith(name))
            continue;
        // Blanks may stand between the name and the hyphen: for "Word  - slow" with Word
        // installed, hyphen is 6 and after is 7.
        const qsizetype hyphen = skipBlanks(problem, start + name.size());
        if (hyphen >= problem.size() || problem.at(hyphen) != u'-')
            continue;
        found = {name, hyphen + 1};
    }
    return found;
}

} // namespace

bool isClosedStatus(const QString& status) {
    return status.trimmed() == kClosed;
}

Picker pickerFor(const QString& faultType) {
    const QString t = faultType.trimmed();
    // Only these four exact fault types open a picker; any other, a blank one included, gives
    // None.
    if (t == kComputerSoftware)
        return Picker::Computer;
    if (t == u"Printer")
        return Picker::Printer;
    if (t == u"Scanner")
        return Picker::Scanner;
    if (t == u"Monitor")
        return Picker::Monitor;
    return Picker::None;
}

QString pickerCaption(Picker picker) {
    switch (picker) {
    case Picker::Printer:
        return QStringLiteral("Select Printer");
    case Picker::Scanner:
        return QStringLiteral("Select Scanner");
    case Picker::Monitor:
        return QStringLiteral("Select Monitor");
    case Picker::Computer:
    case Picker::None:
        break;
    }
    return QString();
}

EquipmentPage pageFor(FillPath path, const QString& faultType) {
    const Picker picker = pickerFor(faultType);
    if (picker == Picker::Computer)
        return EquipmentPage::Computer;
    // A loaded call of any other fault type shows the peripheral page, even one that opens no
    // picker, whereas a pick of such a type shows Computer.
    if (path == FillPath::Load)
        return EquipmentPage::Peripherals;
    return picker == Picker::None ? EquipmentPage::Computer : EquipmentPage::Peripherals;
}

QString computerExpiry(FillPath path, const QDate& invoiceDate, std::optional<int> months,
                       const ShortDate& format) {
    if (invoiceDate.isValid() && months)
        return format.format(addMonths(invoiceDate, *months));
    return path == FillPath::Pick ? QStringLiteral("N/A") : QString();
}

QString peripheralExpiry(const PeripheralInfo& p, const ShortDate& format) {
    if (!p.invoiceId || *p.invoiceId == 0 || !p.invoiceDate.isValid())
        return QString();
    // The length is kept as typed; only a whole number of months gives a date.
    bool ok = false;
    const int months = p.warrantyl.trimmed().toInt(&ok);
    return ok ? format.format(addMonths(p.invoiceDate, months)) : QString();
}

QString peripheralLabel(FillPath path, const QString& value) {
    return path == FillPath::Pick ? value.trimmed() : value + u' ';
}

QString softwareRowText(const QString& manufacturer, const QString& product, const QString& version) {
    // Each part is trimmed and joined by single blanks, so a missing version leaves a trailing
    // blank: "Acme Calc " for Acme, Calc and no version.
    return manufacturer.trimmed() + u' ' + product.trimmed() + u' ' + version.trimmed();
}

QString problemSoftware(const QString& problem, const QStringList& installed) {
    return namedSoftware(problem, installed).name;
}

QString problemWithSoftware(const QString& problem, const QString& rowText, const QStringList& installed) {
    // Only a product's name goes: any other text is the user's.
    const qsizetype rest = skipBlanks(problem, namedSoftware(problem, installed).after);
    return rowText.trimmed() + QStringLiteral("- ") + problem.mid(rest);
}

QString historyDateText(const QDateTime& moment, const ShortDate& format) {
    if (!moment.isValid())
        return QString();
    return format.format(moment.date()) + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

ReportRow historyRow(const HistoryEntry& entry, const ShortDate& format) {
    return ReportRow(rowKey(entry.id),
                     {historyDateText(entry.date, format), entry.status.trimmed(), entry.action.trimmed()},
                     isClosedStatus(entry.status) ? kRed : QColor());
}

QString callListCell(const CallListRow& call, int column, const ShortDate& format) {
    switch (column) {
    case 0:
        return QString::number(call.callId);
    case 1:
        return call.originator;
    case 2:
        return call.status;
    case 3:
        return call.logged.isValid() ? format.format(call.logged) : QString();
    case 4:
        return call.required.isValid() ? format.format(call.required) : QString();
    case 5:
        return call.description;
    default:
        return QString();
    }
}

QColor callListColor(const CallListRow& call) {
    return isClosedStatus(call.status) ? kRed : QColor();
}

JobNumber parseJobNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Any character but ASCII 0 to 9, such as a sign or an inner blank, makes the text no number;
    // the id is left to parseId.
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return {true, parseId(t)};
}

CallCheck checkCallBoxes(const CallBoxes& boxes, const ShortDate& format) {
    // Date Logged is tested before Date Required, so a save reports the first bad box in the
    // window's order; a blank box passes here.
    if (!isdateorblank(format, boxes.dateLogged))
        return CallCheck::DateLoggedNotDate;
    if (!isdateorblank(format, boxes.dateRequired))
        return CallCheck::DateRequiredNotDate;
    return CallCheck::Passed;
}

CallRowCheck checkCallRow(const CallWrite& call, bool mayHaveNoStatus) {
    if (call.faultType.trimmed().isEmpty() || call.description.trimmed().isEmpty())
        return CallRowCheck::FaultOrProblemMissing;
    // A blank status passes only when mayHaveNoStatus is set; the fault and problem check comes
    // first.
    if (call.status.trimmed().isEmpty() && !mayHaveNoStatus)
        return CallRowCheck::StatusMissing;
    if (!call.dateLogged.isValid())
        return CallRowCheck::DateLoggedMissing;
    return CallRowCheck::Passed;
}

QString contactText(const QString& value) {
    return value.trimmed().isEmpty() ? QStringLiteral("Not Known") : value;
}

QString noteStartText(const QString& action) {
    // Only the exact bare-note text, after trimming, leaves the note empty; any other action is
    // kept untrimmed before " - ".
    if (action.trimmed() == kNoteOnly)
        return QString();
    return action + QStringLiteral(" - ");
}

} // namespace qf::helpdesk
