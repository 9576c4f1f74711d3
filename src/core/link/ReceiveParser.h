#pragma once
// The handler of the serial port's received-data event: logs each chunk,
// hands it whole to the evaluation of an awaited reply, or cuts it into key
// lines for the event editor or the dispatcher.
#include <functional>
#include <string>

namespace fw {

class LinkController;
class LogPane;
class TForm2;
struct StateFlags;

class ReceiveParser {
 public:
  ReceiveParser(StateFlags& state, LogPane& log, LinkController& link, TForm2& editor);

  void ComPort1RxChar(const std::string& chunk);  // one chunk of received text

  // The dispatcher, called with each phone key that is not captured.
  std::function<void(const std::string& phoneKey)> werteaus;

 private:
  void handOver(const std::string& phoneKey);

  StateFlags& state_;
  LogPane& log_;
  LinkController& link_;
  TForm2& editor_;
};

}  // namespace fw
