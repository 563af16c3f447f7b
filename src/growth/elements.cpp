/*
 * Raises elements by chance for one shard a try, and raises the crystal once the total element
 * level reaches its cost. The crystal level drives the rest: the element cap, the success chance
 * and the bonus rate in setelestat. A changed level therefore goes through setelestat first, and
 * then through the drawing methods, which show the stored powers.
 */
#include "growth/elements.h"

#include "platform/random.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr int kMaxCrystalLevel = 1000;
// From this crystal level on the chance falls no further, and new levels are worth three times as much.
constexpr int kRipeCrystalLevel = 20;
// Element levels above this one earn the bonus rate, provided that the crystal is ripe.
constexpr int kRipeElementLevel = 1000;

bool crystalIsRipe() { return data.elechdnjflevel() >= kRipeCrystalLevel; }
bool crystalAtLastLevel() { return data.elechdnjflevel() >= kMaxCrystalLevel; }
// The element total is a threshold here and is not used up by the rise.
bool crystalCanRise() { return !crystalAtLastLevel() && data.eletotallevel() >= data.elechdnjfcost(); }

// Crystal level 0 allows element level 50, and level 3 allows 200. The 64-bit 1 widens the sum
// before the multiplication.
std::int64_t elementCap() { return 50 * (data.elechdnjflevel() + std::int64_t{1}); }
bool canTry(int n) { return data.ele[n].count() > 0 && data.ele[n].level() < elementCap(); }

}  // namespace

// Recomputes the powers from the levels alone, so calling it again changes nothing.
void setelestat() {
  const auto crystal = static_cast<float>(data.elechdnjflevel());
  // Levels past 20 count three times: level 25 gives (25 - 20) * 2 + 25 = 35. At exactly 20 both
  // branches give 20, so there is no jump.
  data.elechdnjfpower = crystalIsRipe() ? (crystal - kRipeCrystalLevel) * 2 + crystal : crystal;
  for (ElementKeys& element : data.ele) {
    const auto level = static_cast<float>(element.level());
    // The max keeps lower levels from counting negatively. With a ripe crystal, element level 1200
    // gives 12 + 200 * 0.02 = 16.
    const float ripeLevels = crystalIsRipe() ? std::max(0.0f, level - kRipeElementLevel) : 0;
    element.power = level * 0.01f + ripeLevels * 0.02f;
  }
}

// Element shards drop in the sanctuary while the panel is open.
void elementalpanel::onCreate() {
  hub().follow(*this, [this] {
    for (int n = 0; n < kElements; ++n) changeele(n);
  });
}

void elementalpanel::upgradeele(int n) {
  if (!canTry(n)) return changeele(n);
  // Uses the stored chance that changeui last wrote, the same one that the player sees.
  const bool success = rulesRandom.happens(data.eleupgradeper());
  toast(fmt::format("{}의 원소 강화 {} !", hud().orbthrtjdlist[n], success ? "성공" : "실패"));
  // The shard goes on failure as well as on success.
  data.ele[n].count -= 1;
  if (success) {
    sound.startupgradesuc();
    data.ele[n].level += 1;
    // Must follow the new level and precede the redraw, or the old power would be shown.
    setelestat();
    ele[n].celebrate();
  } else {
    sound.startupgradefail();
    ele[n].fizzle();
  }
  changeele(n);
  changeui();
}

void elementalpanel::chdnjf() {
  if (!crystalCanRise()) return refresh();
  sound.startget();
  data.elechdnjflevel += 1;
  setelestat();
  refresh();
  celebrate();
  notices().changemytotalpower();
}

// The crystal comes first, since it stores the chance that the elements show.
void elementalpanel::refresh() const {
  changeui();
  for (int n = 0; n < kElements; ++n) changeele(n);
}

void elementalpanel::changeui() const {
  // The chance drops by 5 points a level: 1 at level 0, 0.5 at level 10. Level 19 already reaches
  // 0.05, which is where the ripe branch holds it; the formula would give 0 at level 20.
  data.eleupgradeper = crystalIsRipe() ? 0.05f : 1 - 0.05f * data.elechdnjflevel();
  elementallv->set(fmt::format("원소 결정체 (Lv. {})", data.elechdnjflevel()));
  eletotalpower->set(changeper(data.elechdnjfpower()));
  for (int n = 0; n < kElements; ++n) ele[n].totalpower->set(changeper(data.ele[n].power()));
  eletotallevel.set(data.eletotallevel(), data.elechdnjfcost(),
                    fmt::format("{} / {}", data.eletotallevel(), floatText(data.elechdnjfcost())));
  levelCap->set(fmt::format("최대 Lv. {}", elementCap()));
  maxchdnjf->show(crystalAtLastLevel());
  canchdnjf->show(crystalCanRise());
}

// Hiding the active button also ends its repeat.
void elementalpanel::changeele(int n) const {
  const ElementKeys& element = data.ele[n];
  ele[n].level.set(element.level(), elementCap(), fmt::format("Lv. {}", element.level()));
  ele[n].count->set(fmt::format("{} / 1", element.count()));
  ele[n].power->set(fmt::format("{}속성데미지 {}", hud().orbthrtjdlist[n], changeper(element.power())));
  ele[n].per->set("성공확률 " + changeper(data.eleupgradeper()));
  ele[n].canele->show(canTry(n));
}

}  // namespace torimel
