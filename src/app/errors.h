#pragma once

#include <stdexcept>

#include <QString>

namespace qf {

// Error numbers the windows report and test for. The values are those the
// program has always shown in its "Error Code : " boxes, so users and the
// help desk can keep matching them.
namespace errnum {
inline constexpr int DatesClash = 445; // raised by the program itself
inline constexpr int NoMatch = 446;
inline constexpr int NotFound = 447;
inline constexpr int LoginRefused = -2147217843;     // 0x80040E4D
inline constexpr int Unreachable = -2147467259;      // 0x80004005
inline constexpr int Integrity = -2147217873;        // 0x80040E2F: refused delete, duplicate key
inline constexpr int PermissionDenied = -2147217911; // 0x80040E09
inline constexpr int CommandFailed = -2147217900;    // 0x80040E14: any other refused statement
inline constexpr int Timeout = -2147217871;          // 0x80040E31: a wait for another user ran out
} // namespace errnum

// An error with the number and description the program shows for it.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace qf
