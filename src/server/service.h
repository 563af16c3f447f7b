// The game service. It owns its database connections and keeps all of its state in the database, so any
// number of them can serve one game. Any number of threads may use it at once. It starts no thread but, on
// PostgreSQL, its pool's watch over statements that go unanswered.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/clock.h"
#include "server/database.h"
#include "server/log.h"
#include "server/service_settings.h"
#include "server/storage_bound.h"
#include "wire/messages.h"

namespace torimel::server {

class Service final {
 public:
  // `database` is a SQLite file or a "postgresql://" address. Makes the tables, waiting for locks held
  // elsewhere as long as `startingPatience`; throws DatabaseError.
  explicit Service(std::string database, ServiceSettings settings = ServiceSettings::load(),
                   Clock clock = systemTime, std::chrono::milliseconds startingPatience = kOperatorsPatience);

  // Never throws: whatever goes wrong is the reply.
  wire::Reply handle(const wire::Request& request);

  // What serving a request takes, so that a server can keep slow work from holding up the rest.
  enum class Work {
    Page,     // page() answers it at once.
    Storage,  // It reads or writes the database.
    Hashing,  // It checks a password, which takes a CPU for the best part of a tenth of a second.
  };
  static Work workOf(const wire::Request& request);

  // What a server needs to know of a call before it reads the call's body: the most that the body may hold,
  // and whether the caller must be signed in. Nothing for a path that names no call.
  struct Needs {
    std::size_t bodyBytes;
    bool signedIn;
  };
  static std::optional<Needs> needsOf(std::string_view path);

  // The account whose access token it is, or nothing if the token is unknown or has expired, so that a server
  // can tell who calls before it reads the body. Throws DatabaseError.
  std::optional<std::int64_t> accountOf(std::string_view accessToken);

  // Answers a page without the database, so at once whatever the database is doing. The status is the one
  // that handle() last read.
  wire::Reply page(const wire::Request& request) const;

  // Lends the database and the time to an operator's command, with the operator's patience.
  void operate(const std::function<void(Database&, Moment)>& command);

  // Reads the status from the database for page() to answer. Throws DatabaseError.
  std::string readStatus();

  // Fails every call from now on, and those in hand at once, even if the database has stopped answering, so
  // that a server that stops can wait for its threads.
  void abandonDatabase() { databases_.abandon(); }

 private:
  // How far a call got before it failed.
  struct Progress {
    bool started = false;    // It had a database connection, after which a lost one leaves its outcome open.
    bool committed = false;  // It had committed a transaction, so something of it was carried out.
  };

  std::string answer(const wire::Request& request, Progress& progress);
  wire::Reply failure(const wire::Request& request, const Progress& progress);

  DatabasePool databases_;
  ServiceSettings settings_;
  StorageBound storage_{settings_.storageBytes};
  Clock clock_;
  std::atomic<std::int64_t> status_ = 0;
  OccasionalLog unreachable_{"Reaching the database failed"};
  OccasionalLog busy_{"Waiting on the database failed"};
  OccasionalLog full_{"Writing to the database failed, since its disk is full"};
};

wire::Reply errorReply(int status, std::string_view errorCode, std::string_view message);

}  // namespace torimel::server
