/*
 * Edits one training programme: its course, dates, time, location, instructor, description, price
 * and the employees booked on it. Each box is registered with merge_ as a field with its stored
 * value, its typed value and a way to show a stored programme, so that OK, booking and unbooking
 * can write over the programme as loaded and, when someone else changed it meanwhile, take the
 * stored one while boxes changed here keep their text. A new programme is stored by the first
 * booking or by OK, whichever comes first; from then on isNew_ is false. Checks return a
 * training::Refusal that accepted shows on the box it names.
 */
#include "frmtraining.h"

#include <array>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "cellpainter.h"
#include "formrows.h"
#include "frmCourse.h"
#include "guard.h"
#include "lookupcombo.h"
#include "picklink.h"
#include "popupcalendar.h"
#include "saveoverstored.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

QPushButton* dotsButton(QWidget* parent, const char* name) {
    auto* b = make<QPushButton>(parent, name, QStringLiteral("..."));
    // Only OK is left as a default button, so Enter in the window does not press a "..." button.
    b->setAutoDefault(false);
    b->setFixedWidth(30);
    return b;
}

// What was typed in a box whose text is no value of its field (a date that is no date, a
// half-typed time, a price that is no amount, a course not listed). As a field's value it
// equals no stored value, so the box counts as changed and keeps its text when the window
// takes the programme as stored.
struct UnreadBoxText {
    QString text;
    // Compared by text alone, so the same unread text met twice counts as the same value.
    bool operator==(const UnreadBoxText&) const = default;
};

QVariant unreadBox(const QString& text) {
    return QVariant::fromValue(UnreadBoxText{text});
}

QVariant courseValue(int courseId) {
    // Course id 0 stands for no course and gives an empty QVariant.
    return courseId ? fieldValue(courseId) : QVariant();
}

QVariant priceValue(const std::optional<Money>& price) {
    // A price compares by its units(); no price is an empty QVariant.
    return price ? QVariant(price->units()) : QVariant();
}

// A date box's field: its date, none when empty, or what was typed.
QVariant typedDate(const QDate& date, const QString& text) {
    // A blank box is a value (no date); only text that gives no valid date stays unread, e.g.
    // "next week" parses to an invalid date with non-blank text.
    return date.isValid() || text.trimmed().isEmpty() ? fieldValue(date) : unreadBox(text);
}

} // namespace

frmtraining::frmtraining(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmtraining"));
    setWindowTitle(QStringLiteral("New Training Programme"));
    // The server reads the employee list while the window is made.
    TrainingStore(session.db()).sendBookableEmployeesAhead();

    Text3 = makeLookupCombo(this, "Text3");
    Command5 = dotsButton(this, "Command5");
    Text1 = make<QLineEdit>(this, "Text1");
    Command6 = dotsButton(this, "Command6");
    Text7 = make<QLineEdit>(this, "Text7");
    Command7 = dotsButton(this, "Command7");
    Text2 = make<QLineEdit>(this, "Text2");
    // Four digits with a colon between, blanks shown as "_"; hasAcceptableInput is true only once
    // all four digits are typed.
    Text2->setInputMask(QStringLiteral("99:99;_"));
    Text2->setMaximumWidth(60);
    Text4 = make<QLineEdit>(this, "Text4");
    Text5 = make<QLineEdit>(this, "Text5");
    Text6 = make<QLineEdit>(this, "Text6");
    Text8 = make<QLineEdit>(this, "Text8");
    Text8->setMaximumWidth(100);
    Combo1 = makeLookupCombo(this, "Combo1");
    List1 = make<QListWidget>(this, "List1");
    List1->setItemDelegate(new CellPainter(List1));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Schedule"));
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("Remove"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("OK"));
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Cancel"));
    // Every button but OK loses autoDefault, so OK alone answers Enter as the default.
    for (QPushButton* b : {Command1, Command4, Command3})
        b->setAutoDefault(false);
    setDefaultButton(Command2);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts the label in column 0 of the current row; each row's last addWidget advances row.
    const auto label = [&](const char* name, const char* text) {
        grid->addWidget(make<QLabel>(this, name, QString::fromUtf8(text)), row, 0);
    };
    label("lblCourse", "Course Title");
    grid->addWidget(Text3, row, 1);
    grid->addWidget(Command5, row++, 2);
    label("lblStart", "Start Date");
    grid->addWidget(Text1, row, 1);
    grid->addWidget(Command6, row++, 2);
    label("lblEnd", "End Date");
    grid->addWidget(Text7, row, 1);
    grid->addWidget(Command7, row++, 2);
    label("lblTime", "Time");
    grid->addWidget(Text2, row++, 1);
    label("lblLocation", "Location");
    grid->addWidget(Text4, row++, 1);
    label("lblInstructor", "Instructor");
    grid->addWidget(Text5, row++, 1);
    label("lblDescription", "Description");
    grid->addWidget(Text6, row++, 1);
    label("lblPrice", "Price");
    // The price is in pounds whatever the regional setting.
    auto* price = new QHBoxLayout;
    price->addWidget(make<QLabel>(this, "lblPound", QStringLiteral("£")));
    price->addWidget(Text8);
    price->addStretch();
    grid->addLayout(price, row++, 1);
    label("lblEmployee", "Select Employee");
    grid->addWidget(Combo1, row, 1);
    grid->addWidget(Command1, row++, 2);
    label("lblBooked", "Employees on this course");
    grid->addWidget(List1, row, 1);
    grid->addWidget(Command4, row++, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(560, 520);
    setFirstFocus(Text3);

    attachDatePicker(session_, Command6, Text1, "MonthView1");
    // The end date's calendar opens on the start date once there is one.
    DatePickerOptions endOptions;
    // Tries the start date first, then the end box's own text; when neither parses the result is
    // an invalid QDate.
    endOptions.startDay = [this] {
        const QDate start = session_.shortdate.parse(Text1->text().trimmed());
        return start.isValid() ? start : session_.shortdate.parse(Text7->text().trimmed());
    };
    attachDatePicker(session_, Command7, Text7, "MonthView2", endOptions);

    connect(Command1, &QPushButton::clicked, this, &frmtraining::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmtraining::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frmtraining::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmtraining::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &frmtraining::Command5_Click);

    // Fields are registered before the combos are filled; a failure to fill them is caught by
    // guarded and the window is still built.
    addFields();
    guarded(session_.prompter(), [this] { loadcombos(); });
}

void frmtraining::loadcombos() {
    TrainingStore store(session_.db());
    // Combo1 offers the bookable employees, Text3 the courses; both come from the same store.
    fillLookupCombo(Combo1, store.bookableEmployees());
    fillLookupCombo(Text3, store.courses());
}

void frmtraining::addFields() {
    // Each field gives merge_ its label, its value in a stored programme, its value in what was
    // typed, and how to show a stored programme in its box.
    merge_.add(
        QStringLiteral("Course Title"), [](const Programme& p) { return courseValue(p.courseId); },
        [](const TypedProgramme& t) {
            // A course typed that matches no listed entry stays unread text; otherwise the field
            // is the course id the row was built with.
            return pickedLink(t.input.course).refused ? unreadBox(t.input.course.text)
                                                      : courseValue(t.row.courseId);
        },
        [this](const Programme& p) {
            // The title comes from the programme itself, so a title that repeats still stands for
            // this programme's course id.
            setCourse(p.courseId, p.title.trimmed());
            setWindowTitle(QStringLiteral("Training : ") + Text3->currentText().trimmed());
        });
    const auto date = [this](const QString& label, QLineEdit* box, QDate Programme::*member,
                             QString training::ProgrammeInput::*text) {
        merge_.add(
            label, [member](const Programme& p) { return fieldValue(p.*member); },
            [member, text](const TypedProgramme& t) { return typedDate(t.row.*member, t.input.*text); },
            [this, box, member](const Programme& p) {
                // An invalid stored date shows as an empty box.
                box->setText((p.*member).isValid() ? session_.shortdate.format(p.*member) : QString());
            });
    };
    date(QStringLiteral("Start Date"), Text1, &Programme::start, &training::ProgrammeInput::start);
    date(QStringLiteral("End Date"), Text7, &Programme::end, &training::ProgrammeInput::end);
    merge_.add(
        QStringLiteral("Time"), [](const Programme& p) { return fieldValue(p.time.trimmed()); },
        [](const TypedProgramme& t) {
            // The masked box reads its separator even when nothing is typed in it.
            QString typed = t.input.time;
            typed.remove(u':');
            // With the colon removed, blank text means nothing typed; that and a complete time
            // both give the row's time, while a part-typed time such as "12:3" stays unread.
            return t.input.timeComplete || typed.trimmed().isEmpty() ? fieldValue(t.row.time)
                                                                     : unreadBox(t.input.time);
        },
        [this](const Programme& p) { Text2->setText(p.time.trimmed()); });
    // Stored values are compared trimmed, as programme() reads these boxes trimmed.
    const auto text = [this](const QString& label, QLineEdit* box, QString Programme::*member) {
        merge_.add(
            label, [member](const Programme& p) { return fieldValue((p.*member).trimmed()); },
            [member](const TypedProgramme& t) { return fieldValue(t.row.*member); },
            [box, member](const Programme& p) { box->setText((p.*member).trimmed()); });
    };
    text(QStringLiteral("Location"), Text4, &Programme::location);
    text(QStringLiteral("Instructor"), Text5, &Programme::instructor);
    text(QStringLiteral("Description"), Text6, &Programme::description);
    merge_.add(
        QStringLiteral("Price"), [](const Programme& p) { return priceValue(p.price); },
        [](const TypedProgramme& t) {
            // A price that parsed, or a blank box, gives the row's price; text that gave no price
            // stays unread.
            return t.row.price || t.input.price.trimmed().isEmpty() ? priceValue(t.row.price)
                                                                    : unreadBox(t.input.price);
        },
        [this](const Programme& p) { Text8->setText(p.price ? p.price->toPlainString() : QString()); });
}

bool frmtraining::load(int training_ID, const std::function<void()>& gone) {
    // isNew_ turns false before the read, so this window never again takes the new-programme path,
    // whether the read succeeds or not.
    trainingId_ = training_ID;
    isNew_ = false;
    TrainingStore store(session_.db());
    bool isGone = false;
    openStored(
        session_.prompter(),
        [&] {
            const std::optional<Programme> p = store.programme(training_ID);
            // Thrown as NotFound for openStored to handle; when the gone callback runs, the
            // caller's gone is called too and load returns false.
            if (!p)
                throw AppError(errnum::NotFound, QStringLiteral("That course is not listed"));
            // A programme whose course is missing shows none of its fields, but its bookings
            // are changed over the programme as loaded all the same, and OK stores what its
            // boxes then show.
            if (p->courseListed)
                merge_.showAll(*p);
            else
                session_.prompter().inform(QStringLiteral("That course is not listed"));
            // merge_ records the programme and its version as loaded even when no field was shown,
            // so later writes are compared against it.
            merge_.loaded(*p, p->version);
        },
        [&] {
            isGone = true;
            if (gone)
                gone();
        });
    if (isGone)
        return false;
    // Bookings are read on their own; a failure there is shown and the window still opens, with an
    // empty list.
    guarded(session_.prompter(), [&] {
        for (const LookupRow& b : store.bookings(training_ID))
            addBooked(b.id, b.name);
    });
    setWindowTitle(QStringLiteral("Training : ") + Text3->currentText().trimmed());
    return true;
}

void frmtraining::takeStored() {
    TrainingStore store(session_.db());
    const std::optional<Programme> p = store.programme(trainingId_);
    // A programme deleted meanwhile leaves the window as it is.
    if (!p)
        return;
    // Bookings are read before merge_.take, so a failure reading them leaves the window unchanged.
    const QList<LookupRow> booked = store.bookings(trainingId_);
    // merge_.take gets the stored programme with its version and what the boxes hold now; an
    // unread box counts as changed and keeps its text.
    merge_.take({*p, p->version}, typed());
    // The booking list is rebuilt wholly from the store.
    List1->clear();
    for (const LookupRow& b : booked)
        addBooked(b.id, b.name);
}

training::ProgrammeInput frmtraining::input() const {
    PickBox course = pickBoxOf(Text3, courseTitle_, courseId_);
    // Titles may repeat: while the box still shows the programme's own course, untouched,
    // it stands for that course, not for the first entry of the same title.
    if (pickedEntry(Text3) < 0 && course.text == courseTitle_)
        course.entryId.reset();
    // timeComplete is the masked box's hasAcceptableInput: true only with all four digits typed.
    return {course, Text1->text(), Text7->text(), Text2->text(), Text2->hasAcceptableInput(), Text8->text()};
}

int frmtraining::courseId() const {
    return training::chosenCourse(input());
}

Programme frmtraining::programme() const {
    Programme p;
    p.id = trainingId_;
    // A date or price that does not parse comes back invalid or empty here; programme() itself
    // refuses nothing.
    p.start = session_.shortdate.parse(Text1->text().trimmed());
    p.end = session_.shortdate.parse(Text7->text().trimmed());
    p.time = training::storedTime(Text2->text(), Text2->hasAcceptableInput());
    p.courseId = courseId();
    p.location = Text4->text().trimmed();
    p.instructor = Text5->text().trimmed();
    p.description = Text6->text().trimmed();
    p.price = training::parsePrice(Text8->text());
    return p;
}

TypedProgramme frmtraining::typed() const {
    return {programme(), input()};
}

std::optional<TypedProgramme> frmtraining::typedSave() {
    // A new programme meets no other user's values: it is checked in the checks' own order.
    if (!accepted(isNew_ ? training::programmeRefusal(input(), session_.shortdate)
                         : training::programmeBoxRefusal(input(), session_.shortdate)))
        return std::nullopt;
    return typed();
}

bool frmtraining::accepted(const std::optional<training::Refusal>& refused) {
    if (!refused)
        return true;
    // In the order of training::ProgrammeBox.
    static_assert(size_t(training::ProgrammeBox::Price) == 4);
    // Indexed by ProgrammeBox: entry 0 names no box and is shown as a plain message, and Price at
    // 4 is the last entry, as the static_assert holds.
    const std::array<QWidget*, 5> boxes{nullptr, Text3, Text1, Text7, Text8};
    if (QWidget* box = boxes[size_t(refused->box)])
        refuseBox(session_.prompter(), box, refused->message);
    else
        session_.prompter().inform(refused->message);
    return false;
}

void frmtraining::setCourse(int id, const QString& title) {
    courseId_ = id;
    courseTitle_ = title;
    // Index -1 with the title as edit text shows the course without picking an entry, so input()
    // sees no pick and keeps courseId_ even where titles repeat.
    Text3->setCurrentIndex(-1);
    Text3->setEditText(title);
}

bool frmtraining::isBooked(int personId) const {
    // A linear scan of the person ids kept under Qt::UserRole.
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->data(Qt::UserRole).toInt() == personId)
            return true;
    }
    return false;
}

void frmtraining::addBooked(int personId, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, personId);
    List1->addItem(item);
}

void frmtraining::overLoaded(const std::function<SaveOutcome(const RowVersion&)>& write,
                             const QString& yesDoes, const std::function<void()>& listIt) {
    bool overTheirs = false;
    if (!saveOverStored(
            session_.prompter(), QStringLiteral("training programme"), merge_.version(),
            [&](const RowVersion& version) {
                // An empty version means the write went over the programme as stored now rather
                // than as loaded.
                overTheirs = !version;
                return write(version);
            },
            yesDoes))
        return;
    // listIt runs before takeStored, which then clears the list and rebuilds it from the store.
    listIt();
    // The user took the programme as it is stored now: the window shows it, and its next
    // writes go over it without asking again until someone changes it again.
    if (overTheirs)
        takeStored();
}

void frmtraining::Command1_Click() {
    // An index below 0 means no employee is picked; person stays empty and scheduleRefusal is told
    // so.
    const int index = lookupComboIndex(Combo1);
    const std::optional<int> person =
        index >= 0 ? std::optional<int>(Combo1->itemData(index).toInt()) : std::nullopt;
    // The first booking stores a new programme: a box it could not store as shown would
    // be lost.
    if (!accepted(training::scheduleRefusal(input(), isNew_, person.has_value(), person && isBooked(*person),
                                            session_.shortdate)))
        return;
    const QString text = Combo1->itemText(index).trimmed();
    // The booking is stored first and listed only once it is; a new programme is stored
    // with it, both or neither.
    guarded(
        session_.prompter(),
        [&] {
            TrainingStore store(session_.db());
            const auto listIt = [&] { addBooked(*person, text); };
            if (isNew_) {
                Programme p = programme();
                QString version;
                // The programme and this one booking are stored together, giving the new id and
                // the row's version.
                trainingId_ = store.insertProgramme(p, {*person}, &version);
                isNew_ = false;
                // The box stands for the course stored, also where titles repeat.
                p.title = Text3->currentText().trimmed();
                setCourse(p.courseId, p.title);
                // merge_ takes what was just stored as loaded, so later writes go over it without
                // asking.
                merge_.loaded(p, version);
                listIt();
            } else {
                overLoaded(
                    [&](const RowVersion& version) { return store.book(trainingId_, *person, version); },
                    QStringLiteral("Book the employee on the programme as it is stored now?"), listIt);
            }
        },
        [this](const AppError& error) {
            // Booked meanwhile from another window.
            if (const auto* db = dynamic_cast<const DbError*>(&error);
                db && db->kind() == DbErrorKind::Duplicate)
                session_.prompter().inform(QStringLiteral("That user has already been booked"));
            else
                showErrorCode(session_.prompter(), error);
        });
}

void frmtraining::Command4_Click() {
    QListWidgetItem* item = List1->currentItem();
    // A current item that is not selected is left in place.
    if (!item || !item->isSelected())
        return;
    const int person = item->data(Qt::UserRole).toInt();
    const auto unlist = [&] { delete List1->takeItem(List1->row(item)); };
    // A new programme has no stored bookings: the row just leaves the list.
    if (isNew_) {
        unlist();
        return;
    }
    guarded(session_.prompter(), [&] {
        overLoaded(
            [&](const RowVersion& version) {
                return TrainingStore(session_.db()).unbook(trainingId_, person, version);
            },
            QStringLiteral("Remove the employee from the programme as it is stored now?"), unlist);
    });
}

void frmtraining::Command2_Click() {
    using Written = decltype(merge_)::Written;
    const auto write = [this](const TypedProgramme& t, const RowVersion& claim, bool writeRow) {
        TrainingStore store(session_.db());
        Written w;
        // A new programme is stored with every employee now listed, in list order.
        if (isNew_) {
            QList<int> people;
            for (int i = 0; i < List1->count(); ++i)
                people.append(List1->item(i)->data(Qt::UserRole).toInt());
            trainingId_ = store.insertProgramme(t.row, people, &w.version);
            isNew_ = false;
        } else {
            // An existing programme is written over the claimed version; writeRow false leaves its
            // row as stored.
            w.outcome = store.updateProgramme(trainingId_, t.row, claim, writeRow, &w.version);
        }
        return w;
    };
    const auto readStored = [this] {
        return versionedOf(TrainingStore(session_.db()).programme(trainingId_), &Programme::version);
    };
    // The checks see the boxes once they show what someone else stored meanwhile.
    const auto check = [this](const TypedProgramme&) {
        return accepted(training::programmeRefusal(input(), session_.shortdate));
    };
    // The window closes only when saveRecord ends Saved; otherwise it stays with what was typed.
    if (saveRecord(session_.prompter(), [&] {
            // A programme that could not be read has no version to save over.
            if (!isNew_ && !merge_.isStored())
                throw AppError(
                    errnum::NotFound,
                    QStringLiteral("This training programme could not be found; nothing was saved"));
            return merge_.saveOver(
                session_.prompter(), [this] { return typedSave(); }, check, write, readStored);
        }) == SaveEnd::Saved)
        unload();
}

void frmtraining::Command3_Click() {
    unload();
}

void frmtraining::Command5_Click() {
    frmCourse dlg(session_);
    // The callback returns true after storing or when tryStore reports Gone, and false on any
    // other failure.
    dlg.runUntilStored([&] {
        const QString title = dlg.entry().title.trimmed();
        int id = 0;
        const StoreTry tried =
            tryStore(session_.prompter(), [&] { id = TrainingStore(session_.db()).addCourse(title); });
        if (tried != StoreTry::Stored)
            return tried == StoreTry::Gone;
        // The new title is listed in the course box from the next programme window on.
        setCourse(id, title);
        return true;
    });
}

} // namespace qf

#include "moc_frmtraining.cpp"
