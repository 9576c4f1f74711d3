#pragma once
// The check of a window's layout that the Qt and the Win32 view share: of
// the visible controls, as a view has placed them, none may lie over
// another, nor reach past what holds it (the client area, or the panel it
// lies in). What lies over others by design is named here; everything else
// must keep clear, but for a shared frame line: buttons and fields set in a
// row or a column of the design share their one-pixel edge (a view that
// scales the design to a higher DPI names the width that pixel has there).
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fw::testing {

struct Box {
  int left, top, right, bottom;  // right and bottom just past the box
};

struct PlacedControl {
  std::string name;
  std::string panel;  // the panel it lies in; empty: the client area
  Box box;            // within what holds it
  Box holder;         // what holds it, in its own coordinates
};

struct Overlap {
  std::string what;
  Box a, b;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Overlap& o) {
  return out << o.what << " " << o.a << " " << o.b;
}

// Pictures that every other control of what holds them lies on: a window's
// or a panel's background, which the edge of what holds it may cut.
inline const std::set<std::string> kBackdrops = {"TForm1.Image1", "TForm1.Image4", "TForm2.Image1"};

// Controls that lie over others by design.
inline const std::set<std::pair<std::string, std::string>> kOverByDesign = {
    // The switch's caption is written on its picture.
    {"TForm1.Label3", "TForm1.Image7"},
    // The "please wait" and the about panel show over the KeyMap list.
    {"TForm1.Panel3", "TForm1.ListView1"},
    {"TForm1.Panel4", "TForm1.ListView1"},
};

inline bool overByDesign(const std::string& form, const std::string& a, const std::string& b) {
  const std::string x = form + "." + a, y = form + "." + b;
  return kBackdrops.count(x) || kBackdrops.count(y) || kOverByDesign.count({x, y}) || kOverByDesign.count({y, x});
}

// What lies over what, and what reaches past its holder, of the controls
// that begin within the first `shownWidth` pixels of the client area (the
// small main window hides its wide view's controls past its edge).
inline std::vector<Overlap> overlaps(const std::string& form, const std::vector<PlacedControl>& controls,
                                     int shownWidth, int sharedLine = 1) {
  std::vector<const PlacedControl*> shown;
  for (const PlacedControl& c : controls)
    if (!c.panel.empty() || c.box.left < shownWidth) shown.push_back(&c);
  std::vector<Overlap> found;
  for (const PlacedControl* c : shown) {
    if (kBackdrops.count(form + "." + c->name)) continue;
    const Box& b = c->box;
    const Box& h = c->holder;
    if (b.left < h.left || b.top < h.top || b.right > h.right || b.bottom > h.bottom)
      found.push_back({form + "." + c->name + " past its holder", b, h});
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const PlacedControl& a = *shown[i];
      const PlacedControl& b = *shown[j];
      if (a.panel != b.panel || overByDesign(form, a.name, b.name)) continue;
      const int width = std::min(a.box.right, b.box.right) - std::max(a.box.left, b.box.left);
      const int height = std::min(a.box.bottom, b.box.bottom) - std::max(a.box.top, b.box.top);
      if (width > sharedLine && height > sharedLine) found.push_back({form + "." + a.name + " and " + b.name, a.box, b.box});
    }
  return found;
}

}  // namespace fw::testing
