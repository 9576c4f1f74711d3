#pragma once
// An open that may wait for long runs on a thread of its own, so that the
// loop's thread (the window, the tray, the timers) goes on: a Bluetooth
// serial port's open waits for the radio link, seconds when the phone is
// off. The result reaches the loop's thread through `post`. An attempt
// that is abandoned (the port closed, the wait given up) is never told of;
// what its open gives is closed once the open returns, however late.
//
// A device whose open never returns keeps its thread; a new attempt on the
// same device takes over the abandoned one still waiting, so that every
// reconnect try does not leave a thread of its own behind.
//
// `Opened` is move-only and closes what it holds when destroyed.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace fw::serial {

template <class Opened>
class BackgroundOpen {
 public:
  // Runs `work` on the loop's thread at a later turn; called from the
  // worker, never after this object has abandoned its attempt.
  using Post = std::function<void(std::function<void()> work)>;
  using Open = std::function<Opened()>;
  using Done = std::function<void(Opened opened)>;

  explicit BackgroundOpen(Post post) : post_(std::move(post)) {}
  ~BackgroundOpen() { abandon(); }
  BackgroundOpen(const BackgroundOpen&) = delete;
  BackgroundOpen& operator=(const BackgroundOpen&) = delete;

  // Opens `device` with `open` on a worker thread; `done` gets the result
  // on the loop's thread. An attempt under way is abandoned first.
  void start(const std::string& device, Open open, Done done) {
    abandon();
    if (resume(device, done)) return;
    lingering_.reset();
    auto attempt = std::make_shared<Attempt>();
    attempt->device = device;
    attempt->post = post_;
    attempt->done = std::move(done);
    attempt->owner = this;
    attempt_ = attempt;
    std::thread([attempt, open = std::move(open)] { finish(attempt, open()); }).detach();
  }

  // The attempt under way is never told of.
  void abandon() {
    if (!attempt_) return;
    std::shared_ptr<Attempt> attempt = std::move(attempt_);
    Done done;
    bool finished = false;
    {
      std::lock_guard lock(attempt->mutex);
      attempt->abandoned = true;
      done = std::move(attempt->done);
      finished = attempt->finished;
    }
    if (!finished) lingering_ = std::move(attempt);
  }

  bool pending() const { return attempt_ != nullptr; }

 private:
  struct Attempt {
    std::mutex mutex;
    std::string device;
    Post post;
    Done done;
    BackgroundOpen* owner = nullptr;
    bool abandoned = false;
    bool finished = false;
  };

  // An abandoned attempt on `device` whose open still waits goes on as
  // this one.
  bool resume(const std::string& device, Done& done) {
    if (!lingering_ || lingering_->device != device) return false;
    std::lock_guard lock(lingering_->mutex);
    if (lingering_->finished) return false;
    lingering_->abandoned = false;
    lingering_->done = std::move(done);
    attempt_ = std::move(lingering_);
    return true;
  }

  // On the worker, when the open has returned.
  static void finish(const std::shared_ptr<Attempt>& attempt, Opened opened) {
    auto result = std::make_shared<Opened>(std::move(opened));
    std::lock_guard lock(attempt->mutex);
    attempt->finished = true;
    if (attempt->abandoned) return;
    attempt->post([attempt, result] { deliver(attempt, std::move(*result)); });
  }

  // On the loop's thread. The owner still lives: its end abandons the
  // attempt first.
  static void deliver(const std::shared_ptr<Attempt>& attempt, Opened opened) {
    Done done;
    {
      std::lock_guard lock(attempt->mutex);
      if (attempt->abandoned) return;
      attempt->abandoned = true;
      done = std::move(attempt->done);
    }
    attempt->owner->attempt_.reset();
    if (done) done(std::move(opened));
  }

  Post post_;
  std::shared_ptr<Attempt> attempt_;
  // The last abandoned attempt whose open had not returned yet.
  std::shared_ptr<Attempt> lingering_;
};

}  // namespace fw::serial
