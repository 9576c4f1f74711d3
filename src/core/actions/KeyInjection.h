#pragma once
// PC keys for KeyMap entries: the pending key of an entry pressed with its
// modifiers, its key-up at the phone key's release, and the key repeat
// that runs the dispatcher again while the phone key is held.
#include <cstdint>
#include <functional>
#include <string>

#include "actions/HeldKeys.h"

namespace fw {

class KeyInjector;
class TForm1;
struct StateFlags;

struct EntryModifiers {
  bool withShift = false;
  bool withAlt = false;
  bool withCtrl = false;
  bool withExt = false;
};

class KeyInjection {
 public:
  static constexpr int kRepeatIntervalMs = 150;

  KeyInjection(TForm1& form, StateFlags& state, KeyInjector& injector);

  // "Tab" and "Druck" are tapped; a key code goes down and stays down for
  // `phoneKey`. A code that is no decimal integer is an ActionFailure; the
  // modifiers that went down for it come up first, so none stays pressed.
  void inject(const std::string& pendingVk, const EntryModifiers& modifiers,
              const std::string& phoneKey);
  // The key-up of key number `vk` at the release of `phoneKey`.
  void keyUp(std::int32_t vk, bool extended, const std::string& phoneKey);

  // The "/ Repeat " segment of an entry run for `phoneKey`.
  void repeatRequest(const std::string& phoneKey);
  void Timer8Timer();  // a repeat tick for repeatKey
  // Runs the dispatcher for a repeat tick.
  std::function<void(const std::string& phoneKey)> werteaus;

  // Key-ups for what is still held for `phoneKey` after its release path,
  // with the flags each key went down with.
  void releaseStillHeld(const std::string& phoneKey);
  // Key-ups for everything held, and the repeat stopped: no release can
  // come any more.
  void releaseAll();

 private:
  void send(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags);
  void tap(std::uint8_t vk);
  void modifiersDown(const EntryModifiers& modifiers);
  void modifiersUp(const EntryModifiers& modifiers);
  void keyDown(const std::string& pendingVk, bool extended, const std::string& phoneKey);
  void sendKeyUp(const HeldKey& key);
  void dropFromAlldowns(const std::string& phoneKey);

  TForm1& form_;
  StateFlags& state_;
  KeyInjector& injector_;
  HeldKeys held_;
};

}  // namespace fw
