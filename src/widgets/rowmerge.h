#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "errors.h"
#include "rowversion.h"

namespace qf {

class Prompter;

// Two users may have one record open at once. At OK a record window knows three versions
// of each of its fields: what it loaded (the base its user's edits start from), what its
// boxes hold, and what is stored now. It writes what its user changed; a field its user
// left alone takes what the other user stored; only a field both changed, to different
// values, is the user's to decide.

// What a save does with each field, by the field's place in the window's list.
struct MergePlan {
    QList<int> theirs;    // left alone here, changed there: the box takes the stored value
    QList<int> conflicts; // changed here and there, to different values
    bool operator==(const MergePlan&) const = default;
};
MergePlan planMerge(const QVariantList& base, const QVariantList& typed, const QVariantList& stored);

// "This employee's Salary has been changed by someone else since you opened it. Save yours
// over theirs?"; two or more boxes are named "Salary and Position", "Surname, Salary and
// Position" and "have been". whose is "This employee's".
QString bothChangedQuestion(const QString& whose, const QStringList& labels);
// Asks that question, No the default; true for Yes.
bool askOverTheirs(Prompter& prompter, const QString& whose, const QStringList& labels);
// "This <thing> has been deleted by someone else since you opened it." and, where its user
// changed something, " Your changes cannot be saved."
void tellDeletedMeanwhile(Prompter& prompter, const QString& thing, bool changes = true);
// Opens the record a list row stands for (open reads it). A record someone else deleted
// (AppError NotFound) is told with the error's description, under the application's title,
// and gone() takes its row out of the list; any other error is shown the usual way. True
// once open ran through.
bool openStored(Prompter& prompter, const std::function<void()>& open, const std::function<void()>& gone);

// What came of OK's save over a stored row (RowMerge::saveOver).
enum class SaveEnd {
    Saved, // written, or nothing to write
    Kept,  // nothing written: refused or answered No (said); the window stays as it is
    Gone,  // deleted by someone else meanwhile (told): the window closes, and every list it
           // was opened from drops the row
};

// A field's value in its plain form, for comparing: none (no link, no date, no number) is
// a null QVariant.
inline QVariant fieldValue(const QString& text) {
    return text;
}
inline QVariant fieldValue(int n) {
    return n;
}
inline QVariant fieldValue(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}
template <class T> QVariant fieldValue(const std::optional<T>& value) {
    return value ? fieldValue(*value) : QVariant();
}

// The row a window saves over, field by field. Stored is how the store loads the row (its
// load struct), Typed what the window reads from its boxes for a save; both may be the same
// struct. Each field has the label its box has, its value in either form (values compare
// as QVariants: give each field one plain form, none as a null QVariant, the same from
// either form, also for what a save wrote: a value read back from the boxes after a save
// must equal the one read from the row as stored), and how its box shows the stored value.
template <class Stored, class Typed = Stored> class RowMerge {
public:
    using Read = std::function<QVariant(const Stored&)>;
    using ReadTyped = std::function<QVariant(const Typed&)>;
    using Show = std::function<void(const Stored&)>;
    // Whether a save of these boxes writes the field at all.
    using Writes = std::function<bool(const Typed&)>;

    // What one write did (anything but Saved wrote nothing), with the row's version as
    // written (ignored when the row was not written).
    using Written = RowWritten;
    // Writes the window's content. claim: the version the row must still have (none, for
    // a new row: no check). writeRow: whether the row itself is written; a save that
    // changes none of its fields still writes what belongs to it elsewhere (new
    // sub-records) but leaves the row as it is stored.
    using Write = std::function<Written(const Typed& typed, const RowVersion& claim, bool writeRow)>;
    // The window's boxes as a save would write them; none when a box is refused (its
    // message shown).
    using ReadBoxes = std::function<std::optional<Typed>()>;
    // The window's checks of the row a save would write (saveOver): false refuses it, its
    // message shown.
    using CheckRow = std::function<bool(const Typed&)>;
    // The row as stored now, with its version; none when it is gone.
    using ReadStored = std::function<std::optional<Versioned<Stored>>()>;

    // thing names the record as its users do ("computer"); whose is the start of the
    // question about one of its fields, "This computer's" unless given.
    explicit RowMerge(QString thing, QString whose = {})
        : thing_(std::move(thing)),
          whose_(whose.isEmpty() ? QStringLiteral("This ") + thing_ + QStringLiteral("'s")
                                 : std::move(whose)) {}

    void add(const QString& label, Read stored, ReadTyped typed, Show show) {
        fields_.append({label, std::move(stored), std::move(typed), std::move(show), {}});
    }
    // A field that a save writes only sometimes (a printer's address, for a network printer
    // only): where writes says that the boxes' save leaves it out, the field counts as left
    // alone, whatever its box holds, so that it is neither a change nor asked about. governor
    // names the field that decides it (the printer's type, added before it): where this
    // window changed the field and another user changed the governor, taking theirs would
    // leave what was typed unwritten, so the governor is asked about with it.
    void add(const QString& label, Read stored, ReadTyped typed, Show show, Writes writes,
             const QString& governor = {}) {
        int g = -1;
        for (int i = 0; i < int(fields_.size()); ++i)
            if (fields_.at(i).label == governor)
                g = i;
        fields_.append({label, std::move(stored), std::move(typed), std::move(show), std::move(writes), g});
    }
    // For a field read the same way from both forms (a generic lambda, or Stored = Typed).
    template <class Get> void add(const QString& label, Get get, Show show) {
        add(label, Read(get), ReadTyped(get), std::move(show));
    }

    // Every field's box shows the row as stored.
    void showAll(const Stored& row) const {
        for (const Field& f : fields_)
            f.show(row);
    }

    // The row as the window loaded it: the base of the user's edits. A window that has not
    // loaded one saves a new row.
    void loaded(const Stored& row, const QString& version) {
        base_ = storedValues(row);
        known_ = base_;
        version_ = version;
        knownRow_ = row;
        stored_ = true;
    }
    // A row the window wrote itself (a new row inserted, a write outside saveOver()): its boxes
    // hold what is stored.
    void wrote(const Typed& typed, const QString& version) {
        base_ = typedValues(typed);
        known_ = base_;
        version_ = version;
        stored_ = true;
    }
    // The row as stored now, taken by the window after its user chose to go on over another
    // user's change (an action on the row as it is stored now): boxes left alone show the
    // stored values; a box its user changed keeps what was typed and, where the other user
    // changed it too, is asked about at the next save.
    void take(const Versioned<Stored>& stored, const Typed& typed) {
        known_ = storedValues(stored.row);
        version_ = stored.version;
        knownRow_ = stored.row;
        stored_ = true;
        for (int i : plan(typed).theirs) {
            fields_.at(i).show(stored.row);
            base_[i] = known_.at(i);
        }
    }

    bool isStored() const { return stored_; }
    // The version the next save claims the row with.
    const QString& version() const { return version_; }
    // Whether the boxes change any field of the row as loaded.
    bool changes(const Typed& typed) const { return comparedValues(typed) != base_; }

    // OK's save, checked on the row it writes. readBoxes reads the boxes, refusing only a box
    // whose text cannot be read as a value at all (a date that is no date); check then runs
    // the window's checks on the row the save would write. A new row is read, checked and
    // written. Over a stored row the save first reads the row as stored now (readStored, once
    // per OK unless someone writes it in between): a field its user left alone that another
    // user changed takes their value, in its box too; a field both changed to different
    // values is asked about (Yes keeps this window's value, No shows theirs in the box and
    // ends the save); only then does check see the row, so that a refusal is about what would
    // be stored, with the boxes showing it. Then the row is written over the version read; a
    // row changed by no one here writes nothing of it. A row deleted meanwhile is told, the
    // message speaking of changes only where the boxes hold some, and ends the save Gone.
    // Errors of the callbacks pass through to the caller's guard; so does a rule that the
    // write finds broken in its own transaction (a balance, a call closed meanwhile): it
    // throws, having written nothing, and the merge still holds the row as last read.
    // readBoxes may be called more than once in a save, so it says nothing but a refusal.
    SaveEnd saveOver(Prompter& prompter, const ReadBoxes& readBoxes, const CheckRow& check,
                     const Write& write, const ReadStored& readStored);

private:
    struct Field {
        QString label;
        Read stored;
        ReadTyped typed;
        Show show;
        Writes writes;     // empty: always written
        int governor = -1; // the field that decides whether writes holds
    };
    QVariantList storedValues(const Stored& row) const {
        QVariantList out;
        out.reserve(fields_.size());
        for (const Field& f : fields_)
            out.append(f.stored(row));
        return out;
    }
    QVariantList typedValues(const Typed& typed) const {
        QVariantList out;
        out.reserve(fields_.size());
        for (const Field& f : fields_)
            out.append(f.typed(typed));
        return out;
    }
    // The boxes' values as a save compares them with the base: a field the save leaves out
    // counts as its base.
    QVariantList comparedValues(const Typed& typed) const {
        QVariantList out = typedValues(typed);
        for (int i = 0; i < int(fields_.size()); ++i) {
            if (fields_.at(i).writes && !fields_.at(i).writes(typed) && i < int(base_.size()))
                out[i] = base_.at(i);
        }
        return out;
    }
    // What the boxes (typed) do with the row as last read.
    MergePlan plan(const Typed& typed) const {
        const QVariantList mine = comparedValues(typed);
        MergePlan out = planMerge(base_, mine, known_);
        for (int i = 0; i < int(fields_.size()); ++i) {
            const int g = fields_.at(i).governor;
            if (g >= 0 && mine.at(i) != base_.at(i) && out.theirs.removeAll(g) > 0)
                out.conflicts.append(g);
        }
        std::sort(out.conflicts.begin(), out.conflicts.end());
        return out;
    }
    // Takes the row as stored now (known_, knownRow_, version_) into the boxes: a field left
    // alone that the other user changed shows theirs; a field both changed to different values
    // is asked about. False when the user keeps theirs (No): those boxes show them.
    bool mergeKnown(Prompter& prompter, const Typed& typed, bool& tookTheirs) {
        const MergePlan plan = this->plan(typed);
        for (int i : plan.theirs) {
            fields_.at(i).show(*knownRow_);
            base_[i] = known_.at(i);
        }
        tookTheirs = !plan.theirs.isEmpty();
        if (!plan.conflicts.isEmpty() && !askBothChanged(prompter, plan.conflicts)) {
            for (int i : plan.conflicts) {
                fields_.at(i).show(*knownRow_);
                base_[i] = known_.at(i);
            }
            return false;
        }
        // Asked once: the next save compares with what is stored, as after Yes.
        for (int i : plan.conflicts)
            base_[i] = known_.at(i);
        return true;
    }
    // Holds the row as read. After a write that found the row changed (claimed: the version it
    // claimed), the row as read must be newer, or the write and the read disagree about the
    // row and no number of tries would end.
    void know(Versioned<Stored>&& now, const std::optional<QString>& claimed = std::nullopt) {
        if (claimed && now.version == *claimed)
            throw AppError(errnum::CommandFailed,
                           QStringLiteral("The ") + thing_ +
                               QStringLiteral(" could not be saved: it is changed as it is read."));
        known_ = storedValues(now.row);
        version_ = std::move(now.version);
        knownRow_ = std::move(now.row);
    }
    // What one write over the row as last read came to.
    enum class Step { Saved, Kept, Deleted, ChangedMeanwhile };
    // The boxes (typed) meet the row as last read (mergeKnown), check sees the row to write,
    // and it is written over the version read: claimed even when nothing of the row is
    // written (changed false), so that what someone else saved meanwhile is found.
    Step mergeAndWrite(Prompter& prompter, std::optional<Typed>& typed, const ReadBoxes& readBoxes,
                       const CheckRow& check, const Write& write, bool& changed) {
        bool tookTheirs = false;
        if (!mergeKnown(prompter, *typed, tookTheirs))
            return Step::Kept;
        if (tookTheirs) {
            typed = readBoxes();
            if (!typed)
                return Step::Kept;
        }
        if (check && !check(*typed))
            return Step::Kept;
        changed = changes(*typed);
        const Written w = write(*typed, RowVersion(version_), changed);
        switch (w.outcome) {
        case SaveOutcome::Saved:
            if (changed)
                wrote(*typed, w.version);
            return Step::Saved;
        case SaveOutcome::Deleted:
            return Step::Deleted;
        case SaveOutcome::ChangedMeanwhile:
            return Step::ChangedMeanwhile;
        }
        return Step::Kept;
    }
    bool askBothChanged(Prompter& prompter, const QList<int>& conflicts) const {
        QStringList labels;
        for (int i : conflicts)
            labels.append(fields_.at(i).label);
        return askOverTheirs(prompter, whose_, labels);
    }
    void tellDeleted(Prompter& prompter, bool changes = true) const {
        tellDeletedMeanwhile(prompter, thing_, changes);
    }

    QString thing_;
    QString whose_;
    QList<Field> fields_;
    QVariantList base_;  // per field, what the user's edits start from
    QVariantList known_; // per field, the row as stored at version_
    QString version_;
    std::optional<Stored> knownRow_; // the row as last read, for its boxes
    bool stored_ = false;
};

template <class Stored, class Typed>
SaveEnd RowMerge<Stored, Typed>::saveOver(Prompter& prompter, const ReadBoxes& readBoxes,
                                          const CheckRow& check, const Write& write,
                                          const ReadStored& readStored) {
    std::optional<Typed> typed = readBoxes();
    if (!typed)
        return SaveEnd::Kept;
    if (!stored_) {
        if (check && !check(*typed))
            return SaveEnd::Kept;
        const Written w = write(*typed, std::nullopt, true);
        if (w.outcome != SaveOutcome::Saved)
            return SaveEnd::Kept;
        wrote(*typed, w.version);
        return SaveEnd::Saved;
    }
    std::optional<QString> claimed; // the version a write found changed
    for (;;) {
        std::optional<Versioned<Stored>> now = readStored();
        if (!now) {
            tellDeleted(prompter, changes(*typed));
            return SaveEnd::Gone;
        }
        know(std::move(*now), claimed);
        bool changed = false;
        switch (mergeAndWrite(prompter, typed, readBoxes, check, write, changed)) {
        case Step::Saved:
            return SaveEnd::Saved;
        case Step::Kept:
            return SaveEnd::Kept;
        case Step::Deleted:
            tellDeleted(prompter, changed);
            return SaveEnd::Gone;
        case Step::ChangedMeanwhile:
            // Written by someone else between the read and the write: merged again.
            claimed = version_;
            break;
        }
    }
}

} // namespace qf
