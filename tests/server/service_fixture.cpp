/*
 * Drives the service for the tests through the game's clients. A device reaches either the
 * fixture's own service, by a direct call on the test's clock, or a server at an address. The
 * other helpers build on it: a player is a device that has signed in and taken a nickname, and the
 * score, chat and page helpers take such clients.
 */
#include "server/service_fixture.h"

#include <sstream>
#include <thread>

#include "server/operator_commands.h"

namespace torimel {

// The thread keeps its transaction open until the release, because the locks last only as long as
// the transaction. On SQLite no statement is run, and the transaction alone has to hold the lock.
HeldLock::HeldLock(const std::string& location, server::Sql onPostgres)
    : holder_([this, location, onPostgres] {
        server::DatabasePool(location).use(
            [&](server::Database& database) {
              database.transaction([&] {
                if (database.isPostgres()) database.run(onPostgres);
                locked_.set_value();
                released_.get_future().wait();
              });
            },
            server::kOperatorsPatience);
      }) {
  // Without this wait a test could go on before the lock is held.
  locked_.get_future().wait();
}

// A second call finds the thread joined and does nothing, so a test may release early and the
// destructor still call this. The join means that the transaction is over on return.
void HeldLock::release() {
  if (!holder_.joinable()) return;
  released_.set_value();
  holder_.join();
}

BackendResult finish(PendingReply call) {
  while (!call.poll()) std::this_thread::yield();
  return call.result();
}

void PrintTo(const BackendResult& result, std::ostream* out) {
  *out << result.statusCode << ' ' << result.errorCode << ' ' << result.message << result.body.dump();
}

ServiceClients& ServiceTest::device(const std::string& identity, const std::string& address) {
  const bool hosted = !address.empty();
  // The list keeps its elements in place, so references to earlier devices stay good as more are
  // added.
  return devices_.emplace_back(
      hosted ? makeHttpTransport(address) : makeEmbeddedTransport([this](const wire::Request& request) {
        return service_.handle(request);
      }),
      [this] { return gameSeconds_; }, GameServices(scratch_.folder() / identity, [this, hosted] {
        // A server at an address runs on the real time, so the identity must too.
        return hosted ? server::systemTime().utc : now_.utc;
      }));
}

ServiceClients& ServiceTest::player(const std::string& nickname, const std::string& address) {
  ServiceClients& clients = device(nickname, address);
  EXPECT_THAT(signIn(clients), Succeeds());
  EXPECT_THAT(clients.backend.createNickname(nickname), Succeeds());
  return clients;
}

BackendResult ServiceTest::signIn(ServiceClients& device) {
  EXPECT_TRUE(device.gameServices.signIn().success);
  return device.backend.signInWithIdToken(device.gameServices.idToken(), "test");
}

BackendResult ServiceTest::postPower(ServiceClients& player, float score) {
  // Each call inserts a new row and puts the score on that one.
  const std::string row = player.backend.insertRow("rankdata", {{"insideid", "a"}}).inDate;
  return player.backend.updateScore("power", "rankdata", row, "mytotalpower", score);
}

void ServiceTest::joinChat(ServiceClients& player) {
  const JsonView channel = player.chat.channelList("chatchennel").body["rows"][0];
  EXPECT_THAT(player.chat.join(channel["serverAddress"].text(), channel["serverPort"].integer().value(),
                               "chatchennel", channel["inDate"].text()),
              Succeeds());
}

Texts ServiceTest::hear(ServiceClients& player) {
  // A second of game time makes the chat's next fetch due.
  gameSeconds_ += 1;
  Texts messages;
  for (int frame = 0; frame < 2; ++frame) {
    for (const ChatEvent& event : player.chat.poll()) {
      if (event.kind != ChatEvent::Kind::Message) continue;
      // A refused message stays in the list under this mark, so a test can tell it from one that
      // did not come.
      messages.push_back(event.error.empty() ? event.lines.at(0).message : "(refused)");
    }
  }
  return messages;
}

wire::Reply ServiceTest::readPage(ServiceClients& device, std::string_view path) {
  PendingReply page = device.connection.getPage(path);
  while (!page.poll()) std::this_thread::sleep_for(1ms);
  return page.reply();
}

std::string ServiceTest::operate(Texts arguments, const std::string& input) {
  std::istringstream stream(input);
  return server::runOperatorCommand(service_, std::move(arguments), stream);
}

}  // namespace torimel
