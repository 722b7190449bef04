// The three-way save of the window toolkit, over a row held in memory: what a window writes
// when someone else saved the row since it was loaded, what it asks, and what its boxes show.
#include <optional>

#include <QTest>

#include "fakes.h"
#include "rowmerge.h"

using namespace qf;
using namespace qf::test;

namespace {

struct Row {
    QString a, b, c;
};

// The stored row, its version (renewed by every write) and the other user's writes.
struct Stored {
    Row row{"a0", "b0", "c0"};
    int version = 1;
    bool gone = false;
    int writes = 0; // the window's writes of the row
    int reads = 0;  // the window's reads of the row as stored
    // Runs once when the window next writes: another user's save just before it.
    std::function<void()> beforeWrite;

    void otherSaves(const Row& r) {
        row = r;
        ++version;
    }
};

// A window with three boxes over the stored row.
struct Window {
    Stored& db;
    Row boxes;
    RowMerge<Row> merge{QStringLiteral("record")};

    explicit Window(Stored& stored) : db(stored) {
        merge.add(
            QStringLiteral("A"), [](const Row& r) { return fieldValue(r.a); },
            [this](const Row& r) { boxes.a = r.a; });
        merge.add(
            QStringLiteral("B"), [](const Row& r) { return fieldValue(r.b); },
            [this](const Row& r) { boxes.b = r.b; });
        merge.add(
            QStringLiteral("C"), [](const Row& r) { return fieldValue(r.c); },
            [this](const Row& r) { boxes.c = r.c; });
        merge.showAll(db.row);
        merge.loaded(db.row, QString::number(db.version));
    }

    // C is written only where A is "net" (as a printer's address only for a network printer);
    // where set, C is a field of the merge only when written too.
    bool cOnlyForNet = false;

    // OK's save with the checks on the row it writes: check sees each row checked.
    SaveEnd saveOver(Prompter& p, const std::function<bool(const Row&)>& check = {}) {
        return merge.saveOver(
            p, [this] { return std::optional<Row>(boxes); }, check, write(), readStored());
    }

private:
    RowMerge<Row>::Write write() {
        return [this](const Row& typed, const RowVersion& claim, bool writeRow) {
            if (db.beforeWrite)
                std::exchange(db.beforeWrite, {})();
            if (db.gone)
                return RowMerge<Row>::Written{SaveOutcome::Deleted, {}};
            if (claim && *claim != QString::number(db.version))
                return RowMerge<Row>::Written{SaveOutcome::ChangedMeanwhile, {}};
            if (writeRow) {
                const QString c = db.row.c;
                db.row = typed;
                if (cOnlyForNet && typed.a != u"net")
                    db.row.c = c;
                ++db.version;
                ++db.writes;
            }
            return RowMerge<Row>::Written{SaveOutcome::Saved, QString::number(db.version)};
        };
    }
    RowMerge<Row>::ReadStored readStored() {
        return [this]() -> std::optional<Versioned<Row>> {
            ++db.reads;
            if (db.gone)
                return std::nullopt;
            return Versioned<Row>{db.row, QString::number(db.version)};
        };
    }
};

QString text(const Row& r) {
    return r.a + u'|' + r.b + u'|' + r.c;
}

Row rowOf(const QString& t) {
    const QStringList p = t.split(u'|');
    return {p.value(0), p.value(1), p.value(2)};
}

} // namespace

class TestRowMergeRules : public QObject {
    Q_OBJECT
private slots:
    void plans_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("theirs");
        QTest::addColumn<QList<int>>("conflicts");
        // The base is a0|b0|c0.
        QTest::newRow("nobody changed") << "a0|b0|c0"
                                        << "a0|b0|c0" << QList<int>{} << QList<int>{};
        QTest::newRow("this window only") << "a1|b0|c0"
                                          << "a0|b0|c0" << QList<int>{} << QList<int>{};
        QTest::newRow("the other only") << "a0|b0|c0"
                                        << "a0|b2|c2" << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("different boxes") << "a1|b0|c0"
                                         << "a0|b2|c0" << QList<int>{1} << QList<int>{};
        QTest::newRow("one box, one value") << "a1|b0|c0"
                                            << "a1|b0|c0" << QList<int>{} << QList<int>{};
        QTest::newRow("one box, two values") << "a1|b1|c0"
                                             << "a2|b0|c2" << QList<int>{2} << QList<int>{0};
        QTest::newRow("emptied here, changed there") << "|b0|c0"
                                                     << "a2|b0|c0" << QList<int>{} << QList<int>{0};
    }
    void plans() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QList<int>, theirs);
        QFETCH(QList<int>, conflicts);
        const auto values = [](const QString& t) {
            QVariantList out;
            for (const QString& v : t.split(u'|'))
                out.append(v);
            return out;
        };
        const MergePlan plan = planMerge(values("a0|b0|c0"), values(typed), values(stored));
        QCOMPARE(plan.theirs, theirs);
        QCOMPARE(plan.conflicts, conflicts);
    }

    void questionNamesTheBoxes_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("question");
        QTest::newRow("one")
            << QStringList{"Salary"}
            << "This employee's Salary has been changed by someone else since you opened it. "
               "Save yours over theirs?";
        QTest::newRow("two") << QStringList{"Salary", "Position"}
                             << "This employee's Salary and Position have been changed by someone else since "
                                "you opened it. Save yours over theirs?";
        QTest::newRow("three") << QStringList{"Surname", "Salary", "Position"}
                               << "This employee's Surname, Salary and Position have been changed by someone "
                                  "else since you opened it. Save yours over theirs?";
    }
    void questionNamesTheBoxes() {
        QFETCH(QStringList, labels);
        QFETCH(QString, question);
        QCOMPARE(bothChangedQuestion(QStringLiteral("This employee's"), labels), question);
    }

    // One save after the other user saved meanwhile (none: nobody did).
    void saves_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other"); // the other user's save before OK; empty: none
        QTest::addColumn<int>("answer");    // -1: no question expected
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("writes");
        const int none = -1, yes = int(Prompter::Answer::Yes), no = int(Prompter::Answer::No);
        const auto add = [](const char* name, const char* typed, const char* other, int answer, bool saved,
                            const char* stored, const char* shown, const char* question, int writes) {
            QTest::newRow(name) << QString(typed) << QString(other) << answer << saved << QString(stored)
                                << QString(shown) << QString(question) << writes;
        };
        add("nothing typed, nobody else", "a0|b0|c0", "", none, true, "a0|b0|c0", "a0|b0|c0", "", 0);
        add("typed, nobody else", "a1|b0|c0", "", none, true, "a1|b0|c0", "a1|b0|c0", "", 1);
        add("nothing typed, the other saved", "a0|b0|c0", "a0|b2|c0", none, true, "a0|b2|c0", "a0|b2|c0", "",
            0);
        add("other boxes", "a1|b0|c0", "a0|b2|c2", none, true, "a1|b2|c2", "a1|b2|c2", "", 1);
        add("same box, same value", "a1|b0|c0", "a1|b2|c0", none, true, "a1|b2|c0", "a1|b2|c0", "", 1);
        add("same box, Yes", "a1|b1|c0", "a2|b0|c2", yes, true, "a1|b1|c2", "a1|b1|c2",
            "This record's A has been changed by someone else since you opened it. "
            "Save yours over theirs?",
            1);
        add("same box, No", "a1|b1|c0", "a2|b0|c2", no, false, "a2|b0|c2", "a2|b1|c2",
            "This record's A has been changed by someone else since you opened it. "
            "Save yours over theirs?",
            0);
        add("two boxes, Yes", "a1|b1|c0", "a2|b2|c0", yes, true, "a1|b1|c0", "a1|b1|c0",
            "This record's A and B have been changed by someone else since you "
            "opened it. Save yours over theirs?",
            1);
        add("emptied, the other changed it, No", "|b0|c0", "a2|b0|c0", no, false, "a2|b0|c0", "a2|b0|c0",
            "This record's A has been changed by someone else since you opened it. Save yours over theirs?",
            0);
    }
    void saves() {
        QFETCH(QString, typed);
        QFETCH(QString, other);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, question);
        QFETCH(int, writes);
        Stored db;
        Window w(db);
        w.boxes = rowOf(typed);
        if (!other.isEmpty())
            db.otherSaves(rowOf(other));
        RecordingPrompter p;
        if (answer >= 0)
            p.answer(Prompter::Answer(answer));
        // The row is read once, before anything is merged or written.
        QCOMPARE(w.saveOver(p), saved ? SaveEnd::Saved : SaveEnd::Kept);
        QCOMPARE(db.reads, 1);
        QCOMPARE(text(db.row), stored);
        QCOMPARE(text(w.boxes), shown);
        QCOMPARE(p.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(db.writes, writes);
    }

    // After No the window shows the other user's value and holds the row as stored: the next
    // OK writes what is left of its own changes without asking again.
    void noThenOkAgain() {
        Stored db;
        Window w(db);
        w.boxes = rowOf("a1|b1|c0");
        db.otherSaves(rowOf("a2|b0|c0"));
        RecordingPrompter p;
        p.answer(Prompter::Answer::No);
        QCOMPARE(w.saveOver(p), SaveEnd::Kept);
        QCOMPARE(text(w.boxes), QString("a2|b1|c0"));
        QCOMPARE(w.saveOver(p), SaveEnd::Saved);
        QCOMPARE(text(db.row), QString("a2|b1|c0"));
        QCOMPARE(p.texts().size(), 1);
    }

    // The other user saves again between the window's read and its write: the window merges
    // anew against the newest row, and asks again only about a box changed again.
    void changedAgainBeforeTheWrite() {
        Stored db;
        Window w(db);
        w.boxes = rowOf("a1|b0|c0");
        db.otherSaves(rowOf("a0|b2|c0"));
        db.beforeWrite = [&] { db.otherSaves(rowOf("a0|b2|c3")); };
        RecordingPrompter p;
        QCOMPARE(w.saveOver(p), SaveEnd::Saved);
        QCOMPARE(db.reads, 2);
        QCOMPARE(text(db.row), QString("a1|b2|c3"));
        QCOMPARE(text(w.boxes), QString("a1|b2|c3"));
        QCOMPARE(p.texts(), QStringList());
    }

    // A row taken as stored after another action's question (take): boxes left alone show it,
    // and a box typed here that the other changed too is asked about at OK, not written over
    // the other's value unseen.
    void takenRowKeepsTheConflict() {
        Stored db;
        Window w(db);
        w.boxes = rowOf("a1|b0|c0");
        db.otherSaves(rowOf("a2|b2|c0"));
        w.merge.take(Versioned<Row>{db.row, QString::number(db.version)}, w.boxes);
        QCOMPARE(text(w.boxes), QString("a1|b2|c0"));
        RecordingPrompter p;
        p.answer(Prompter::Answer::No);
        QCOMPARE(w.saveOver(p), SaveEnd::Kept);
        QCOMPARE(text(db.row), QString("a2|b2|c0"));
        QCOMPARE(text(w.boxes), QString("a2|b2|c0"));
        QCOMPARE(p.texts(),
                 QStringList{"This record's A has been changed by someone else since you opened it. "
                             "Save yours over theirs?"});
    }

    // The checks see the row the save would write: a rule over two boxes (C needs B, as a
    // warranty length needs an invoice date) passes over the B the other user stored, which
    // the window's box then shows; without it, the same boxes are refused and nothing is
    // written.
    void checksSeeTheMergedRow_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the other stored B") << "a0|b2|" << true << "a0|b2|12"
                                            << "a0|b2|12";
        QTest::newRow("nobody stored B") << "" << false << "a0||"
                                         << "a0||12";
    }
    void checksSeeTheMergedRow() {
        QFETCH(QString, other);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Stored db;
        db.row = rowOf("a0||");
        Window w(db);
        w.boxes.c = "12";
        if (!other.isEmpty())
            db.otherSaves(rowOf(other));
        RecordingPrompter p;
        QStringList checked;
        QCOMPARE(w.saveOver(p,
                            [&](const Row& r) {
                                checked << text(r);
                                if (!r.c.isEmpty() && r.b.isEmpty()) {
                                    p.inform(QStringLiteral("C needs B"), QString(), Prompter::Icon::None);
                                    return false;
                                }
                                return true;
                            }),
                 saved ? SaveEnd::Saved : SaveEnd::Kept);
        QCOMPARE(checked, QStringList{shown});
        QCOMPARE(text(w.boxes), shown);
        QCOMPARE(text(db.row), stored);
        QCOMPARE(p.texts(), saved ? QStringList() : QStringList{"C needs B"});
    }

    // A field the save does not write is no change of this window's: nothing is asked about
    // it, and what the other user stored in it stays (and shows), whatever its box held. A
    // field typed here whose governor the other user changed is asked about with it, so
    // that a Yes never ends with what was typed unwritten.
    void fieldNotWrittenIsNoChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const int none = -1, yes = int(Prompter::Answer::Yes), no = int(Prompter::Answer::No);
        const QString both =
            "This record's A and C have been changed by someone else since you opened it. Save yours over "
            "theirs?";
        // This window switches A away from "net", which empties C's box; the other user
        // changes C.
        QTest::newRow("switched here, C changed there")
            << "local|b0|" << "net|b0|c2" << none << "" << "local|b0|c2" << "local|b0|";
        // This window types C; the other user switches A away from "net".
        QTest::newRow("C typed here, switched there, Yes")
            << "net|b0|c1" << "local|b0|c0" << yes << both << "net|b0|c1" << "net|b0|c1";
        QTest::newRow("C typed here, switched there, No")
            << "net|b0|c1" << "local|b0|c0" << no << both << "local|b0|c0" << "local|b0|";
        // Only a change of the governor asks: another field changed there merges as usual.
        QTest::newRow("C typed here, B changed there")
            << "net|b0|c1" << "net|b2|c0" << none << "" << "net|b2|c1" << "net|b2|c1";
    }
    void fieldNotWrittenIsNoChange() {
        QFETCH(QString, typed);
        QFETCH(QString, other);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Stored db;
        db.row = rowOf("net|b0|c0");
        Window w(db);
        w.cOnlyForNet = true;
        w.merge = RowMerge<Row>(QStringLiteral("record"));
        w.merge.add(
            QStringLiteral("A"), [](const Row& r) { return fieldValue(r.a); },
            [&w](const Row& r) { w.boxes.a = r.a; });
        w.merge.add(
            QStringLiteral("B"), [](const Row& r) { return fieldValue(r.b); },
            [&w](const Row& r) { w.boxes.b = r.b; });
        w.merge.add(
            QStringLiteral("C"), [](const Row& r) { return r.a == u"net" ? fieldValue(r.c) : QVariant(); },
            [](const Row& r) { return r.a == u"net" ? fieldValue(r.c) : QVariant(); },
            [&w](const Row& r) { w.boxes.c = w.boxes.a == u"net" ? r.c : QString(); },
            [](const Row& r) { return r.a == u"net"; }, QStringLiteral("A"));
        w.merge.loaded(db.row, QString::number(db.version));
        w.boxes = rowOf(typed);
        db.otherSaves(rowOf(other));
        RecordingPrompter p;
        if (answer >= 0)
            p.answer(Prompter::Answer(answer));
        const bool kept = answer == int(Prompter::Answer::No);
        QCOMPARE(w.saveOver(p), kept ? SaveEnd::Kept : SaveEnd::Saved);
        QCOMPARE(p.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(text(db.row), stored);
        QCOMPARE(text(w.boxes), shown);
        QCOMPARE(db.writes, kept ? 0 : 1);
    }

    // A row deleted meanwhile ends the save Gone, told once; the message speaks of changes
    // only where the boxes hold some.
    void deletedMeanwhileEndsTheSave_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed") << "a1|b0|c0"
                               << "This record has been deleted by someone else since you opened it. Your "
                                  "changes cannot be saved.";
        QTest::newRow("untouched") << "a0|b0|c0"
                                   << "This record has been deleted by someone else since you opened it.";
    }
    void deletedMeanwhileEndsTheSave() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Stored db;
        Window w(db);
        w.boxes = rowOf(typed);
        db.gone = true;
        RecordingPrompter p;
        QCOMPARE(w.saveOver(p, [](const Row&) { return true; }), SaveEnd::Gone);
        QCOMPARE(p.texts(), QStringList{message});
        QCOMPARE(db.reads, 1);
        QCOMPARE(db.writes, 0);
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestRowMergeRules)
#include "test_rowmergerules.moc"
