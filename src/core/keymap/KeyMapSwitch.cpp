#include "keymap/KeyMapSwitch.h"

#include <algorithm>

#include "base/TForm1.h"
#include "keymap/KeyMapFileIo.h"

namespace fw {

bool loadekeymap(TForm1& form, Files& files, const std::string& path, std::string& error) {
  form.Timer8.setInterval(std::max(0, form.Timer8.interval() - 10));
  return LoadListViewToFile(form.ListView1, path, files, error);
}

}  // namespace fw
