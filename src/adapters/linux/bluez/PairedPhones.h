#pragma once
// The phones BlueZ knows that can carry the link: paired devices that offer
// the Serial Port or the Dial-Up Networking service, read from BlueZ's
// object tree without waiting and followed as devices and adapters come,
// go and change. Without BlueZ on the bus the list is empty; it is read
// anew when BlueZ appears.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <vector>

namespace fw::bluez {

struct Phone {
  QString path;
  QString address;
  QString alias;
  QString adapter;
  bool paired = false;
  QStringList uuids;

  bool listed() const;
  // The service the link uses: Serial Port, else Dial-Up Networking.
  QString linkUuid() const;
};

class PairedPhones : public QObject {
  Q_OBJECT

 public:
  // `missing` gets the reason when BlueZ cannot be read.
  PairedPhones(QDBusConnection& bus, std::function<void(const QString& why)> missing);

  // Whether BlueZ's tree has been read (or found missing).
  bool loaded() const { return loaded_; }
  bool available() const { return available_; }
  // The bus's own words on why BlueZ is missing (UTF-8, English as a rule),
  // empty when it said none.
  QString whyMissing() const { return whyMissing_; }
  // Runs `then` once the tree has been read, at once when it has.
  void whenLoaded(std::function<void()> then);
  // Waits for the tree's first reading, at most kLoadTimeoutMs: at the
  // program's start the stored phone is looked for before the event loop
  // runs. BlueZ answers at once; only a hung bluetoothd makes this wait.
  void awaitLoaded();
  static constexpr int kLoadTimeoutMs = 1000;

  // The listed phones, in the order of their addresses.
  std::vector<Phone> listed() const;
  const Phone* find(const QString& address) const;
  // False only for an adapter known to be powered off.
  bool adapterPowered(const QString& adapterPath) const;

  // The list changed.
  std::function<void()> onChanged;
  // A device left BlueZ's tree (removed, unpaired for good).
  std::function<void(const QString& path)> onDeviceRemoved;

 private slots:
  void interfacesAdded(const QDBusMessage& message);
  void interfacesRemoved(const QDBusMessage& message);
  void propertiesChanged(const QDBusMessage& message);

 private:
  void load();
  void loadedFrom(const QDBusMessage& reply);
  void gone();
  void finishLoading();
  void addInterfaces(const QString& path, const QMap<QString, QVariantMap>& interfaces);
  void changed(const std::vector<Phone>& before);

  QDBusConnection& bus_;
  std::function<void(const QString&)> missing_;
  QDBusServiceWatcher watcher_;
  std::map<QString, Phone> devices_;
  std::map<QString, bool> powered_;
  std::vector<std::function<void()>> waiting_;
  QDBusPendingCallWatcher* loading_ = nullptr;
  bool loaded_ = false;
  bool available_ = false;
  QString whyMissing_;
};

}  // namespace fw::bluez
