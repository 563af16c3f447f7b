/*
 * Runs the legacy draw and the upgrade tries that use up the drawn items. box pays and stores the
 * items before the cards are dealt, and finishDraw redraws the entries when the deal reports back.
 * changelegacy is the common end of a try and a redraw; it also turns items of a capped legacy
 * into diamonds, so drawing an entry can change the balance.
 */
#include "growth/legacy_panel.h"

#include "battle/character.h"
#include "platform/random.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// The position of attack speed in kStats.
constexpr int kAttackSpeedLegacy = 5;

struct Stat {
  const char* label;
  std::string (*format)(float);
};
// The rows follow the legacy numbers. Each row carries its own formatter because some stats read
// as amounts and others as percentages.
constexpr Stat kStats[kLegacies] = {{"마력 ", changefloat},         {"체력 ", changefloat},
                                    {"크리티컬데미지 ", changeper}, {"크리티컬확률 ", changeper},
                                    {"골드획득량 ", changeper},     {"공격속도 ", changeper}};

bool atCap(const LegacyKeys& legacy) { return legacy.level() >= kMaxLegacyLevel; }
bool canTry(const LegacyKeys& legacy) { return !atCap(legacy) && legacy.count() > 0; }

// The legacies that a card may be an item of.
std::vector<int> belowCap() {
  std::vector<int> open;
  for (int n = 0; n < kLegacies; ++n) {
    if (!atCap(data.legacy[n])) open.push_back(n);
  }
  return open;
}

bool allAtCap() { return std::ranges::all_of(data.legacy, atCap); }

bool canDraw(const LegacyDraw& draw) { return !allAtCap() && canAfford(Currency::Diamond, draw.price); }

// Pays for leftover items and clears the count, so a second call finds nothing to exchange. Three
// items give 3 * 125 = 375 diamonds. The product is formed in 64 bits, so a large count doesn't
// overflow an int.
void exchangeLeftovers(LegacyKeys& legacy) {
  if (legacy.count() <= 0) return;
  const std::int64_t diamonds = std::int64_t{legacy.count()} * kLeftoverDiamonds;
  data.diamond += static_cast<float>(diamonds);
  legacy.count = 0;
  toast(fmt::format("남은 유물 교환(다이아 +{})", diamonds));
  hud().changemoneyinlegacypanel();
}

}  // namespace

void legacypanel::onCreate() {
  // checkcanagain is included because the result panel has its own draw button, which depends on
  // the same diamonds.
  hub().follow(*this, [this] {
    checkcan();
    checkcanagain();
  });
}

void legacypanel::changeui() const {
  hud().changemoneyinlegacypanel();
  for (int n = 0; n < kLegacies; ++n) changelegacy(n);
  checkcan();
}

void legacypanel::changelegacy(int n) const {
  LegacyKeys& legacy = data.legacy[n];
  const Entry& entry = entries[n];
  const bool capped = atCap(legacy);
  if (capped) {
    exchangeLeftovers(legacy);
    // The exchange may have added diamonds, which can make a draw affordable.
    checkcan();
  }
  // Hiding the active button also ends its repeat.
  entry.canlegacy->show(canTry(legacy));
  entry.maxlegacy->show(capped);
  entry.level.set(static_cast<float>(legacy.level()), kMaxLegacyLevel,
                  capped ? "Lv. Max" : fmt::format("Lv. {}", legacy.level()));
  entry.power->set(kStats[n].label + kStats[n].format(legacy.power()));
  entry.count->set(fmt::format("{} / 1", legacy.count()));
  entry.per->set("성공확률 " + changeper(legacy.upgradeper()));
  // Runs on a plain redraw too, so opening the panel also refreshes the character's attack speed.
  if (n == kAttackSpeedLegacy) character().setattackspeed();
}

void legacypanel::upgradelegacy(int n) const {
  LegacyKeys& legacy = data.legacy[n];
  if (!canTry(legacy)) return changelegacy(n);
  // Taken before the roll, so a failed try costs the item too.
  legacy.count -= 1;
  if (rulesRandom.happens(legacy.upgradeper())) {
    sound.startupgradesuc();
    toast("유물 강화 성공 !");
    legacy.level += 1;
    bump({entries[n].level.text, entries[n].power});
  } else {
    sound.startupgradefail();
    toast("유물 강화 실패 !");
  }
  // Redraws after either outcome. If the try reached the cap, this call also exchanges the items
  // left over.
  changelegacy(n);
}

void legacypanel::nolegacy() const { refuse("강화에 필요한 '유물'이 부족합니다"); }

void legacypanel::checkcan() const {
  boxbtns->show(!allAtCap());
  maxbox->show(allAtCap());
  for (std::size_t kind = 0; kind < candraw.size(); ++kind) {
    candraw[kind]->show(canDraw(kLegacyDraws[kind]));
  }
}

void legacypanel::box(int kind) {
  // Computed once for the whole draw. That holds because a draw adds items but raises no level, so
  // no legacy reaches the cap midway.
  const std::vector<int> open = belowCap();
  // Both tests come before spend: a draw during a running deal, or with nothing left to draw,
  // takes no diamonds.
  if (boxposition->busy() || open.empty()) return;
  const LegacyDraw& draw = kLegacyDraws.at(kind);
  if (!spend(Currency::Diamond, draw.price)) return nodia();
  hud().completeQuest(QuestStep::DrawLegacy);
  countDraw(static_cast<float>(draw.cards));
  // Kept for again and for the price shown by checkcanagain.
  index_ = kind;

  std::vector<Card> cards;
  for (int i = 0; i < draw.cards; ++i) {
    const int n = open[rulesRandom.below(static_cast<int>(open.size()))];
    // The item is stored at once and its card is merely the picture of it, so the result doesn't
    // depend on the deal running to its end. The same legacy can come up several times in one
    // draw.
    data.legacy[n].count += 1;
    cards.push_back(entries[n].card);
  }
  hud().changemoneyinlegacypanel();
  checkcanagain();
  randomboxpanel->reshow();
  // The entries behind the panel keep their old counts until finishDraw runs changeui.
  boxposition->deal(std::move(cards), action({}, *this, &legacypanel::finishDraw));
}

void legacypanel::finishDraw() const {
  changeui();
  checkcanagain();
  sound.startget();
}

void legacypanel::checkcanagain() const {
  cost->set(floatText(kLegacyDraws[index_].price));
  canagain->show(canDraw(kLegacyDraws[index_]));
}

void legacypanel::exitrandomboxpanel() const {
  // The panel can't be closed while cards are still being dealt.
  if (boxposition->busy()) return;
  sound.starttouch();
  randomboxpanel->hide();
  checkcan();
}

void legacypanel::nodia() const { refuse("뽑기에 필요한 '다이아'가 부족합니다"); }

}  // namespace torimel
