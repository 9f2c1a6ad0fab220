#pragma once

namespace tarifolux {

// Has screen readers on every platform hear an entry's whole text. Qt's own
// interface for a line edit reports, for every offset, an empty run of text
// attributes that starts and ends at that offset; a screen reader that reads
// the text run by run (Orca does) then drops the last character, and a text
// of one character is not heard at all. This interface reports one run over
// the whole text and is otherwise what Qt's is. Called before the first line
// edit is built; calling it again does nothing.
//
// Works around Qt 6.4's QAccessibleLineEdit::attributes(). The test
// QtStillNeeds.AccessibleLineEditForAttributeRunsThatCoverTheText
// (tests/qt_workarounds_test.cpp) fails once the Qt built with reports runs
// that cover the text: then this interface can go.
void readLineEditsWholeForScreenReaders();

}  // namespace tarifolux
