#pragma once
// The event editor's controls and an action description, both ways: OK
// builds the description from the controls, Edit reads one back into them.
#include <string>
#include <string_view>

namespace fw {

class TForm2;

// The segments in their fixed order: action, Alt, Strg, Shift, Ext, popup,
// sound, KeyMap switch, long; each list on row 0 and each unticked box adds
// none.
std::string buildDescription(const TForm2& editor);

// Sets the controls of an editor in its reset state from a description.
// Segments that no control shows ("/ Repeat ", another popup text) are
// dropped; where two segments set the same control the later one wins.
void loadDescriptionIntoEditor(TForm2& editor, std::string_view description);

// An action text that the action list does not hold goes to row 3: before
// "Aufnehmen..." while row 3 still holds it, else in place of the earlier
// one, so the list holds at most one such text. Row 3 is then chosen.
void putAtCaptureRow(TForm2& editor, std::string text);

}  // namespace fw
