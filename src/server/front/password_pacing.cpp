/*
 * Keeps one fading count for each holder of an address, brought up to date when it is read or
 * added to, so that no timer is needed.
 */
#include "server/front/password_pacing.h"

#include <cmath>

#include "server/network_address.h"

namespace torimel::server {

// A count of 4 from two minutes ago is now 4 * 2^-2 = 1.
double PasswordPacing::lately(const Recent& recent, Stopwatch::time_point now) {
  const std::chrono::duration<double, std::ratio<60>> minutes = now - recent.at;
  return recent.count * std::exp2(-minutes.count());
}

double PasswordPacing::wrongPasswords(const std::string& address) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  const auto found = wrongPasswords_.entries.find(holderOf(address));
  return found == wrongPasswords_.entries.end() ? 0 : lately(found->second, now);
}

void PasswordPacing::noteWrongPassword(const std::string& address) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  Recent& recent = wrongPasswords_.entries[holderOf(address)];
  // A new entry's count of 0 fades to 0 whatever its time, so the first wrong password makes it 1.
  recent = {lately(recent, now) + 1, now};
  // Addresses that have long sent none are forgotten.
  wrongPasswords_.forgetLapsed([&](const Recent& entry) { return lately(entry, now) < 0.25; });
}

std::size_t PasswordPacing::remembered() {
  const std::lock_guard lock(mutex_);
  return wrongPasswords_.entries.size();
}

}  // namespace torimel::server
