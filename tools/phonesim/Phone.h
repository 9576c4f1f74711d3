#pragma once
// The phone's AT command interface: takes the bytes the PC sends and gives
// the writes a phone of the chosen kind answers with.
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "KeyLine.h"
#include "Maker.h"

namespace fw::phonesim {

// How the phone answers the AT+CMER set commands.
enum class Mode { Ok, Fallback, Error, Echo, Silent, Noise, Split };

struct Write {
  std::string bytes;
  std::chrono::milliseconds delay{};  // how long after being received
};

struct PhoneIdentity {
  std::string manufacturer = "Fernwink";
  std::string model = "Phonesim 1";
};

class Phone {
 public:
  Phone(Mode mode, PhoneIdentity identity, const Maker& maker = defaultMaker());

  // The bytes of the PC; commands end at CR, LF is ignored.
  std::vector<Write> receive(std::string_view bytes);

  // Whether +CKEV lines are due: after an accepted enable, until disabled.
  bool reportingOn() const;
  // A key's line as this phone's maker writes it.
  std::string keyLine(const Key& key, bool pressed) const;
  KeyForm keyForm() const { return maker_.keyForm; }

 private:
  using CmerSetting = std::array<int, 5>;  // mode, keyp, disp, ind, bfr

  std::vector<Write> commandLine(const std::string& line);
  std::string execute(const std::string& command);  // the reply bytes
  std::vector<Write> cmerSet(std::string_view params);
  std::string charsetCommand(std::string_view rest);
  std::string cmerQuery(std::string_view rest) const;
  std::vector<Write> shapedReply(const std::string& reply) const;
  bool acceptsEnable(int keyp) const;
  bool reports(const CmerSetting& setting) const;
  void reset();

  Mode mode_;
  PhoneIdentity identity_;
  const Maker& maker_;
  bool echo_;
  CmerSetting cmer_{};
  std::string charset_ = "GSM";
  std::string pending_;
};

}  // namespace fw::phonesim
