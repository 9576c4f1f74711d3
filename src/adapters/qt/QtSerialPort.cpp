#include "QtSerialPort.h"

#include <QSerialPortInfo>
#include <QtDebug>
#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "DeviceLock.h"
#include "SerialPortList.h"
#include "platform/OpenRefusal.h"
#include "text/DisplayText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::qt {
namespace {

constexpr int kBaudRate = 115200;
constexpr const char* kNoPortChosen = "kein Port gewählt"_cp1252;

QString qstr(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

// Serial devices belong to a group whose members may open them (dialout on
// Debian, for ttyS, ttyUSB and rfcomm devices): the user is told which and
// how to join it.
std::string deviceGroup(const std::string& device) {
  struct stat status {};
  if (::stat(device.c_str(), &status) == 0)
    if (const struct group* owner = ::getgrgid(status.st_gid)) return owner->gr_name;
  return "dialout";
}

std::string noPermission(const std::string& group) {
  return "keine Berechtigung: nur Mitglieder der Gruppe " + group + " dürfen es öffnen (sudo adduser $USER "_cp1252 +
         group + ", danach neu anmelden)";
}

std::string lockedReason() { return "von einem anderen Programm belegt (Sperre auf dem Gerät)"_cp1252; }

// A bare name (ttyS0, rfcomm0) is a device under /dev, as QSerialPort
// takes it.
std::string devicePath(const std::string& name) { return name.front() == '/' ? name : "/dev/" + name; }

}  // namespace

QtSerialPort::QtSerialPort(std::string bluetoothFolder, int openTimeoutMs)
    : bluetoothFolder_(std::move(bluetoothFolder)),
      receiving_(
          *this, [this] { return port_.isOpen() ? port_.readAll() : QByteArray(); },
          [this] { return port_.isOpen() && port_.bytesAvailable() > 0; }),
      opener_([context = &openContext_](std::function<void()> work) {
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
      }),
      openTimeoutMs_(openTimeoutMs) {
  openTimer_.setSingleShot(true);
  QObject::connect(&openTimer_, &QTimer::timeout, [this] { openTimedOut(); });
  port_.setReadBufferSize(kReadBufferBytes);
  QObject::connect(&port_, &QSerialPort::readyRead, [this] { receiving_.pump(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred,
                   [this](QSerialPort::SerialPortError error) { errorOccurred(error); });
}

QtSerialPort::~QtSerialPort() {
  // The worker posts nothing after this, so the context may go.
  opener_.abandon();
  port_.disconnect();
  if (port_.isOpen()) port_.close();
}

std::vector<std::string> QtSerialPort::availablePorts() { return listSerialPorts(bluetoothFolder_); }

bool QtSerialPort::deviceExists(const std::string& path) { return isCharacterDevice(path); }

// A path opens that device; a bare name (ttyS0, rfcomm0) opens the port the
// system knows by that name.
void QtSerialPort::configure(const std::string& name) {
  const QString qname = qstr(name);
  const QSerialPortInfo info(qname);
  if (!name.empty() && name.front() != '/' && !info.isNull())
    port_.setPort(info);
  else
    port_.setPortName(qname);
  port_.setBaudRate(kBaudRate);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
}

bool QtSerialPort::open(const std::string& name, std::string& reason) {
  close();
  if (name.empty()) {
    reason = kNoPortChosen;
    return false;
  }
  configure(name);
  if (!port_.open(QIODevice::ReadWrite)) {
    reason = whyNotOpened(port_.errorString(), name);
    return false;
  }
  openName_ = name;
  if (!held(reason)) return false;
  receiving_.started(name);
  lostReported_ = false;
  holdLinesOff();
  qInfo("Serieller Port %s geöffnet", name.c_str());
  return true;
}

// The worker's open is the open QSerialPort does, without its lock file:
// a device that the worker could not open gets the reason QSerialPort
// would give, without the wait for the device a second time.
void QtSerialPort::openAsync(const std::string& name, OpenDone done) {
  close();
  if (name.empty()) {
    done(false, kNoPortChosen);
    return;
  }
  const std::string path = devicePath(name);
  openName_ = name;
  openDone_ = std::move(done);
  opener_.start(
      path, [path] { return DeviceFd::open(path); },
      [this, name](DeviceFd device) { deviceReady(name, device); });
  openTimer_.start(openTimeoutMs_);
}

// `device` stays open until QSerialPort has opened the device too.
void QtSerialPort::deviceReady(const std::string& name, const DeviceFd& device) {
  openTimer_.stop();
  OpenDone done = std::move(openDone_);
  openDone_ = nullptr;
  if (!device.opened()) {
    done(false, whyNotOpened(QString::fromLocal8Bit(std::strerror(device.error())), name));
    return;
  }
  std::string reason;
  const bool opened = open(name, reason);
  done(opened, reason);
}

// The worker may still wait; what it opens later is closed.
void QtSerialPort::openTimedOut() {
  opener_.abandon();
  OpenDone done = std::move(openDone_);
  openDone_ = nullptr;
  qWarning("Serieller Port %s: keine Antwort nach %d ms, das Öffnen wird aufgegeben", openName_.c_str(), openTimeoutMs_);
  done(false, serial::openTimedOut(openTimeoutMs_));
}

// QSerialPort's text for a refused open is the system's (errno) text:
// "Permission denied", "No such file or directory". A device that another
// program has locked (a lock file in /var/lock) it calls a permission
// error, where the user needs to hear of a busy device. A refusal the user
// can mend carries its kind for the core's message.
std::string QtSerialPort::whyNotOpened(const QString& text, const std::string& name) {
  if (text == QLatin1String("Permission error while locking the device"))
    return "von einem anderen Programm belegt (Sperrdatei in /var/lock)";
  const std::string system = text.toStdString();
  if (text == QLatin1String(std::strerror(EACCES))) {
    const std::string group = deviceGroup(devicePath(name));
    return noPermissionReason(group, withSystemMessage(noPermission(group), system));
  }
  if (text == QLatin1String(std::strerror(ENOENT)) || text == QLatin1String(std::strerror(ENODEV)))
    return noDeviceReason(withSystemMessage("Gerät nicht vorhanden"_cp1252, system));
  return withSystemMessage("vom System abgelehnt", system);
}

// Another program holding the device's lock (another Fernwink, whose
// lock file may lie elsewhere) makes it busy, as a lock file does.
bool QtSerialPort::held(std::string& reason) {
  const int error = holdDevice(static_cast<int>(port_.handle()));
  if (error == 0) return true;
  if (error == EWOULDBLOCK) {
    port_.close();
    reason = lockedReason();
    return false;
  }
  qInfo("Serieller Port %s: nicht gegen andere Programme gesperrt (Systemmeldung: \"%s\")", openName_.c_str(),
        std::strerror(error));
  return true;
}

// A pseudo-terminal has no modem lines and refuses these calls; the port
// works all the same, so a refusal is only noted.
void QtSerialPort::holdLinesOff() {
  if (!port_.setDataTerminalReady(false) || !port_.setRequestToSend(false))
    qInfo("Serieller Port %s: DTR/RTS nicht setzbar (Systemmeldung: \"%s\")", openName_.c_str(),
          qPrintable(port_.errorString()));
  port_.clearError();
}

void QtSerialPort::close() {
  opener_.abandon();
  openTimer_.stop();
  openDone_ = nullptr;
  receiving_.reset();
  if (port_.isOpen()) port_.close();
}

void QtSerialPort::write(std::string_view bytes) {
  if (!port_.isOpen() || bytes.empty()) return;
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
    qWarning("Serieller Port %s: Schreiben fehlgeschlagen (Systemmeldung: \"%s\")", openName_.c_str(),
             qPrintable(port_.errorString()));
    return;
  }
  // Out at once, as the phone expects the command now, not at the next
  // turn of the event loop.
  port_.flush();
}

// After a hang-up QSerialPort reports the error again and again until the
// port is closed, so it is closed here and then, and the loss told once,
// after whatever had arrived before it.
void QtSerialPort::errorOccurred(QSerialPort::SerialPortError error) {
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
  if (lostReported_ || !port_.isOpen()) return;
  lostReported_ = true;
  const std::string cause =
      withSystemMessage(error == QSerialPort::ReadError ? "Lesefehler" : "Gerät nicht mehr verfügbar"_cp1252,
                        port_.errorString().toStdString());
  const QByteArray last = port_.readAll();
  port_.close();
  receiving_.lost(cause, last);
}

}  // namespace fw::qt
