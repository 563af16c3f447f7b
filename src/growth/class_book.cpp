/*
 * Sells class book levels for gold and awakenings for diamonds, with awakeningPending deciding
 * which of the two is open. A purchase tests that gate, spends, stores the new level and then
 * redraws, since changeui reads its texts back from data. The hub callback runs just checkcan, so
 * a change of balance updates the buttons without rewriting the texts.
 */
#include "growth/class_book.h"

#include "store/class_book_terms.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// True when the level stands on a multiple that has no awakening yet. With 1000 levels per
// awakening, level 2000 with 1 awakening is pending, since 1 < 2. Level 0 is also a multiple but
// passes, as 0 < 0 is false.
bool awakeningPending() {
  const int level = data.evloupgradelevel();
  return level % kLevelsPerAwakening == 0 && data.evlorkrtjdlevel() < level / kLevelsPerAwakening;
}

}  // namespace

void EvlUpgrade::onCreate() {
  hub().follow(*this, [this] { checkcan(); });
}

void EvlUpgrade::upgrade() {
  // Tested before spend, so that a blocked level costs no gold.
  if (awakeningPending()) return refresh();
  if (!spend(Currency::Gold, data.evloupgradecost())) {
    noupgrade();
    return refresh();
  }
  sound.startupgradesuc();
  data.evloupgradelevel += 1;
  refresh();
  bump({level, upgrademagicpower});
  celebrateLevel();
}

void EvlUpgrade::noupgrade() const { refuse("강화에 필요한 '골드'가 부족합니다"); }

void EvlUpgrade::rkrtjd() {
  // The || stops at the first failure, so diamonds are not touched unless an awakening is due.
  // norkrtjd then asks awakeningPending again to pick the fitting message.
  if (!awakeningPending() || !spend(Currency::Diamond, data.evlorkrtjdcost())) {
    norkrtjd();
    return refresh();
  }
  sound.startget();
  data.evlorkrtjdlevel += 1;
  refresh();
  bump({rkrtjdmagicpower, rkrtjdhp, rkrtjdaddgold, name});
  celebrateAwakening();
  notices().changemytotalpower();
}

void EvlUpgrade::norkrtjd() const {
  refuse(awakeningPending() ? "각성에 필요한 '다이아'가 부족합니다"
                            : "강화 Lv 1000단위 마다 각성이 가능합니다");
}

void EvlUpgrade::refresh() const {
  changeui();
  hud().changemoneyheropanel();
  checkcan();
}

void EvlUpgrade::changeui() const {
  img->picture = imglist[std::clamp(data.evlorkrtjdlevel(), 0, static_cast<int>(imglist.size()) - 1)];
  name->set(fmt::format("전직의 서 {} 차", data.evlorkrtjdlevel()));
  level->set(fmt::format("Lv. {}", data.evloupgradelevel()));
  rkrtjdmagicpower->set(changeper(data.evlorkrtjdmagicpower()));
  rkrtjdhp->set(changeper(data.evlorkrtjdhp()));
  rkrtjdaddgold->set(changeper(data.evlorkrtjdaddgold()));
  upgrademagicpower->set(changefloat(data.evloupgrademagicpower()));
  upgradecost->set(changefloat(data.evloupgradecost()));
  rkrtjdcost->set(changefloat(data.evlorkrtjdcost()));

  // The remainder is 0 at this point and would draw an empty bar, so a full 1 / 1 is set instead.
  // At level 2350 the lines below show 350 / 1000.
  if (awakeningPending()) return progress.set(1, 1, "각성해야 계속 강화할 수 있습니다");
  const int done = data.evloupgradelevel() % kLevelsPerAwakening;
  progress.set(done, kLevelsPerAwakening, fmt::format("다음 각성까지 {} / {}", done, kLevelsPerAwakening));
}

// Hiding the active level button also ends its repeat.
void EvlUpgrade::checkcan() const {
  canupgrade->show(!awakeningPending() && canAfford(Currency::Gold, data.evloupgradecost()));
  canrkrtjd->show(awakeningPending() && canAfford(Currency::Diamond, data.evlorkrtjdcost()));
}

}  // namespace torimel
