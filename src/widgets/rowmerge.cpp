/*
 * Decides how a record edited while stored elsewhere is merged, and words the prompts for it.
 * planMerge compares values at opening, typed and stored field by field; the question helpers ask
 * or inform through a Prompter; openStored runs an opening step and handles a vanished record.
 */
#include "rowmerge.h"

#include "guard.h"
#include "seams.h"

namespace qf {

MergePlan planMerge(const QVariantList& base, const QVariantList& typed, const QVariantList& stored) {
    MergePlan plan;
    // Stored unchanged: keep typed. Only stored changed: take theirs. Both changed to different
    // values: conflict. Equal changes need nothing.
    for (int i = 0; i < int(base.size()); ++i) {
        if (stored.at(i) == base.at(i))
            continue;
        if (typed.at(i) == base.at(i))
            plan.theirs.append(i);
        else if (typed.at(i) != stored.at(i))
            plan.conflicts.append(i);
    }
    return plan;
}

QString bothChangedQuestion(const QString& whose, const QStringList& labels) {
    QString named = labels.value(0);
    if (labels.size() > 1)
        named = labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                labels.last();
    return whose + u' ' + named +
           (labels.size() > 1 ? QStringLiteral(" have been") : QStringLiteral(" has been")) +
           QStringLiteral(" changed by someone else since you opened it. Save yours over theirs?");
}

bool askOverTheirs(Prompter& prompter, const QString& whose, const QStringList& labels) {
    return prompter.ask(bothChangedQuestion(whose, labels), Prompter::Buttons::YesNo, Prompter::Answer::No) ==
           Prompter::Answer::Yes;
}

void tellDeletedMeanwhile(Prompter& prompter, const QString& thing, bool changes) {
    prompter.inform(QStringLiteral("This ") + thing +
                    QStringLiteral(" has been deleted by someone else since you opened it.") +
                    (changes ? QStringLiteral(" Your changes cannot be saved.") : QString()));
}

bool openStored(Prompter& prompter, const std::function<void()>& open, const std::function<void()>& gone) {
    bool isGone = false;
    // A NotFound error is shown by its description and marks the record gone; others go to
    // showErrorCode.
    const bool ran = guarded(prompter, open, [&](const AppError& error) {
        isGone = error.number() == errnum::NotFound;
        if (isGone)
            prompter.inform(error.description());
        else
            showErrorCode(prompter, error);
    });
    // gone() runs only after guarded() has returned, and only when one was given.
    if (isGone && gone)
        gone();
    return ran;
}

} // namespace qf
