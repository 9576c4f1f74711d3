#include "DbusMock.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

#include "TestBus.h"

namespace fw::test {
namespace {

const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// One entry of GetCalls' a(tsav): time, method, arguments.
MockCall readCall(const QDBusArgument& in) {
  MockCall call;
  qulonglong time = 0;
  in.beginStructure();
  in >> time >> call.method;
  in.beginArray();
  while (!in.atEnd()) {
    QDBusVariant argument;
    in >> argument;
    call.arguments << argument.variant();
  }
  in.endArray();
  in.endStructure();
  return call;
}

}  // namespace

DbusMock::DbusMock(TestBus& bus, const QStringList& dbusmockArguments, QString name, QString path)
    : bus_(bus), name_(std::move(name)), path_(std::move(path)) {
  bus_.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")}
                                                     << dbusmockArguments);
  ready_ = bus_.waitForName(name_);
}

bool DbusMock::addMethod(const QString& interface, const QString& method, const QString& inSignature,
                         const QString& code) {
  const QDBusMessage reply =
      bus_.call(name_, path_, kMockInterface, QStringLiteral("AddMethod"), {interface, method, inSignature, QString(), code});
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool DbusMock::addProperty(const QString& interface, const QString& property, const QVariant& value) {
  const QDBusMessage reply = bus_.call(name_, path_, kMockInterface, QStringLiteral("AddProperty"),
                                       {interface, property, QVariant::fromValue(QDBusVariant(value))});
  return reply.type() == QDBusMessage::ReplyMessage;
}

std::vector<MockCall> DbusMock::calls() {
  const QDBusMessage reply = bus_.call(name_, path_, kMockInterface, QStringLiteral("GetCalls"));
  std::vector<MockCall> calls;
  if (reply.type() != QDBusMessage::ReplyMessage) return calls;
  const QDBusArgument in = reply.arguments().value(0).value<QDBusArgument>();
  in.beginArray();
  while (!in.atEnd()) calls.push_back(readCall(in));
  in.endArray();
  return calls;
}

QStringList DbusMock::calledMethods() {
  QStringList methods;
  for (const MockCall& call : calls()) methods << call.method;
  return methods;
}

}  // namespace fw::test
