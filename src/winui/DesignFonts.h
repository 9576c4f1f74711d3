#pragma once
// How a font of the window designs is drawn here: the face the design names
// where Windows has it, else the face the Qt view stands in for it (as
// under wine, which brings none of them), at the size the toolkit's rules
// give it, in the pixels of a window's DPI. The one place where a design's
// font becomes an HFONT.
#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "model/DesignFont.h"

namespace fw::winui {

// The installed face drawn for a design's face name.
std::wstring installedFace(std::string_view designFace);

// A control's font within its window's at `dpi`: what the control leaves
// unsaid, the window's font says; `style` holds the design's "fsBold",
// "fsItalic", "fsUnderline".
LOGFONTW designLogFont(const DesignFont& control, const DesignFont& window, std::string_view style, int dpi);

// The fonts of a window, made once each and deleted with it.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  HFONT font(const LOGFONTW& font);

 private:
  std::map<std::wstring, HFONT> fonts_;
};

}  // namespace fw::winui
