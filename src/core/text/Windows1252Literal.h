#pragma once
// German texts are written in the sources as they read and become the
// core's Windows-1252 bytes while compiling: "kein gültiger status"_cp1252
// is the array of those bytes, usable wherever a string literal is (a
// const char*, a std::string_view, a constexpr table, std::string's +).
// A character the code page has no byte for, or bytes that are no UTF-8
// (a hex escape of a Windows-1252 byte among them), stop the build.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "text/Utf8.h"
#include "text/Windows1252.h"

namespace fw {

// The bytes of "ä" are what the compiler read from the source file and
// wrote into the literal; anything but C3 A4 means a source or literal
// encoding other than UTF-8, under which the conversion would be wrong.
static_assert(sizeof("ä") == 3 && static_cast<unsigned char>("ä"[0]) == 0xC3 && static_cast<unsigned char>("ä"[1]) == 0xA4,
              "the compiler must read the sources as UTF-8 and keep narrow literals in UTF-8");

namespace windows1252_literal {

enum class Fault { none, notUtf8, notInCodePage };

// The literal's UTF-8 text converted; a fault stops the conversion and is
// reported where the literal is used, with a message.
template <std::size_t N>
struct Converted {
  char bytes[N]{};
  std::size_t size = 0;
  Fault fault = Fault::none;

  consteval explicit Converted(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    std::size_t pos = 0;
    while (pos < text.size() && fault == Fault::none) {
      const char32_t cp = nextCodePoint(text, pos);
      const int byte = cp == kNotUtf8 ? -1 : windows1252ByteOf(cp);
      if (cp == kNotUtf8) fault = Fault::notUtf8;
      else if (byte < 0) fault = Fault::notInCodePage;
      else bytes[size++] = static_cast<char>(byte);
    }
  }
};

// Exactly the converted bytes and their terminating zero.
template <std::size_t Size>
struct Terminated {
  char bytes[Size + 1]{};

  template <std::size_t N>
  consteval explicit Terminated(const Converted<N>& from) {
    for (std::size_t i = 0; i < Size; ++i) bytes[i] = from.bytes[i];
  }
};

template <char... Utf8>
consteval Converted<sizeof...(Utf8) + 1> convert() {
  const char utf8[] = {Utf8..., '\0'};
  return Converted<sizeof...(Utf8) + 1>(utf8);
}

// One array for each text, shared by every translation unit.
template <char... Utf8>
struct Literal {
  static constexpr Converted<sizeof...(Utf8) + 1> converted = convert<Utf8...>();
  static constexpr Terminated<converted.size> windows1252{converted};
};

}  // namespace windows1252_literal

// The literal arrives as a pack of its bytes, a form of literal operator
// template that g++ and clang++ take as an extension. The standard form, a
// class-type template parameter, crashes clang++ 14 wherever it prints such
// a literal in a note of a failed constant evaluation (a static
// std::vector<std::string> initialised with one, for instance).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename Char, Char... Utf8>
consteval const auto& operator""_cp1252() {
  static_assert(std::is_same_v<Char, char>, "_cp1252 takes plain narrow literals, no u8, u, U or L prefix");
  using windows1252_literal::Fault;
  using Text = windows1252_literal::Literal<static_cast<char>(Utf8)...>;
  static_assert(Text::converted.fault != Fault::notUtf8, "the bytes of this literal are no UTF-8 (a hex escape?)");
  static_assert(Text::converted.fault != Fault::notInCodePage,
                "this literal holds a character that Windows-1252 has no byte for");
  return Text::windows1252.bytes;
}
#pragma GCC diagnostic pop

}  // namespace fw
