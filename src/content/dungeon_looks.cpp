/*
 * Looks up a dungeon's fixed backdrop, monsters, colour and texts in one constant table.
 */
#include "content/dungeon_looks.h"

namespace torimel {

const DungeonLook& lookOf(Dungeon dungeon) {
  // The rows must stand in the order of numberOf, since nothing in a row names its dungeon. The
  // table is static, so the returned reference stays valid after the call.
  static constexpr ByDungeon<DungeonLook> kLooks{{
      {"basement", "basement", 3, rgb(0x7fd08a), "강화석을 모으는 곳",
       "몰려오는 몬스터를 처치해 강화석을 모으세요.\n끝까지 버티면 다음 층이 열립니다."},
      {"sanctuary", "sanctuary", kElements, rgb(0xc79bff), "원소조각을 모으는 곳",
       "정령을 처치하면 그 속성의 원소조각을 얻습니다.\n소탕 1회에 최고 처치 기록만큼 원소조각을 받습니다."},
      {"slimeland", "slime", 5, rgb(0xff9ccb), "다이아와 던전열쇠",
       "슬라임 무리를 상대로 끝까지 살아남으세요.\n단계마다 다이아와 던전열쇠를 번갈아 받습니다."},
      {"nest", "dragon", kDragons.size(), rgb(0xff8a5c), "점수만큼 골드 획득",
       "드래곤에게 피해를 입혀 점수를 쌓으세요.\n점수의 10배만큼 골드를 받습니다."},
      {"pirateship", "pirate", 4, rgb(0x6fb8ff), "장신구강화석을 모으는 곳",
       "해적을 처치해 장신구강화석을 모으세요.\n끝까지 버티면 다음 층이 열립니다."},
      {"raid", "raid", kRaidBosses, rgb(0xffd45e), "매일 새로운 보스 도전",
       "제한 시간 안에 보스를 쓰러뜨리세요.\n단계는 매일 처음으로 돌아갑니다."},
  }};
  return kLooks[numberOf(dungeon)];
}

}  // namespace torimel
