#include "keymap/KeyMapTitle.h"

#include "base/ProductInfo.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "text/Bytes.h"

namespace fw {

std::string keyMapTitle(std::string_view fileName) {
  return std::string(kProductName) + " - " + std::string(fileName);
}

void markKeyMapModified(TForm1& form, StateFlags& state) {
  state.keyMapModified = 1;
  if (!endsWith(form.caption(), "*")) form.setCaption(form.caption() + "*");
}

void clearKeyMapModified(TForm1& form, StateFlags& state) {
  state.keyMapModified = 0;
  const std::string& title = form.caption();
  if (endsWith(title, "*")) form.setCaption(title.substr(0, title.size() - 1));
}

}  // namespace fw
