/*
 * Fills lists of display names that other screens read, the worlds' in the shared data and the
 * rest in the HUD's text controller.
 */
#include "content/names.h"

#include "content/kit/icons.h"
#include "ui/text_controller.h"

namespace torimel {

void provideNames() {
  data.worldnamelist.clear();
  for (const char* round : {"", "Ⅱ", "Ⅲ"}) {
    for (const char* world : {"메마른 평원", "속삭이는 숲", "모래 유적", "서리 설원", "독안개 늪",
                              "불타는 화산", "별빛 천공성"}) {
      // Seven worlds by three rounds give 21 names; index 7 is the first world with Ⅱ.
      data.worldnamelist.push_back(std::string(world) + round);
    }
  }

  hud().randomstatgradelist = {"초급", "고급", "희귀", "영웅", "전설"};
  for (int grade = 0; grade <= kGrades; ++grade) hud().randomstatboxlist[grade] = gradeFrame(grade);
  hud().orbthrtjdlist = {"불", "물", "전기", "어둠", "빛"};
  hud().questinfolist = {"영웅을 강화해 보세요", "보스를 처치해 보세요", "문양을 강화해 보세요",
                         "장비를 뽑아 보세요",   "스킬을 뽑아 보세요",   "던전열쇠를 제작해 보세요",
                         "유물을 뽑아 보세요",   "버프를 받아 보세요",   "상점에서 무료 다이아를 받으세요"};
}

}  // namespace torimel
