#include "MemoText.h"

#include "QtText.h"

namespace fw::ui {

QString memoShown(std::string_view bytes) {
  QString text = toQt(bytes);
  if (text.startsWith(QLatin1Char('\r'))) text.remove(0, 1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::string memoTyped(const QString& shown, std::string_view before) {
  QString text = shown;
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  if (!before.empty() && before.front() == '\r') text.prepend(QLatin1Char('\r'));
  return fromQt(text);
}

}  // namespace fw::ui
