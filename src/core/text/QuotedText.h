#pragma once
// The program's written form of a byte string, shared by its transcripts,
// scripts and KeyMap text files: "..." with \r \n \t \" \\ and \xHH for
// every byte outside 0x20..0x7E.
#include <string>
#include <string_view>

namespace fw {

std::string escapeBytes(std::string_view bytes);
std::string quoteBytes(std::string_view bytes);

// Reads the quoted string that starts at text[pos] (a double quote). On
// success `pos` stands after its closing quote; otherwise `error` says what
// is wrong with it.
bool readQuoted(std::string_view text, std::size_t& pos, std::string& out, std::string& error);

}  // namespace fw
