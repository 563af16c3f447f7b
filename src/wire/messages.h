// The requests and replies that pass between the game and its service, the same within one process as over
// HTTP. docs/server.md describes the body of each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torimel::wire {

enum class Method { Get, Post };

struct Request {
  Method method = Method::Post;
  std::string path;
  std::string token;  // The access token, or empty.
  std::string body;
  std::string address;  // The client's network address as the server's front sees it; empty in one process.
};

// What a reply says of its call is in wire/outcome.h.
struct Reply {
  int status = 0;  // An HTTP status, or kNoAnswer or kNotSent with the reason as the body.
  std::string body;
};

// No answer came to a request that may have reached the service; or the request never left, as when the
// network is off or the server could not be reached.
inline constexpr int kNoAnswer = 0;
inline constexpr int kNotSent = -1;
// How the body of a reply with kNoAnswer or kNotSent begins when the server's certificate failed the check,
// before anything of the request was sent.
inline constexpr std::string_view kUntrustedCertificate = "the server's certificate could not be trusted";
// How it begins when the server took longer than the time that the call had.
inline constexpr std::string_view kTooSlow = "the server did not answer in time";

inline constexpr std::size_t kMaxRowBytes = 400 * 1024;
inline constexpr std::size_t kMaxLogEntryBytes = 4 * 1024;  // A few numbers and a nickname.
inline constexpr std::size_t kMaxRequestBytes = 1024 * 1024;
inline constexpr std::size_t kMaxReplyBytes = 1024 * 1024;  // Enough for the largest row and then some.
// The longest texts that the service takes from a player. The game cuts what it is sent to them, so that no
// server can make it lay out more.
inline constexpr std::size_t kMaxChatLineCharacters = 100;
inline constexpr std::size_t kMaxNicknameCharacters = 19;
inline constexpr std::size_t kMaxPostTitleCharacters = 100;
// The most chat lines that joining brings, and that one fetch does.
inline constexpr std::size_t kRecentChatLines = 50, kChatLinesPerFetch = 200;
// A page holds a date and a time, or one number, with a little markup around it.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024;

// The tables of an account's rows, its one kind of log, and the one group of chat channels.
inline constexpr std::string_view kPrivateTable = "privatedata", kRankTable = "rankdata",
                                  kPublicTable = "publicdata";
inline constexpr std::string_view kPurchaseLog = "mycash";
// The column of a saved copy that names it, which a later save names as the copy that it was made on top of.
inline constexpr std::string_view kCopyColumn = "copy";
// The id of the service's database, which is the same wherever the service is reached.
inline constexpr std::string_view kServiceIdMember = "service";

// The columns of "rankdata" that the game posts scores to: its power, and its best damage in the third
// dungeon.
inline constexpr std::string_view kPowerColumn = "mytotalpower", kDungeon3Column = "deongeon3mydamage";
inline constexpr std::string_view kScoreColumns[] = {kPowerColumn, kDungeon3Column};

// The items that the game credits from a post, by their ids. A post of any other id would be claimed for
// nothing.
inline constexpr std::string_view kPostItemIds[] = {
    "diamond",     "gold",           "upgradestone", "aceupgradestone", "treasurekey",
    "deongeonkey", "acechdnjfstone", "ele0count",    "ele1count",       "ele2count",
    "ele3count",   "ele4count",      "guildstone",   "pvpstone",
};

inline constexpr std::string_view kChatGroup = "chatchennel";

// The two pages, read with GET by anyone.
inline constexpr std::string_view kClockPage = "/";
inline constexpr std::string_view kStatusPage = "/update_check4.php";

// The calls, each a POST of a JSON object that is answered with another.
inline constexpr std::string_view kSignInWithPassword = "/api/sign-in/password";
inline constexpr std::string_view kSignInWithIdToken = "/api/sign-in/id-token";
inline constexpr std::string_view kRefreshToken = "/api/token/refresh";
inline constexpr std::string_view kCheckToken = "/api/token/check";
inline constexpr std::string_view kCreateNickname = "/api/nickname";
inline constexpr std::string_view kFindUser = "/api/user";
inline constexpr std::string_view kRegisterPushToken = "/api/push-token";
inline constexpr std::string_view kInsertRow = "/api/rows/insert";
inline constexpr std::string_view kOwnRows = "/api/rows/own";
inline constexpr std::string_view kInsertLog = "/api/log";
inline constexpr std::string_view kUpdateScore = "/api/ranking/score";
inline constexpr std::string_view kRank = "/api/ranking/rank";
inline constexpr std::string_view kTopRanks = "/api/ranking/top";
inline constexpr std::string_view kListPosts = "/api/posts/list";
inline constexpr std::string_view kClaimPost = "/api/posts/claim";
inline constexpr std::string_view kChatChannels = "/api/chat/channels";
inline constexpr std::string_view kJoinChat = "/api/chat/join";
inline constexpr std::string_view kSendChat = "/api/chat/send";
inline constexpr std::string_view kFetchChat = "/api/chat/fetch";

}  // namespace torimel::wire
