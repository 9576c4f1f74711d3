#pragma once
// A python3-dbusmock object on a test bus, and its control interface:
// methods added with their code, properties, and the calls it received.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace fw::test {

class TestBus;

struct MockCall {
  QString method;
  QVariantList arguments;
};

class DbusMock {
 public:
  // `dbusmockArguments`: what follows `python3 -m dbusmock`; `name` and
  // `path`: where the mocked object appears.
  DbusMock(TestBus& bus, const QStringList& dbusmockArguments, QString name, QString path);

  bool ready() const { return ready_; }
  // `code` runs in dbusmock with `args`; it may raise a D-Bus error.
  bool addMethod(const QString& interface, const QString& method, const QString& inSignature,
                 const QString& code = {});
  bool addProperty(const QString& interface, const QString& property, const QVariant& value);
  std::vector<MockCall> calls();
  QStringList calledMethods();

 private:
  TestBus& bus_;
  QString name_;
  QString path_;
  bool ready_ = false;
};

}  // namespace fw::test
