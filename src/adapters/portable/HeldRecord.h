#pragma once
// The file of the keys or buttons an input adapter holds down, kept up to
// date while it runs (see HeldCodes.h), and what a run that could not let
// go left in it. The file itself is the system's (HeldFileStore).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "portable/HeldCodes.h"

namespace fw {
class ServiceReporter;
}

namespace fw::portable {

class HeldFileStore {
 public:
  virtual ~HeldFileStore() = default;
  // The file, as messages name it.
  virtual const std::string& name() const = 0;
  // Its bytes. None with `reason` empty when there is no file; none with
  // a reason when it cannot be read, is no regular file or is larger than
  // kHeldFileCap.
  virtual std::optional<std::string> read(std::string& reason) = 0;
  // Replaces the file as a whole: a temporary file renamed over it, so
  // that a kill mid-write leaves the old list or the new one. No flush to
  // the disk: a power loss lets go of every key with it.
  virtual bool write(std::string_view bytes, std::string& reason) = 0;
  // True when the file is gone (or was never there).
  virtual bool remove(std::string& reason) = 0;
};

class HeldRecord {
 public:
  // `kind` and `fields` as parseHeld takes them; `service` names the
  // adapter in its reports. Without a store nothing is kept.
  HeldRecord(std::unique_ptr<HeldFileStore> store, std::string_view kind, std::size_t fields,
             ServiceReporter& reporter, std::string_view service);

  // What a run that could not let go left in the file, each code one that
  // `valid` accepts; the file is removed. A missing file is the usual case
  // and gives none; one that cannot be read or is no such list gives none
  // too, with a log line.
  std::vector<HeldCode> leftBehind(const HeldCodeCheck& valid);
  // The codes held now. The file follows: written when they changed,
  // removed when none is held. A failing write is told once, until one
  // goes through again.
  void hold(std::vector<HeldCode> codes);

 private:
  void failed(const std::string& what, const std::string& reason);

  std::unique_ptr<HeldFileStore> store_;
  std::string kind_;
  std::size_t fields_;
  ServiceReporter& reporter_;
  std::string service_;
  std::vector<HeldCode> kept_;
  bool failing_ = false;
};

}  // namespace fw::portable
