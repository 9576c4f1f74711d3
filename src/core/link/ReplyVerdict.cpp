/*
 * Scans the whole reply and lets each later match overwrite the verdict, so "OK" followed by
 * "ERROR" gives Error.
 */
#include "link/ReplyVerdict.h"

namespace fw {

ReplyVerdict replyVerdict(std::string_view reply) {
  ReplyVerdict verdict = ReplyVerdict::None;
  for (std::size_t i = 0; i + 1 < reply.size(); ++i) {
    if (reply.substr(i, 2) == "OK") verdict = ReplyVerdict::Ok;
    if (reply.substr(i, 5) == "ERROR") verdict = ReplyVerdict::Error;
  }
  return verdict;
}

}  // namespace fw
