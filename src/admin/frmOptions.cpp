/*
 * The Options window: six group boxes of settings with OK and Cancel, and a salary-raise button
 * that acts on its own. The constructor lays the boxes out, and addFields registers each one with
 * merge_ as three functions: its value in a stored row, its value as typed, and how to show a
 * stored row in it. load reads the row and its version and fills every box. OK checks the typed
 * boxes through admin::checkOptions, lets merge_ write over the row as stored, then hands the
 * stored row to the session and applies its language. Update Now writes the salaries at once,
 * apart from OK.
 */
#include "frmOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adminrules.h"
#include "dateorder.h"
#include "fitwidth.h"
#include "formrows.h"
#include "guard.h"
#include "lookupcombo.h"
#include "optionsstore.h"
#include "recorddialog.h"
#include "salarystore.h"
#include "session.h"
#include "shared.h"
#include "startuprules.h"
#include "widgets.h"

namespace qf {

namespace {

// An editable drop-down that starts blank rather than on its first entry: typed text is never
// added to the list, and Qt's own completer is removed so that installComboAutocomplete does the
// completing.
QComboBox* makeChoice(QWidget* parent, const char* name, const QStringList& entries) {
    auto* combo = make<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    installComboAutocomplete(combo);
    return combo;
}

// A named label made from Latin-1 text.
QLabel* label(QWidget* parent, const char* name, const char* text) {
    return make<QLabel>(parent, name, QString::fromLatin1(text));
}

} // namespace

frmOptions::frmOptions(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    Frame1 = make<QGroupBox>(this, "Frame1", QStringLiteral("Absence options"));
    Text1 = make<QLineEdit>(Frame1, "Text1");
    limitLength(Text1, 2);
    auto* absence = new QHBoxLayout(Frame1);
    absence->addWidget(label(Frame1, "Label1", "No of days absence per year before notification"));
    absence->addWidget(Text1);

    Frame2 = make<QGroupBox>(this, "Frame2", QStringLiteral("Tax"));
    Text4 = make<QLineEdit>(Frame2, "Text4");
    limitLength(Text4, 5);
    auto* tax = new QHBoxLayout(Frame2);
    tax->addWidget(label(Frame2, "Label2", "Basic rate tax"));
    tax->addWidget(Text4);
    tax->addWidget(label(Frame2, "Label3", "%"));
    tax->addStretch();

    Frame3 = make<QGroupBox>(this, "Frame3", QStringLiteral("Salary Increase"));
    Text2 = make<QLineEdit>(Frame3, "Text2");
    limitLength(Text2, 5);
    Command3 = make<QPushButton>(Frame3, "Command3", QStringLiteral("Update Now"));
    // Update Now stays off until Text2_Change finds a nonzero percentage; with autoDefault off it
    // never becomes the default button when focused, so Enter goes to OK rather than to the salary
    // run.
    Command3->setEnabled(false);
    Command3->setAutoDefault(false);
    auto* salary = new QHBoxLayout(Frame3);
    salary->addWidget(label(Frame3, "Label4", "% Increase"));
    salary->addWidget(Text2);
    salary->addWidget(label(Frame3, "Label5", "%"));
    salary->addStretch();
    salary->addWidget(Command3);

    Frame4 = make<QGroupBox>(this, "Frame4", QStringLiteral("Health/Safety"));
    Text5 = make<QLineEdit>(Frame4, "Text5");
    limitLength(Text5, 10);
    Combo1 = makeChoice(Frame4, "Combo1", {"3", "6", "9", "12"});
    Text6 = make<QLineEdit>(Frame4, "Text6");
    limitLength(Text6, 10);
    Combo2 = makeChoice(Frame4, "Combo2", {"3", "6", "9", "12", "24", "36"});
    // Wide enough for every interval they offer, whatever the style draws around it.
    fitComboBox(Combo1);
    fitComboBox(Combo2);
    // Label9 is kept as a member because load rewrites its hint in the session's date order.
    Label9 = label(Frame4, "Label9", "DD/MM/YYYY");
    auto* safety = new QGridLayout(Frame4);
    safety->addWidget(label(Frame4, "Label6", "PAT testing completed"), 0, 0);
    safety->addWidget(Text5, 0, 1);
    safety->addWidget(label(Frame4, "Label7", "Valid for"), 0, 2);
    safety->addWidget(Combo1, 0, 3);
    safety->addWidget(label(Frame4, "Label8", "Mths"), 0, 4);
    safety->addWidget(label(Frame4, "Label10", "Fire extinguishers tested"), 1, 0);
    safety->addWidget(Text6, 1, 1);
    safety->addWidget(label(Frame4, "Label11", "Valid for"), 1, 2);
    safety->addWidget(Combo2, 1, 3);
    safety->addWidget(label(Frame4, "Label12", "Mths"), 1, 4);
    safety->addWidget(Label9, 2, 1);
    followDateOrder(session_, Text5);
    followDateOrder(session_, Text6);
    followDateHint(session_, Label9);

    Frame5 = make<QGroupBox>(this, "Frame5", QStringLiteral("Backup "));
    Text3 = make<QLineEdit>(Frame5, "Text3");
    auto* backup = new QHBoxLayout(Frame5);
    backup->addWidget(label(Frame5, "Label13", "No of days without backing up before notification"));
    backup->addWidget(Text3);

    Frame6 = make<QGroupBox>(this, "Frame6", QStringLiteral("Regional Settings"));
    Combo3 = makeChoice(Frame6, "Combo3", {"English (UK)", "English (US)"});
    auto* regional = new QHBoxLayout(Frame6);
    regional->addWidget(label(Frame6, "Label14", "Language"));
    regional->addWidget(Combo3);
    regional->addStretch();

    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    setDefaultButton(Command1);
    setCancelButton(Command2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* frame : {Frame1, Frame2, Frame3, Frame4, Frame5, Frame6})
        layout->addWidget(frame);
    layout->addLayout(buttons);
    // SetFixedSize makes the window take its layout's size hint and stops it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOptions::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmOptions::Command3_Click);
    connect(Text2, &QLineEdit::textChanged, this, &frmOptions::Text2_Change);
    // addFields must come after every box is made, since the functions it registers keep pointers
    // to them.
    addFields();
    setFirstFocus(Text1);
    // The size is fixed now, not first when shown, so that the main window frames the
    // window without minimise and maximise buttons.
    layout->activate();
}

void frmOptions::addFields() {
    // Each box compares as the session holds its value: a whole number, a day (none for
    // no test), and the months a test stays valid, none without its day.
    const auto count = [this](const QString& label, QLineEdit* box, int Options::*stored,
                              QString OptionsWrite::*typed) {
        // The typed text is compared as the whole number readWholeNumber makes of it, cast to int,
        // against the stored int, both as field values.
        merge_.add(
            label, [stored](const Options& o) { return fieldValue(o.*stored); },
            [typed](const OptionsWrite& v) { return fieldValue(int(readWholeNumber(v.*typed).value)); },
            [box, stored](const Options& o) { box->setText(QString::number(o.*stored)); });
    };
    // An interval only counts alongside a valid day: an unset day with 6 gives none, as does a
    // valid day with 0, while a valid day with 12 gives 12.
    const auto months = [](const QDate& day, int length) {
        return day.isValid() && length ? QVariant(length) : QVariant();
    };
    const auto test = [this, months](const QString& dayLabel, QLineEdit* dayBox, QDate Options::*day,
                                     QDate OptionsWrite::*typedDay, const QString& lengthLabel,
                                     QComboBox* lengthBox, int Options::*length,
                                     std::optional<int> OptionsWrite::*typedLength) {
        merge_.add(
            dayLabel, [day](const Options& o) { return fieldValue(o.*day); },
            [typedDay](const OptionsWrite& v) { return fieldValue(v.*typedDay); },
            [this, dayBox, day](const Options& o) { dayBox->setText(session_.shortdate.format(o.*day)); });
        merge_.add(
            lengthLabel, [=](const Options& o) { return months(o.*day, o.*length); },
            [=](const OptionsWrite& v) { return months(v.*typedDay, (v.*typedLength).value_or(0)); },
            [lengthBox, length](const Options& o) {
                // A stored length of 0 shows as an empty edit text, not as "0".
                lengthBox->setEditText(o.*length != 0 ? QString::number(o.*length) : QString());
            });
    };
    count(QStringLiteral("Days absent notification"), Text1, &Options::optnodaysabsence,
          &OptionsWrite::noDaysAbsence);
    count(QStringLiteral("Basic rate tax"), Text4, &Options::optbaserate, &OptionsWrite::baserate);
    test(QStringLiteral("PAT testing completed"), Text5, &Options::optpattest, &OptionsWrite::pattest,
         QStringLiteral("PAT interval"), Combo1, &Options::optpatlength, &OptionsWrite::patlength);
    test(QStringLiteral("Fire extinguishers tested"), Text6, &Options::optfireexttest,
         &OptionsWrite::fireexttest, QStringLiteral("Fire extinguisher interval"), Combo2,
         &Options::optfirelength, &OptionsWrite::firelength);
    count(QStringLiteral("Backup notification"), Text3, &Options::optnodaysbackup,
          &OptionsWrite::nodaysbackup);
    // A box left empty, or showing the stored setting, keeps it.
    merge_.add(
        QStringLiteral("Language"), [this](const Options& o) { return fieldValue(shownLanguage(o)); },
        [this](const OptionsWrite& v) { return fieldValue(v.language.value_or(shownStoredLanguage_)); },
        [this](const Options& o) {
            // The show function also records the language the row held and how the box showed it;
            // typedOptions and the typed-value fallback above read these, so they hold only after
            // a row has been shown.
            storedLanguage_ = o.optlanguage;
            shownStoredLanguage_ = shownLanguage(o);
            // shownLanguage returns one of the two listed entries, so findText always finds an
            // index here.
            Combo3->setCurrentIndex(Combo3->findText(shownStoredLanguage_));
        });
}

Versioned<Options> frmOptions::storedOptions() const {
    const std::optional<OptionsStore::Row> stored = OptionsStore(session_.db()).load();
    if (!stored)
        return {session_.options(), QString()};
    // optionsFromRow gets the session's options as its base as well as the stored row.
    return {optionsFromRow(*stored, session_.options()), stored->version};
}

QString frmOptions::shownLanguage(const Options& o) const {
    // Example: "English (US)" gives US; a blank setting gives US in a session whose short dates
    // are month-first, and UK in one whose dates are day-first.
    const bool us = startup::isKnownLanguage(o.optlanguage) ? o.optlanguage == u"English (US)"
                                                            : session_.shortdate.monthFirst();
    return us ? QStringLiteral("English (US)") : QStringLiteral("English (UK)");
}

void frmOptions::load() {
    const Versioned<Options> stored = storedOptions();
    // showAll comes first because the language show function sets shownStoredLanguage_, which the
    // tax line reads; loaded then records the row and version that OK compares against.
    merge_.showAll(stored.row);
    merge_.loaded(stored.row, stored.version);
    // The basic rate tax box can be edited only while the stored setting shows as English (UK).
    Text4->setEnabled(shownStoredLanguage_ != u"English (US)");
    // The dates are typed and read in the session's order.
    Label9->setText(session_.shortdate.hint());
}

QWidget* frmOptions::box(admin::OptionsBox which) const {
    switch (which) {
    case admin::OptionsBox::Backup:
        return Text3;
    case admin::OptionsBox::Absence:
        return Text1;
    case admin::OptionsBox::Tax:
        return Text4;
    case admin::OptionsBox::PatDate:
        return Text5;
    case admin::OptionsBox::PatMonths:
        return Combo1;
    case admin::OptionsBox::FireDate:
        return Text6;
    case admin::OptionsBox::FireMonths:
        return Combo2;
    case admin::OptionsBox::Language:
        return Combo3;
    }
    // Reached only for a value outside the listed cases; the absence box is used then.
    return Text1;
}

void frmOptions::Text2_Change() {
    const auto percent = admin::parsePercentage(Text2->text());
    // Example: "2.5" turns the button on; "0", an empty box or text that does not parse leaves it
    // off.
    Command3->setEnabled(percent && !percent->isZero());
}

std::optional<OptionsWrite> frmOptions::typedOptions() {
    // The eight texts go in the order admin::OptionsForm takes them; the combos give their edit
    // text, so an interval typed outside the list is checked too.
    const admin::OptionsForm form{Text1->text(), Text4->text(),         Text5->text(), Combo1->currentText(),
                                  Text6->text(), Combo2->currentText(), Text3->text(), Combo3->currentText()};
    // storedLanguage_ and the session's date order go along for checking the language and the two
    // dates.
    auto checked = admin::checkOptions(form, storedLanguage_, session_.shortdate);
    if (const auto* refused = std::get_if<admin::OptionsRefusal>(&checked)) {
        // refuseBox shows the message with the widget the refusal names; returning none ends the
        // save with the boxes as typed.
        refuseBox(session_.prompter(), box(refused->box), refused->message);
        return std::nullopt;
    }
    return std::get<OptionsWrite>(std::move(checked));
}

void frmOptions::Command1_Click() {
    Session& s = session_;
    // A row added to an empty table keeps the regional setting the session runs with.
    const QString& current = s.options().optlanguage;
    // A setting outside the two known ones is passed to the store as empty.
    const QString known = startup::isKnownLanguage(current) ? current.trimmed() : QString();
    std::optional<OptionsStore::Row> stored;
    const auto write = [&](const OptionsWrite& values, const RowVersion& claim, bool writeRow) {
        // A table still without its row gets it, changed here or not.
        const bool addRow = claim && claim->isEmpty();
        const OptionsStore::Saved written =
            OptionsStore(s.db()).save(values, known, claim, writeRow || addRow);
        // stored keeps the row the save left, so that after the save the session can take it.
        stored = written.row;
        return decltype(merge_)::Written{written.outcome, stored ? stored->version : QString()};
    };
    // readStored gives merge_ the row as stored at that moment with its version, read the same way
    // load reads it.
    const auto readStored = [this] { return std::optional(storedOptions()); };
    // Every check is of a box's own text: none waits for what someone else stored.
    if (saveRecord(s.prompter(), [&] {
            // saveOver takes the typed values from typedOptions, writes through write and reads
            // again through readStored; saveRecord reports whether it ended in Saved.
            return merge_.saveOver(
                s.prompter(), [this] { return typedOptions(); }, {}, write, readStored);
        }) != SaveEnd::Saved)
        return; // the window stays as typed; on No, the boxes asked about show theirs
    // The session works with the row as stored, what others stored in it included.
    if (stored)
        s.setOptions(optionsFromRow(*stored, s.options()));
    // Dates are typed and read in the stored order from now on, not after the next start:
    // a date typed as the hints now say would otherwise be read as another day.
    if (startup::isKnownLanguage(s.options().optlanguage))
        s.applyLanguage();
    unload();
}

void frmOptions::Command2_Click() {
    unload();
}

void frmOptions::Command3_Click() {
    const QString typed = Text2->text().trimmed();
    const auto percent = admin::parsePercentage(typed);
    // The text is parsed again here because the slot is public and can be called while the button
    // is off.
    if (!percent || percent->isZero())
        return;
    // Below -100 every salary would become negative, so it is refused before the question is
    // asked.
    if (percent->belowMinus100()) {
        session_.prompter().inform(
            QStringLiteral("The percentage cannot be below -100: the salaries would become negative"));
        return;
    }
    // No is the default answer, and any answer but Yes stops the run.
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to increase all employees salary by ") +
                                    typed +
                                    QStringLiteral("%. Make sure all employee records are closed before "
                                                   "running this salary update "),
                                Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    int updated = 0;
    // A failure leaves every salary as it was, and the percentage in its box.
    if (!guarded(session_.prompter(), [&] {
            // Example: typed "3" writes the note "3% Salary increase", dated the session clock's
            // today; updated receives the count that the message below reports.
            updated = SalaryStore(session_.db())
                          .raiseSalaries(*percent, typed + QStringLiteral("% Salary increase"),
                                         session_.clock().today());
        }))
        return;
    // After a run the box is emptied and the button turned off, so the same raise cannot be run
    // again without typing it anew.
    Command3->setEnabled(false);
    Text2->clear();
    session_.prompter().inform(QString::number(updated) + QStringLiteral(" records updated"));
}

} // namespace qf

#include "moc_frmOptions.cpp"
