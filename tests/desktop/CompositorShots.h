#pragma once
// A picture of the whole screen as each compositor itself shows it: grim
// on sway (wlr-screencopy), KWin's own screenshot service, and one frame of
// a screen cast of mutter through PipeWire. Each also writes the PNG to
// `path`, to be looked at; a null image and `error` when it failed.
#include <QImage>
#include <string>

namespace fw::e2e {

QImage grimShot(const std::string& path, std::string& error);
// `bus`: KWin's session bus.
QImage kwinShot(const std::string& bus, const std::string& path, std::string& error);
// `bus`: mutter's session bus; `runtime`: the XDG_RUNTIME_DIR of its
// PipeWire.
QImage mutterShot(const std::string& bus, const std::string& runtime, const std::string& path,
                  std::string& error);

}  // namespace fw::e2e
