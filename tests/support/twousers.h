#pragma once

// Two users, each in a session of their own, on one stored record: the first saves a change
// while the second has the record open; the second then saves (a change of another box, of
// the same box, or nothing), or finds that the first deleted the record (having typed or
// not). Every window that saves over a stored row is tested this way; a test describes its
// records as SharedRecordCases and runs each through twoUsersOnOneRecord. Link qf_main to
// use it.

#include <functional>

#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTest>

#include "mainwindowtest.h"
#include "seams.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

namespace qf::test {

// One user's edit of the record as that user reaches it: the record is opened from the main
// window, meanwhile runs while it is open (before OK), the text goes into the box and OK is
// pressed. When stillOpen is set the save must be refused and leave the record open (its
// window, or its dialog shown again); stillOpen gets it. When left is set, the window the
// edit was made from stays open and left gets it.
struct UserEdit {
    const char* box; // none: nothing is typed
    QString text;
    std::function<void()> meanwhile = {};
    std::function<void(QWidget*)> stillOpen = {};
    QPointer<QWidget>* left = nullptr;
};

// A record two users edit at once.
struct SharedRecordCase {
    QString thing; // as the messages name it
    // Stores the record both users open, on the first user's connection; its id.
    std::function<int(const QSqlDatabase&)> seed;
    // The two columns the users change, as stored; {"gone"} once the row is deleted.
    std::function<QStringList(const QSqlDatabase&, int)> stored;
    // The first user's delete of the record.
    std::function<void(const QSqlDatabase&, int)> remove;
    // One user's edit (UserEdit) through that user's main window.
    std::function<void(MainWindowTest&, TestSession&, int, const UserEdit&)> edit;
    // The box the first user changes, what is typed and what its column then holds; the same
    // for the second user's box.
    const char* boxA;
    QString typedA;
    QString storedA;
    const char* boxB;
    QString typedB;
    QString storedB;
    // The button that ends a refused record (the window's or the dialog's Cancel).
    const char* cancel;
    // What a deleted record leaves stored (default: {"gone"}).
    std::function<QStringList(const QStringList& before)> afterDelete = {};
    // Whether the record can be deleted at all (default: yes).
    bool deletable = true;
    // When set, the second user's edit leaves its window open, and this checks it after the
    // edit (deleted: the first user deleted the record, whose row no list there may show any
    // more; kept: the second user kept the first user's change) and closes it.
    std::function<void(QWidget*, bool deleted, bool kept)> afterSecond = {};
    // For twoUsersOnOneRecord: the row's version (xmin), to tell a save that wrote nothing;
    // the start of the question about one of the record's boxes ("This computer's") and box
    // B's label as it names it.
    std::function<QString(const QSqlDatabase&, int)> version = {};
    QString whose = {};
    QString labelB = {};
};

inline QString deletedMeanwhileMessage(const QString& thing, bool changes = true) {
    return QStringLiteral("This ") + thing +
           QStringLiteral(" has been deleted by someone else since you opened it.") +
           (changes ? QStringLiteral(" Your changes cannot be saved.") : QString());
}

// What the second user does with the record the first changed (or deleted) meanwhile.
enum class SecondSave {
    OtherBox,         // the first changed box A, the second changes box B: both stored, nothing asked
    SameBoxYes,       // both changed box B: asked, Yes stores the second user's value
    SameBoxNo,        // both changed box B: asked, No keeps the first user's and shows it
    NothingTyped,     // the second changed nothing: nothing asked, nothing written
    Deleted,          // the first deleted the record: told, nothing stored, the record closes
    DeletedUntouched, // the same, the second having changed nothing: told without "changes"
};

inline QString bothChangedQuestion(const QString& whose, const QString& label) {
    return whose + u' ' + label +
           QStringLiteral(" has been changed by someone else since you opened it. Save yours over theirs?");
}

// SharedRecordCase::version of a row of a table with an id column (names are the test's
// constants).
inline std::function<QString(const QSqlDatabase&, int)> rowVersionOf(const QString& table,
                                                                     const QString& idColumn) {
    return [table, idColumn](const QSqlDatabase& db, int id) {
        return scalar(db, QStringLiteral("select xmin::text from %1 where %2 = ?").arg(table, idColumn), {id})
            .toString();
    };
}

inline void twoUsersRows(const QMap<QString, SharedRecordCase>& cases) {
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("road");
    const QList<std::pair<SecondSave, const char*>> roads{
        {SecondSave::OtherBox, "other box"},     {SecondSave::SameBoxYes, "same box, Yes"},
        {SecondSave::SameBoxNo, "same box, No"}, {SecondSave::NothingTyped, "nothing typed"},
        {SecondSave::Deleted, "deleted"},        {SecondSave::DeletedUntouched, "deleted, untouched"}};
    for (auto c = cases.cbegin(); c != cases.cend(); ++c) {
        for (const auto& [road, name] : roads) {
            const bool deletes = road == SecondSave::Deleted || road == SecondSave::DeletedUntouched;
            if (deletes && !c->deletable)
                continue;
            QTest::addRow("%s, %s", qPrintable(c.key()), name) << c.key() << int(road);
        }
    }
}

// The second user saves the record the first changed or deleted meanwhile, each through their
// own main window. A save writes only what its window changed: what the first changed and the
// second did not stays the first's; only a box both changed asks, naming it, No (the default)
// keeping the first user's value, shown in the box, with the record still open. A record deleted
// meanwhile is told once, speaking of changes only where some were typed: nothing is stored and
// the record closes.
inline void twoUsersOnOneRecord(const SharedRecordCase& c, SecondSave road) {
    TestSession a;
    QF_CONNECT(a);
    TestSession b;
    QF_CONNECT_BESIDE(b, a);
    const int id = c.seed(a.db());
    const QStringList before = c.stored(a.db(), id);
    const bool sameBox = road == SecondSave::SameBoxYes || road == SecondSave::SameBoxNo;
    const bool deleted = road == SecondSave::Deleted || road == SecondSave::DeletedUntouched;
    const bool typed = road != SecondSave::NothingTyped && road != SecondSave::DeletedUntouched;
    QString versionAfterFirst;
    {
        MainWindowTest ma(a);
        MainWindowTest mb(b);
        UserEdit second{typed ? c.boxB : nullptr, c.typedB};
        if (deleted) {
            second.meanwhile = [&] { c.remove(a.db(), id); };
        } else {
            second.meanwhile = [&] {
                c.edit(ma, a, id, {sameBox ? c.boxB : c.boxA, c.typedA});
                versionAfterFirst = c.version(a.db(), id);
            };
        }
        if (sameBox)
            b.prompter.answer(road == SecondSave::SameBoxYes ? Prompter::Answer::Yes : Prompter::Answer::No);
        if (road == SecondSave::SameBoxNo) {
            // The record stays open, box B showing the first user's value, until Cancel.
            second.stillOpen = [&](QWidget* w) {
                QCOMPARE(shown(w, c.boxB), c.typedA);
                press(w, c.cancel);
            };
        }
        QPointer<QWidget> left;
        if (c.afterSecond)
            second.left = &left;
        c.edit(mb, b, id, second);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(a.prompter.texts(), QStringList());
        QStringList told;
        if (sameBox)
            told << bothChangedQuestion(c.whose, c.labelB);
        else if (deleted)
            told << deletedMeanwhileMessage(c.thing, typed);
        QCOMPARE(b.prompter.texts(), told);
        if (sameBox) {
            QCOMPARE(b.prompter.shown().first().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(b.prompter.shown().first().defaultAnswer, Prompter::Answer::No);
        }
        if (c.afterSecond) {
            QVERIFY2(left, "the window the record was edited from closed");
            c.afterSecond(left, deleted, road == SecondSave::SameBoxNo);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(ma.openFrames(), 0);
        QCOMPARE(mb.openFrames(), 0);
    }
    QStringList expected = before;
    switch (road) {
    case SecondSave::OtherBox:
        expected = QStringList{c.storedA, c.storedB};
        break;
    case SecondSave::SameBoxYes:
        expected[1] = c.storedB;
        break;
    case SecondSave::SameBoxNo:
        expected[1] = c.storedA;
        break;
    case SecondSave::NothingTyped:
        expected[0] = c.storedA;
        QCOMPARE(c.version(a.db(), id), versionAfterFirst);
        break;
    case SecondSave::Deleted:
    case SecondSave::DeletedUntouched:
        expected = c.afterDelete ? c.afterDelete(before) : QStringList{QStringLiteral("gone")};
        break;
    }
    QCOMPARE(c.stored(a.db(), id), expected);
    QF_VERIFY_CLEAN(a);
    QF_VERIFY_CLEAN(b);
}

} // namespace qf::test
