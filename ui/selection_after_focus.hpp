#pragma once

namespace tarifolux {

// Tab (and Shift+Tab) select the whole text of an entry they reach, as Qt
// does, but only once the focus has been told to screen readers.
//
// Qt's line edit selects its text while it takes the focus, and Qt tells
// screen readers of the focus only after that: the selection's events come
// first. Orca speaks a new selection wherever it is, so each entry was heard
// as its value and "selected", then its name, then its value once more. With
// the selection made after the focus is told, a screen reader meets an entry
// already selected, speaks its name and its value once, and finds no change
// in the selection that follows.
//
// Installed for the whole program the first time; calling it again does
// nothing.
void selectEntriesAfterTheFocusIsTold();

}  // namespace tarifolux
