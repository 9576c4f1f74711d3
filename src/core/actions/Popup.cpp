#include "actions/Popup.h"

#include "actions/ConfiguredTimes.h"
#include "actions/TForm4.h"
#include "base/TForm1.h"

namespace fw {

void Popup::show(std::size_t row) {
  const std::int32_t time = stopsplashTime(settings_);
  const KeyMapEntry entry = form1_.ListView1.at(row);
  form1_.Timer6.setInterval(time);
  form1_.Timer6.start();
  form4_.show();
  form4_.Label1.setCaption(entry.key);
  form4_.Label2.setCaption(entry.description());
}

// A running Timer6 keeps its count: a popup shown again before its time is
// up disappears at the first popup's time.
void Popup::FormShow() { form1_.Timer6.start(); }

void Popup::Timer6Timer() {
  form1_.Timer6.stop();
  form4_.hide();
}

void Popup::FormClick() { form4_.hide(); }

}  // namespace fw
