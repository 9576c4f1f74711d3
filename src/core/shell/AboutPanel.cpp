#include "shell/AboutPanel.h"

#include "base/LogPane.h"
#include "base/Ports.h"
#include "base/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {
// In place of the site: plain text, which neither looks like a link nor acts as one.
const char* const kNoWebsite = "keine Webseite eingestellt";
// The guide is read only to learn it is there: 16 MiB, where it is about
// 20 KB, keeps a device or a FIFO in its place from being read without end.
constexpr std::size_t kGuideMostBytes = std::size_t{16} << 20;
}  // namespace

AboutPanel::AboutPanel(TForm1& form, Dialogs& dialogs, Shell& shell, Files& files, LogPane& log,
                       const Environment& env)
    : form_(form), dialogs_(dialogs), shell_(shell), files_(files), log_(log), env_(env) {
  form_.Label8.setCaption(hasWebsite() ? env_.website : kNoWebsite);
  form_.ber1.onClick = [this] { ber1Click(); };
  form_.Panel4.onClick = [this] { Panel4Click(); };
  form_.Image4.onClick = [this] { Image4Click(); };
  form_.Label8.onClick = [this] { Label8Click(); };
  form_.Hilfe2.onClick = [this] { Hilfe2Click(); };
}

bool AboutPanel::hasWebsite() const { return !env_.website.empty(); }

// The link label looks like a link only once the panel has been opened,
// and only when there is a site to go to.
void AboutPanel::ber1Click() {
  if (hasWebsite()) {
    form_.Label8.setFontStyle("fsUnderline");
    form_.Label8.setCursor("crHandPoint");
  }
  form_.Panel4.setVisible(true);
}

void AboutPanel::Panel4Click() { form_.Panel4.setVisible(false); }

void AboutPanel::Image4Click() { form_.Panel4.setVisible(false); }

// The panel stays open.
void AboutPanel::Label8Click() {
  if (hasWebsite()) shell_.open(env_.website);
}

void AboutPanel::Hilfe2Click() {
  if (!hasWebsite()) return openGuide();
  dialogs_.message("Die Hilfe finden sie immer frisch aktualisiert auf\r" + env_.website +
                   " unter Fernwink bei Hilfe.");
}

// The shell tells nothing of a file it cannot find: the guide is looked
// for first, so that a missing one is told here.
void AboutPanel::openGuide() {
  std::string reason;
  if (!env_.guide.empty() && files_.read(env_.guide, kGuideMostBytes, reason)) return shell_.open(env_.guide);
  const std::string where = env_.guide.empty() ? std::string("(kein Pfad)") : env_.guide;
  log_.appendLog("Anleitung nicht gefunden: "_cp1252 + where + (reason.empty() ? "" : " (" + reason + ")"));
  dialogs_.message("Die Anleitung zu Fernwink wurde nicht gefunden:\r"_cp1252 + where +
                   "\r\rInstallieren sie Fernwink neu, oder lesen sie docs/guide.md in seinem Quelltext."_cp1252);
}

}  // namespace fw
