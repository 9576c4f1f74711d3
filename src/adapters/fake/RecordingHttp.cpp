#include "RecordingHttp.h"

#include "Transcript.h"

namespace fw::fake {

namespace {
constexpr int kOk = 200;
}  // namespace

std::string RecordingHttp::get(const HttpRequest& request) {
  last_ = request;
  transcript_.line("http").word("get").str(request.url);
  const HttpAnswer answer = source_ ? source_() : HttpAnswer{};
  return answer.status == kOk ? answer.body : std::string();
}

}  // namespace fw::fake
