#include "actions/FullScreenClock.h"

#include "actions/ConfiguredTimes.h"
#include "actions/TForm5.h"
#include "base/TForm1.h"
#include "platform/LocalTime.h"
#include "platform/Screen.h"

namespace fw {

void FullScreenClock::show() {
  form1_.Timer9.stop();
  form1_.Timer9.setInterval(stopsplashTime(settings_));
  form1_.Timer9.start();
  form5_.show();
}

void FullScreenClock::Timer9Timer() { form5_.hide(); }

void FullScreenClock::FormShow() {
  form5_.Timer1.start();
  const ScreenSize screen = screen_.size();
  form5_.setClientSize(screen.width, screen.height);
  const int fontHeight = screen.width * 100 / 338;
  form5_.Label1.setFontHeight(fontHeight);
  form5_.Label1.setPlace({0, screen.height / 2 - fontHeight / 2, screen.width, fontHeight});
  form5_.Label1.setCaption(time_.longTimeText());
}

void FullScreenClock::FormHide() { form5_.Timer1.stop(); }

void FullScreenClock::FormClick() { form5_.hide(); }

void FullScreenClock::Timer1Timer() {
  form5_.Label1.setCaption(time_.longTimeText());
  Place place = form5_.Label1.place();
  place.width = screen_.size().width;
  form5_.Label1.setPlace(place);
}

}  // namespace fw
