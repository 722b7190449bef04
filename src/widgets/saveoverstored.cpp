/*
 * Saves a record window over its stored row; when someone changed it meanwhile, asks first, and
 * Yes saves again claiming no version.
 */
#include "saveoverstored.h"

#include "rowmerge.h"
#include "seams.h"

namespace qf {

bool saveOverStored(Prompter& prompter, const QString& thing, const RowVersion& loaded,
                    const std::function<SaveOutcome(const RowVersion&)>& save, const QString& yesDoes) {
    SaveOutcome outcome = save(loaded);
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        if (prompter.ask(QStringLiteral("This ") + thing +
                             QStringLiteral(" has been changed by someone else since you opened it. ") +
                             (yesDoes.isEmpty() ? QStringLiteral("Save your changes over theirs?") : yesDoes),
                         Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
            return false;
        // Over whatever is stored now; a row deleted since the question still counts.
        outcome = save(std::nullopt);
    }
    // Reached after either save, so a row deleted after Yes is told as well.
    if (outcome == SaveOutcome::Deleted) {
        tellDeletedMeanwhile(prompter, thing);
        return false;
    }
    // A second ChangedMeanwhile also ends in false, without a second question.
    return outcome == SaveOutcome::Saved;
}

} // namespace qf
