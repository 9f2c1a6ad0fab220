#pragma once

class QComboBox;

namespace tarifolux {

// Has screen readers on every platform announce a combo box by its accessible
// name, with its current text as its value. Qt's own interface names an
// editable box by its text on Linux, where the name it is given is never
// heard. Called before the first combo box is built; calling it again does
// nothing.
void nameComboBoxesForScreenReaders();

// Has screen readers hear the current item of the combo box's list when the
// list opens, as they hear each item the arrow keys move to in it.
void tellOpenedListItemToScreenReaders(QComboBox& combo);

}  // namespace tarifolux
