#include "DesignFonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "DpiScale.h"

namespace fw::winui {

namespace {

// A design face, the face Windows draws it with, and the stand-in of the
// Qt view with the design face's cell per em, which turns a cell height
// into the character height the design means whatever the stand-in's line
// spacing. "MS Sans Serif" is a bitmap face without Cyrillic on most
// systems; Windows' own TrueType successor has it.
struct Face {
  std::string_view design;
  const wchar_t* windows;
  const wchar_t* standIn;
  double cellPerEm;
  int leastWeight;
};

constexpr Face kFaces[] = {
    {"MS Sans Serif", L"Microsoft Sans Serif", L"Liberation Sans Narrow", 13.0 / 11.0, FW_NORMAL},
    {"Arial", L"Arial", L"Liberation Sans", 2288.0 / 2048.0, FW_NORMAL},
    {"Times New Roman", L"Times New Roman", L"Liberation Serif", 2268.0 / 2048.0, FW_NORMAL},
    {"Courier New", L"Courier New", L"Liberation Mono", 2320.0 / 2048.0, FW_NORMAL},
    {"Arial Black", L"Arial Black", L"Open Sans", 2888.0 / 2048.0, FW_EXTRABOLD},
    {"Comic Sans MS", L"Comic Sans MS", L"Andika", 2854.0 / 2048.0, FW_NORMAL},
};

const Face* faceFor(std::string_view design) {
  for (const Face& f : kFaces)
    if (f.design == design) return &f;
  return nullptr;
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool installed(const wchar_t* face) {
  static std::map<std::wstring, bool> known;
  const auto it = known.find(face);
  if (it != known.end()) return it->second;
  LOGFONTW probe{};
  probe.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(probe.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &probe, noteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  known[face] = found;
  return found;
}

// The stand-in is used only where Windows' own face is missing.
bool drawnByStandIn(const Face& f) { return !installed(f.windows) && installed(f.standIn); }

std::wstring widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The toolkit's Height is the GDI's lfHeight at the design's 96 dpi:
// positive the cell, negative the character height; a size is in points.
LONG heightOf(const Face* face, int height, int size, int dpi) {
  if (height > 0 && face && drawnByStandIn(*face))
    return -std::max(1L, std::lround(height * dpi / (face->cellPerEm * kDesignDpi)));
  if (height != 0) return scaled(height, dpi);
  if (size > 0) return -MulDiv(size, dpi, 72);
  return 0;
}

}  // namespace

std::wstring installedFace(std::string_view designFace) {
  const Face* f = faceFor(designFace);
  if (!f) return widen(designFace);
  return drawnByStandIn(*f) ? f->standIn : f->windows;
}

LOGFONTW designLogFont(const DesignFont& control, const DesignFont& window, std::string_view style, int dpi) {
  const std::string& design = control.name.empty() ? window.name : control.name;
  const Face* face = faceFor(design);
  LOGFONTW font{};
  const bool ownSize = control.height != 0 || control.size != 0;
  font.lfHeight = heightOf(face, ownSize ? control.height : window.height, ownSize ? control.size : window.size, dpi);
  const bool bold = control.bold || window.bold || style.find("fsBold") != std::string_view::npos;
  font.lfWeight = std::max(bold ? FW_BOLD : FW_NORMAL, face ? face->leastWeight : FW_NORMAL);
  font.lfItalic = style.find("fsItalic") != std::string_view::npos;
  font.lfUnderline = style.find("fsUnderline") != std::string_view::npos;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  wcsncpy(font.lfFaceName, installedFace(design).c_str(), LF_FACESIZE - 1);
  return font;
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::font(const LOGFONTW& font) {
  std::wstring key(font.lfFaceName);
  key += L'|' + std::to_wstring(font.lfHeight) + L'|' + std::to_wstring(font.lfWeight) + L'|' +
         std::to_wstring(font.lfItalic) + std::to_wstring(font.lfUnderline);
  auto& made = fonts_[key];
  if (!made) made = CreateFontIndirectW(&font);
  return made;
}

}  // namespace fw::winui
