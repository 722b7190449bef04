// The employee record: window, dialogs, stores and rules.
