#include "online/time_controller.h"

#include "online/calendar.h"
#include "online/cloud_save.h"
#include "online/live/ad_controller.h"
#include "online/parsing.h"
#include "online/rankings.h"
#include "online/rest_reward.h"
#include "online/service.h"
#include "platform/log.h"
#include "store/mission_progress.h"
#include "store/smart_security.h"
#include "ui/enter_controller.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr float kTickSeconds = 5, kClockRetrySeconds = 30;
constexpr float kFirstAutosaveSeconds = 10, kAutosaveSeconds = 1800;
// Within one day, only a longer absence earns a rest reward.
constexpr float kShortAbsence = 333;
constexpr double kClocksApartSeconds = std::chrono::duration<double>(kClocksApart).count();

using std::chrono::sys_days;

// The latest moment that the game has seen, or nothing before the first reading of the clock. The store keeps
// its month, day and time of day, and the note its year. A note that does not match the store (it was lost,
// or another device's copy was loaded) gives way to the year that puts the date before the clock.
std::optional<ClockMoment> latestSeen(const std::string& note, sys_days clock) {
  const auto month = parseNumber<int>(data.nowmonth()), day = parseNumber<int>(data.nowdate());
  if (!month || !day) return {};
  // The last such date before the note is the note's own if the note has the store's month and day.
  const auto noted = readDate(note);
  const auto date =
      noted && dateBefore(*month, *day, *noted) == noted ? noted : dateBefore(*month, *day, clock);
  if (!date) return {};
  return ClockMoment{*date, data.lastplaytime()};
}

sys_days todayHere() { return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()); }

void clear(const Family<Saved<int>>& family) {
  for (Saved<int>& value : family) value = 0;
}

}  // namespace

void TimeController::onEnable() {
  data.ongameindex = 0;
  cloud().sendOwedLog();
  start(keepTime());
}

// Each round is one reading of the clock, and the ticks from there to midnight.
Routine TimeController::keepTime() {
  const std::int64_t firstFrame = scene().frame();
  // Of the whole seconds played since the game arrived, those by which the latest moment has been moved on.
  double counted = 0;
  for (bool arriving = true;;) {
    auto page = clients().connection.getPage(wire::kClockPage);
    do co_await nextFrame();
    while (!page.poll());
    const auto now = page.ok() ? ServerClockPage::parse(page.reply().body) : std::nullopt;
    if (!now) {
      logging::warning("The server's clock cannot be read");
      co_await waitSeconds(kClockRetrySeconds);
      // The latest moment moves on with play while the clock cannot be read, so that time spent playing is
      // never counted as time away, however the session ends.
      if (arriving && !data.nowmonth().empty()) {
        const double played = std::floor(scene().secondsSince(firstFrame) - counted);
        data.lastplaytime += static_cast<float>(played);
        counted += played;
      }
      continue;
    }
    std::optional<float> secondsHere;
    if (std::exchange(arriving, false))
      secondsHere = static_cast<float>(std::floor(scene().secondsSince(firstFrame) - counted));
    sync(*now, secondsHere);

    // The time of day stays past midnight until the new date is known. Were it wound back under the old
    // date, a game closed meanwhile would count a whole day away.
    Timer saving = start(autosave());
    while (data.lastplaytime() < kSecondsPerDay) {
      co_await waitSeconds(kTickSeconds);
      tictoc();
    }
    saving.cancel();
  }
}

// Time away is the time since the latest moment seen. A clock behind that moment pays nothing and resets
// nothing; a little behind, as two clocks differ, the game goes on from that moment by its own count, and
// further behind, the clock is taken as right (the moment came from a clock that ran ahead and has been put
// right), and the days count from it.
void TimeController::sync(const ServerClockPage& page, std::optional<float> secondsHere) {
  const std::string noted = SmartSecurity::GetNote(kCalendarNote);
  const std::optional<ClockMoment> seen = latestSeen(noted, page.date().value_or(todayHere()));
  // An older server's page names no year.
  const auto date = page.date() ? page.date()
                    : seen      ? dateAfter(page.month, page.day, seen->date)
                                : dateBefore(page.month, page.day, todayHere());
  if (!date) return logging::warning("The server's clock gives a date that no year near this one has");

  const ClockMoment clock{*date, page.seconds};
  const double since = seen ? clock.sinceEpoch() - seen->sinceEpoch() : 0;
  const bool putRight = since < -kClocksApartSeconds;
  if (putRight)
    logging::warning("The server's clock is far behind the latest moment seen; it is taken as right");
  const ClockMoment now = since < 0 && !putRight ? seen->settled() : clock;
  const float away = secondsHere ? std::max(0.0f, static_cast<float>(since) - *secondsHere) : 0;
  const Resets resets = !seen      ? Resets{.day = true, .week = true, .month = true}
                        : putRight ? Resets{}
                                   : resetsBetween(seen->date, now.date);

  if (secondsHere && seen && since > 0 && (resets.day || away > kShortAbsence))
    RestReward::Instance().changerestrewardpanel(away);
  if (resets.month) resetmonthindex();
  if (resets.day) {
    if (resets.week) resetweekindex();
    resetdailyindex();
    data.ongameindex = 1;
    hub().checknoticeall();
  }
  checkadbuffcooltime(away);
  checkaddiacooltime(away);

  const std::chrono::year_month_day day(now.date);
  data.nowdate = std::to_string(static_cast<unsigned>(day.day()));
  data.nowmonth = std::to_string(static_cast<unsigned>(day.month()));
  data.lastplaytime = static_cast<float>(now.seconds);
  SmartSecurity::SetNote(std::string(kCalendarNote), dateText(now.date));
}

void TimeController::tictoc() {
  const float time = data.lastplaytime();
  const int third = time < kSecondsPerDay / 3 ? 1 : time < kSecondsPerDay * 2 / 3 ? 2 : 3;
  if (data.tokenindex() < third) {
    cloud().refreshtoken();
    data.tokenindex = third;
  }
  if (BackEndRankingpanel::slotNow() != data.rankupdatetime()) {
    BackEndRankingpanel::Instance().updateranking();
  } else {
    BackEndRankingpanel::Instance().postOwed();
  }
  data.lastplaytime += kTickSeconds;
  countPlayTime(kTickSeconds);
}

Routine TimeController::autosave() {
  co_await waitSeconds(kFirstAutosaveSeconds);
  while (true) {
    savedata();
    co_await waitSeconds(kAutosaveSeconds);
  }
}

// A save that fails is tried again until one works, as after a claimed post.
void TimeController::savedata() {
  checkStatus();
  if (!cloud().saveall()) cloud().saveSoon();
}

Routine TimeController::readStatusPage() {
  auto page = clients().connection.getPage(wire::kStatusPage);
  do co_await nextFrame();
  while (!page.poll());
  if (!page.ok()) co_return;
  if (const auto record = cloud().deviceRecord(); record && record->banned) {
    banpanel->show();
    co_return;
  }
  cloud().checktoken();
  showStatus(parseUpdateCheck(page.reply().body));
}

void TimeController::resetdailyindex() {
  if (data.eventcnfcprcount() < kAttendanceDays) data.eventcnfcprcount += 1;
  data.eventsoulstonedeongeonkeycount = 0;
  data.deongeon5level = 0;
  data.tokenindex = 0;
  for (DailyMissionKeys& mission : data.dailymission) mission.index = 0;
  clear(data.pass[0].freeindex);
  clear(data.pass[0].pritierindex);
}

void TimeController::resetweekindex() {
  data.packagecount[2] = 0;
  data.packagecount[3] = 0;
}

void TimeController::resetmonthindex() {
  data.eventtreasuretotalcount = 0;
  clear(data.eventtreasureindex);
  clear(data.packagecount);
}

void TimeController::checkadbuffcooltime(float time) {
  countDown(data.adbuffcooltime, time);
  AdController::Instance().startbufcooltimecor();
}

void TimeController::checkaddiacooltime(float time) {
  countDown(data.addiacooltime, time);
  AdController::Instance().startdiacooltimecor();
}

}  // namespace torimel
