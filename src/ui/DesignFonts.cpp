#include "DesignFonts.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace fw::ui {

namespace {

// A design face and the installed face drawn for it. The cell of a design
// face (its ascent plus descent per em, from the face's own metrics) turns
// a cell height into the character height the design means, whatever the
// stand-in's line spacing.
struct StandIn {
  std::string_view design;
  const char* installed;
  double cellPerEm;
  QFont::Weight leastWeight;
};

// Widths were measured against the places the designs give the captions:
// the stand-ins keep every caption within its control (tests/ui
// CaptionFitTest). Liberation Sans, Serif and Mono have the widths of the
// faces they stand for; the others are the nearest faces with Cyrillic.
constexpr StandIn kStandIns[] = {
    // An 8-point bitmap face, 13 pixels a cell for 11 of character height.
    {"MS Sans Serif", "Liberation Sans Narrow", 13.0 / 11.0, QFont::Normal},
    {"Arial", "Liberation Sans", 2288.0 / 2048.0, QFont::Normal},
    {"Times New Roman", "Liberation Serif", 2268.0 / 2048.0, QFont::Normal},
    {"Courier New", "Liberation Mono", 2320.0 / 2048.0, QFont::Normal},
    // A face of a single, heaviest weight.
    {"Arial Black", "Open Sans", 2888.0 / 2048.0, QFont::ExtraBold},
    {"Comic Sans MS", "Andika", 2854.0 / 2048.0, QFont::Normal},
};

const StandIn* standInFor(std::string_view design) {
  for (const StandIn& s : kStandIns)
    if (s.design == design) return &s;
  return nullptr;
}

double cellPerEm(const std::string& design, const QFont& font) {
  if (const StandIn* s = standInFor(design)) return s->cellPerEm;
  QFont probe = font;
  probe.setPixelSize(100);
  const QFontMetricsF metrics(probe);
  return (metrics.ascent() + metrics.descent()) / 100.0;
}

// Points at 96 dots per inch, rounded as the toolkit does.
int pixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

void applySize(QFont& font, const std::string& design, int height, int size) {
  if (height < 0) return font.setPixelSize(-height);
  if (height > 0)
    return font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / cellPerEm(design, font)))));
  if (size > 0) font.setPixelSize(pixelsOfPoints(size));
}

}  // namespace

QString installedFace(const std::string& designFace) {
  const StandIn* s = standInFor(designFace);
  return s ? QString::fromLatin1(s->installed) : QString::fromStdString(designFace);
}

QFont designFont(const DesignFont& control, const DesignFont& window) {
  const std::string& face = control.name.empty() ? window.name : control.name;
  QFont font;
  font.setFamilies(QStringList{installedFace(face)});
  font.setStyleHint(QFont::SansSerif);
  const StandIn* s = standInFor(face);
  const QFont::Weight asked = control.bold || window.bold ? QFont::Bold : QFont::Normal;
  font.setWeight(s ? std::max(asked, s->leastWeight) : asked);
  const bool ownSize = control.height != 0 || control.size != 0;
  applySize(font, face, ownSize ? control.height : window.height, ownSize ? control.size : window.size);
  return font;
}

QFont designFont(const DesignFont& window) { return designFont(DesignFont{}, window); }

}  // namespace fw::ui
