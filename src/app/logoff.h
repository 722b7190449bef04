#pragma once

namespace qf {

// A child window that may hold work of the session that a log-off ends (an employee
// window with an open transaction on a connection of the user who logs off) inherits this
// as well as its widget class. Before Log off runs the start-up again, the main window
// asks every open child window that implements it. The window returns true when the
// log-off may go on: it holds nothing of the ending session (it stays open and works on
// the new session connection from then on), or it has finished that work through its own
// paths (asking the user, committing or rolling back, closing itself). It returns false
// to refuse the log-off, having told the user why.
class LogoffAware {
public:
    virtual ~LogoffAware() = default;
    virtual bool prepareLogoff() = 0;
};

} // namespace qf
