#include "subrecordpages.h"

#include <memory>
#include <tuple>

#include <QComboBox>
#include <QFileInfo>
#include <QPalette>

#include "dberror.h"
#include "documentrules.h"
#include "employeerules.h"
#include "frmAddDoc.h"
#include "frmHoliday.h"
#include "frmJobHistory.h"
#include "frmNotes.h"
#include "frmReprimands.h"
#include "frmabsence.h"
#include "frmappraisal.h"
#include "guard.h"
#include "jobhistorypage.h"
#include "lookupcombo.h"
#include "picklink.h"
#include "reportlist.h"
#include "rowkey.h"
#include "rowmerge.h"
#include "seams.h"
#include "session.h"
#include "shared.h"
#include "subrecordlists.h"

namespace qf::pages {

using namespace subrecords;

namespace {

const QString kWrongHolidayYear =
    QStringLiteral("Please select the correct holiday year before entering days off for that year\rHolidays "
                   "that overlap from one year to the next must be entered individually");

QString dateText(const QDate& d, const ShortDate& sd) {
    return d.isValid() ? sd.format(d) : QString();
}

bool guard(const PageContext& ctx, const std::function<void()>& body) {
    return guarded(ctx.session.prompter(), body);
}

// One try at storing what a record dialog holds, for runUntilStored: true when done. The
// pages write on the window's private connection.
bool attempt(const PageContext& ctx, const std::function<void()>& body) {
    return tryStore(ctx.session.prompter(), body, true) != StoreTry::Refused;
}

QString textOf(const QWidget* w) {
    return w ? w->property("text").toString() : QString();
}

void setTextOf(QWidget* w, const QString& text) {
    if (w)
        w->setProperty("text", text);
}

void setColour(QWidget* w, const QColor& colour) {
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

// The id of a row that stands for a stored record.
std::optional<int> storedId(const ReportList* list, int row) {
    return list->id(row);
}

// The document a row stands for; nothing for a dropped one.
std::optional<documents::DocumentKey> documentOf(const ReportList* list, int row) {
    return documents::parseDocumentKey(list->key(row));
}

// The first cells of a row take the texts; its key and other cells stay.
void setCells(ReportList* list, int row, const QStringList& cells) {
    ReportRow r = list->rows()->row(row);
    while (r.cells.size() < cells.size())
        r.cells.append(QString());
    for (qsizetype i = 0; i < cells.size(); ++i)
        r.cells[i] = cells.at(i);
    list->replaceRow(row, std::move(r));
}

// A list row shows the dialog's entry as typed; the store gets it trimmed.
QStringList cells(const NoteEntry& e) {
    return {e.date, e.notes};
}
QStringList cells(const ReprimandEntry& e) {
    return {e.date, e.action, e.reason, e.notes};
}
QStringList cells(const AppraisalEntry& e) {
    return {e.date, e.manager, e.rating, e.notes};
}
QStringList cells(const HolidayEntry& e) {
    return {e.from, e.to, e.days, e.notes};
}
QStringList cells(const AbsenceEntry& e) {
    return {e.from, e.to, e.days, e.reason, e.notes};
}

QDate dateOf(const PageContext& ctx, const QString& text) {
    return ctx.session.shortdate.parse(text.trimmed());
}

// A stored row as its list shows it.
QStringList noteCells(const NoteRow& r, const ShortDate& sd) {
    return {dateText(r.date, sd), r.description.trimmed()};
}
QStringList appraisalCells(const AppraisalRow& r, const ShortDate& sd) {
    return {dateText(r.adate, sd), r.manager.trimmed(), r.rating.trimmed(), r.notes.trimmed()};
}
QStringList holidayCells(const HolidayRow& r, const ShortDate& sd) {
    return {dateText(r.dateFrom, sd), dateText(r.dateTo, sd), leave::daysText(r.days), r.notes};
}
QStringList reprimandCells(const ReprimandRow& r, const ShortDate& sd) {
    return {dateText(r.date, sd), r.action.trimmed(), r.reason.trimmed(), r.notes.trimmed()};
}
QStringList absenceCells(const AbsenceRow& r, const ShortDate& sd) {
    return {dateText(r.startDate, sd), dateText(r.endDate, sd), leave::daysText(r.days), r.reasonText,
            r.notes.value_or(QString()).trimmed()};
}
QStringList documentCells(const DocumentRow& r, const ShortDate& sd) {
    return {dateText(r.date, sd), r.title, r.notes.trimmed(), QString()};
}

// The dialog's boxes on a stored row: the texts its list row shows.
NoteEntry noteShown(const NoteRow& r, const ShortDate& sd) {
    const QStringList c = noteCells(r, sd);
    return {c[0], c[1]};
}
ReprimandEntry reprimandShown(const ReprimandRow& r, const ShortDate& sd) {
    const QStringList c = reprimandCells(r, sd);
    return {c[0], c[1], c[2], c[3]};
}
AppraisalEntry appraisalShown(const AppraisalRow& r, const ShortDate& sd) {
    const QStringList c = appraisalCells(r, sd);
    return {c[0], c[1], c[2], c[3]};
}
HolidayEntry holidayShown(const HolidayRow& r, const ShortDate& sd) {
    const QStringList c = holidayCells(r, sd);
    return {c[0], c[1], c[2], c[3].trimmed()};
}
AbsenceEntry absenceShown(const AbsenceRow& r, const ShortDate& sd) {
    const QStringList c = absenceCells(r, sd);
    return {c[0], c[1], c[2], c[3], c[4]};
}
DocumentEntry documentShown(const DocumentRow& r, const ShortDate&) {
    return {r.title.trimmed(), r.path.trimmed(), r.notes.trimmed()};
}

// ---- editing a stored row -------------------------------------------------------------
//
// Another user may change or delete an employee's record while it is listed here, so an
// Edit works as a record window does: when Edit is pressed the record is read again and
// its row shows it as stored, the dialog opens on that, and OK writes what its user
// changed over the record as it was read then (RowMerge): a box the user left alone takes
// what someone else saved meanwhile, and only a box both changed is asked about.

// One box of an Edit's dialog: its caption, the text of the entry it shows, and its
// column's plain form, the same from the stored row and from the row the boxes make
// (typed, where what is typed is read otherwise).
template <class Row, class Entry> struct StoredField {
    QString label;
    QString Entry::*box;
    QVariant (*value)(const Row&);
    QVariant (*typed)(const Row&) = nullptr;
};

// How an Edit reads, shows and saves one kind of record.
template <class Row, class Entry> struct StoredKind {
    QString thing; // as the messages name it
    Table table;
    Versioned<Row> (SubrecordStore::*read)(int) const;
    SaveOutcome (SubrecordStore::*update)(const Row&, const RowVersion&) const;
    QStringList (*cells)(const Row&, const ShortDate&);
    Entry (*shown)(const Row&, const ShortDate&);
    QList<StoredField<Row, Entry>> fields;
    // The row's key where it carries more than the id (null: the key stays).
    QString (*key)(const Row&) = nullptr;
};

QString documentKeyOf(const DocumentRow& r) {
    return documents::documentKey(r.id, r.path);
}

// A text column as its box gives it back: the stores write the boxes trimmed.
QVariant trimmedText(const QString& text) {
    return fieldValue(text.trimmed());
}

const StoredKind<NoteRow, NoteEntry> kNote{
    QStringLiteral("note"),
    Table::Notes,
    &SubrecordStore::note,
    &SubrecordStore::updateNote,
    &noteCells,
    &noteShown,
    {{QStringLiteral("Date"), &NoteEntry::date, [](const NoteRow& r) { return fieldValue(r.date); }},
     {QStringLiteral("Notes"), &NoteEntry::notes,
      [](const NoteRow& r) { return trimmedText(r.description); }}}};
const StoredKind<ReprimandRow, ReprimandEntry> kReprimand{
    QStringLiteral("reprimand"),
    Table::Reprimands,
    &SubrecordStore::reprimand,
    &SubrecordStore::updateReprimand,
    &reprimandCells,
    &reprimandShown,
    {{QStringLiteral("Date"), &ReprimandEntry::date,
      [](const ReprimandRow& r) { return fieldValue(r.date); }},
     {QStringLiteral("Action"), &ReprimandEntry::action,
      [](const ReprimandRow& r) { return trimmedText(r.action); }},
     {QStringLiteral("Reason"), &ReprimandEntry::reason,
      [](const ReprimandRow& r) { return trimmedText(r.reason); }},
     {QStringLiteral("Notes"), &ReprimandEntry::notes,
      [](const ReprimandRow& r) { return trimmedText(r.notes); }}}};
const StoredKind<AppraisalRow, AppraisalEntry> kAppraisal{
    QStringLiteral("appraisal"),
    Table::Appraisal,
    &SubrecordStore::appraisal,
    &SubrecordStore::updateAppraisal,
    &appraisalCells,
    &appraisalShown,
    {{QStringLiteral("Date"), &AppraisalEntry::date,
      [](const AppraisalRow& r) { return fieldValue(r.adate); }},
     {QStringLiteral("Manager"), &AppraisalEntry::manager,
      [](const AppraisalRow& r) { return trimmedText(r.manager); }},
     {QStringLiteral("Rating"), &AppraisalEntry::rating,
      [](const AppraisalRow& r) { return trimmedText(r.rating); }},
     {QStringLiteral("Notes"), &AppraisalEntry::notes,
      [](const AppraisalRow& r) { return trimmedText(r.notes); }}}};
const StoredKind<HolidayRow, HolidayEntry> kHoliday{
    QStringLiteral("holiday"),
    Table::Holiday,
    &SubrecordStore::holiday,
    &SubrecordStore::updateHoliday,
    &holidayCells,
    &holidayShown,
    {{QStringLiteral("Start Date"), &HolidayEntry::from,
      [](const HolidayRow& r) { return fieldValue(r.dateFrom); }},
     {QStringLiteral("End Date"), &HolidayEntry::to,
      [](const HolidayRow& r) { return fieldValue(r.dateTo); }},
     {QStringLiteral("Days"), &HolidayEntry::days,
      [](const HolidayRow& r) { return fieldValue(leave::daysText(r.days)); }},
     {QStringLiteral("Notes"), &HolidayEntry::notes,
      [](const HolidayRow& r) { return trimmedText(r.notes); }}}};
const StoredKind<AbsenceRow, AbsenceEntry> kAbsence{
    QStringLiteral("absence"),
    Table::Absence,
    &SubrecordStore::absence,
    &SubrecordStore::updateAbsence,
    &absenceCells,
    &absenceShown,
    {{QStringLiteral("Start Date"), &AbsenceEntry::from,
      [](const AbsenceRow& r) { return fieldValue(r.startDate); }},
     {QStringLiteral("End Date"), &AbsenceEntry::to,
      [](const AbsenceRow& r) { return fieldValue(r.endDate); }},
     {QStringLiteral("Days"), &AbsenceEntry::days,
      [](const AbsenceRow& r) { return fieldValue(leave::daysText(r.days)); }},
     // The reason's code, which the reason column holds in any letter case.
     {QStringLiteral("Reason"), &AbsenceEntry::reason,
      [](const AbsenceRow& r) { return fieldValue(r.reason.trimmed().toCaseFolded()); }},
     // No notes (the Absent button's NULL) shows as an empty box.
     {QStringLiteral("Notes"), &AbsenceEntry::notes,
      [](const AbsenceRow& r) { return trimmedText(r.notes.value_or(QString())); }}}};
// A document's texts are stored as typed, blanks and all; its dialog shows them trimmed.
const StoredKind<DocumentRow, DocumentEntry> kDocument{
    QStringLiteral("document"),
    Table::Document,
    &SubrecordStore::document,
    &SubrecordStore::updateDocument,
    &documentCells,
    &documentShown,
    {{QStringLiteral("Description"), &DocumentEntry::title,
      [](const DocumentRow& r) { return trimmedText(r.title); },
      [](const DocumentRow& r) { return fieldValue(r.title); }},
     {QStringLiteral("Location"), &DocumentEntry::path,
      [](const DocumentRow& r) { return trimmedText(r.path); },
      [](const DocumentRow& r) { return fieldValue(r.path); }},
     {QStringLiteral("Notes"), &DocumentEntry::notes,
      [](const DocumentRow& r) { return trimmedText(r.notes); },
      [](const DocumentRow& r) { return fieldValue(r.notes); }}},
    &documentKeyOf};

// Shows a stored record in its list row.
template <class Row, class Entry>
void listStored(const PageContext& ctx, ReportList* list, int row, const StoredKind<Row, Entry>& kind,
                const Row& stored) {
    setCells(list, row, kind.cells(stored, ctx.session.shortdate));
    if (kind.key)
        list->setKey(row, kind.key(stored));
}

// Reads the record behind a list row and shows it in the row. Nothing when it cannot be
// read (said, unless quiet); a record deleted meanwhile takes its row along.
template <class Row, class Entry>
std::optional<Versioned<Row>> showStored(const PageContext& ctx, ReportList* list, int row, int id,
                                         const StoredKind<Row, Entry>& kind, bool quiet = false) {
    std::optional<Versioned<Row>> stored;
    const auto read = [&] { stored = (ctx.store().*kind.read)(id); };
    const auto drop = [&] { list->removeRow(row); };
    if (quiet) {
        guarded(ctx.session.prompter(), read, [&](const AppError& error) {
            if (error.number() == errnum::NotFound)
                drop();
        });
    } else {
        openStored(ctx.session.prompter(), read, drop);
    }
    if (stored)
        listStored(ctx, list, row, kind, stored->row);
    return stored;
}

// The record as stored now; nothing when it is gone. Other errors pass through.
template <class Row, class Entry>
std::optional<Versioned<Row>> storedNow(const PageContext& ctx, const StoredKind<Row, Entry>& kind, int id) {
    try {
        return (ctx.store().*kind.read)(id);
    } catch (const AppError& error) {
        if (error.number() != errnum::NotFound)
            throw;
        return std::nullopt;
    }
}

// What came of an Edit's dialog.
struct EditEnd {
    bool saved = false;     // OK's save is done, whether or not it had anything to write
    bool wrote = false;     // the record was written
    bool contested = false; // a save found the record changed by someone else
    bool gone = false;      // OK found the record deleted by someone else (told; the dialog closed)
};

// The dialog of an Edit over a record as read (read): rowOf turns the dialog's entry into
// the record to store, or refuses it (said; the dialog comes back as it stands), and may
// be asked more than once in one OK; check, where set, then runs the Edit's checks on the
// record as OK would store it, the boxes showing it. listSaved shows the entry once it is
// saved, listNow (where set) the record as stored now while its user is asked about it or
// given it. OK writes the boxes the user changed; a box someone else changed meanwhile and
// the user left alone takes their value, and a box both changed is asked about: No brings
// the dialog back with the stored value in that box. An Edit that changes nothing writes
// nothing. A record deleted meanwhile is told and closes the dialog. A period whose new
// dates the write finds running over one stored meanwhile (JobDatesClash) is written not at
// all: datesClashed tells it and says whether the dialog comes back as typed.
template <class Dialog, class Row, class Entry>
EditEnd
editStored(const PageContext& ctx, const Versioned<Row>& read, int id, const StoredKind<Row, Entry>& kind,
           const std::function<std::optional<Row>(Dialog&, const Entry&, int)>& rowOf,
           const std::function<void(const Entry&)>& listSaved, const std::function<void(const Row&)>& listNow,
           const std::function<bool()>& datesClashed = {},
           const std::function<bool(Dialog&, const Row&)>& check = {}) {
    const ShortDate& sd = ctx.session.shortdate;
    Dialog dlg(ctx.session);
    dlg.setEntry(kind.shown(read.row, sd));
    RowMerge<Row> merge(kind.thing);
    for (const StoredField<Row, Entry>& f : kind.fields) {
        // The box shows the stored value; the other boxes keep what they hold.
        merge.add(f.label, f.value, f.typed ? f.typed : f.value,
                  [&dlg, &kind, &sd, box = f.box](const Row& stored) {
                      Entry e = dlg.entry();
                      e.*box = kind.shown(stored, sd).*box;
                      dlg.setEntry(e);
                  });
    }
    merge.loaded(read.row, read.version);
    Prompter& p = ctx.session.prompter();
    EditEnd end;
    typename RowMerge<Row>::CheckRow checkRow;
    if (check)
        checkRow = [&](const Row& r) { return check(dlg, r); };
    dlg.runUntilStored([&] {
        SaveEnd done = SaveEnd::Kept;
        bool clashed = false;
        const StoreTry tried = tryStore(
            p,
            [&] {
                try {
                    done = merge.saveOver(
                        p, [&] { return rowOf(dlg, dlg.entry(), id); }, checkRow,
                        [&](const Row& r, const RowVersion& claim, bool writeRow) {
                            const SubrecordStore store = ctx.store();
                            const SaveOutcome outcome = writeRow ? (store.*kind.update)(r, claim)
                                                                 : store.claim(kind.table, id, claim);
                            end.contested = end.contested || outcome == SaveOutcome::ChangedMeanwhile;
                            end.wrote = writeRow && outcome == SaveOutcome::Saved;
                            // The Edit ends with its save: no later save claims the version.
                            return typename RowMerge<Row>::Written{outcome, {}};
                        },
                        [&] {
                            auto now = storedNow(ctx, kind, id);
                            // Changed or deleted: a list that shows the record reads it again.
                            end.contested = end.contested || !now || now->version != read.version;
                            if (now && listNow)
                                listNow(now->row);
                            return now;
                        });
                } catch (const JobDatesClash&) {
                    clashed = true;
                }
            },
            true);
        if (clashed)
            return !datesClashed || !datesClashed();
        if (tried == StoreTry::Gone)
            return true;
        if (tried != StoreTry::Stored)
            return false;
        if (done == SaveEnd::Gone) {
            end.gone = true;
            return true;
        }
        if (done != SaveEnd::Saved)
            return false;
        listSaved(dlg.entry());
        end.saved = true;
        return true;
    });
    return end;
}

// An Edit's checks of the record as OK would store it (see editStored).
template <class Dialog, class Row> using EditCheck = std::function<bool(Dialog&, const Row&)>;

// The Edit of the stored record of a list row (id), by editStored; the row shows the
// record as stored when Edit is pressed, while its user is asked about it, and after an
// Edit that stored nothing over a record changed by someone else. A record deleted by
// someone else leaves the list once told. True when the record was written.
template <class Dialog, class Row, class Entry>
bool editRow(const PageContext& ctx, ReportList* list, int row, int id, const StoredKind<Row, Entry>& kind,
             const std::function<std::optional<Row>(Dialog&, const Entry&, int)>& rowOf,
             const EditCheck<Dialog, Row>& check, const std::function<void(const Entry&)>& listSaved) {
    const auto read = showStored(ctx, list, row, id, kind);
    if (!read)
        return false;
    const EditEnd end = editStored<Dialog, Row, Entry>(
        ctx, *read, id, kind, rowOf, listSaved,
        [&](const Row& now) { listStored(ctx, list, row, kind, now); }, {}, check);
    if (end.gone)
        list->removeRow(row);
    else if (!end.saved && end.contested)
        showStored(ctx, list, row, id, kind, true);
    return end.wrote;
}

// The Edit of a record whose list row shows the dialog's entry (every kind but documents);
// stored runs once OK's save is done, whether or not it had anything to write.
template <class Dialog, class Row, class Entry>
bool editListed(const PageContext& ctx, ReportList* list, int row, const StoredKind<Row, Entry>& kind,
                const std::function<std::optional<Row>(Dialog&, const Entry&, int)>& rowOf,
                const EditCheck<Dialog, Row>& check, const std::function<void(const Entry&)>& stored = {}) {
    const auto id = storedId(list, row);
    if (!id)
        return false;
    return editRow<Dialog, Row, Entry>(ctx, list, row, *id, kind, rowOf, check, [&](const Entry& e) {
        setCells(list, row, cells(e));
        if (stored)
            stored(e);
    });
}

// The check of an Edit whose dialog's own checks are all it has.
template <class Dialog, class Row> bool dialogChecks(Dialog& dlg, const Row&) {
    return dlg.entryPasses();
}

// The Add of a record dated by its first box (notes, reprimands, appraisals): stored
// first, then listed among the others by that date.
template <class Dialog, class Insert>
int addDated(const PageContext& ctx, ReportList* list, const Insert& insert) {
    Dialog dlg(ctx.session);
    int at = -1;
    dlg.runUntilStored([&] {
        const auto e = dlg.entry();
        const QDate date = dateOf(ctx, cells(e).first());
        return attempt(ctx, [&] {
            const int id = insert(e, date);
            at = list->addRow({rowKey(id), cells(e)},
                              leave::insertPosition(rowDates(list, ctx.session.shortdate), date));
        });
    });
    return at;
}

// The absence an entry describes, for storing; nothing (after saying so) when its reason
// is not one of the list's.
std::optional<AbsenceRow> absenceRowOf(const PageContext& ctx, const AbsenceEntry& e, const QDate& start,
                                       const QDate& end) {
    const auto code = ctx.store().reasonCode(e.reason);
    if (!code) {
        inform(ctx, QStringLiteral("Please choose a reason from the list"));
        return std::nullopt;
    }
    AbsenceRow r;
    r.personId = ctx.personId;
    r.startDate = start;
    r.endDate = end;
    r.days = leave::parseDays(e.days).value_or(Money());
    r.reason = *code;
    r.notes = e.notes.trimmed();
    return r;
}

// Fills a list in one batch, one row per stored record. An empty list shows the records
// where they are and makes a row's texts only when the view shows it (most pages of an
// employee are never opened); a list that holds rows already gets them after those.
template <class Row, class Key, class Cells>
void fillRows(ReportList* list, const QList<Row>& rows, const Key& keyOf, const Cells& cellsOf) {
    if (list->count() == 0) {
        // The view asks for a row's cells one after another: the last row made is kept.
        auto last = std::make_shared<std::pair<int, QStringList>>(-1, QStringList());
        list->showIndexed(
            int(rows.size()), [rows, keyOf](int i) { return keyOf(rows.at(i)); },
            [rows, cellsOf, last](int i, int column) {
                if (last->first != i)
                    *last = {i, cellsOf(rows.at(i))};
                return last->second.value(column);
            });
        return;
    }
    QList<ReportRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.append({keyOf(r), cellsOf(r)});
    list->addRows(std::move(out));
}

template <class Row, class Cells>
void fillRows(ReportList* list, const QList<Row>& rows, const Cells& cellsOf) {
    fillRows(
        list, rows, [](const Row& r) { return rowKey(r.id); }, cellsOf);
}

} // namespace

void inform(const PageContext& ctx, const QString& text) {
    ctx.session.prompter().inform(text);
}

QString datesClashMessage() {
    return QStringLiteral("Those dates clash with dates previously entered");
}

// ---- filling --------------------------------------------------------------------------

void fillNotes(ReportList* list, const QList<NoteRow>& rows, const ShortDate& sd) {
    fillRows(list, rows, [sd](const NoteRow& r) { return noteCells(r, sd); });
}

void fillAppraisals(ReportList* list, const QList<AppraisalRow>& rows, const ShortDate& sd) {
    fillRows(list, rows, [sd](const AppraisalRow& r) { return appraisalCells(r, sd); });
}

void fillHolidays(ReportList* list, const QList<HolidayRow>& rows, const ShortDate& sd) {
    fillRows(list, rows, [sd](const HolidayRow& r) { return holidayCells(r, sd); });
}

void fillReprimands(ReportList* list, const QList<ReprimandRow>& rows, const ShortDate& sd) {
    fillRows(list, rows, [sd](const ReprimandRow& r) { return reprimandCells(r, sd); });
}

void fillAbsences(ReportList* list, const QList<AbsenceRow>& rows, const ShortDate& sd) {
    fillRows(list, rows, [sd](const AbsenceRow& r) { return absenceCells(r, sd); });
}

void fillDocuments(ReportList* list, const QList<DocumentRow>& rows, const ShortDate& sd) {
    fillRows(
        list, rows, [](const DocumentRow& r) { return documents::documentKey(r.id, r.path); },
        [sd](const DocumentRow& r) { return documentCells(r, sd); });
}

bool deleteRow(const PageContext& ctx, Table table, ReportList* list, int row) {
    if (row < 0 || row >= list->count())
        return false;
    std::optional<int> id;
    if (table == Table::Document) {
        if (const auto key = documentOf(list, row))
            id = key->id;
    } else {
        id = storedId(list, row);
    }
    const bool ok = guard(ctx, [&] {
        if (id)
            ctx.store().deleterecord(table, *id);
    });
    if (ok)
        list->removeRow(row);
    return ok;
}

// ---- notes, reprimands, appraisals -------------------------------------------------------

int addNote(const PageContext& ctx, ReportList* list) {
    return addDated<frmNotes>(ctx, list, [&](const NoteEntry& e, const QDate& date) {
        return ctx.store().insertNote({0, ctx.personId, date, e.notes.trimmed()});
    });
}

bool editNote(const PageContext& ctx, ReportList* list, int row) {
    return editListed<frmNotes, NoteRow, NoteEntry>(
        ctx, list, row, kNote,
        [&](frmNotes&, const NoteEntry& e, int id) -> std::optional<NoteRow> {
            return NoteRow{id, ctx.personId, dateOf(ctx, e.date), e.notes.trimmed()};
        },
        &dialogChecks<frmNotes, NoteRow>);
}

int addReprimand(const PageContext& ctx, ReportList* list) {
    return addDated<frmReprimands>(ctx, list, [&](const ReprimandEntry& e, const QDate& date) {
        return ctx.store().insertReprimand(
            {0, ctx.personId, date, e.action.trimmed(), e.reason.trimmed(), e.notes.trimmed()});
    });
}

bool editReprimand(const PageContext& ctx, ReportList* list, int row) {
    return editListed<frmReprimands, ReprimandRow, ReprimandEntry>(
        ctx, list, row, kReprimand,
        [&](frmReprimands&, const ReprimandEntry& e, int id) -> std::optional<ReprimandRow> {
            return ReprimandRow{id,
                                ctx.personId,
                                dateOf(ctx, e.date),
                                e.action.trimmed(),
                                e.reason.trimmed(),
                                e.notes.trimmed()};
        },
        &dialogChecks<frmReprimands, ReprimandRow>);
}

bool checkLineManagers(Session& session, const QSqlDatabase& db) {
    bool any = false;
    if (!guarded(session.prompter(), [&] { any = SubrecordStore(db).haslinemanagers(); }))
        return false;
    if (!any)
        session.prompter().inform(
            QStringLiteral("There are currently no line managers assigned. This should be "
                           "done before an appraisal can be added. See help for details."),
            QStringLiteral("Quillfen"));
    return any;
}

int addAppraisal(const PageContext& ctx, ReportList* list) {
    return addDated<frmappraisal>(ctx, list, [&](const AppraisalEntry& e, const QDate& date) {
        return ctx.store().insertAppraisal(
            {0, ctx.personId, date, e.manager.trimmed(), e.rating.trimmed(), e.notes.trimmed()});
    });
}

bool editAppraisal(const PageContext& ctx, ReportList* list, int row) {
    return editListed<frmappraisal, AppraisalRow, AppraisalEntry>(
        ctx, list, row, kAppraisal,
        [&](frmappraisal&, const AppraisalEntry& e, int id) -> std::optional<AppraisalRow> {
            return AppraisalRow{id,
                                ctx.personId,
                                dateOf(ctx, e.date),
                                e.manager.trimmed(),
                                e.rating.trimmed(),
                                e.notes.trimmed()};
        },
        &dialogChecks<frmappraisal, AppraisalRow>);
}

// ---- holidays ----------------------------------------------------------------------------

void fillHolidayYears(const PageContext& ctx, QComboBox* combo11) {
    std::optional<int> earliest;
    if (ctx.personId > 0)
        earliest = ctx.store().earliestHolidayYear(ctx.personId);
    fillLookupCombo(combo11, leave::holidayYears(earliest, ctx.session.clock().today().year()));
}

void holidayyear(const PageContext& ctx, const HolidayPage& page) {
    page.ListView8->clear();
    const WholeNumber year = readWholeNumber(leave::yearOfText(page.combo11->currentText()));
    // A new employee whose early insert failed has no id yet: there is nothing to read.
    if (ctx.personId <= 0 || !year.isWhole())
        return;
    guard(ctx, [&] {
        fillHolidays(page.ListView8, ctx.store().holidaysOfYear(ctx.personId, int(year.value)),
                     ctx.session.shortdate);
    });
    holidaytotal(page);
}

void holidaytotal(const HolidayPage& page) {
    const Money total = leave::sumDays(columnTexts(page.ListView8, 2));
    setTextOf(page.text43, leave::daysText(total));
    if (const auto entitlement = leave::parseDays(textOf(page.text41)))
        setColour(page.text43, *entitlement < total ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

int addHoliday(const PageContext& ctx, const HolidayPage& page) {
    frmHoliday dlg(ctx.session);
    int at = -1;
    dlg.runUntilStored([&] {
        const HolidayEntry e = dlg.entry();
        const ShortDate& sd = ctx.session.shortdate;
        const QDate start = sd.parse(e.from);
        const QDate end = sd.parse(e.to);
        const Money days = leave::parseDays(e.days).value_or(Money());

        std::optional<Money> entitlement;
        const QString entitlementText = textOf(page.text41).trimmed();
        if (!entitlementText.isEmpty()) {
            entitlement = leave::parseDays(entitlementText);
            if (!entitlement) {
                // Mended on the Job Details page, not in the dialog.
                inform(ctx, QStringLiteral("The days holiday of the employee is not a number. Please correct "
                                           "it on the Job Details page"));
                return true;
            }
        }
        const Money taken = leave::parseDays(textOf(page.text43)).value_or(Money());

        const auto plan = leave::planHolidayAdd(page.combo11->currentText(), start, end, days,
                                                rowPeriods(page.ListView8, sd), entitlement, taken);
        switch (plan.step) {
        case leave::HolidayAddStep::WrongYear:
            inform(ctx, kWrongHolidayYear);
            return false;
        case leave::HolidayAddStep::Clash:
            inform(ctx, datesClashMessage());
            return false;
        case leave::HolidayAddStep::AskUnpaid: {
            const auto answer = ctx.session.prompter().ask(
                QStringLiteral(
                    "Not enough holiday entitlement left. Do you want to take the extra days as unpaid "
                    "leave"),
                Prompter::Buttons::YesNoCancel, Prompter::Answer::Yes);
            if (answer == Prompter::Answer::Cancel)
                return true;
            if (answer == Prompter::Answer::Yes) {
                const auto split = leave::splitUnpaid(start, end, days, *entitlement, taken);
                return attempt(ctx, [&] {
                    const SplitIds ids = ctx.store().writeUnpaidSplit(ctx.personId, split, e.notes);
                    if (split.hasHoliday)
                        page.ListView8->addRow({rowKey(ids.holidayId),
                                                {sd.format(split.holidayFrom), sd.format(split.holidayTo),
                                                 leave::daysText(split.holidayDays), e.notes}},
                                               leave::insertPosition(rowDates(page.ListView8, sd), start));
                    if (page.ListView6)
                        page.ListView6->addRow(
                            {rowKey(ids.absenceId),
                             {sd.format(split.absenceFrom), sd.format(split.absenceTo),
                              leave::daysText(split.absenceDays), QStringLiteral("Unpaid Leave"), e.notes}},
                            leave::insertPosition(rowDates(page.ListView6, sd), split.absenceFrom));
                    holidaytotal(page);
                });
            }
            break;
        }
        case leave::HolidayAddStep::Store:
            break;
        }

        return attempt(ctx, [&] {
            const int id = ctx.store().insertHoliday({0, ctx.personId, start, end, days, e.notes.trimmed()});
            at = page.ListView8->addRow({rowKey(id), cells(e)}, plan.insertAt);
            setTextOf(page.text43, leave::daysText(taken + days));
            if (plan.step == leave::HolidayAddStep::AskUnpaid)
                setColour(page.text43, QColor(255, 0, 0));
        });
    });
    return at;
}

bool editHoliday(const PageContext& ctx, const HolidayPage& page, int row) {
    const ShortDate& sd = ctx.session.shortdate;
    const QString key = page.ListView8->key(row);
    const bool stored = editListed<frmHoliday, HolidayRow, HolidayEntry>(
        ctx, page.ListView8, row, kHoliday,
        [&](frmHoliday&, const HolidayEntry& e, int id) -> std::optional<HolidayRow> {
            return HolidayRow{id,
                              ctx.personId,
                              sd.parse(e.from),
                              sd.parse(e.to),
                              leave::parseDays(e.days).value_or(Money()),
                              e.notes.trimmed()};
        },
        [&](frmHoliday& dlg, const HolidayRow& r) {
            if (!dlg.entryPasses())
                return false;
            // The list and its days taken hold one year: as Add does, a holiday of another
            // year is entered with that year chosen.
            if (!leave::isHolidayYear(page.combo11->currentText(), r.dateFrom)) {
                inform(ctx, kWrongHolidayYear);
                return false;
            }
            // As Add does, over the employee's other holidays of that year.
            QList<leave::Period> others;
            for (const HolidayRow& h : ctx.store().holidaysOfYear(ctx.personId, r.dateFrom.year())) {
                if (h.id != r.id)
                    others.append({h.dateFrom, h.dateTo});
            }
            if (leave::datesClash(r.dateFrom, r.dateTo, others)) {
                inform(ctx, datesClashMessage());
                return false;
            }
            return true;
        });
    // The Edit shows the holiday as stored now, which someone else may have moved into
    // another year: it then leaves this year's list.
    if (const int at = key.isEmpty() ? -1 : page.ListView8->findKey(key); at >= 0) {
        const QDate start = sd.parse(page.ListView8->text(at, 0).trimmed());
        if (start.isValid() && !leave::isHolidayYear(page.combo11->currentText(), start))
            page.ListView8->removeRow(at);
    }
    holidaytotal(page);
    return stored;
}

bool deleteHoliday(const PageContext& ctx, const HolidayPage& page, int row) {
    const bool ok = deleteRow(ctx, Table::Holiday, page.ListView8, row);
    holidaytotal(page);
    return ok;
}

// ---- absences ----------------------------------------------------------------------------

void checktraining(const PageContext& ctx, const QDate& start, const QDate& end) {
    QList<leave::TrainingBooking> hits;
    guard(ctx, [&] { hits = ctx.store().trainingBookingsOverlapping(ctx.personId, start, end); });
    for (const auto& b : hits)
        inform(ctx, leave::trainingWarning(b, ctx.session.shortdate));
}

void countsickness(const PageContext& ctx, ReportList* list, const QDate& yearOf) {
    if (const auto warning = leave::sicknessWarning(absenceRows(list, ctx.session.shortdate), yearOf,
                                                    ctx.session.options().optnodaysabsence))
        inform(ctx, *warning);
}

int addAbsence(const PageContext& ctx, ReportList* list) {
    frmabsence dlg(ctx.session);
    int at = -1;
    QDate start;
    dlg.runUntilStored([&] {
        const AbsenceEntry e = dlg.entry();
        start = dateOf(ctx, e.from);
        const QDate end = dateOf(ctx, e.to);
        checktraining(ctx, start, end);
        const auto plan = leave::planAbsenceAdd(absenceRows(list, ctx.session.shortdate), start, end);
        if (plan.clash) {
            inform(ctx, QStringLiteral("Those dates are already booked as absent"));
            return false;
        }
        bool unknownReason = false;
        const bool done = attempt(ctx, [&] {
            const auto r = absenceRowOf(ctx, e, start, end);
            if (!r) {
                unknownReason = true;
                return;
            }
            const int id = ctx.store().insertAbsence(*r);
            at = list->addRow({rowKey(id), cells(e)}, plan.insertAt);
        });
        if (unknownReason)
            dlg.focusReason();
        return done && !unknownReason;
    });
    if (at >= 0 && ctx.session.options().optnodaysabsence != 0)
        countsickness(ctx, list, start);
    return at;
}

bool editAbsence(const PageContext& ctx, ReportList* list, int row, bool doubleClick) {
    // A save reads the boxes again after taking what someone else stored: each period is
    // warned about once.
    std::optional<leave::Period> warned;
    std::optional<AbsenceEntry> saved; // OK's entry once its save is done
    const bool wrote = editListed<frmabsence, AbsenceRow, AbsenceEntry>(
        ctx, list, row, kAbsence,
        [&](frmabsence& dlg, const AbsenceEntry& e, int id) -> std::optional<AbsenceRow> {
            auto r = absenceRowOf(ctx, e, dateOf(ctx, e.from), dateOf(ctx, e.to));
            if (!r) {
                dlg.focusReason();
                return std::nullopt;
            }
            r->id = id;
            return r;
        },
        [&](frmabsence& dlg, const AbsenceRow& r) {
            if (!dlg.entryPasses())
                return false;
            if (doubleClick && (!warned || warned->from != r.startDate || warned->to != r.endDate)) {
                checktraining(ctx, r.startDate, r.endDate);
                warned = leave::Period{r.startDate, r.endDate};
            }
            // As Add does, over the employee's other absences.
            QList<leave::AbsenceListRow> others = absenceRows(list, ctx.session.shortdate);
            others.removeAt(row);
            if (leave::planAbsenceAdd(others, r.startDate, r.endDate).clash) {
                inform(ctx, QStringLiteral("Those dates are already booked as absent"));
                return false;
            }
            return true;
        },
        [&](const AbsenceEntry& e) { saved = e; });
    if (saved && leave::isSickness(saved->reason) && ctx.session.options().optnodaysabsence != 0)
        countsickness(ctx, list, dateOf(ctx, saved->from));
    return wrote;
}

bool absent(const PageContext& ctx, ReportList* list) {
    if (ctx.personId <= 0) {
        inform(ctx, QStringLiteral("Please save the employee before recording an absence"));
        return false;
    }
    const ShortDate& sd = ctx.session.shortdate;
    const QDate today = ctx.session.clock().today();
    checktraining(ctx, today, today);
    switch (leave::absentStep(absenceRows(list, sd), today)) {
    case leave::AbsentStep::AlreadyAbsent:
        inform(ctx, QStringLiteral("The employee is already down as absent today"));
        return false;
    case leave::AbsentStep::AlreadyToday:
        inform(ctx, QStringLiteral("This person is already shown as being absent for today"));
        return false;
    case leave::AbsentStep::Extend: {
        const auto id = storedId(list, 0);
        if (!id)
            return false;
        std::optional<Money> days;
        if (!guard(ctx, [&] { days = ctx.store().extendSickness(*id, today); }))
            return false;
        if (!days) {
            // Someone else changed or deleted that absence since it was listed: the row
            // shows it as stored now, and nothing is recorded until the user looks again.
            showStored(ctx, list, 0, *id, kAbsence, true);
            inform(ctx, QStringLiteral("The absence that ended yesterday has been changed by someone else "
                                       "since you opened this employee, so nothing was recorded. Please "
                                       "look at the absences and press Absent again."));
            return false;
        }
        list->setText(0, 1, sd.format(today));
        list->setText(0, 2, leave::daysText(*days));
        return true;
    }
    case leave::AbsentStep::New:
        break;
    }
    return guard(ctx, [&] {
        AbsenceRow r;
        r.personId = ctx.personId;
        r.startDate = r.endDate = today;
        r.days = Money::fromUnits(10000);
        r.reason = QStringLiteral("S");
        const int id = ctx.store().insertAbsence(r);
        list->addRow({rowKey(id),
                      {sd.format(today), sd.format(today), QStringLiteral("1"), leave::kSickness, QString()}},
                     0);
    });
}

// ---- job history -------------------------------------------------------------------------
//
// The Job History page's operations live in jobhistorypage.cpp; a filed period is edited
// as every record is, through editStored, as the kind of record below.

namespace {

// A filed period in its dialog, as the page lists it.
JobEntry jobShown(const JobHistoryRow& r, const ShortDate& sd) {
    const jobhistory::Row listed = jobModelRow(r);
    return {dateText(listed.from, sd), dateText(listed.to, sd), listed.position, listed.salary, listed.notes};
}

// A salary's plain form: the amount, whatever decimals it was typed or listed with.
QVariant salaryValue(const JobHistoryRow& r) {
    return r.salary ? fieldValue(r.salary->toPlainString()) : QVariant();
}

// A filed period is written as its dialog gives it, trimmed (filedJob); the page's model
// lists it.
const StoredKind<JobHistoryRow, JobEntry> kJob{
    QStringLiteral("job"),
    Table::JobHistory,
    &SubrecordStore::job,
    &SubrecordStore::updateJobHistory,
    nullptr,
    &jobShown,
    {{QStringLiteral("Date from"), &JobEntry::from,
      [](const JobHistoryRow& r) { return fieldValue(r.dateFrom); }},
     {QStringLiteral("Date to"), &JobEntry::to, [](const JobHistoryRow& r) { return fieldValue(r.dateTo); }},
     {QStringLiteral("Position"), &JobEntry::position,
      [](const JobHistoryRow& r) { return trimmedText(r.position); }},
     {QStringLiteral("Salary"), &JobEntry::salary, &salaryValue},
     {QStringLiteral("Notes"), &JobEntry::notes,
      [](const JobHistoryRow& r) { return trimmedText(r.notes); }}}};

} // namespace

FiledPeriodEdit
editFiledPeriod(const PageContext& ctx, const Versioned<JobHistoryRow>& read,
                const std::function<std::optional<JobHistoryRow>(const JobEntry& typed, int id)>& rowOf,
                const std::function<void(const JobEntry&)>& listSaved,
                const std::function<bool()>& datesClashed) {
    const EditEnd end = editStored<frmJobHistory, JobHistoryRow, JobEntry>(
        ctx, read, read.row.id, kJob,
        [&](frmJobHistory&, const JobEntry& typed, int id) { return rowOf(typed, id); }, listSaved, {},
        datesClashed);
    return {end.saved, end.contested};
}

// ---- documents ---------------------------------------------------------------------------

int attachDocument(const PageContext& ctx, ReportList* list, const QString& droppedPath) {
    frmAddDoc dlg(ctx.session);
    if (!droppedPath.isEmpty())
        dlg.setEntry({QFileInfo(droppedPath).fileName(), droppedPath, QString()});
    int at = -1;
    dlg.runUntilStored([&] {
        const DocumentEntry e = dlg.entry();
        const QDate today = ctx.session.clock().today();
        return attempt(ctx, [&] {
            const int id = ctx.store().insertDocument({0, ctx.personId, today, e.path, e.title, e.notes});
            at = list->addRow({documents::documentKey(id, e.path),
                               {ctx.session.shortdate.format(today), e.title, e.notes, QString()}});
        });
    });
    return at;
}

bool editDocument(const PageContext& ctx, ReportList* list, int row) {
    const auto key = documentOf(list, row);
    if (!key)
        return false;
    const int id = key->id;
    return editRow<frmAddDoc, DocumentRow, DocumentEntry>(
        ctx, list, row, id, kDocument,
        [&](frmAddDoc&, const DocumentEntry& e, int) -> std::optional<DocumentRow> {
            return DocumentRow{id, ctx.personId, QDate(), e.path, e.title, e.notes};
        },
        &dialogChecks<frmAddDoc, DocumentRow>,
        [&](const DocumentEntry& e) {
            list->setText(row, 1, e.title);
            list->setText(row, 2, e.notes);
            list->setKey(row, documents::documentKey(id, e.path));
        });
}

bool detachDocument(const PageContext& ctx, ReportList* list, int row) {
    // A row without a stored document (a dropped one) is left alone.
    if (!documentOf(list, row))
        return false;
    return deleteRow(ctx, Table::Document, list, row);
}

void openDocumentRow(Session& session, const ReportList* list, int row) {
    // A row without a stored document (a dropped one) opens nothing.
    if (const auto key = documentOf(list, row))
        documents::opendocument(session, key->path);
}

} // namespace qf::pages
