#include "LogEcho.h"

#include "text/DisplayText.h"

namespace fw::desktop {

LogEcho::LogEcho(std::FILE* out) : out_(out) {}

LogEcho::~LogEcho() { flush(); }

void LogEcho::add(std::string_view message) {
  if (waiting_.empty()) QMetaObject::invokeMethod(&context_, [this] { flush(); }, Qt::QueuedConnection);
  waiting_.emplace_back(message);
}

void LogEcho::flush() {
  if (waiting_.empty()) return;
  std::string lines;
  for (const std::string& message : waiting_) {
    lines += "fernwink: ";
    lines += terminalLogLine(message);
    lines += '\n';
  }
  waiting_.clear();
  std::fwrite(lines.data(), 1, lines.size(), out_);
  std::fflush(out_);
}

}  // namespace fw::desktop
