#pragma once

namespace qf {

// A child window that holds work which a log-off must not silently drop (an
// employee window with an open transaction on its own connection) inherits this as
// well as its widget class. Before Log off runs the start-up again, the main window
// asks every open child window that implements it; the window finishes through its
// own close path (asking the user, committing or rolling back, closing itself) and
// returns true, or returns false to refuse the log-off, having told the user why.
class LogoffAware {
public:
    virtual ~LogoffAware() = default;
    virtual bool prepareLogoff() = 0;
};

} // namespace qf
