/*
 * Takes the picture of a compositor's whole screen in three ways. grim and the GStreamer pipeline
 * write the PNG themselves, so those two go through run() for the child process and loaded() to
 * read the file back; KWin sends raw pixels through a pipe, which become the image that is then
 * saved. The two D-Bus ways each open a connection under a name of their own and give it up by
 * that name once the objects using it are gone.
 */
#include "CompositorShots.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariantMap>
#include <cstdlib>

namespace fw::e2e {

namespace {

QImage loaded(const std::string& path, std::string& error) {
  QImage image(QString::fromStdString(path));
  if (image.isNull()) error = "no picture in " + path;
  return image;
}

// Succeeds only on a normal exit with code 0 within 20 s. After a timeout the program may still be
// running, so it is killed and waited for before the caller destroys the QProcess.
bool run(QProcess& process, const QString& program, const QStringList& args, std::string& error) {
  process.start(program, args);
  if (process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
    return true;
  error = program.toStdString() + " failed: " + process.readAllStandardError().toStdString();
  process.kill();
  process.waitForFinished(1000);
  return false;
}

// Everything KWin writes into the pipe, until it closes its end.
QByteArray drain(int fd, qsizetype expected) {
  // Ends at `expected` bytes, at end of file, on a read error or after 10 s, whichever comes
  // first, so the caller has to check the size.
  QByteArray data;
  QElapsedTimer timer;
  timer.start();
  char buffer[65536];
  while (data.size() < expected && timer.elapsed() < 10000) {
    pollfd p{fd, POLLIN, 0};
    // The short poll brings the loop back to its clock; a plain read would block for as long as
    // the writer holds its end open and sends nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    data.append(buffer, n);
  }
  return data;
}

QDBusConnection connectTo(const std::string& bus, const QString& name) {
  return QDBusConnection::connectToBus(QString::fromStdString(bus), name);
}

}  // namespace

QImage grimShot(const std::string& path, std::string& error) {
  QProcess grim;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // WAYLAND_DISPLAY is a path; libwayland still asks for a runtime folder.
  if (!env.contains("XDG_RUNTIME_DIR")) env.insert("XDG_RUNTIME_DIR", "/tmp");
  grim.setProcessEnvironment(env);
  if (!run(grim, "grim", {QString::fromStdString(path)}, error)) return {};
  return loaded(path, error);
}

QImage kwinShot(const std::string& bus, const std::string& path, std::string& error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return error = "no pipe", QImage();
  QImage image;
  {
    // This block ends the life of the connection object and the message before disconnectFromBus()
    // below; Qt keeps a connection open while objects still refer to it.
    QDBusConnection kwin = connectTo(bus, "fernwink-kwin-shot");
    QDBusMessage call = QDBusMessage::createMethodCall("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                                       "org.kde.KWin.ScreenShot2", "CaptureActiveScreen");
    call << QVariantMap{{"include-cursor", false}} << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
    const QDBusMessage reply = kwin.call(call, QDBus::Block, 10000);
    // QDBusUnixFileDescriptor holds a duplicate, so this closes only our own copy. The duplicate
    // in `call` lives until the block ends, which is why drain() counts bytes and does not rely on
    // end of file.
    close(fds[1]);
    if (reply.type() != QDBusMessage::ReplyMessage) {
      error = "KWin took no screenshot: " + reply.errorMessage().toStdString();
    } else {
      const QVariantMap result = qdbus_cast<QVariantMap>(reply.arguments().value(0));
      const int width = result.value("width").toInt(), height = result.value("height").toInt();
      const int stride = result.value("stride").toInt();
      const auto format = static_cast<QImage::Format>(result.value("format").toInt());
      // Widened to qsizetype before multiplying, so the product cannot overflow an int: a stride
      // of 7680 and a height of 1080 make 8294400 bytes. QImage does not know the buffer's size,
      // so a shorter delivery must not reach it.
      const QByteArray data = drain(fds[0], qsizetype(stride) * height);
      if (data.size() < qsizetype(stride) * height)
        error = "KWin wrote " + std::to_string(data.size()) + " bytes of a screenshot";
      else
        image = QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, format)
                    .convertToFormat(QImage::Format_RGB32);
    }
  }
  close(fds[0]);
  QDBusConnection::disconnectFromBus("fernwink-kwin-shot");
  if (!image.isNull() && !image.save(QString::fromStdString(path))) error = "cannot write " + path;
  return image;
}

namespace {

// Mutter's screen cast of the whole monitor; its PipeWire node once it
// streams.
class MutterCast : public QObject {
  Q_OBJECT

 public:
  explicit MutterCast(QDBusConnection bus) : bus_(bus) {}
  // Stops the session only if one was created. The object therefore has to outlive whoever reads
  // from the stream.
  ~MutterCast() override {
    if (!session_.isEmpty()) callSession("Stop");
  }

  // Creates the session, records the monitor, subscribes to the stream's signal and starts, each
  // step needing the path from the one before. Returns 0 with `error` set when a step fails.
  quint32 start(std::string& error) {
    const QDBusMessage created = callOn("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
                                        {QVariantMap{}});
    if (created.type() != QDBusMessage::ReplyMessage) return error = "no cast session: " + why(created), 0;
    // Kept at once, so that the destructor stops the session even if a later step fails.
    session_ = qdbus_cast<QDBusObjectPath>(created.arguments().value(0)).path();
    const QDBusMessage recorded = callOn(session_, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                                         {QString(), QVariantMap{}});
    if (recorded.type() != QDBusMessage::ReplyMessage) return error = "no monitor cast: " + why(recorded), 0;
    const QString stream = qdbus_cast<QDBusObjectPath>(recorded.arguments().value(0)).path();
    // Subscribed before Start, because the signal may follow it immediately and would otherwise be
    // missed.
    bus_.connect("org.gnome.Mutter.ScreenCast", stream, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded",
                 this, SLOT(added(uint)));
    const QDBusMessage started = callSession("Start");
    if (started.type() != QDBusMessage::ReplyMessage) return error = "the cast did not start: " + why(started), 0;
    // The signal reaches added() only through the event loop, so events are processed here until
    // the node is known or 5 s have passed.
    QElapsedTimer timer;
    timer.start();
    while (node_ == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (node_ == 0) error = "mutter named no PipeWire stream";
    return node_;
  }

 private slots:
  // start() connects this by its text signature, so the name and the uint parameter must match
  // SLOT(added(uint)).
  void added(uint node) { node_ = node; }

 private:
  static std::string why(const QDBusMessage& m) { return m.errorMessage().toStdString(); }
  QDBusMessage callOn(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Mutter.ScreenCast", path, interface, method);
    call.setArguments(args);
    return bus_.call(call, QDBus::Block, 5000);
  }
  QDBusMessage callSession(const QString& method) {
    return callOn(session_, "org.gnome.Mutter.ScreenCast.Session", method, {});
  }

  QDBusConnection bus_;
  QString session_;
  quint32 node_ = 0;
};

}  // namespace

QImage mutterShot(const std::string& bus, const std::string& runtime, const std::string& path, std::string& error) {
  bool taken = false;
  {
    // The cast stays alive while the pipeline runs and is stopped at the end of this block, while
    // its connection is still there.
    MutterCast cast(connectTo(bus, "fernwink-mutter-shot"));
    if (const quint32 node = cast.start(error)) {
      QProcess gst;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
      gst.setProcessEnvironment(env);
      // num-buffers=1 ends the stream after one frame, so gst-launch exits by itself; without it
      // run() would wait out its timeout and report a failure.
      taken = run(gst, "gst-launch-1.0",
                  {"-q", "pipewiresrc", "path=" + QString::number(node), "num-buffers=1", "!", "videoconvert", "!",
                   "pngenc", "!", "filesink", "location=" + QString::fromStdString(path)},
                  error);
    }
  }
  QDBusConnection::disconnectFromBus("fernwink-mutter-shot");
  return taken ? loaded(path, error) : QImage();
}

}  // namespace fw::e2e

#include "CompositorShots.moc"
