/*
 * Reads the status on a thread of its own, pausing a second after each read, until it is asked to
 * stop.
 */
#include "server/front/status_refresh.h"

#include <chrono>

namespace torimel::server {

StatusRefresh::StatusRefresh(Service& service)
    : thread_([this, &service](const std::stop_token& stop) { run(service, stop); }) {}

StatusRefresh::~StatusRefresh() {
  thread_.request_stop();
  thread_.join();
}

void StatusRefresh::run(Service& service, const std::stop_token& stop) {
  OccasionalLog failed{"Reading the status failed"};
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    lock.unlock();
    try {
      service.readStatus();
    } catch (const std::exception& error) {
      // An exception that left the thread would end the process; the next round tries again.
      failed.note(error.what());
    }
    OccasionalLog::flushAll();
    lock.lock();
    // The predicate never holds, so the wait lasts the full second unless a stop request cuts it
    // short.
    wake_.wait_for(lock, stop, std::chrono::seconds{1}, [] { return false; });
  }
}

}  // namespace torimel::server
