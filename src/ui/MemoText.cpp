#include "MemoText.h"

#include "QtText.h"
#include "text/DisplayText.h"

namespace fw::ui {

namespace {

QString withLineBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QString memoShown(std::string_view bytes) {
  QString text = toQt(bytes);
  if (text.startsWith(QLatin1Char('\r'))) text.remove(0, 1);
  return withLineBreaks(std::move(text));
}

// The whole text is read as UTF-8 exactly when both parts are valid UTF-8,
// as long as the tail starts with a character of its own (ASCII).
std::optional<QString> memoShownTail(std::string_view bytes, std::size_t shownBytes, bool shownUtf8) {
  if (shownBytes == 0 || shownBytes > bytes.size()) return std::nullopt;
  const std::string_view shown = bytes.substr(0, shownBytes);
  const std::string_view tail = bytes.substr(shownBytes);
  if (tail.empty()) return QString();
  if (static_cast<unsigned char>(tail.front()) >= 0x80) return std::nullopt;
  if (shown.back() == '\r' && tail.front() == '\n') return std::nullopt;
  if (!shownUtf8) return withLineBreaks(QString::fromStdString(windows1252ToUtf8(tail)));
  if (!isValidUtf8(tail)) return std::nullopt;
  return withLineBreaks(QString::fromUtf8(tail.data(), static_cast<qsizetype>(tail.size())));
}

std::string memoTyped(const QString& shown, std::string_view before) {
  QString text = shown;
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  if (!before.empty() && before.front() == '\r') text.prepend(QLatin1Char('\r'));
  return fromQt(text);
}

}  // namespace fw::ui
