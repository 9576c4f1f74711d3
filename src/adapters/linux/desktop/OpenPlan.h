#pragma once
// How one path or address is opened: a program is started itself, anything
// else is handed to the desktop's opener, and a target that names nothing
// is not opened at all.
#include <string>
#include <string_view>

namespace fw::desktop {

struct OpenPlan {
  enum class Way { Start, Opener, Refuse };
  Way way = Way::Refuse;
  // The path or address to pass on; for Refuse, why it is not opened.
  std::string target;
};

// An executable regular file is started; a document, a folder ("." among
// them) or an address with a scheme ("https://...", "mailto:...") goes to
// the opener; an empty target or a path that does not exist is refused.
// A relative path that begins with '-' gets "./" before it, so that neither
// the opener nor a script's interpreter takes it for an option.
OpenPlan planOpen(std::string_view target);

}  // namespace fw::desktop
