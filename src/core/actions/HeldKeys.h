#pragma once
// The PC keys the program holds down, each for the phone key that pressed
// it, one item per key-down. The phone's release normally lets go of them;
// this record lets the program let go of whatever that release missed.
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct HeldKey {
  std::string phoneKey;
  std::uint8_t vk = 0;
  std::uint8_t scan = 0;
  bool extended = false;
};

class HeldKeys {
 public:
  void add(HeldKey key) { keys_.push_back(std::move(key)); }
  // A key-up went out: forget one matching key-down of that phone key.
  void released(const std::string& phoneKey, std::uint8_t vk, bool extended);
  // Every key still held for that phone key, or for any, taken out.
  std::vector<HeldKey> takeFor(const std::string& phoneKey);
  std::vector<HeldKey> takeAll();
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<HeldKey> keys_;
};

}  // namespace fw
