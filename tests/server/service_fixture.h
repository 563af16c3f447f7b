// A service on a clock that the test moves, and players who reach it through the game's real clients.
#pragma once

#include <gmock/gmock.h>

#include <future>
#include <list>
#include <thread>

#include "platform/net/service_clients.h"
#include "server/scratch_database.h"
#include "server/service.h"

namespace torimel {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Texts = std::vector<std::string>;

MATCHER(Succeeds, "") { return arg.success; }

MATCHER_P2(FailsWith, status, words, "") {
  return !arg.success && arg.statusCode == status &&
         (arg.errorCode + ": " + arg.message).find(words) != std::string::npos;
}

void PrintTo(const BackendResult& result, std::ostream* out);

BackendResult finish(PendingReply call);

// Another process holds the locks that a save, a change of the status and a server's start-up need, from its
// making until its release.
class HeldLock final {
 public:
  explicit HeldLock(const std::string& location,
                    server::Sql onPostgres = "LOCK TABLE game_rows, counters IN EXCLUSIVE MODE");
  ~HeldLock() { release(); }

  void release();

 private:
  std::promise<void> locked_;
  std::promise<void> released_;
  std::jthread holder_;
};

class ServiceTest : public testing::TestWithParam<Engine> {
 protected:
  // A device whose identity file has the given name. With an address it speaks to that server instead.
  ServiceClients& device(const std::string& identity, const std::string& address = "");

  // A device that is signed in and has the nickname.
  ServiceClients& player(const std::string& nickname, const std::string& address = "");

  static BackendResult signIn(ServiceClients& device);
  static BackendResult postPower(ServiceClients& player, float score);
  static void joinChat(ServiceClients& player);

  // The messages that the player's chat hands over within the next fetch.
  Texts hear(ServiceClients& player);

  static wire::Reply readPage(ServiceClients& device, std::string_view path);

  // Runs an operator's command, and returns what it said that it did.
  std::string operate(Texts arguments, const std::string& input = "");

  // 9 o'clock on 10 March in Korea.
  server::Moment now_{std::chrono::sys_days{2026y / 3 / 10}, 9h};
  double gameSeconds_ = 0;
  ScratchDatabase scratch_{GetParam()};
  server::Service service_{scratch_.location(), server::ServiceSettings::load(), [this] { return now_; }};

 private:
  std::list<ServiceClients> devices_;
};

#define TEST_ON_BOTH_ENGINES(Suite)                                                    \
  using Suite = ServiceTest;                                                           \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::Sqlite, Engine::Postgres), \
                           [](const auto& test) { return test.index == 0 ? "Sqlite" : "Postgres"; })

}  // namespace torimel
