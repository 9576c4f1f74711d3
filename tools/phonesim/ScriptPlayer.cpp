#include "ScriptPlayer.h"

namespace fw::phonesim {

void ScriptPlayer::add(const std::vector<Action>& actions) { actions_.insert(actions_.end(), actions.begin(), actions.end()); }

void ScriptPlayer::play(Clock::time_point now, bool keysAllowed, const Sender& send) {
  while (!actions_.empty()) {
    const Action& action = actions_.front();
    switch (action.kind) {
      case Action::Kind::Wait:
        if (!waitEnd_) waitEnd_ = now + action.duration;
        if (now < *waitEnd_) return;
        waitEnd_.reset();
        break;
      case Action::Kind::Raw:
        send(action.bytes);
        break;
      case Action::Kind::Press:
      case Action::Kind::Release:
        if (!keysAllowed) return;
        send(keyLine(action.key, action.kind == Action::Kind::Press, keyForm_));
        break;
    }
    actions_.pop_front();
  }
}

}  // namespace fw::phonesim
