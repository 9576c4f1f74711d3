#pragma once
// How a font of the window designs is drawn here: the installed face that
// stands in for the face the design names, at the size the toolkit's rules
// give it. The one place where a design's font becomes a QFont.
#include <QFont>
#include <QString>

#include "model/DesignFont.h"

namespace fw::ui {

// The face drawn for a design's face name; an unknown name is drawn as it is.
QString installedFace(const std::string& designFace);

// A control's font within its window's: what the control leaves unsaid, the
// window's font says.
QFont designFont(const DesignFont& control, const DesignFont& window);
QFont designFont(const DesignFont& window);

}  // namespace fw::ui
