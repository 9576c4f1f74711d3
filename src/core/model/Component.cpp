/*
 * Ties a component to its form: construction registers it, destruction withdraws it, and changed()
 * passes changes on.
 */
#include "model/Component.h"

#include "model/Form.h"

namespace fw {

// adopt receives the object before its derived part is built, so describe must not be called from
// there.
Component::Component(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner_.adopt(this);
}

Component::~Component() { owner_.release(this); }

void Component::changed() const { owner_.notifyChanged(*this); }

}  // namespace fw
