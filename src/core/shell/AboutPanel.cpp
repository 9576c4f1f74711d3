#include "shell/AboutPanel.h"

#include "base/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

namespace fw {

AboutPanel::AboutPanel(TForm1& form, Dialogs& dialogs, Shell& shell, std::string website)
    : form_(form), dialogs_(dialogs), shell_(shell), website_(std::move(website)) {
  form_.Label8.setCaption(website_);
  form_.ber1.onClick = [this] { ber1Click(); };
  form_.Panel4.onClick = [this] { Panel4Click(); };
  form_.Image4.onClick = [this] { Image4Click(); };
  form_.Label8.onClick = [this] { Label8Click(); };
  form_.Hilfe2.onClick = [this] { Hilfe2Click(); };
}

// The link label looks like a link only once the panel has been opened.
void AboutPanel::ber1Click() {
  form_.Label8.setFontStyle("fsUnderline");
  form_.Label8.setCursor("crHandPoint");
  form_.Panel4.setVisible(true);
}

void AboutPanel::Panel4Click() { form_.Panel4.setVisible(false); }

void AboutPanel::Image4Click() { form_.Panel4.setVisible(false); }

// The panel stays open.
void AboutPanel::Label8Click() { shell_.open(website_); }

void AboutPanel::Hilfe2Click() {
  dialogs_.message("Die Hilfe finden sie immer frisch aktualisiert auf\r" + website_ +
                   " unter Fernwink bei Hilfe.");
}

}  // namespace fw
