#pragma once
// The controls whose text their window cuts by design, which the caption
// checks of the Qt and the Win32 view leave out, by "FORM.NAME".
#include <set>
#include <string>

namespace fw::testing {

inline const std::set<std::string> kCaptionsCutByDesign = {
    // The popup's labels size themselves to their text on one line; the
    // window cuts off what does not fit.
    "TForm4.Label1", "TForm4.Label2",
    // The warning's lines, in the widths of the face the design names (its
    // stand-in has the same), are a few hundredths wider than the screen
    // whose width sets their size: the screen cuts their ends.
    "TForm6.Label1", "TForm6.Label2",
    // The box is as wide as the design's port names ("COM1"); a device path
    // is longer: the field shows its end, where the device's name is.
    "TForm1.ComComboBox1"};

}  // namespace fw::testing
