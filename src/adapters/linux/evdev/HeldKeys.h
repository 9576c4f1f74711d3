#pragma once
// The keys an evdev backend holds down, and the strokes that follow from a
// Windows key event: a key-down of a key already down is a fresh stroke
// (compositors and the kernel drop a second press without a release
// between); a key-up lets go of the key its key-down pressed, and the
// further key-ups of a repeated key find it up already. What a backend
// sends is its own business, through `send`.
#include <cstdint>
#include <functional>
#include <vector>

namespace fw::evdev {

class HeldKeys {
 public:
  // Sends one key's press or release; false when it did not go out (a
  // press that did not go out leaves nothing held).
  using Send = std::function<bool(unsigned key, bool press)>;
  explicit HeldKeys(Send send) : send_(std::move(send)) {}

  // The key-down or key-up of `vk`; false for a key-down of a code that
  // names no key.
  bool event(std::uint8_t vk, bool extended, bool up);
  // Lets go of every key still down, the last pressed first.
  void releaseAll();
  // Forgets what is held without sending (the compositor has gone).
  void forget() { down_.clear(); }
  bool empty() const { return down_.empty(); }

 private:
  struct Down {
    std::uint8_t vk;
    bool extended;
    unsigned key;
  };

  bool isDown(unsigned key) const;
  void letGo(unsigned key);

  Send send_;
  std::vector<Down> down_;
};

}  // namespace fw::evdev
