#pragma once

namespace tarifolux {

// Has screen readers on every platform announce a combo box by its accessible
// name, with its current text as its value. Qt's own interface names an
// editable box by its text on Linux, where the name it is given is never
// heard. Called before the first combo box is built; calling it again does
// nothing.
void nameComboBoxesForScreenReaders();

}  // namespace tarifolux
