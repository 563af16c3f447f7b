// Whether a call was carried out, as its reply tells. The service chooses its replies by this rule and every
// client reads them by it, so that a client repeats only what cannot then be carried out twice:
//
//   switch (wire::outcomeOf(reply.status)) {
//     case wire::Outcome::Done: ...       // Carried out, and the body says how.
//     case wire::Outcome::NotDone: ...    // Refused: nothing of it was carried out, so it may be made again.
//     case wire::Outcome::MaybeDone: ...  // It may or may not have been carried out.
//   }
//   if (wire::mayRepeat(request, reply.status)) send(request);
//
// A call that may have been done is made again only if it is repeatable, or else by its caller, who knows how
// to tell whether the first one landed (a post claimed with a receipt is answered again, for one). An outcome
// speaks only of the request that it answers: a repeat that was not done says nothing of the first, which
// stays in doubt until the service answers for it.
#pragma once

#include <algorithm>
#include <string_view>

#include "wire/messages.h"

namespace torimel::wire {

enum class Outcome {
  Done,     // 200; but a client that cannot read the body of one takes it as MaybeDone.
  NotDone,  // A refusal (400 to 499), or 503: the service, or a proxy before it, did nothing of the call; or
            // the request never left (kNotSent).
  MaybeDone,  // No answer (kNoAnswer), 504 from the service whose database stopped answering during the call
              // or failed after it had committed, and any other status, which no service of ours answers on
              // purpose, such as 500 or a proxy's 502.
};

inline constexpr Outcome outcomeOf(int status) {
  if (status == 200) return Outcome::Done;
  if ((status >= 400 && status < 500) || status == 503 || status == kNotSent) return Outcome::NotDone;
  return Outcome::MaybeDone;
}

// The status and error code with which the service answers a call that may have been done.
inline constexpr int kOutcomeUnknownStatus = 504;
inline constexpr std::string_view kOutcomeUnknown = "OutcomeUnknown";

// Whether making the request twice does no more than making it once: the pages and the calls that only read,
// and those that set a value that a repeat sets alike (a nickname that the account took already is its own).
// A sign-in or a token's refresh made twice leaves an unused session, which does no harm. Inserting a row or
// a log, a claim and a chat line are not repeatable.
inline constexpr bool isRepeatable(const Request& request) {
  if (request.method == Method::Get) return true;
  constexpr std::string_view kRepeatable[] = {
      kSignInWithPassword, kSignInWithIdToken, kRefreshToken, kCheckToken,  kCreateNickname,
      kFindUser,           kRegisterPushToken, kOwnRows,      kUpdateScore, kRank,
      kTopRanks,           kListPosts,         kChatChannels, kJoinChat,    kFetchChat,
  };
  return std::ranges::find(kRepeatable, std::string_view(request.path)) != std::end(kRepeatable);
}

// Whether the request may be sent again, just as it was, after a reply with this status.
inline constexpr bool mayRepeat(const Request& request, int status) {
  return outcomeOf(status) == Outcome::NotDone || isRepeatable(request);
}

}  // namespace torimel::wire
