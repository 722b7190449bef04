#pragma once

#include <functional>

#include <QString>

#include "errors.h"

namespace qf {

class Prompter;

// The window's title for an error box: "Error Code : " and the number.
QString errorCodeTitle(int number);

// Shows an error the usual way: its description, OK only, titled "Error Code : N".
void showErrorCode(Prompter& prompter, const AppError& error);

// An error as some windows and openers report it: the error number, the separator and
// the description, OK only, under the application's title.
void informNumbered(Prompter& prompter, const AppError& error, const QString& separator);

// Runs a handler body so that no exception reaches Qt's event loop. An AppError
// (DbError included) goes to onError, or to showErrorCode when onError is empty;
// any other exception is shown as an error of its own. Returns true when the body
// finished without an error.
bool guarded(Prompter& prompter, const std::function<void()>& body,
             const std::function<void(const AppError&)>& onError = {});

} // namespace qf
