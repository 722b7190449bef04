#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace qf::helpdesk {

// A read-only value field: white, with a single border.
QLabel* valueLabel(QWidget* parent, const char* name);

// The entry the user picked in an editable combo: its current entry while the box still
// shows that entry's text, -1 once the text was edited (or nothing was picked).
int pickedEntry(const QComboBox* combo);

} // namespace qf::helpdesk
