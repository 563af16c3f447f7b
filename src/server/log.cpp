#include "server/log.h"

#include <fmt/core.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <vector>

#include "wire/log_text.h"

namespace torimel::server {
namespace {

spdlog::logger& serviceLog() {
  static spdlog::logger logger("service", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  return logger;
}

// A database's message may run over several lines, and a request's path or a player's text may hold escape
// sequences for the operator's terminal. Every entry stays one line, with the other controls escaped.
std::string oneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace(line, '\n', ' ');
  std::ranges::replace(line, '\r', ' ');
  return escapedForLog(line);
}

// Every occasional log, so that their counts can be let out on time.
struct Register {
  std::mutex mutex;
  std::vector<OccasionalLog*> logs;
};

Register& occasionalLogs() {
  static Register logs;
  return logs;
}

}  // namespace

void logFailure(std::string_view subject, std::string_view reason) {
  serviceLog().error("{} failed: {}", oneLine(subject), oneLine(reason));
}

void logEvent(std::string_view what) { serviceLog().info("{}", oneLine(what)); }

OccasionalLog::OccasionalLog(std::string condition) : condition_(std::move(condition)) {
  Register& logs = occasionalLogs();
  const std::lock_guard lock(logs.mutex);
  logs.logs.push_back(this);
}

OccasionalLog::~OccasionalLog() {
  {
    Register& logs = occasionalLogs();
    const std::lock_guard lock(logs.mutex);
    std::erase(logs.logs, this);
  }
  // Nothing would let out what was kept back, however early in its minute.
  const std::lock_guard lock(mutex_);
  write(next_);
}

void OccasionalLog::note(std::string_view detail) {
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard lock(mutex_);
  lastDetail_ = oneLine(detail);
  if (now < next_ || times_ > 0) {
    ++times_;
    return write(now);
  }
  serviceLog().error("{}: {}", condition_, lastDetail_);
  next_ = now + std::chrono::minutes{1};
}

void OccasionalLog::flush(std::chrono::steady_clock::time_point now) {
  const std::lock_guard lock(mutex_);
  write(now);
}

void OccasionalLog::write(std::chrono::steady_clock::time_point now) {
  if (times_ == 0 || now < next_) return;
  // The line before may be much older than a minute where nothing lets the counts out on time, as in the
  // game's own service, which writes the count with the next line.
  serviceLog().error("{}, {} more times since the line before: {}", condition_, times_, lastDetail_);
  times_ = 0;
  next_ = now + std::chrono::minutes{1};
}

void OccasionalLog::flushAll() {
  const auto now = std::chrono::steady_clock::now();
  Register& logs = occasionalLogs();
  const std::lock_guard lock(logs.mutex);
  for (OccasionalLog* log : logs.logs) log->flush(now);
}

}  // namespace torimel::server
