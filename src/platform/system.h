#pragma once

#include <QString>
#include <QStringList>

namespace qf::platform {

// The computer's name, as the network knows it.
QString computerName();

// Opens a file or URL with the desktop's associated program (xdg-open and friends).
bool openWithDesktop(const QString& pathOrUrl);

// Opens a file with the program the desktop names for its type (xdg-mime, xdg-open, each
// started with an argument list). False when the desktop names no program for the type,
// cannot be asked, or the program could not be started: opening would show nothing.
bool openDocument(const QString& path);

// Starts a program detached, without a window of its own and without waiting.
// Returns its process id, or 0 when it could not be started.
qint64 startDetached(const QString& program, const QStringList& arguments);
// True while the process with that id still runs.
bool processRunning(qint64 pid);

// True when a display is there to show windows on (or Qt was told to draw offscreen).
bool haveDisplay();

} // namespace qf::platform
