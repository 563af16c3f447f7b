#include "online/time_controller.h"

#include "online/cloud_save.h"
#include "online/live/ad_controller.h"
#include "online/rankings.h"
#include "online/rest_reward.h"
#include "online/service.h"
#include "platform/log.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr float kTickSeconds = 5, kClockRetrySeconds = 30;
constexpr float kFirstAutosaveSeconds = 10, kAutosaveSeconds = 1800;
// Within one day, only a longer absence earns a rest reward.
constexpr float kShortAbsence = 333;

// The page names no year, so both the 28th and the 29th can end February.
bool endsMonth(int month, int day) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= kDays[month - 1];
}

// Any absence that spans a whole calendar day counts as one day.
float secondsSinceLastSeen(const ServerClockPage& now) {
  const auto month = parseNumber<int>(data.nowmonth()), day = parseNumber<int>(data.nowdate());
  if (!month || !day) return 0;
  const bool sameMonth = now.month == *month;
  if (sameMonth && now.day == *day) return now.seconds - data.lastplaytime();
  const bool overnight = sameMonth ? now.day - 1 <= *day
                                   : endsMonth(*month, *day) && now.month == *month % 12 + 1 && now.day == 1;
  return overnight ? now.seconds + kSecondsPerDay - data.lastplaytime() : kSecondsPerDay;
}

void clear(const Family<Saved<int>>& family) {
  for (Saved<int>& value : family) value = 0;
}

}  // namespace

void TimeController::onEnable() {
  data.ongameindex = 0;
  start(keepTime());
}

// Each round is one reading of the clock, and the ticks from there to midnight.
Routine TimeController::keepTime() {
  const std::int64_t firstFrame = scene().frame();
  for (bool arriving = true;;) {
    auto page = clients().connection.getPage(wire::kClockPage);
    do co_await nextFrame();
    while (!page.poll());
    const auto now = page.ok() ? ServerClockPage::parse(page.reply().body) : std::nullopt;
    if (!now) {
      logging::warning("The server's clock cannot be read");
      co_await waitSeconds(kClockRetrySeconds);
      continue;
    }
    std::optional<float> secondsHere;
    if (std::exchange(arriving, false)) secondsHere = std::floor(scene().secondsSince(firstFrame));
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

void TimeController::sync(const ServerClockPage& now, std::optional<float> secondsHere) {
  const std::string month = std::to_string(now.month), day = std::to_string(now.day);
  const bool newMonth = month != data.nowmonth(), newDay = newMonth || day != data.nowdate();
  const float away = secondsHere ? std::max(0.0f, secondsSinceLastSeen(now) - *secondsHere) : 0;

  if (secondsHere && !data.nowmonth().empty() && (newDay || away > kShortAbsence))
    RestReward::Instance().changerestrewardpanel(away);
  if (newMonth) resetmonthindex();
  if (newDay) {
    if (now.day == 8 || now.day == 15 || now.day == 22) resetweekindex();
    resetdailyindex();
    data.ongameindex = 1;
    hub().checknoticeall();
  }
  checkadbuffcooltime(away);
  checkaddiacooltime(away);

  data.nowdate = day;
  data.nowmonth = month;
  data.lastplaytime = now.seconds;
}

void TimeController::tictoc() {
  const float time = data.lastplaytime();
  const int third = time < kSecondsPerDay / 3 ? 1 : time < kSecondsPerDay * 2 / 3 ? 2 : 3;
  if (data.tokenindex() < third) {
    cloud().refreshtoken();
    data.tokenindex = third;
  }
  if (BackEndRankingpanel::slotNow() != data.rankupdatetime())
    BackEndRankingpanel::Instance().updateranking();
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

void TimeController::savedata() {
  checkStatus();
  cloud().saveall();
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
