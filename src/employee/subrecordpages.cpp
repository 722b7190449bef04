#include "subrecordpages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "documentrules.h"
#include "errors.h"
#include "frmAddDoc.h"
#include "frmHoliday.h"
#include "frmJobHistory.h"
#include "frmNotes.h"
#include "frmReprimands.h"
#include "frmabsence.h"
#include "frmappraisal.h"
#include "guard.h"
#include "seams.h"
#include "session.h"
#include "subrecordlists.h"

namespace qf::pages {

using namespace subrecords;

namespace {

const QString kClash = QStringLiteral("Those dates clash with dates previously entered");

QString dateText(const QDate& d, const ShortDate& sd) {
    return d.isValid() ? sd.format(d) : QString();
}

bool runDialog(Session& session, RecordDialog& dlg) {
    session.dialogs().run(dlg);
    return dlg.ok();
}

void inform(const PageContext& ctx, const QString& text) {
    ctx.session.prompter().inform(text);
}

bool guard(const PageContext& ctx, const std::function<void()>& body) {
    return guarded(ctx.session.prompter(), body);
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

void appendRows(QTreeWidget* list, QList<QTreeWidgetItem*> items) {
    list->addTopLevelItems(items);
}

QTreeWidgetItem* makeRow(const QString& key, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(cells);
    setItemKey(item, key);
    return item;
}

// The id of a row that stands for a stored record; a DbError-free refusal otherwise.
std::optional<int> storedId(QTreeWidgetItem* row) {
    return row ? itemId(row) : std::nullopt;
}

// An update that found no row: the record was deleted meanwhile (by another user, say).
// Raised so the guard reports it and the list row keeps what is really stored.
void mustExist(bool found) {
    if (!found)
        throw AppError(errnum::NotFound, QStringLiteral("This record has been deleted"));
}

void setCells(QTreeWidgetItem* row, const QStringList& cells) {
    for (int i = 0; i < cells.size(); ++i)
        row->setText(i, cells.at(i));
}

// A list row shows the dialog's boxes as typed; the store gets them trimmed.
QStringList cells(const frmNotes& d) {
    return {d.Text1->text(), d.Text2->toPlainText()};
}
QStringList cells(const frmReprimands& d) {
    return {d.Text1->text(), d.Text2->text(), d.Text3->text(), d.Text4->toPlainText()};
}
QStringList cells(const frmappraisal& d) {
    return {d.Text1->text(), d.Text2->currentText(), d.Text3->text(), d.Text4->toPlainText()};
}
QStringList cells(const frmHoliday& d) {
    return {d.Text1->text(), d.Text2->text(), d.Text3->text(), d.Text4->toPlainText()};
}
QStringList cells(const frmabsence& d) {
    return {d.Text1->text(), d.Text2->text(), d.Text3->text(), d.Text4->currentText(),
            d.Text5->toPlainText()};
}
QStringList cells(const frmJobHistory& d, const QString& period) {
    return {period, d.Text3->currentText(), d.Text4->text(), d.Text5->toPlainText()};
}

// An Edit starts its dialog from the row's cells.
void loadRow(frmNotes& d, const QTreeWidgetItem* row) {
    d.Text1->setText(row->text(0));
    d.Text2->setPlainText(row->text(1));
}
void loadRow(frmReprimands& d, const QTreeWidgetItem* row) {
    d.Text1->setText(row->text(0));
    d.Text2->setText(row->text(1));
    d.Text3->setText(row->text(2));
    d.Text4->setPlainText(row->text(3));
}
void loadRow(frmappraisal& d, const QTreeWidgetItem* row) {
    d.Text1->setText(row->text(0));
    d.Text2->setEditText(row->text(1));
    d.Text3->setText(row->text(2));
    d.Text4->setPlainText(row->text(3));
}
void loadRow(frmHoliday& d, const QTreeWidgetItem* row) {
    d.Text1->setText(row->text(0));
    d.Text2->setText(row->text(1));
    d.Text3->setText(row->text(2));
    d.Text4->setPlainText(row->text(3).trimmed());
}
void loadRow(frmabsence& d, const QTreeWidgetItem* row) {
    d.Text1->setText(row->text(0));
    d.Text2->setText(row->text(1));
    d.Text3->setText(row->text(2));
    d.Text4->setEditText(row->text(3));
    d.Text5->setPlainText(row->text(4).trimmed());
}

// The Add of a record dated by Text1 (notes, reprimands, appraisals): stored first, then
// listed among the others by that date.
template <class Dialog, class Insert>
QTreeWidgetItem* addDated(const PageContext& ctx, QTreeWidget* list, const Insert& insert) {
    Dialog dlg(ctx.session);
    if (!runDialog(ctx.session, dlg))
        return nullptr;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate date = sd.parse(dlg.Text1->text().trimmed());
    QTreeWidgetItem* item = nullptr;
    guard(ctx, [&] {
        const int id = insert(dlg, date);
        item = insertListRow(list, leave::insertPosition(rowDates(list, sd), date), rowKey(id), cells(dlg));
    });
    return item;
}

// The Edit of a stored row: the row takes the dialog's boxes once the record is stored.
template <class Dialog, class Update>
bool editStored(const PageContext& ctx, QTreeWidgetItem* row, const Update& update) {
    const auto id = storedId(row);
    if (!id)
        return false;
    Dialog dlg(ctx.session);
    loadRow(dlg, row);
    if (!runDialog(ctx.session, dlg))
        return false;
    return guard(ctx, [&] {
        mustExist(update(dlg, *id));
        setCells(row, cells(dlg));
    });
}

// The absence a dialog describes, for storing; nothing (after saying so) when its reason
// is not one of the list's.
std::optional<AbsenceRow> absenceOf(const PageContext& ctx, const frmabsence& dlg, const QDate& start,
                                    const QDate& end) {
    const auto code = reasonCode(ctx.db, dlg.Text4->currentText());
    if (!code) {
        inform(ctx, QStringLiteral("Please choose a reason from the list"));
        return std::nullopt;
    }
    AbsenceRow r;
    r.personId = ctx.personId;
    r.startDate = start;
    r.endDate = end;
    r.days = leave::parseDays(dlg.Text3->text()).value_or(Money());
    r.reason = *code;
    r.notes = dlg.Text5->toPlainText().trimmed();
    return r;
}

} // namespace

// ---- filling --------------------------------------------------------------------------

void fillNotes(QTreeWidget* list, const QList<NoteRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const NoteRow& r : rows)
        items.append(makeRow(rowKey(r.id), {dateText(r.date, sd), r.description.trimmed()}));
    appendRows(list, items);
}

void fillAppraisals(QTreeWidget* list, const QList<AppraisalRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const AppraisalRow& r : rows)
        items.append(makeRow(rowKey(r.id), {dateText(r.adate, sd), r.manager.trimmed(), r.rating.trimmed(),
                                            r.notes.trimmed()}));
    appendRows(list, items);
}

void fillHolidays(QTreeWidget* list, const QList<HolidayRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const HolidayRow& r : rows)
        items.append(makeRow(rowKey(r.id), {dateText(r.dateFrom, sd), dateText(r.dateTo, sd),
                                            leave::daysText(r.days), r.notes}));
    appendRows(list, items);
}

void fillJobHistory(QTreeWidget* list, const QList<JobHistoryRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const JobHistoryRow& r : rows)
        items.append(
            makeRow(rowKey(r.id), {leave::jobRowText(r.dateFrom, r.dateTo, sd), r.position.trimmed(),
                                   r.salary ? r.salary->toString(2) : QString(), r.notes.trimmed()}));
    appendRows(list, items);
}

void fillReprimands(QTreeWidget* list, const QList<ReprimandRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const ReprimandRow& r : rows)
        items.append(makeRow(
            rowKey(r.id), {dateText(r.date, sd), r.action.trimmed(), r.reason.trimmed(), r.notes.trimmed()}));
    appendRows(list, items);
}

void fillAbsences(QTreeWidget* list, const QList<AbsenceRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const AbsenceRow& r : rows)
        items.append(makeRow(rowKey(r.id),
                             {dateText(r.startDate, sd), dateText(r.endDate, sd), leave::daysText(r.days),
                              r.reasonText, r.notes.value_or(QString()).trimmed()}));
    appendRows(list, items);
}

void fillDocuments(QTreeWidget* list, const QList<DocumentRow>& rows, const ShortDate& sd) {
    QList<QTreeWidgetItem*> items;
    for (const DocumentRow& r : rows)
        items.append(makeRow(documents::documentKey(r.id, r.path),
                             {dateText(r.date, sd), r.title, r.notes.trimmed(), QString()}));
    appendRows(list, items);
}

bool deleteRow(const PageContext& ctx, Table table, QTreeWidgetItem* row) {
    if (!row)
        return false;
    std::optional<int> id;
    if (table == Table::Document) {
        if (const auto key = documents::parseDocumentKey(itemKey(row)))
            id = key->id;
    } else {
        id = storedId(row);
    }
    const bool ok = guard(ctx, [&] {
        if (id)
            deleterecord(ctx.db, table, *id);
    });
    if (ok)
        delete row;
    return ok;
}

// ---- notes, reprimands, appraisals -------------------------------------------------------

QTreeWidgetItem* addNote(const PageContext& ctx, QTreeWidget* list) {
    return addDated<frmNotes>(ctx, list, [&](const frmNotes& dlg, const QDate& date) {
        return insertNote(ctx.db, {0, ctx.personId, date, dlg.Text2->toPlainText().trimmed()});
    });
}

bool editNote(const PageContext& ctx, QTreeWidgetItem* row) {
    return editStored<frmNotes>(ctx, row, [&](const frmNotes& dlg, int id) {
        return updateNote(ctx.db, {id, ctx.personId, ctx.session.shortdate.parse(dlg.Text1->text().trimmed()),
                                   dlg.Text2->toPlainText().trimmed()});
    });
}

QTreeWidgetItem* addReprimand(const PageContext& ctx, QTreeWidget* list) {
    return addDated<frmReprimands>(ctx, list, [&](const frmReprimands& dlg, const QDate& date) {
        return insertReprimand(ctx.db, {0, ctx.personId, date, dlg.Text2->text().trimmed(),
                                        dlg.Text3->text().trimmed(), dlg.Text4->toPlainText().trimmed()});
    });
}

bool editReprimand(const PageContext& ctx, QTreeWidgetItem* row) {
    return editStored<frmReprimands>(ctx, row, [&](const frmReprimands& dlg, int id) {
        return updateReprimand(ctx.db,
                               {id, ctx.personId, ctx.session.shortdate.parse(dlg.Text1->text().trimmed()),
                                dlg.Text2->text().trimmed(), dlg.Text3->text().trimmed(),
                                dlg.Text4->toPlainText().trimmed()});
    });
}

bool checkLineManagers(Session& session, const QSqlDatabase& db) {
    bool any = false;
    if (!guarded(session.prompter(), [&] { any = haslinemanagers(db); }))
        return false;
    if (!any)
        session.prompter().inform(
            QStringLiteral("There are currently no line managers assigned. This should be "
                           "done before an appraisal can be added. See help for details."),
            QStringLiteral("Quillfen"));
    return any;
}

QTreeWidgetItem* addAppraisal(const PageContext& ctx, QTreeWidget* list) {
    return addDated<frmappraisal>(ctx, list, [&](const frmappraisal& dlg, const QDate& date) {
        return insertAppraisal(ctx.db, {0, ctx.personId, date, dlg.Text2->currentText().trimmed(),
                                        dlg.Text3->text().trimmed(), dlg.Text4->toPlainText().trimmed()});
    });
}

bool editAppraisal(const PageContext& ctx, QTreeWidgetItem* row) {
    return editStored<frmappraisal>(ctx, row, [&](const frmappraisal& dlg, int id) {
        return updateAppraisal(ctx.db,
                               {id, ctx.personId, ctx.session.shortdate.parse(dlg.Text1->text().trimmed()),
                                dlg.Text2->currentText().trimmed(), dlg.Text3->text().trimmed(),
                                dlg.Text4->toPlainText().trimmed()});
    });
}

// ---- holidays ----------------------------------------------------------------------------

void fillHolidayYears(const PageContext& ctx, QComboBox* combo11) {
    std::optional<int> earliest;
    if (ctx.personId > 0)
        guard(ctx, [&] { earliest = earliestHolidayYear(ctx.db, ctx.personId); });
    const QString text = combo11->currentText();
    QSignalBlocker block(combo11);
    combo11->clear();
    combo11->addItems(leave::holidayYears(earliest, ctx.session.clock().today().year()));
    combo11->setEditText(text);
}

void holidayYearLostFocus(QComboBox* combo11) {
    if (combo11->currentText().trimmed().size() != 4)
        combo11->setEditText(QString());
}

void holidayyear(const PageContext& ctx, const HolidayPage& page) {
    page.ListView8->clear();
    bool ok = false;
    const int year = leave::yearOfText(page.combo11->currentText()).toInt(&ok);
    // A new employee whose early insert failed has no id yet: there is nothing to read.
    if (ctx.personId <= 0 || !ok)
        return;
    guard(ctx, [&] {
        fillHolidays(page.ListView8, holidaysOfYear(ctx.db, ctx.personId, year), ctx.session.shortdate);
    });
    holidaytotal(page);
}

void recountholiday(const HolidayPage& page) {
    setTextOf(page.text43, leave::daysText(leave::sumDays(columnTexts(page.ListView8, 2))));
}

void holidaytotal(const HolidayPage& page) {
    const Money total = leave::sumDays(columnTexts(page.ListView8, 2));
    setTextOf(page.text43, leave::daysText(total));
    if (const auto entitlement = leave::parseDays(textOf(page.text41)))
        setColour(page.text43, *entitlement < total ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

QTreeWidgetItem* addHoliday(const PageContext& ctx, const HolidayPage& page) {
    frmHoliday dlg(ctx.session);
    if (!runDialog(ctx.session, dlg))
        return nullptr;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate start = sd.parse(dlg.Text1->text());
    const QDate end = sd.parse(dlg.Text2->text());
    const Money days = leave::parseDays(dlg.Text3->text()).value_or(Money());

    std::optional<Money> entitlement;
    const QString entitlementText = textOf(page.text41).trimmed();
    if (!entitlementText.isEmpty()) {
        entitlement = leave::parseDays(entitlementText);
        if (!entitlement) {
            inform(ctx,
                   QStringLiteral("The days holiday of the employee is not a number. Please correct it on "
                                  "the Job Details page"));
            return nullptr;
        }
    }
    const Money taken = leave::parseDays(textOf(page.text43)).value_or(Money());

    const auto plan = leave::planHolidayAdd(page.combo11->currentText(), start, end, days,
                                            rowPeriods(page.ListView8, sd), entitlement, taken);
    switch (plan.step) {
    case leave::HolidayAddStep::WrongYear:
        inform(ctx, QStringLiteral("Please select the correct holiday year before entering days off for that "
                                   "year\rHolidays that overlap from one year to the next must be entered "
                                   "individually"));
        return nullptr;
    case leave::HolidayAddStep::Clash:
        inform(ctx, kClash);
        return nullptr;
    case leave::HolidayAddStep::AskUnpaid: {
        const auto answer = ctx.session.prompter().ask(
            QStringLiteral(
                "Not enough holiday entitlement left. Do you want to take the extra days as unpaid "
                "leave"),
            Prompter::Buttons::YesNoCancel, Prompter::Answer::Yes);
        if (answer == Prompter::Answer::Cancel)
            return nullptr;
        if (answer == Prompter::Answer::Yes) {
            const auto split = leave::splitUnpaid(start, end, days, *entitlement, taken);
            guard(ctx, [&] {
                const SplitIds ids = writeUnpaidSplit(ctx.db, ctx.personId, split, dlg.Text4->toPlainText());
                if (split.hasHoliday)
                    insertListRow(page.ListView8, leave::insertPosition(rowDates(page.ListView8, sd), start),
                                  rowKey(ids.holidayId),
                                  {sd.format(split.holidayFrom), sd.format(split.holidayTo),
                                   leave::daysText(split.holidayDays), dlg.Text4->toPlainText()});
                if (page.ListView6)
                    insertListRow(page.ListView6,
                                  leave::insertPosition(rowDates(page.ListView6, sd), split.absenceFrom),
                                  rowKey(ids.absenceId),
                                  {sd.format(split.absenceFrom), sd.format(split.absenceTo),
                                   leave::daysText(split.absenceDays), QStringLiteral("Unpaid Leave"),
                                   QString()});
                recountholiday(page);
            });
            return nullptr;
        }
        break;
    }
    case leave::HolidayAddStep::Store:
        break;
    }

    QTreeWidgetItem* item = nullptr;
    guard(ctx, [&] {
        const int id =
            insertHoliday(ctx.db, {0, ctx.personId, start, end, days, dlg.Text4->toPlainText().trimmed()});
        item = insertListRow(page.ListView8, plan.insertAt, rowKey(id), cells(dlg));
        setTextOf(page.text43, leave::daysText(taken + days));
        if (plan.step == leave::HolidayAddStep::AskUnpaid)
            setColour(page.text43, QColor(255, 0, 0));
    });
    return item;
}

bool editHoliday(const PageContext& ctx, const HolidayPage& page, QTreeWidgetItem* row) {
    const auto id = storedId(row);
    if (!id)
        return false;
    frmHoliday dlg(ctx.session);
    loadRow(dlg, row);
    if (!runDialog(ctx.session, dlg))
        return false;
    const ShortDate& sd = ctx.session.shortdate;
    const bool ok = guard(ctx, [&] {
        mustExist(updateHoliday(ctx.db,
                                {*id, ctx.personId, sd.parse(dlg.Text1->text()), sd.parse(dlg.Text2->text()),
                                 leave::parseDays(dlg.Text3->text()).value_or(Money()),
                                 dlg.Text4->toPlainText().trimmed()}));
        setCells(row, cells(dlg));
    });
    recountholiday(page);
    return ok;
}

bool deleteHoliday(const PageContext& ctx, const HolidayPage& page, QTreeWidgetItem* row) {
    const bool ok = deleteRow(ctx, Table::Holiday, row);
    recountholiday(page);
    return ok;
}

// ---- absences ----------------------------------------------------------------------------

void checktraining(const PageContext& ctx, const QDate& start, const QDate& end) {
    QList<leave::TrainingBooking> hits;
    guard(ctx, [&] { hits = trainingBookingsOverlapping(ctx.db, ctx.personId, start, end); });
    for (const auto& b : hits)
        inform(ctx, leave::trainingWarning(b, ctx.session.shortdate));
}

void countsickness(const PageContext& ctx, QTreeWidget* list, const QDate& yearOf) {
    if (const auto warning = leave::sicknessWarning(absenceRows(list, ctx.session.shortdate), yearOf,
                                                    ctx.session.optnodaysabsence))
        inform(ctx, *warning);
}

QTreeWidgetItem* addAbsence(const PageContext& ctx, QTreeWidget* list) {
    frmabsence dlg(ctx.session);
    if (!runDialog(ctx.session, dlg))
        return nullptr;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate start = sd.parse(dlg.Text1->text().trimmed());
    const QDate end = sd.parse(dlg.Text2->text().trimmed());
    checktraining(ctx, start, end);
    const auto plan = leave::planAbsenceAdd(absenceRows(list, sd), start, end);
    if (plan.clash) {
        inform(ctx, QStringLiteral("Those dates are already booked as absent"));
        return nullptr;
    }
    QTreeWidgetItem* item = nullptr;
    guard(ctx, [&] {
        const auto r = absenceOf(ctx, dlg, start, end);
        if (!r)
            return;
        const int id = insertAbsence(ctx.db, *r);
        item = insertListRow(list, plan.insertAt, rowKey(id), cells(dlg));
    });
    if (item && ctx.session.optnodaysabsence != 0)
        countsickness(ctx, list, start);
    return item;
}

bool editAbsence(const PageContext& ctx, QTreeWidgetItem* row, bool doubleClick) {
    const auto id = storedId(row);
    if (!id)
        return false;
    frmabsence dlg(ctx.session);
    loadRow(dlg, row);
    if (!runDialog(ctx.session, dlg))
        return false;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate start = sd.parse(dlg.Text1->text().trimmed());
    const QDate end = sd.parse(dlg.Text2->text().trimmed());
    if (doubleClick)
        checktraining(ctx, start, end);
    bool stored = false;
    guard(ctx, [&] {
        auto r = absenceOf(ctx, dlg, start, end);
        if (!r)
            return;
        r->id = *id;
        mustExist(updateAbsence(ctx.db, *r));
        setCells(row, cells(dlg));
        stored = true;
    });
    if (stored && dlg.Text4->currentText().trimmed().compare(u"Sickness", Qt::CaseInsensitive) == 0 &&
        ctx.session.optnodaysabsence != 0)
        countsickness(ctx, row->treeWidget(), start);
    return stored;
}

bool absent(const PageContext& ctx, QTreeWidget* list) {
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
        QTreeWidgetItem* top = list->topLevelItem(0);
        const auto id = storedId(top);
        const Money days = leave::parseDays(top->text(2)).value_or(Money()) + Money::fromUnits(10000);
        return guard(ctx, [&] {
            if (id)
                mustExist(extendAbsence(ctx.db, *id, today, days));
            top->setText(1, sd.format(today));
            top->setText(2, leave::daysText(days));
        });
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
        const int id = insertAbsence(ctx.db, r);
        insertListRow(
            list, 0, rowKey(id),
            {sd.format(today), sd.format(today), QStringLiteral("1"), QStringLiteral("Sickness"), QString()});
    });
}

// ---- job history -------------------------------------------------------------------------

JobDetailsChange addJob(const PageContext& ctx, QTreeWidget* list, const QString& employeeStart) {
    JobDetailsChange out;
    frmJobHistory dlg(ctx.session);
    if (!runDialog(ctx.session, dlg))
        return out;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate start = sd.parse(dlg.Text1->text());
    const QDate end = sd.parse(dlg.Text2->text());
    const QDate employeeStartDate = sd.parse(employeeStart);
    if (employeeStartDate.isValid() && employeeStartDate > start) {
        inform(ctx,
               QStringLiteral("You cannot enter a history where the startdate of this position comes before "
                              "the employees startdate."));
        return out;
    }
    const QList<leave::Period> periods = jobRowPeriods(list, sd);
    if (end.isValid() && leave::jobDatesClash(start, end, periods)) {
        inform(ctx, kClash);
        return out;
    }
    const leave::JobAddPlan plan = leave::planJobAdd(periods, start, end);

    JobHistoryRow r;
    r.personId = ctx.personId;
    r.dateFrom = plan.storeFrom;
    r.dateTo = plan.storeTo;
    if (plan.newCurrent) {
        // The job that was current is closed on the new job's first day.
        const QTreeWidgetItem* former = list->topLevelItem(0);
        const auto salary = leave::salaryValue(former->text(2));
        if (!salary.valid) {
            inform(ctx, QStringLiteral("Only numeric values are permitted in the salary box"));
            return out;
        }
        r.position = former->text(1).trimmed();
        r.salary = salary.amount;
        r.notes = former->text(3).trimmed();
    } else {
        r.position = dlg.Text3->currentText().trimmed();
        r.salary = leave::salaryValue(dlg.Text4->text()).amount;
        r.notes = dlg.Text5->toPlainText().trimmed();
    }
    guard(ctx, [&] {
        const int id = insertJobHistory(ctx.db, r);
        QTreeWidgetItem* added =
            insertListRow(list, plan.insertAt, QString(), cells(dlg, leave::jobRowText(start, end, sd)));
        if (plan.newCurrent) {
            QTreeWidgetItem* former = list->topLevelItem(1);
            former->setText(0, leave::jobRowText(r.dateFrom, r.dateTo, sd));
            setItemKey(former, rowKey(id));
            out.currentJob = true;
            out.position = dlg.Text3->currentText();
            out.salary = dlg.Text4->text();
            out.jhdate = dlg.Text1->text();
            out.jhnote = QString();
        } else {
            setItemKey(added, rowKey(id));
        }
        out.done = true;
    });
    return out;
}

JobDetailsChange editJob(const PageContext& ctx, QTreeWidget* list, QTreeWidgetItem* row) {
    JobDetailsChange out;
    if (!row)
        return out;
    const bool first = list->indexOfTopLevelItem(row) == 0;
    frmJobHistory dlg(ctx.session);
    if (first) {
        dlg.Text1->setText(row->text(0));
    } else {
        const auto [from, to] = leave::splitJobRowText(row->text(0));
        dlg.Text1->setText(from);
        dlg.Text2->setText(to);
    }
    dlg.Text3->setEditText(row->text(1).trimmed());
    dlg.Text4->setText(row->text(2).trimmed());
    dlg.Text5->setPlainText(row->text(3).trimmed());
    if (!runDialog(ctx.session, dlg))
        return out;
    const ShortDate& sd = ctx.session.shortdate;
    const QDate start = sd.parse(dlg.Text1->text());
    const QDate end = sd.parse(dlg.Text2->text());
    const QString previous = dlg.Text2->text().trimmed().isEmpty() ? dlg.Text1->text() : row->text(0);
    const auto id = itemId(row);

    auto updateRow = [&] { setCells(row, cells(dlg, leave::jobRowText(start, end, sd))); };
    if (first) {
        updateRow();
        out.done = true;
        out.currentJob = true;
        out.position = row->text(1);
        if (leave::salaryValue(row->text(2)).amount)
            out.salary = row->text(2);
        out.jhdate = previous;
        out.jhnote = row->text(3);
        return out;
    }
    if (id && !end.isValid()) {
        // A stored period always has its end; without one the list would no longer match it.
        inform(ctx, QStringLiteral("Please enter the date this job ended"));
        return out;
    }
    out.done = guard(ctx, [&] {
        if (id) {
            JobHistoryRow r{*id,
                            ctx.personId,
                            start,
                            end,
                            dlg.Text3->currentText().trimmed(),
                            leave::salaryValue(dlg.Text4->text()).amount,
                            dlg.Text5->toPlainText().trimmed()};
            mustExist(updateJobHistory(ctx.db, r));
        }
        updateRow();
    });
    return out;
}

bool deleteJob(const PageContext& ctx, QTreeWidget* list, QTreeWidgetItem* row) {
    if (!row || list->indexOfTopLevelItem(row) == 0)
        return false;
    return deleteRow(ctx, Table::JobHistory, row);
}

// ---- documents ---------------------------------------------------------------------------

QTreeWidgetItem* attachDocument(const PageContext& ctx, QTreeWidget* list) {
    frmAddDoc dlg(ctx.session);
    if (!runDialog(ctx.session, dlg))
        return nullptr;
    const QDate today = ctx.session.clock().today();
    QTreeWidgetItem* item = nullptr;
    guard(ctx, [&] {
        const int id = insertDocument(
            ctx.db, {0, ctx.personId, today, dlg.Text2->text(), dlg.Text1->text(), dlg.Text3->toPlainText()});
        item = insertListRow(
            list, list->topLevelItemCount(), documents::documentKey(id, dlg.Text2->text()),
            {ctx.session.shortdate.format(today), dlg.Text1->text(), dlg.Text3->toPlainText(), QString()});
    });
    return item;
}

bool editDocument(const PageContext& ctx, QTreeWidgetItem* row) {
    const auto key = documents::parseDocumentKey(itemKey(row));
    if (!key)
        return false;
    frmAddDoc dlg(ctx.session);
    if (!guard(ctx, [&] { mustExist(dlg.load(ctx.db, key->id)); }))
        return false;
    if (!runDialog(ctx.session, dlg) || !dlg.dirty())
        return false;
    return guard(ctx, [&] {
        mustExist(updateDocument(ctx.db, {key->id, ctx.personId, QDate(), dlg.Text2->text(),
                                          dlg.Text1->text(), dlg.Text3->toPlainText()}));
        row->setText(1, dlg.Text1->text());
        row->setText(2, dlg.Text3->toPlainText());
        setItemKey(row, documents::documentKey(key->id, dlg.Text2->text()));
    });
}

bool detachDocument(const PageContext& ctx, QTreeWidgetItem* row) {
    // A row without a stored document (a dropped one) is left alone.
    if (!documents::parseDocumentKey(itemKey(row)))
        return false;
    return deleteRow(ctx, Table::Document, row);
}

void openDocumentRow(Session& session, QTreeWidgetItem* row) {
    // A row without a stored document (a dropped one) opens nothing.
    if (const auto key = documents::parseDocumentKey(itemKey(row)))
        documents::opendocument(session, key->path);
}

} // namespace qf::pages
