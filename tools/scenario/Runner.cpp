#include "Runner.h"

#include "ToolPlatform.h"

#include <charconv>
#include <optional>

#include "Fixtures.h"

#include "base/KeyMapList.h"
#include "model/Control.h"
#include "platform/Timer.h"
#include "text/Bytes.h"
#include "text/QuotedText.h"

namespace fw::scenario {

namespace {

using Args = std::vector<Token>;

// `print file` shows what the program wrote: 64 MiB is above any file of
// its own, and a FIFO or a device named by a script is told missing.
constexpr std::size_t kPrintedFileMostBytes = std::size_t{64} << 20;

[[noreturn]] void fail(const Command& c, const std::string& what) {
  throw ScriptError(c.line, c.name + ": " + what);
}

long long integer(const Command& c, const Token& t) {
  long long v = 0;
  const char* end = t.text.data() + t.text.size();
  const auto r = std::from_chars(t.text.data(), end, v);
  if (t.quoted || r.ec != std::errc() || r.ptr != end) fail(c, "'" + t.text + "' is no integer");
  return v;
}

bool onOff(const Command& c, const Token& t) {
  if (!t.quoted && t.text == "on") return true;
  if (!t.quoted && t.text == "off") return false;
  fail(c, "expected on or off, not '" + t.text + "'");
}

void arity(const Command& c, std::size_t min, std::size_t max) {
  if (c.args.size() < min || c.args.size() > max)
    fail(c, "takes " + (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                " arguments, not " + std::to_string(c.args.size()));
}

void quoted(const Command& c, std::size_t i) {
  if (!c.args.at(i).quoted) fail(c, "argument " + std::to_string(i + 1) + " must be a quoted string");
}

// Argument checks, by command; run before anything of a script runs.
const std::map<std::string, std::function<void(const Command&)>>& checks() {
  static const std::map<std::string, std::function<void(const Command&)>> table = {
      {"file", [](const Command& c) { arity(c, 2, 2); quoted(c, 1); }},
      {"config", [](const Command& c) {
         for (std::size_t i = 0; i < c.args.size(); ++i) quoted(c, i);
       }},
      {"kmap", [](const Command& c) { arity(c, 1, 1); }},
      {"entry", [](const Command& c) { arity(c, 2, 2); quoted(c, 0); quoted(c, 1); }},
      {"end", [](const Command& c) { arity(c, 0, 0); }},
      {"readonly", [](const Command& c) { arity(c, 1, 1); onOff(c, c.args[0]); }},
      {"lose-link", [](const Command& c) {
         arity(c, 0, 1);
         if (!c.args.empty() && integer(c, c.args[0]) < 0) fail(c, "time runs forward only");
       }},
      {"ports", [](const Command&) {}},
      {"fail-open", [](const Command& c) { arity(c, 1, 1); onOff(c, c.args[0]); }},
      {"winamp", [](const Command& c) { arity(c, 1, 1); onOff(c, c.args[0]); }},
      {"mixer-fail", [](const Command& c) { arity(c, 1, 1); onOff(c, c.args[0]); }},
      {"volume", [](const Command& c) { arity(c, 1, 1); integer(c, c.args[0]); }},
      {"screen", [](const Command& c) { arity(c, 2, 2); integer(c, c.args[0]); integer(c, c.args[1]); }},
      {"cursor", [](const Command& c) { arity(c, 2, 2); integer(c, c.args[0]); integer(c, c.args[1]); }},
      {"http", [](const Command& c) {
         arity(c, 1, 2);
         if (c.args.size() == 1) {
           if (c.args[0].quoted || c.args[0].text != "fail") fail(c, "expected STATUS \"BODY\" or fail");
         } else {
           integer(c, c.args[0]);
           quoted(c, 1);
         }
       }},
      {"exe", [](const Command& c) { arity(c, 1, 1); quoted(c, 0); }},
      {"system", [](const Command& c) {
         arity(c, 1, 1);
         if (c.args[0].text != "posix" && c.args[0].text != "windows") fail(c, "expected posix or windows");
       }},
      {"time", [](const Command& c) { arity(c, 1, 1); quoted(c, 0); }},
      {"start", [](const Command&) {}},
      {"rx", [](const Command& c) { arity(c, 1, 1); quoted(c, 0); }},
      {"advance", [](const Command& c) { arity(c, 1, 1); if (integer(c, c.args[0]) < 0) fail(c, "time runs forward only"); }},
      {"click", [](const Command& c) { arity(c, 1, 1); }},
      {"dblclick", [](const Command& c) { arity(c, 1, 1); }},
      {"hover", [](const Command& c) { arity(c, 1, 1); }},
      {"select", [](const Command& c) { arity(c, 2, 2); integer(c, c.args[1]); }},
      {"choose", [](const Command& c) { arity(c, 2, 2); integer(c, c.args[1]); }},
      {"check", [](const Command& c) { arity(c, 2, 2); onOff(c, c.args[1]); }},
      {"text", [](const Command& c) { arity(c, 2, 2); quoted(c, 1); }},
      {"type", [](const Command& c) { arity(c, 2, 2); quoted(c, 1); }},
      {"key", [](const Command& c) {
         arity(c, 2, 6);
         integer(c, c.args[1]);
         for (std::size_t i = 2; i < c.args.size(); ++i) {
           const auto& t = c.args[i].text;
           if (t != "shift" && t != "ctrl" && t != "alt" && t != "mouse") fail(c, "unknown modifier '" + t + "'");
         }
       }},
      {"close", [](const Command& c) { arity(c, 1, 1); }},
      {"minimize", [](const Command& c) { arity(c, 0, 0); }},
      {"minimize-taskbar", [](const Command& c) { arity(c, 0, 0); }},
      {"tray-click", [](const Command& c) { arity(c, 0, 0); }},
      {"answer", [](const Command& c) {
         arity(c, 1, 1);
         if (c.args[0].text != "yes" && c.args[0].text != "no") fail(c, "expected yes or no");
       }},
      {"answer-file", [](const Command& c) {
         arity(c, 1, 1);
         if (!c.args[0].quoted && c.args[0].text != "cancel") fail(c, "expected \"PATH\" or cancel");
       }},
      {"box-wait", [](const Command& c) { arity(c, 1, 1); integer(c, c.args[0]); }},
      {"print", [](const Command& c) {
         arity(c, 1, 2);
         if (c.args.size() == 2 && c.args[0].text != "file") fail(c, "expected print NAME, state, time or file NAME");
       }},
      {"expect", [](const Command& c) { arity(c, 1, 1); quoted(c, 0); }},
      {"expect-not", [](const Command& c) { arity(c, 1, 1); quoted(c, 0); }},
  };
  return table;
}

}  // namespace

// A kmap block holds only entry lines up to its end; entry and end stand
// nowhere else.
void Runner::validate(const std::vector<Command>& commands) {
  const Command* block = nullptr;
  for (const auto& c : commands) {
    const auto check = checks().find(c.name);
    if (check == checks().end()) throw ScriptError(c.line, "unknown command '" + c.name + "'");
    const bool inBlock = c.name == "entry" || c.name == "end";
    if (block && !inBlock)
      throw ScriptError(c.line, "'" + c.name + "' inside the kmap of line " + std::to_string(block->line) +
                                    ", which takes only entry lines up to its end");
    if (!block && inBlock) throw ScriptError(c.line, c.name + ": outside a kmap ... end block");
    check->second(c);
    if (c.name == "kmap") block = &c;
    if (c.name == "end") block = nullptr;
  }
  if (block) throw ScriptError(block->line, "kmap " + block->args[0].text + ": no end");
}

Outcome Runner::run(const std::vector<Command>& commands) {
  std::optional<KeyMapFixture> block;
  for (const auto& c : commands) {
    if (c.name == "kmap") {
      block = KeyMapFixture{c, {}};
      continue;
    }
    if (c.name == "entry" && block) {
      block->add(c);
      continue;
    }
    if (c.name == "end" && block) {
      writeFixture(block->opening, world_.resolve(block->opening.args[0].text), block->bytes());
      block.reset();
      continue;
    }
    if (c.name == "expect" || c.name == "expect-not") {
      if (!doExpect(c, c.name == "expect")) return Outcome::Failed;
      continue;
    }
    execute(c);
  }
  return Outcome::Passed;
}

void Runner::requireStarted(const Command& c) const {
  if (!world_.started()) fail(c, "the program has not been started yet (use 'start')");
  if (world_.program().ended()) fail(c, "the program has ended");
}

void Runner::execute(const Command& c) {
  const Args& a = c.args;
  SetupValues& setup = world_.setup();
  if (c.name == "file") return writeFixture(c, world_.resolve(a[0].text), a[1].text);
  if (c.name == "config") return doConfig(c);
  if (c.name == "readonly") return world_.files().setFolderReadOnly(onOff(c, a[0]));
  if (c.name == "lose-link") return doLoseLink(c);
  if (c.name == "ports") {
    std::vector<std::string> names;
    for (const auto& t : a) names.push_back(t.text);
    world_.serial().setPorts(std::move(names));
    return;
  }
  if (c.name == "fail-open") return world_.serial().setFailOpen(onOff(c, a[0]));
  if (c.name == "winamp") return world_.setWinamp(onOff(c, a[0]));
  if (c.name == "mixer-fail") { setup.mixerFail = onOff(c, a[0]); return; }
  if (c.name == "volume") { setup.volume = static_cast<int>(integer(c, a[0])); return; }
  if (c.name == "screen") {
    setup.screenWidth = static_cast<int>(integer(c, a[0]));
    setup.screenHeight = static_cast<int>(integer(c, a[1]));
    return;
  }
  if (c.name == "cursor") {
    setup.cursorX = static_cast<int>(integer(c, a[0]));
    setup.cursorY = static_cast<int>(integer(c, a[1]));
    return;
  }
  if (c.name == "http") {
    if (a.size() == 1) {
      setup.httpStatus.reset();
    } else {
      setup.httpStatus = static_cast<int>(integer(c, a[0]));
      setup.httpBody = a[1].text;
    }
    return;
  }
  if (c.name == "exe") return world_.setExePath(a[0].text);
  if (c.name == "system") {
    if (world_.started()) fail(c, "sets up the system's rules before start only");
    setup.paths = a[0].text == "windows" ? PathRules::windows() : PathRules::posix();
    return;
  }
  if (c.name == "time") { setup.time = a[0].text; return; }
  if (c.name == "start") return doStart(c);
  if (c.name == "rx") return doRx(c);
  if (c.name == "advance") return world_.clock().advance(integer(c, a[0]));
  if (c.name == "click") return doClick(c, false);
  if (c.name == "dblclick") return doClick(c, true);
  if (c.name == "hover") return doHover(c);
  if (c.name == "select") return doSelect(c, false);
  if (c.name == "choose") return doSelect(c, true);
  if (c.name == "check") return doCheck(c);
  if (c.name == "text") return doText(c, false);
  if (c.name == "type") return doText(c, true);
  if (c.name == "key") return doKey(c);
  if (c.name == "close") return doClose(c);
  if (c.name == "minimize") {
    requireStarted(c);
    world_.program().trayWindow().NoMinimize(kScMinimize);
    return;
  }
  if (c.name == "minimize-taskbar") {
    requireStarted(c);
    world_.program().trayWindow().ApplicationEvents1Message(CommandTarget::ApplicationWindow, kScMinimize);
    return;
  }
  if (c.name == "tray-click") {
    requireStarted(c);
    return world_.program().trayWindow().CoolTrayIcon1Click();
  }
  if (c.name == "answer") return world_.dialogs().queueAnswer(a[0].text == "yes");
  if (c.name == "answer-file") {
    if (!a[0].quoted) return world_.dialogs().queueFile(std::nullopt);
    return world_.dialogs().queueFile(world_.resolve(a[0].text));
  }
  if (c.name == "box-wait") return world_.dialogs().holdNextBox(static_cast<int>(integer(c, a[0])));
  if (c.name == "print") return doPrint(c);
  fail(c, "unknown command");
}

void Runner::doConfig(const Command& c) {
  if (world_.started()) fail(c, "sets up config.ini before start only");
  std::vector<std::string> lines;
  for (const auto& t : c.args) lines.push_back(t.text);
  writeFixture(c, world_.resolve("config.ini"), configText(lines));
}

// With a time, the hang-up comes that much later in virtual time, inside
// whatever waits then (a box held open); a port closed by then stays so.
void Runner::doLoseLink(const Command& c) {
  requireStarted(c);
  if (!world_.serial().isOpen()) fail(c, "the serial port is not open");
  if (c.args.empty()) {
    world_.serial().hangUp();
    return;
  }
  world_.clock().schedule(static_cast<int>(integer(c, c.args[0])), [this] { world_.serial().hangUp(); });
}

void Runner::doStart(const Command& c) {
  if (world_.started()) fail(c, "the program has already been started");
  std::vector<std::string> args;
  for (const auto& t : c.args) args.push_back(t.text);
  world_.start(std::move(args));
}

void Runner::doRx(const Command& c) {
  if (world_.started() && world_.program().ended()) fail(c, "the program has ended");
  world_.serial().receive(c.args[0].text);
}

Form& Runner::formNamed(const Command& c, const std::string& name) {
  requireStarted(c);
  Form* form = world_.program().form(name);
  if (!form) fail(c, "no window named '" + name + "'");
  return *form;
}

Component& Runner::componentNamed(const Command& c, const std::string& name) {
  requireStarted(c);
  const auto dot = name.find('.');
  Form& form = formNamed(c, dot == std::string::npos ? "TForm1" : name.substr(0, dot));
  const std::string local = dot == std::string::npos ? name : name.substr(dot + 1);
  Component* component = form.find(local);
  if (!component) fail(c, "no control named '" + name + "'");
  return *component;
}

Control& Runner::controlNamed(const Command& c, const std::string& name) {
  auto* control = dynamic_cast<Control*>(&componentNamed(c, name));
  if (!control) fail(c, "'" + name + "' is not a control of that kind");
  return *control;
}

void Runner::doClick(const Command& c, bool twice) {
  requireStarted(c);
  const std::string& name = c.args[0].text;
  if (world_.program().form(name)) {
    Form& form = formNamed(c, name);
    if (!twice && form.onClick) form.onClick();
    return;
  }
  Component& component = componentNamed(c, name);
  if (auto* list = dynamic_cast<KeyMapList*>(&component)) {
    if (twice && list->onDblClick) list->onDblClick();
    return;
  }
  auto* control = dynamic_cast<Control*>(&component);
  if (!control) fail(c, "'" + name + "' cannot be clicked");
  const auto& handler = twice ? control->onDblClick : control->onClick;
  if (handler) handler();
}

void Runner::doHover(const Command& c) {
  Control& control = controlNamed(c, c.args[0].text);
  if (control.onHover) control.onHover();
}

void Runner::doSelect(const Command& c, bool runHandler) {
  const int index = static_cast<int>(integer(c, c.args[1]));
  Component& component = componentNamed(c, c.args[0].text);
  if (auto* list = dynamic_cast<KeyMapList*>(&component)) {
    list->select(index);
    return;
  }
  auto* control = dynamic_cast<Control*>(&component);
  if (!control || (control->kind() != ControlKind::ComboBox && control->kind() != ControlKind::ListBox))
    fail(c, "'" + c.args[0].text + "' is no list");
  if (index < -1 || index >= static_cast<int>(control->items().size()))
    fail(c, "'" + c.args[0].text + "' has no row " + std::to_string(index));
  control->setItemIndex(index);
  if (runHandler && control->onChange) control->onChange();
}

void Runner::doCheck(const Command& c) {
  Control& control = controlNamed(c, c.args[0].text);
  if (control.kind() != ControlKind::CheckBox) fail(c, "'" + c.args[0].text + "' is no check box");
  control.setChecked(onOff(c, c.args[1]));
}

void Runner::doText(const Command& c, bool typed) {
  Control& control = controlNamed(c, c.args[0].text);
  if (control.kind() != ControlKind::Edit && control.kind() != ControlKind::Memo)
    fail(c, "'" + c.args[0].text + "' is no edit field");
  if (!typed) {
    control.setText(c.args[1].text);
    return;
  }
  for (const char byte : c.args[1].text) {
    control.setText(control.text() + byte);
    if (control.onChange) control.onChange();
  }
}

void Runner::doKey(const Command& c) {
  Form& form = formNamed(c, c.args[0].text);
  KeyModifiers modifiers;
  for (std::size_t i = 2; i < c.args.size(); ++i) {
    const auto& t = c.args[i].text;
    modifiers.shift |= t == "shift";
    modifiers.ctrl |= t == "ctrl";
    modifiers.alt |= t == "alt";
    modifiers.mouse |= t == "mouse";
  }
  if (form.onKeyDown) form.onKeyDown(static_cast<int>(integer(c, c.args[1])), modifiers);
}

// The main window's close box is the program's close request; another
// window runs its own, or hides.
void Runner::doClose(const Command& c) { formNamed(c, c.args[0].text).requestClose(); }

void Runner::printComponent(const std::string& label, const PropertyList& properties) {
  auto& transcript = world_.transcript();
  for (const auto& p : properties) {
    const bool row = !p.name.empty() && p.name.front() == '[';
    auto line = transcript.line(label.empty() ? p.name : label + (row ? "" : ".") + p.name);
    line.word("=");
    switch (p.kind) {
      case Property::Kind::Text: line.str(p.value); break;
      case Property::Kind::TextPair: line.str(p.value).str(p.second); break;
      default: line.word(p.value); break;
    }
  }
}

void Runner::doPrint(const Command& c) {
  const std::string& what = c.args[0].text;
  auto& transcript = world_.transcript();
  if (c.args.size() == 2) {
    const std::string& name = c.args[1].text;
    std::string reason;
    const auto bytes = tools::diskFiles().read(world_.resolve(name), kPrintedFileMostBytes, reason);
    auto line = transcript.line("file");
    line.word(name);
    if (bytes)
      line.word("=").str(*bytes);
    else
      line.word("missing");
    return;
  }
  if (what == "time") {
    transcript.line("time").word("=").word(std::to_string(world_.clock().now()));
    return;
  }
  if (what == "state") {
    requireStarted(c);
    PropertyList properties;
    world_.program().state().describe(properties);
    properties.push_back({"keyMapActive", Property::Kind::Number,
                          world_.program().form1().keyMapActive() ? "1" : "0"});
    printComponent("", properties);
    return;
  }
  requireStarted(c);
  PropertyList properties;
  if (Form* form = world_.program().form(what))
    form->describe(properties);
  else
    componentNamed(c, what).describe(properties);
  printComponent(what, properties);
}

bool Runner::doExpect(const Command& c, bool present) {
  const auto& lines = world_.transcript().lines();
  const std::string& wanted = c.args[0].text;
  for (std::size_t i = cursor_; i < lines.size(); ++i) {
    if (lines[i].raw != wanted) continue;
    if (present) {
      cursor_ = i + 1;
      return true;
    }
    out_ << "FAILED: expect-not " << quoteBytes(wanted) << " (line " << c.line << ")\n";
    return false;
  }
  if (!present) return true;
  out_ << "FAILED: expect " << quoteBytes(wanted) << " (line " << c.line << ")\n";
  return false;
}

}  // namespace fw::scenario
