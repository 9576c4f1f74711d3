#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Http.h"

namespace fw::fake {

class Transcript;

// How the server answers: a status with its body, or no connection at all.
struct HttpAnswer {
  std::optional<int> status;
  std::string body;
};

// Records `http get "URL"` and answers as the set-up says: the body for
// status 200, nothing for any other status or no connection.
class RecordingHttp : public Http {
 public:
  using Source = std::function<HttpAnswer()>;
  // Without a source every request fails.
  RecordingHttp(Transcript& transcript, Source source) : transcript_(transcript), source_(std::move(source)) {}
  std::string get(const HttpRequest& request) override;

  const std::optional<HttpRequest>& lastRequest() const { return last_; }

 private:
  Transcript& transcript_;
  Source source_;
  std::optional<HttpRequest> last_;
};

}  // namespace fw::fake
