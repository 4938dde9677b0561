// "Load tuning…" of the editors' background menu: the user picks a Scala
// scale (.scl) in the file dialog, is asked whether a keyboard map (.kbm)
// goes with it and, if so, picks that too; the texts go to the instance. A
// file that cannot be read or is not a tuning keeps the tuning played and
// says why in a message box. Cancelling either file dialog loads nothing.
#pragma once

class AEffGUIEditor;

namespace plugin {
class TuningTarget;
}

// Editor's thread, with the window open (the dialogs are modal).
void loadTuningThroughDialogs(AEffGUIEditor& editor, plugin::TuningTarget& target);
