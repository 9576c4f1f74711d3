#pragma once
// One link to a phone through BlueZ: a Profile1 object of our own at a path
// of this link's own, registered for the phone's serial service, and the
// phone's service connected; BlueZ hands the connected socket to the
// object (NewConnection) before it answers the connect. Every call to
// BlueZ is sent without waiting: BlueZ calls back into this object while
// it handles some of them, and a blocking call would deadlock.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fw::bluez {

struct LinkTarget {
  QString devicePath;
  QString uuid;
};

class ProfileLink : public QDBusVirtualObject {
 public:
  // How long a connect may take before it is given up: BlueZ's page
  // time-out and the service search lie well within it.
  static constexpr int kConnectTimeoutMs = 45000;

  using Opened = std::function<void(bool opened, const std::string& reason)>;
  // `opened` is called once, unless the link is shut first; `readable`
  // whenever the socket has data or has ended; `ended` when BlueZ takes
  // the link back.
  ProfileLink(QDBusConnection& bus, LinkTarget target, Opened opened, std::function<void()> readable,
              std::function<void(const std::string& why)> ended);
  ~ProfileLink() override;

  void start();
  // Closes the socket, so that the phone sees its end, and has BlueZ let go
  // of the service and the profile. No callback comes after it.
  void shut();

  bool connected() const { return fd_ >= 0; }
  const LinkTarget& target() const { return target_; }
  // What the socket holds, without waiting. After it, `endReason` is set
  // when the phone closed the link or it broke.
  QByteArray readAvailable();
  const std::string& endReason() const { return endReason_; }
  bool write(std::string_view bytes, std::string& why);

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  void registered(const QDBusMessage& reply);
  void connectAnswered(const QDBusMessage& reply);
  void newConnection(const QDBusMessage& message);
  void fail(const std::string& reason);
  void succeed();
  // Runs `what` at the next turn of the event loop, unless shut by then.
  void later(std::function<void()> what);
  void send(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments);
  template <typename Answered>
  void callBluez(const QString& path, const QString& interface, const QString& method,
                 const QVariantList& arguments, int timeoutMs, Answered answered);

  QDBusConnection& bus_;
  LinkTarget target_;
  QString path_;
  Opened opened_;
  std::function<void()> readable_;
  std::function<void(const std::string&)> ended_;
  // Owns the watchers of calls under way: their answers go when it does.
  std::unique_ptr<QObject> calls_;
  QSocketNotifier* notifier_ = nullptr;  // a child of calls_
  int fd_ = -1;
  bool objectRegistered_ = false;
  bool profileRegistered_ = false;
  bool connectAnswered_ = false;
  bool shut_ = false;
  std::string endReason_;
};

}  // namespace fw::bluez
