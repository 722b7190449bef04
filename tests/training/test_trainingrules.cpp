// The programme window's checks, its time box and its price box.
#include <QTest>

#include "dates.h"
#include "picklink.h"
#include "trainingrules.h"

using namespace qf;
using namespace qf::training;

// Registers PickBox with Qt's meta-type system so that QTest::addColumn and QFETCH can carry it
// through the data rows.
Q_DECLARE_METATYPE(qf::PickBox)

namespace {
// These are the expected messages of refusals that name no box, so refused() puts no prefix before
// them.
const QString kMissing = "Please enter a Course startdate, enddate, time and Title";
const QString kOrder = "Please ensure startdate is earlier than enddate";
const QString kSchedule = "Please select Course and enter startdate before selecting employees";
const QString kBooked = "That user has already been booked";

// A course box holding an entry of the list (First Aid, id 3) unless a case says otherwise.
PickBox course(const QString& text = "First Aid", std::optional<int> entry = 3) {
    // The last two fields stay empty and zero, so the box holds no loaded course. Only the typed
    // text and the list entry decide the result.
    return {text, entry, {}, 0};
}

// Turns an optional refusal into one string that a single QCOMPARE can check. No refusal gives an
// empty string; otherwise the box's prefix comes before the message.
QString refused(const std::optional<Refusal>& r) {
    if (!r)
        return {};
    // Indexed by the integer value of the refusal's box, so this order must follow the Refusal box
    // enumerators, with index 0 meaning no box.
    static const char* const boxes[] = {"", "course: ", "start: ", "end: ", "price: "};
    return QString::fromLatin1(boxes[int(r->box)]) + r->message;
}

} // namespace

// Each _data slot adds rows, and the slot of the same name runs once per row, fetching each column
// by its name and type.
class TestTrainingRules : public QObject {
    Q_OBJECT
private slots:
    // A filled programme, then one thing at a time changed (UK dates). A refusal about
    // one box names it before the message.
    void programmeChecks_data() {
        // Names and types here must match the QFETCH calls in programmeChecks, or the fetch fails
        // at run time.
        QTest::addColumn<PickBox>("course");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refused");
        // The streaming order must follow the addColumn order above.
        const auto row = [](const char* name, PickBox c, QString start, QString end, QString time,
                            bool complete, QString price, QString refused) {
            QTest::newRow(name) << c << start << end << time << complete << price << refused;
        };
        const QString d1 = "01/03/2026", d2 = "02/03/2026";
        row("all given", course(), d1, d2, "09:30", true, "", "");
        // Equal start and end dates pass, so the order check refuses only a start later than the
        // end.
        row("equal dates", course(), d1, d1, "00:00", true, "12.50", "");
        row("last minute", course(), d1, d1, "23:59", true, "", "");
        row("start a day late", course(), d2, d1, "09:30", true, "", kOrder);
        row("no course", course(""), d1, d2, "09:30", true, "", kMissing);
        // Text equal to the loaded course's text passes even with no list entry.
        row("loaded course kept", PickBox{"Old Course", {}, "Old Course", 7}, d1, d2, "09:30", true, "", "");
        row("course not listed", course("First A", {}), d1, d2, "09:30", true, "",
            "course: \"First A\" is not in the list of courses. Please choose the course from the list, or "
            "add it with the ... button.");
        row("no start", course(), "", d2, "09:30", true, "", kMissing);
        // A start of spaces only counts as missing, not as a badly formed date.
        row("blank start", course(), "  ", d2, "09:30", true, "", kMissing);
        row("no end", course(), d1, "", "09:30", true, "", kMissing);
        // 31 February is no real date, so it is refused as a format error even though its shape is
        // DD/MM/YYYY.
        row("start no date", course(), "31/02/2026", d2, "09:30", true, "",
            "start: Please enter the Start Date in the format DD/MM/YYYY");
        row("end no date", course(), d1, "soon", "09:30", true, "",
            "end: Please enter the End Date in the format DD/MM/YYYY");
        // With both dates bad, only the start is reported, so the start is checked before the end.
        row("both no date: start first", course(), "x", "y", "09:30", true, "",
            "start: Please enter the Start Date in the format DD/MM/YYYY");
        row("price no amount", course(), d1, d2, "09:30", true, "abc",
            "price: Please enter the Price as an amount in figures, for example 250.00");
        // A time marked incomplete counts as missing, whatever its text.
        row("untouched time", course(), d1, d2, ":", false, "", kMissing);
        row("partial time", course(), d1, d2, "09:", false, "", kMissing);
        // Out-of-range hours or minutes also count as missing, not as a box error.
        row("hour 24", course(), d1, d2, "24:00", true, "", kMissing);
        row("minute 60", course(), d1, d2, "12:60", true, "", kMissing);
        // A missing time is reported before the start's format error.
        row("missing beats a box", course(), "soon", d2, ":", false, "", kMissing);
        // Reversed dates together with a bad price report the price, so box checks run before the
        // order check.
        row("a box beats order", course(), d2, d1, "09:30", true, "abc",
            "price: Please enter the Price as an amount in figures, for example 250.00");
    }
    void programmeChecks() {
        QFETCH(PickBox, course);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, time);
        QFETCH(bool, complete);
        QFETCH(QString, price);
        QFETCH(QString, refused);
        const ProgrammeInput in{course, start, end, time, complete, price};
        // The leading :: reaches the file-scope helper, which the QFETCH local named refused
        // otherwise hides.
        QCOMPARE(::refused(programmeRefusal(in, ShortDate())), refused);
    }

    void usDateHint() {
        // With month first, 03/01/2026 is read as 3 January and passes. 13/01/2026 fails because
        // there is no month 13, so only the end is refused, with the MM/DD/YYYY hint.
        const ProgrammeInput in{course(), "03/01/2026", "13/01/2026", "09:30", true, ""};
        QCOMPARE(::refused(programmeRefusal(in, ShortDate(ShortDate::Order::MonthFirst))),
                 QString("end: Please enter the End Date in the format MM/DD/YYYY"));
    }

    // A booking on a stored programme needs only its start date; the first booking of a
    // new one stores the whole programme, so every box it stores is checked too.
    void scheduleChecks_data() {
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("employee");
        QTest::addColumn<PickBox>("course");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("booked");
        QTest::addColumn<QString>("refused");
        const auto row = [](const char* name, bool stores, bool employee, PickBox c, QString start,
                            QString end, QString price, bool booked, QString refused) {
            QTest::newRow(name) << stores << employee << c << start << end << price << booked << refused;
        };
        const QString d1 = "01/03/2026";
        const QString startNoDate = "start: Please enter the Start Date in the format DD/MM/YYYY";
        row("ready", false, true, course(), d1, "", "", false, "");
        // A new programme accepts an empty end and price, and a padded start like " 1/3/26 " with
        // one-digit parts and a two-digit year.
        row("no end date or time needed", true, true, course(), " 1/3/26 ", "", "", false, "");
        row("no employee", false, false, course(), d1, "", "", false, kSchedule);
        row("no start", false, true, course(), "", "", "", false, kSchedule);
        row("start no date, stored", false, true, course(), "30/02/2026", "", "", false, startNoDate);
        row("start no date, new", true, true, course(), "30/02/2026", "", "", false, startNoDate);
        row("no course", false, true, course(""), d1, "", "", false, kSchedule);
        row("already booked", false, true, course(), d1, "", "", true, kBooked);
        // With nothing ready and the employee already booked, kSchedule still wins, so readiness
        // is checked before the booking.
        row("nothing ready, booked", false, false, course(""), "", "", "", true, kSchedule);
        // For an already stored programme, a bad end, price or course is ignored, because the
        // booking does not store them.
        row("end no date, stored", false, true, course(), d1, "31/04/2026", "", false, "");
        row("end no date, new", true, true, course(), d1, "31/04/2026", "", false,
            "end: Please enter the End Date in the format DD/MM/YYYY");
        row("price no amount, stored", false, true, course(), d1, "", "abc", false, "");
        row("price no amount, new", true, true, course(), d1, "", "abc", false,
            "price: Please enter the Price as an amount in figures, for example 250.00");
        row("course not listed, stored", false, true, course("First A", {}), d1, "", "", false, "");
        row("course not listed, new", true, true, course("First A", {}), d1, "", "", false,
            "course: \"First A\" is not in the list of courses. Please choose the course from the list, or "
            "add it with the ... button.");
    }
    void scheduleChecks() {
        QFETCH(bool, stores);
        QFETCH(bool, employee);
        QFETCH(PickBox, course);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, price);
        QFETCH(bool, booked);
        QFETCH(QString, refused);
        // The time is left incomplete because scheduling never needs it.
        const ProgrammeInput in{course, start, end, ":", false, price};
        QCOMPARE(::refused(scheduleRefusal(in, stores, employee, booked, ShortDate())), refused);
    }

    // The course stored: the entry the box names, the loaded course while its text is
    // shown, else none.
    void chosenCourses() {
        const auto chosen = [](const PickBox& box) {
            ProgrammeInput in;
            in.course = box;
            return chosenCourse(in);
        };
        QCOMPARE(chosen(course()), 3);
        QCOMPARE(chosen(PickBox{"Old Course", {}, "Old Course", 7}), 7);
        // When both a list entry and a loaded course are present, the list entry wins.
        QCOMPARE(chosen(PickBox{"First Aid", 3, "Old Course", 7}), 3);
        // 0 means no course: text that is neither listed nor the loaded course's text.
        QCOMPARE(chosen(course("First A", {})), 0);
        QCOMPARE(chosen(course("", {})), 0);
    }

    void storedTimeAndPrice() {
        // Only a complete time is stored; an incomplete one gives an empty string.
        QCOMPARE(storedTime(":", false), QString());
        QCOMPARE(storedTime("09:", false), QString());
        QCOMPARE(storedTime("09:30", true), QString("09:30"));
        QVERIFY(!parsePrice("abc"));
        QVERIFY(!parsePrice(""));
        // Surrounding spaces are trimmed, and the plain text drops the trailing zero, so 12.50
        // becomes "12.5".
        QCOMPARE(parsePrice(" 12.50 ")->toPlainString(), QString("12.5"));
        QCOMPARE(parsePrice("1,250")->toPlainString(), QString("1250"));
        // Both names are trimmed and joined as "id - surname, first name".
        QCOMPARE(personText(12, " Smith ", "Ann "), QString("12 - Smith, Ann"));
    }
};

#include "testmain.h"
// The .moc include after it supplies the meta-object code that a Q_OBJECT class in a .cpp file
// needs; without it the slots would not be found.
QF_TEST_GUILESS_MAIN(TestTrainingRules)
#include "test_trainingrules.moc"
