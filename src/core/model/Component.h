#pragma once
// The parts of a window's presentation model: plain data under the names of
// the window design, read by the views and by the scenario runner.
#include <string>
#include <vector>

namespace fw {

class Form;

// One printable property of a component ("Caption", "Enabled", ...).
struct Property {
  // Text: a quoted byte string; Number: decimal; Name: a bare name such as a
  // colour; TextPair: two quoted byte strings (a list row's key and text).
  enum class Kind { Text, Number, Name, TextPair };
  std::string name;
  Kind kind;
  std::string value;
  std::string second = {};
};
using PropertyList = std::vector<Property>;

class Component {
 public:
  Component(Form& owner, std::string name);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const { return name_; }
  Form& owner() const { return owner_; }

  // The properties in the order the runner prints them.
  virtual void describe(PropertyList& out) const = 0;

 protected:
  void changed() const;

 private:
  Form& owner_;
  std::string name_;
};

}  // namespace fw
