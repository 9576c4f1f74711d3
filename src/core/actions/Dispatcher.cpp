#include "actions/Dispatcher.h"

#include <algorithm>
#include <exception>

#include "actions/ActionFailure.h"
#include "actions/MouseControl.h"
#include "actions/Popup.h"
#include "actions/SoundPlayer.h"
#include "base/KeyMapList.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keymap/Description.h"
#include "keymap/KeyMapSwitch.h"
#include "keymap/SegmentKinds.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "platform/Tray.h"
#include "base/LogPane.h"
#include "text/Bytes.h"

namespace fw {

namespace {
constexpr std::string_view kReleaseKeyPrefix = "Taste: ";

// The release side finds the extended flag by the head of any segment.
bool isExtended(const std::vector<std::string>& segments) {
  for (const auto& s : segments)
    if (headModifier(s) == Modifier::Ext) return true;
  return false;
}

// The key number of an entry for its key-up: the last "Taste: " action.
std::optional<std::int32_t> releaseKeyNumber(const std::vector<std::string>& segments) {
  std::optional<std::int32_t> number;
  for (const auto& s : segments) {
    if (!isActionSegment(s)) continue;
    const std::string_view text = tailFrom(s, 5);
    if (!startsWith(text, kReleaseKeyPrefix)) continue;
    const std::string_view rest = text.substr(kReleaseKeyPrefix.size());
    const std::string_view digits = rest.substr(0, rest.find(' '));
    number = parseDecimal(digits);
    if (!number) throw ActionFailure("the key number '" + std::string(digits) + "' is no decimal integer");
  }
  return number;
}

// The rows bound to the key, in the list's order, as a walk over the first
// `end` rows would meet them: each next row is looked up in the list as it
// is once the one before has run, so that after a KeyMap switch the later
// indices address the new KeyMap. A list that has become shorter than
// `end` fails the run where that walk would have stepped past its end.
template <class Run>
void forEachRowOf(const KeyMapList& list, const std::string& key, std::size_t end, Run run) {
  for (std::size_t j = 0;;) {
    const std::size_t row = list.nextRowOf(key, j);
    if (row < std::min(end, list.count())) {
      run(row);
      j = row + 1;
      continue;
    }
    if (j < end && list.count() < end) throw ActionFailure("the KeyMap has no row " + std::to_string(list.count()));
    return;
  }
}
}  // namespace

Dispatcher::Dispatcher(DispatcherContext context, ActionExecutors executors)
    : c_(context), x_(executors) {}

void Dispatcher::run(const std::string& phoneKey, bool repeat) {
  // A copy: a run entered again while this one waits in a box may change
  // the state the argument came from (repeatKey).
  const std::string key = phoneKey;
  try {
    if (c_.state.pressFlag == "0")
      releasePath(key);
    else if (c_.form.keyMapActive())
      activePress(key, repeat);
    else
      inactivePress(key);
  } catch (const std::exception&) {
    // Every failure of a run ends it here; what it did before stays done.
    failurePath();
    return;
  }
  c_.log.appendLog("aw-fertig");
}

void Dispatcher::failurePath() {
  c_.log.appendLog("!aw-fehlgeschlagen!");
  c_.log.countFailure();
  c_.sound.beep(Beep::Error);
}

// A repeat runs what ran for its key, and nothing while the key still
// waits. A fresh press decides a wait that is still open as a tap: only one
// key waits at a time.
void Dispatcher::activePress(const std::string& phoneKey, bool repeat) {
  if (repeat) {
    if (!x_.longPress.waits(phoneKey)) runEntries(phoneKey, x_.longPress.ranFor(phoneKey));
    return;
  }
  endWaitAsTap();
  if (hasLongEntry(phoneKey)) {
    x_.longPress.startWait(phoneKey);
    return;
  }
  runEntries(phoneKey, EntryKind::All);
}

bool Dispatcher::hasLongEntry(const std::string& phoneKey) const {
  const KeyMapList& list = c_.form.ListView1;
  for (std::size_t j = list.nextRowOf(phoneKey, 0); j < list.count(); j = list.nextRowOf(phoneKey, j + 1))
    if (isLongEntry(list.at(j).description())) return true;
  return false;
}

void Dispatcher::endWaitAsTap() {
  const auto key = x_.longPress.endWait();
  if (!key) return;
  x_.longPress.ran(*key, EntryKind::Tap);
  if (c_.form.keyMapActive()) runEntries(*key, EntryKind::Tap);
}

// The entries of a hold are those of the KeyMap at the threshold, which a
// switch since the press may have replaced.
void Dispatcher::thresholdReached() {
  const auto key = x_.longPress.endWait();
  if (!key) return;
  x_.longPress.ran(*key, EntryKind::Long);
  c_.log.appendLog("gehalten: " + *key);
  try {
    if (c_.form.keyMapActive()) {
      // The first run of the press: a repeat it asks for starts afresh.
      c_.state.freshPress = 1;
      runEntries(*key, EntryKind::Long);
    }
  } catch (const std::exception&) {
    failurePath();
    return;
  }
  c_.log.appendLog("aw-fertig");
}

// N is taken once: after a KeyMap switch the later indices address the new
// KeyMap, and one past its end fails the run.
void Dispatcher::runEntries(const std::string& phoneKey, EntryKind kind) {
  forEachRowOf(c_.form.ListView1, phoneKey, c_.form.ListView1.count(), [&](std::size_t j) {
    if (runsEntry(kind, isLongEntry(c_.form.ListView1.at(j).description()))) processEntry(j, phoneKey);
  });
}

void Dispatcher::inactivePress(const std::string& phoneKey) {
  forEachRowOf(c_.form.ListView1, phoneKey, c_.form.ListView1.count(), [&](std::size_t j) {
    c_.form.ListView1.select(static_cast<int>(j));
    for (const auto& segment : splitDescription(c_.form.ListView1.at(j).description()))
      if (isActivationSegment(segment)) setActive(true);
  });
}

void Dispatcher::setActive(bool active) {
  c_.form.showKeyMapActive(active);
  c_.tray.setIcon(active ? TrayIcon::Green : TrayIcon::Yellow);
}

void Dispatcher::processEntry(std::size_t row, const std::string& phoneKey) {
  c_.form.ListView1.select(static_cast<int>(row));
  c_.state.pendingVk.clear();
  EntryRun run{row, phoneKey, {}};
  // A copy of the segments: a KeyMap switch replaces the row they came from.
  const std::vector<std::string> segments = splitDescription(c_.form.ListView1.at(row).description());
  for (const auto& segment : segments)
    if (!segment.empty()) performSegment(run, segment);
  if (c_.state.pendingVk.empty()) return;
  x_.keys.inject(c_.state.pendingVk, run.modifiers, phoneKey);
  c_.state.pendingVk.clear();
}

void Dispatcher::performSegment(EntryRun& run, const std::string& s) {
  if (isPopupSegment(s)) x_.popup.show(run.row);
  if (isBeepSegment(s)) x_.sounds.beep();
  if (isSoundFileSegment(s)) x_.sounds.playFile(segmentArgument(s));
  if (isRepeatSegment(s)) x_.keys.repeatRequest(run.phoneKey);
  if (isKeyMapSwitchSegment(s)) {
    std::string error;
    if (!loadekeymap(c_.form, c_.files, segmentArgument(s), error)) throw ActionFailure(error);
    c_.state.keyMapModified = 0;
    c_.dialogs.showFolderOf(segmentArgument(s));
  }
  switch (wholeModifier(s)) {
    case Modifier::Alt: run.modifiers.withAlt = true; break;
    case Modifier::Shift: run.modifiers.withShift = true; break;
    case Modifier::Ctrl: run.modifiers.withCtrl = true; break;
    case Modifier::Ext: run.modifiers.withExt = true; break;
    case Modifier::None: break;
  }
  if (isActionSegment(s)) performAction(run, segmentArgument(s));
}

void Dispatcher::performAction(EntryRun& run, const std::string& actionText) {
  for (const ActionRow& row : actionTable()) {
    const bool match = row.prefix ? startsWith(actionText, row.text) : actionText == row.text;
    if (match) (this->*row.handler)(run, actionText);
  }
}

// A key still waiting at its release was tapped: its other entries run
// first, and their keys come up with the rest, even when the tap failed
// part of the way: no release is left to come for what it pressed.
void Dispatcher::releasePath(const std::string& phoneKey) {
  std::exception_ptr tapFailure;
  if (x_.longPress.waits(phoneKey)) {
    try {
      endWaitAsTap();
    } catch (const std::exception&) {
      tapFailure = std::current_exception();
    }
  }
  releaseKeysOf(phoneKey);
  c_.form.Timer8.stop();
  x_.mouse.releaseButtons(phoneKey);
  stopTimedActions();
  // A KeyMap switch or an edit since the press may have named other keys:
  // whatever is still down for this phone key comes up now.
  x_.keys.releaseStillHeld(phoneKey);
  x_.longPress.released(phoneKey);
  if (tapFailure) std::rethrow_exception(tapFailure);
}

// One pass over alldowns: every item of the key is removed and sends the
// key-ups of the key's entries in the KeyMap as it is now. A key number
// that is no decimal integer ends the walk, and only the walk.
void Dispatcher::releaseKeysOf(const std::string& phoneKey) {
  for (std::size_t i = 0; i < c_.form.alldowns.items().size();) {
    if (c_.form.alldowns.items()[i] != phoneKey) {
      ++i;
      continue;
    }
    auto items = c_.form.alldowns.items();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    c_.form.alldowns.setItems(std::move(items));
    try {
      sendKeyUpsOf(phoneKey);
    } catch (const ActionFailure&) {
      return;
    }
  }
}

// Only the entries of what ran: a tap lets go of no key of its hold.
void Dispatcher::sendKeyUpsOf(const std::string& phoneKey) {
  const EntryKind kind = x_.longPress.ranFor(phoneKey);
  forEachRowOf(c_.form.ListView1, phoneKey, c_.form.ListView1.count(), [&](std::size_t j) {
    const KeyMapEntry& entry = c_.form.ListView1.at(j);
    if (!runsEntry(kind, isLongEntry(entry.description()))) return;
    const auto segments = splitDescription(entry.description());
    const bool extended = isExtended(segments);
    if (const auto number = releaseKeyNumber(segments)) x_.keys.keyUp(*number, extended, phoneKey);
  });
}

void Dispatcher::stopTimedActions() {
  c_.form.masterminustimer.stop();
  c_.form.masterplustimer.stop();
  c_.form.wpvolup.stop();
  c_.form.wpvoldown.stop();
  x_.mouse.stopMoving();
}

void Dispatcher::releaseEverything() {
  x_.longPress.clear();
  x_.keys.releaseAll();
  x_.mouse.releaseAllButtons();
  stopTimedActions();
}

}  // namespace fw
