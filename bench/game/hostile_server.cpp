// What a frame of the main scene costs while a hostile server on this machine sends a clock page of 800,000
// line breaks each time it is asked and a chat line of 128K characters every second, against the same game on
// the same server when it is honest and its chat lines are of the usual length. The server is the game's own
// service behind an HTTP front of the tests, which swaps in the hostile replies.

#include <numeric>

#include "game/measurements.h"
#include "platform/markup.h"
#include "playtest/playtest.h"
#include "report.h"
#include "server/hostile_server.h"
#include "server/service.h"

namespace torimel {
namespace {

// Long enough for the clock to be read again after its first reading failed.
constexpr int kFrames = 40 * kFramesPerSecond, kWarmUpFrames = 3 * kFramesPerSecond;
constexpr int kBreaks = 800'000;
constexpr std::size_t kChatLetters = 128 * 1024;

struct Frames {
  double worst, busiest;
  std::size_t longestLine;  // In characters, of what the scene shows.
};

std::string endlessClockPage() {
  std::string page = "<html><body>3-10";
  page.reserve(page.size() + kBreaks * 6 + 32);
  for (int i = 0; i < kBreaks; ++i) page += "<br />";
  return page + "/09:00:00</body></html>";
}

std::string endlessChatLine() {
  std::string line;
  for (std::size_t letters = 0; letters < kChatLetters; letters += 5) line += "마법사님 ";
  return line;
}

Frames play(bool hostile) {
  const TemporaryFolder folder;
  server::Service service((folder.path() / "service.db").string());
  const std::string page = httpReply(200, endlessClockPage()), line = endlessChatLine();
  std::atomic<int> cursor = 1'000'000;
  HostileServer server([&](const wire::Request& request) -> std::optional<std::string> {
    if (hostile && request.path == wire::kClockPage) return page;
    // Either way somebody talks every second; the honest one in a line of the usual length.
    if (request.path == wire::kFetchChat) {
      return httpReply(200, fmt::format(R"({{"cursor":"{}","lines":[{{"nickname":"{}","message":"{}"}}]}})",
                                        ++cursor, hostile ? line.substr(0, 30'000) : "마법사님",
                                        hostile ? line : "마법사님 안녕하세요, 오늘도 던전에 가시나요?"));
    }
    const wire::Reply reply = service.handle(request);
    return httpReply(reply.status, reply.body);
  });

  Playtest playtest({.dataFolder = folder.path() / "game", .settings = {.serverAddress = server.address()}});
  playtest.enter();
  Screen screen(kScreenWidth, kScreenHeight);
  // The first pictures of the scene are drawn in the background, and would stand out of either run.
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    playtest.frames(1);
    playtest.game().draw(screen);
  }
  std::vector<double> frames;
  for (int frame = 0; frame < kFrames; ++frame) {
    const Stopwatch watch;
    playtest.frames(1);
    playtest.game().draw(screen);
    frames.push_back(watch.milliseconds());
  }
  std::ranges::sort(frames);
  const auto tenth = std::span(frames).last(kFrames / 10);
  std::size_t longest = 0;
  for (const std::string& text : playtest.texts()) {
    if (text.find("마법사님") != std::string::npos) longest = std::max(longest, decodeUtf8(text).size());
  }
  return {frames.back(), std::reduce(tenth.begin(), tenth.end()) / static_cast<double>(tenth.size()),
          longest};
}

}  // namespace

bool measureHostileServer() {
  const Frames honest = play(false), hostile = play(true);
  return report(
      hostile.worst <= 1.5 * honest.worst + 5 && hostile.busiest <= 1.5 * honest.busiest + 1 &&
          hostile.longestLine > 0,
      fmt::format("frames beside a hostile server's endless clock page and chat line: the worst {:.1f} "
                  "ms and the busiest tenth {:.1f} ms, against {:.1f} ms and {:.1f} ms beside an honest "
                  "one (at most half as much again); its chat line shown in {} characters",
                  hostile.worst, hostile.busiest, honest.worst, honest.busiest, hostile.longestLine));
}

}  // namespace torimel
