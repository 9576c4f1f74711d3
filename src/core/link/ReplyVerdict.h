#pragma once
// How a reply of the phone to an AT command is judged.
#include <string_view>

namespace fw {

enum class ReplyVerdict { None, Ok, Error };

// Every "OK" and "ERROR" that starts between the first and the
// second-to-last byte counts; the one that starts last decides.
ReplyVerdict replyVerdict(std::string_view reply);

}  // namespace fw
