#include "BluezSerialPort.h"

#include <QtDebug>

#include "BluezErrors.h"
#include "BluezNames.h"
#include "platform/ServiceReporter.h"
#include "text/OutsideText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::bluez {

BluezSerialPort::BluezSerialPort(ServiceReporter& reporter)
    : reporter_(reporter),
      bus_(QDBusConnection::SystemBus, QStringLiteral("bluez")),
      missing_(reporter),
      phones_(bus_.get(),
              [this](const QString& why) {
                // Most PCs without Bluetooth run no BlueZ: a log line, no box.
                missing_.failed(kService, withSystemMessage("BlueZ nicht erreichbar, keine Telefone gelistet", why.toStdString()));
              }),
      receiving_(
          *this, [this] { return link_ && open_ ? link_->readAvailable() : QByteArray(); }, [] { return false; }) {
  phones_.onChanged = [this] {
    if (onPortsChanged) onPortsChanged();
  };
  phones_.onDeviceRemoved = [this](const QString& path) { deviceRemoved(path); };
}

BluezSerialPort::~BluezSerialPort() { letGo(); }

std::vector<std::string> BluezSerialPort::availablePorts() {
  phones_.awaitLoaded();
  std::vector<std::string> names;
  for (const Phone& phone : phones_.listed()) names.push_back(portName(phone.address));
  return names;
}

bool BluezSerialPort::deviceExists(const std::string& name) {
  const auto address = addressOf(name);
  if (!address) return false;
  phones_.awaitLoaded();
  return phones_.find(*address) != nullptr;
}

std::string BluezSerialPort::displayName(const std::string& name) {
  const auto address = addressOf(name);
  if (address) phones_.awaitLoaded();
  const Phone* phone = address ? phones_.find(*address) : nullptr;
  if (!phone) return name;
  const QString alias = phone->alias.isEmpty() ? phone->address : phone->alias;
  return (alias + QStringLiteral(" (Bluetooth)")).toStdString();
}

bool BluezSerialPort::open(const std::string& /*name*/, std::string& reason) {
  reason = "ein Bluetooth-Telefon öffnet sich nur ohne Warten"_cp1252;
  return false;
}

void BluezSerialPort::openAsync(const std::string& name, OpenDone done) {
  close();
  const auto address = addressOf(name);
  if (!address) return done(false, withOutsideText("kein Bluetooth-Telefon: ", name, ""));
  // At the program's start BlueZ's tree may still be on its way.
  std::weak_ptr<int> alive = generation_;
  phones_.whenLoaded([this, alive, address = *address, done = std::move(done)] {
    if (!alive.expired()) openLoaded(address, done);
  });
}

void BluezSerialPort::openLoaded(const QString& address, OpenDone done) {
  if (!phones_.available()) return done(false, noServiceReason(phones_.whyMissing()));
  const Phone* phone = phones_.find(address);
  if (!phone) return done(false, notPairedReason(address));
  if (!phones_.adapterPowered(phone->adapter)) return done(false, poweredOffReason());
  qInfo("Bluetooth: verbinde %s (%s) über %s", qPrintable(phone->address), qPrintable(phone->alias),
        qPrintable(phone->linkUuid()));
  receiving_.started(portName(address));
  link_ = new ProfileLink(
      bus_.get(), LinkTarget{phone->path, phone->linkUuid()},
      [this, done](bool ok, const std::string& reason) { opened(ok, reason, done); }, [this] { readable(); },
      [this](const std::string& why) { lose(why); });
  link_->start();
}

void BluezSerialPort::opened(bool ok, const std::string& reason, OpenDone done) {
  if (!ok) {
    letGo();
    return done(false, reason);
  }
  open_ = true;
  done(true, {});
  // What the phone sent before the open was told waits in the socket.
  readable();
}

void BluezSerialPort::readable() {
  if (!open_ || !link_) return;
  receiving_.pump();
  if (link_ && open_ && !link_->endReason().empty()) lose(link_->endReason());
}

// Told once; the link is gone before the core hears of it, so that a new
// open from its handler starts afresh.
void BluezSerialPort::lose(const std::string& why) {
  if (!open_) return;
  const QByteArray last = link_->readAvailable();
  letGo();
  receiving_.lost(why, last);
}

void BluezSerialPort::deviceRemoved(const QString& path) {
  if (link_ && link_->target().devicePath == path) {
    if (open_) return lose("das Telefon wurde aus BlueZ entfernt");
  }
}

void BluezSerialPort::letGo() {
  open_ = false;
  if (!link_) return;
  link_->shut();
  link_->deleteLater();
  link_ = nullptr;
}

void BluezSerialPort::close() {
  // An open still waiting for BlueZ's tree is abandoned too.
  generation_ = std::make_shared<int>(0);
  receiving_.reset();
  letGo();
}

bool BluezSerialPort::isOpen() const { return open_; }

void BluezSerialPort::write(std::string_view bytes) {
  if (!open_ || !link_ || bytes.empty()) return;
  std::string why;
  if (!link_->write(bytes, why))
    qWarning("Serieller Port %s: Schreiben fehlgeschlagen (Systemmeldung: \"%s\")", receiving_.name().c_str(),
             why.c_str());
}

}  // namespace fw::bluez
