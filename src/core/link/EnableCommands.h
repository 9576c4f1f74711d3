#pragma once
// The handshake's fixed enable commands, as they go out.
namespace fw {

constexpr const char* kEnableFirst = "AT+CMER=3,1,0,0,0\r";
constexpr const char* kEnableSecond = "AT+CMER=3,2,0,0,0\r";

}  // namespace fw
