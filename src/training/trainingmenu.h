#pragma once

namespace qf {

class Session;

// What the main window's Training menu and its toolbar buttons "frmtraining" and
// "traininglist" do. Each sets a new window up and places it in the main window.
namespace training {

// Training > New Programme: an empty programme window.
void newProgramme(Session& session);
// Training > Edit Programme and Delete Programme: the programme list in its mode. When
// the list cannot be read the error goes to the caller and no window opens.
void editProgramme(Session& session);
void deleteProgramme(Session& session);

} // namespace training
} // namespace qf
