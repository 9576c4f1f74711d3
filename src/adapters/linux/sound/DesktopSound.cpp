#include "linux/sound/DesktopSound.h"

#include <QByteArray>
#include <QFile>

namespace fw::sound {

bool DesktopSound::open(std::string_view file) {
  return files_.open(QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size()))));
}

}  // namespace fw::sound
