/*
 * Runs the sanctuary's entry and its sweep, which pays the saved record of kills once per ticket.
 * Opening the dialog limits the slider to what the tickets and the shard stocks allow, and
 * confirming checks that limit again before tickets are taken. payBatches() then credits the
 * stocks in one go and returns what it paid, and the routine replays that list on the result
 * panel. Closing the panel during the replay therefore loses no shards.
 */
#include "battle/dungeons/sanctuary_panel.h"

#include "battle/dungeons/dungeon_run.h"
#include "platform/random.h"
#include "store/stock.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

// No run can set a record this high. A saved one beyond it is paid in fewer, larger batches.
constexpr int kMostBatches = 300;

Saved<int>& tickets() { return *ticketsOf(Dungeon::Sanctuary); }
bool canSweep() { return tickets()() >= 1 && data.deongeon1totalkill() >= 1; }

// As many sweeps as the tickets pay for and each element's shards could hold, were every shard of that
// element.
int sweepsThatFit() {
  int sweeps = tickets()();
  // Each result is passed on as the limit for the next element, so the tightest stock decides.
  for (int element = 0; element < kElements; ++element)
    sweeps = stockOf(shardOf(element)).fits(data.deongeon1totalkill(), sweeps);
  return sweeps;
}

}  // namespace

void deongeon1panel::onDisable() {
  for (const auto& dialog : {sureclearpanel.root, clearpanelreward}) {
    if (dialog) dialog->hide();
  }
}

void deongeon1panel::changeui() const {
  myenter->set(std::to_string(tickets()()));
  totalkillcount->set(std::to_string(data.deongeon1totalkill()));
  canenter->show(tickets()() >= 1);
  canclear->show(canSweep());
}

void deongeon1panel::sureenter() const {
  sound.starttouch();
  DungeonRun::Instance().enter(Dungeon::Sanctuary);
}

void deongeon1panel::entersureclear() {
  sound.starttouch();
  if (!canSweep()) return changeui();
  // The slider starts at 1, so the dialog is not opened when no sweep fits.
  if (sweepsThatFit() == 0) return refuse("더 이상 보유할 수 없습니다");
  sureclearpanel.open(sweepsThatFit());
  deongeon0changesld();
}

void deongeon1panel::deongeon0changesld() {
  sureclearpanel.readSlider(sweepsThatFit());
  sureclearpanel.reward->set(
      fmt::format("속성원소 조각 {}", std::int64_t{data.deongeon1totalkill()} * sureclearpanel.clearcount));
}

void deongeon1panel::cleardeongeon() {
  // confirm() stands last because it spends the tickets; if an earlier test fails, nothing is
  // taken.
  if (canSweep() && sureclearpanel.clearcount <= sweepsThatFit() && sureclearpanel.confirm(tickets())) {
    sound.startget();
    clearpanelreward->show();
    clealcounttext->set(fmt::format("원소의 성지 소탕({}회)", sureclearpanel.clearcount));
    start(clearpanelgetreward(payBatches(sureclearpanel.clearcount)));
  }
  changeui();
}

// Each kill of the record gives one shard for every sweep, all of one random element.
std::vector<deongeon1panel::Batch> deongeon1panel::payBatches(int sweeps) {
  std::vector<Batch> batches;
  int killsLeft = data.deongeon1totalkill();
  for (int left = std::min(killsLeft, kMostBatches); left > 0; --left) {
    // Dividing by the batches still to come spreads the remainder and leaves none over: 650 kills
    // make 250 batches of 2 and then 50 of 3.
    const int kills = killsLeft / left;
    killsLeft -= kills;
    // The reference is used up before the next emplace_back, which may move the vector's contents.
    const Batch& batch =
        batches.emplace_back(Batch{rulesRandom.below(kElements), std::int64_t{kills} * sweeps});
    stockOf(shardOf(batch.element)).add(static_cast<double>(batch.shards));
  }
  return batches;
}

// The list is taken by value so that it lives in the coroutine's frame while the routine waits
// between batches.
Routine deongeon1panel::clearpanelgetreward(std::vector<Batch> batches) {
  getrewardbtn->hide();
  for (const auto& text : rewardelecount) text->set("X 0");
  std::array<std::int64_t, kElements> clearelecount{};
  for (const Batch& batch : batches) {
    clearelecount[batch.element] += batch.shards;
    rewardelecount[batch.element]->set(fmt::format("X {}", clearelecount[batch.element]));
    rewardelecount[batch.element]->play(Motion::Bump);
    co_await nextFrame();
  }
  getrewardbtn->show();
}

void deongeon1panel::exitsureclearpanel() const {
  sound.starttouch();
  sureclearpanel.root->hide();
}

void deongeon1panel::exitrewardpanel() const {
  sound.starttouch();
  clearpanelreward->hide();
}

}  // namespace torimel
