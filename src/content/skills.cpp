/*
 * Answers lookups by skill number from one fixed table, where a skill's number is its row. Each
 * lookup goes through at(), which throws for a number outside the table instead of reading past
 * it.
 */
#include "content/skills.h"

#include "content/kit/icons.h"

namespace torimel {
namespace {

struct Skill {
  const char *name, *icon, *description;
  float sellCost;
};

// The array accepts fewer rows than kSkills and leaves the rest with null text, so a larger
// kSkills needs its rows added here too.
constexpr std::array<Skill, kSkills> kSkillList{{
    {"화염 물결", "fire-wave", "불꽃의 물결을 일으켜 앞을 막아선 적들을 휩씁니다.", 10},
    {"물기둥", "water-splash", "적의 발밑에서 거센 물기둥이 솟구칩니다.", 15},
    {"낙뢰", "focused-lightning", "한 줄기 벼락을 적의 머리 위에 내리꽂습니다.", 30},
    {"그림자 발톱", "triple-scratches", "어둠의 틈에서 뻗어 나온 발톱이 적을 할큅니다.", 45},
    {"천사의 날개", "angel-wings", "별빛이 날개를 펼치며 적을 눈부시게 태웁니다.", 100},
    {"유성 낙하", "burning-meteor", "불타는 유성을 떨어뜨려 큰 폭발을 일으킵니다.", 150},
    {"빙하 붕괴", "frozen-orb", "냉기를 끌어모아 땅속에서 거대한 빙하를 터뜨립니다.", 400},
    {"천둥 폭풍", "lightning-storm", "먹구름을 불러 모아 적들에게 벼락을 퍼붓습니다.", 600},
    {"심연의 눈", "warlock-eye", "심연이 눈을 뜨면 땅에서 솟은 촉수가 적들을 삼킵니다.", 2000},
    {"심판의 검", "winged-sword", "하늘에서 벼려진 빛의 검이 적들 한가운데에 꽂힙니다.", 3000},
}};

}  // namespace

std::string skillName(int skill) { return kSkillList.at(skill).name; }
std::string skillDescription(int skill) { return kSkillList.at(skill).description; }
float skillSellCost(int skill) { return kSkillList.at(skill).sellCost; }

Picture skillPicture(int skill) {
  // The fill depends on the element alone, so with five elements skills 2 and 7 share a colour.
  return icon(kSkillList.at(skill).icon, theme::kElementFills[skill % kElements]);
}

}  // namespace torimel
