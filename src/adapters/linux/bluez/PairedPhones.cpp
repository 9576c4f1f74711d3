#include "PairedPhones.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QtDebug>
#include <algorithm>

#include "BluezNames.h"

namespace fw::bluez {
namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

QString pathOf(const QVariant& value) { return value.value<QDBusObjectPath>().path(); }

QStringList stringsOf(const QVariant& value) {
  return qdbus_cast<QStringList>(value);
}

void apply(Phone& phone, const QVariantMap& properties) {
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (it.key() == QLatin1String("Address")) phone.address = it.value().toString().toUpper();
    else if (it.key() == QLatin1String("Alias")) phone.alias = it.value().toString();
    else if (it.key() == QLatin1String("Adapter")) phone.adapter = pathOf(it.value());
    else if (it.key() == QLatin1String("Paired")) phone.paired = it.value().toBool();
    else if (it.key() == QLatin1String("UUIDs")) phone.uuids = stringsOf(it.value());
  }
}

bool sameList(const std::vector<Phone>& a, const std::vector<Phone>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Phone& x, const Phone& y) {
    return x.path == y.path && x.address == y.address && x.alias == y.alias;
  });
}

}  // namespace

bool Phone::listed() const { return paired && !address.isEmpty() && !linkUuid().isEmpty(); }

QString Phone::linkUuid() const {
  for (const QString& uuid : {kSerialPortUuid, kDialUpUuid})
    if (uuids.contains(uuid, Qt::CaseInsensitive)) return uuid;
  return {};
}

PairedPhones::PairedPhones(QDBusConnection& bus, std::function<void(const QString&)> missing)
    : bus_(bus), missing_(std::move(missing)), watcher_(kService, bus, QDBusServiceWatcher::WatchForOwnerChange) {
  qDBusRegisterMetaType<Interfaces>();
  qDBusRegisterMetaType<ManagedObjects>();
  bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesAdded"), this,
               SLOT(interfacesAdded(QDBusMessage)));
  bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
               SLOT(interfacesRemoved(QDBusMessage)));
  bus_.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
               SLOT(propertiesChanged(QDBusMessage)));
  // bluetoothd started or ended while the program runs.
  QObject::connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { load(); });
  QObject::connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { gone(); });
  load();
}

void PairedPhones::load() {
  if (!bus_.isConnected()) {
    const QDBusError error = bus_.lastError();
    whyMissing_ = error.isValid() ? error.name() + QStringLiteral(": ") + error.message() : QString();
    return finishLoading();
  }
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/"), kObjectManager,
                                                           QStringLiteral("GetManagedObjects"));
  if (loading_) loading_->deleteLater();
  loading_ = new QDBusPendingCallWatcher(bus_.asyncCall(call, kLoadTimeoutMs), this);
  QObject::connect(loading_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    if (w != loading_) return;
    loading_ = nullptr;
    w->deleteLater();
    loadedFrom(w->reply());
  });
}

void PairedPhones::awaitLoaded() {
  if (loaded_ || !loading_) return;
  QDBusPendingCallWatcher* watcher = loading_;
  loading_ = nullptr;
  watcher->waitForFinished();
  watcher->disconnect(this);
  watcher->deleteLater();
  loadedFrom(watcher->reply());
}

void PairedPhones::loadedFrom(const QDBusMessage& reply) {
  const std::vector<Phone> before = listed();
  if (reply.type() != QDBusMessage::ReplyMessage) {
    whyMissing_ = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    available_ = false;
    devices_.clear();
    powered_.clear();
  } else {
    available_ = true;
    whyMissing_.clear();
    devices_.clear();
    powered_.clear();
    const ManagedObjects objects = qdbus_cast<ManagedObjects>(reply.arguments().value(0));
    for (auto it = objects.begin(); it != objects.end(); ++it) addInterfaces(it.key().path(), it.value());
  }
  finishLoading();
  changed(before);
}

void PairedPhones::finishLoading() {
  const bool first = !loaded_;
  loaded_ = true;
  if (!available_ && first) {
    qInfo("Bluetooth: BlueZ nicht erreichbar (Systemmeldung: \"%s\")", qPrintable(whyMissing_));
    if (missing_) missing_(whyMissing_);
  }
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& then : waiting) then();
}

void PairedPhones::gone() {
  const std::vector<Phone> before = listed();
  available_ = false;
  // The bus says no more than that the name is gone, which the
  // messages around this say in German.
  whyMissing_.clear();
  std::vector<QString> paths;
  for (const auto& [path, phone] : devices_) paths.push_back(path);
  devices_.clear();
  powered_.clear();
  for (const QString& path : paths)
    if (onDeviceRemoved) onDeviceRemoved(path);
  changed(before);
}

void PairedPhones::whenLoaded(std::function<void()> then) {
  if (loaded_) return then();
  waiting_.push_back(std::move(then));
}

void PairedPhones::addInterfaces(const QString& path, const Interfaces& interfaces) {
  if (interfaces.contains(kDevice)) {
    Phone& phone = devices_[path];
    phone.path = path;
    apply(phone, interfaces.value(kDevice));
  }
  if (interfaces.contains(kAdapter))
    powered_[path] = interfaces.value(kAdapter).value(QStringLiteral("Powered"), true).toBool();
}

std::vector<Phone> PairedPhones::listed() const {
  std::vector<Phone> phones;
  for (const auto& [path, phone] : devices_)
    if (phone.listed()) phones.push_back(phone);
  std::sort(phones.begin(), phones.end(), [](const Phone& a, const Phone& b) { return a.address < b.address; });
  return phones;
}

const Phone* PairedPhones::find(const QString& address) const {
  for (const auto& [path, phone] : devices_)
    if (phone.listed() && phone.address == address) return &phone;
  return nullptr;
}

bool PairedPhones::adapterPowered(const QString& adapterPath) const {
  const auto it = powered_.find(adapterPath);
  return it == powered_.end() || it->second;
}

void PairedPhones::changed(const std::vector<Phone>& before) {
  if (!sameList(before, listed()) && onChanged) onChanged();
}

void PairedPhones::interfacesAdded(const QDBusMessage& message) {
  const std::vector<Phone> before = listed();
  const QString path = pathOf(message.arguments().value(0));
  addInterfaces(path, qdbus_cast<Interfaces>(message.arguments().value(1)));
  changed(before);
}

void PairedPhones::interfacesRemoved(const QDBusMessage& message) {
  const std::vector<Phone> before = listed();
  const QString path = pathOf(message.arguments().value(0));
  const QStringList interfaces = stringsOf(message.arguments().value(1));
  if (interfaces.contains(kAdapter)) powered_.erase(path);
  if (interfaces.contains(kDevice) && devices_.erase(path) > 0 && onDeviceRemoved) onDeviceRemoved(path);
  changed(before);
}

void PairedPhones::propertiesChanged(const QDBusMessage& message) {
  const QString interface = message.arguments().value(0).toString();
  const QVariantMap properties = qdbus_cast<QVariantMap>(message.arguments().value(1));
  const std::vector<Phone> before = listed();
  if (interface == kDevice) {
    const auto it = devices_.find(message.path());
    if (it == devices_.end()) return;
    apply(it->second, properties);
  } else if (interface == kAdapter && properties.contains(QStringLiteral("Powered"))) {
    powered_[message.path()] = properties.value(QStringLiteral("Powered")).toBool();
  }
  changed(before);
}

}  // namespace fw::bluez
