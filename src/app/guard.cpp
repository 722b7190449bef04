/*
 * Turns exceptions from handler bodies into numbered error boxes shown through a Prompter, or
 * hands them to a caller's own handler.
 */
#include "guard.h"

#include <exception>

#include "seams.h"

namespace qf {

QString errorCodeTitle(int number) {
    return QStringLiteral("Error Code : ") + QString::number(number);
}

void showErrorCode(Prompter& prompter, const AppError& error) {
    prompter.inform(error.description(), errorCodeTitle(error.number()));
}

void informNumbered(Prompter& prompter, const AppError& error, const QString& separator) {
    prompter.inform(QString::number(error.number()) + separator + error.description());
}

bool guarded(Prompter& prompter, const std::function<void()>& body,
             const std::function<void(const AppError&)>& onError) {
    try {
        body();
        return true;
    } catch (const AppError& e) {
        if (onError)
            onError(e);
        else
            showErrorCode(prompter, e);
    } catch (const std::exception& e) {
        // Other exceptions take the generic CommandFailed number, with their what() text decoded
        // as local 8-bit.
        const AppError err(errnum::CommandFailed, QString::fromLocal8Bit(e.what()));
        if (onError)
            onError(err);
        else
            showErrorCode(prompter, err);
    }
    // Reached only after an exception was caught and handled.
    return false;
}

} // namespace qf
