#include "QtSerialPort.h"

#include <QSerialPortInfo>
#include <QtDebug>
#include <cerrno>
#include <cstring>

#include "SerialPortList.h"

namespace fw::qt {
namespace {

constexpr int kBaudRate = 115200;

QString qstr(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

// Where the last complete line ends (just past its CR or LF), 0 for none.
size_t endOfCompleteLines(const std::string& bytes) {
  const size_t last = bytes.find_last_of("\r\n");
  return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

QtSerialPort::QtSerialPort(std::string bluetoothFolder) : bluetoothFolder_(std::move(bluetoothFolder)) {
  tailTimer_.setSingleShot(true);
  tailTimer_.setTimerType(Qt::PreciseTimer);
  tailTimer_.setInterval(kLineTailWaitMs);
  QObject::connect(&tailTimer_, &QTimer::timeout, [this] { tailWaitOver(); });
  QObject::connect(&port_, &QSerialPort::readyRead, [this] { readArrived(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred,
                   [this](QSerialPort::SerialPortError error) { errorOccurred(error); });
  queue_.onChunk = [this](const std::string& chunk) {
    if (onReceived) onReceived(chunk);
  };
  queue_.onLost = [this](const std::string& reason) {
    if (onLost) onLost(reason);
  };
}

QtSerialPort::~QtSerialPort() {
  // No handler of the core may run while the port goes away.
  queue_.onChunk = nullptr;
  queue_.onLost = nullptr;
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
    reason = "no port selected";
    return false;
  }
  configure(name);
  if (!port_.open(QIODevice::ReadWrite)) {
    reason = whyNotOpened();
    return false;
  }
  openName_ = name;
  lostReported_ = false;
  holdLinesOff();
  qInfo("Serial port %s opened", name.c_str());
  return true;
}

// QSerialPort's text for a refused open is the system's (errno) text:
// "Permission denied", "No such file or directory". A device that another
// program has locked (a lock file in /var/lock) it calls a permission
// error, where the user needs to hear of a busy device.
std::string QtSerialPort::whyNotOpened() const {
  const QString text = port_.errorString();
  if (text == QLatin1String("Permission error while locking the device"))
    return std::string(std::strerror(EBUSY)) + " (locked by another program)";
  return text.toStdString();
}

// A pseudo-terminal has no modem lines and refuses these calls; the port
// works all the same, so a refusal is only noted.
void QtSerialPort::holdLinesOff() {
  if (!port_.setDataTerminalReady(false) || !port_.setRequestToSend(false))
    qInfo("Serial port %s: DTR/RTS not settable: %s", openName_.c_str(), qPrintable(port_.errorString()));
  port_.clearError();
}

void QtSerialPort::close() {
  resetReceiving();
  queue_.clear();
  if (port_.isOpen()) port_.close();
}

void QtSerialPort::resetReceiving() {
  tailTimer_.stop();
  tail_.clear();
}

void QtSerialPort::write(std::string_view bytes) {
  if (!port_.isOpen() || bytes.empty()) return;
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
    qWarning("Serial port %s: write failed: %s", openName_.c_str(), qPrintable(port_.errorString()));
    return;
  }
  // Out at once, as the phone expects the command now, not at the next
  // turn of the event loop.
  port_.flush();
}

// QSerialPort does not repeat readyRead for data that came in while a
// handler of it ran a nested event loop, so that data is fetched here once
// the handler has returned.
void QtSerialPort::readArrived() {
  do {
    absorb(port_.readAll());
    queue_.deliver();
  } while (port_.isOpen() && port_.bytesAvailable() > 0);
}

// Complete lines go on at once; an unfinished line waits for its rest, at
// most kLineTailWaitMs from its first byte.
void QtSerialPort::absorb(const QByteArray& data) {
  tail_.append(data.constData(), static_cast<size_t>(data.size()));
  const size_t complete = endOfCompleteLines(tail_);
  queue_.addChunk(tail_.substr(0, complete));
  tail_.erase(0, complete);
  if (tail_.empty())
    tailTimer_.stop();
  else if (!tailTimer_.isActive())
    tailTimer_.start();
}

void QtSerialPort::takeTail() {
  tailTimer_.stop();
  queue_.addChunk(std::move(tail_));
  tail_.clear();
}

// Bytes may have come in unannounced while a handler ran a nested loop;
// they may hold the rest of the line.
void QtSerialPort::tailWaitOver() {
  if (port_.isOpen()) absorb(port_.readAll());
  takeTail();
  queue_.deliver();
}

// After a hang-up QSerialPort reports the error again and again until the
// port is closed, so it is closed here and then, and the loss told once,
// after whatever had arrived before it.
void QtSerialPort::errorOccurred(QSerialPort::SerialPortError error) {
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
  if (lostReported_ || !port_.isOpen()) return;
  lostReported_ = true;
  const std::string cause = port_.errorString().toStdString();
  absorb(port_.readAll());
  port_.close();
  takeTail();
  qWarning("Serial port %s lost: %s", openName_.c_str(), cause.c_str());
  queue_.addLost(openName_ + ": " + cause);
  queue_.deliver();
}

}  // namespace fw::qt
