/*
 * Turns an item number into a name and a dyed drawing. The number holds two things: divided by
 * kTiers it gives the grade, and the remainder gives the tier. The grade picks the drawing file
 * and the tier picks the colours, so one file serves a whole line of names. The colours enter as
 * gradients written into the drawing's text after it is read.
 */
#include "content/equipment_items.h"

#include "content/kit/theme.h"
#include "platform/assets.h"

namespace torimel {
namespace {

// A line for each grade.
// clang-format off
constexpr std::array<std::string_view, kItemsPerKind> kNames[] = {
    {"불씨 구슬", "이슬 구슬", "정전기 구슬", "그늘 구슬", "반딧불 구슬",
     "화염 고리 오브", "물결 고리 오브", "번개 고리 오브", "그믐 고리 오브", "햇살 고리 오브",
     "잉걸별 오브", "서리별 오브", "벼락별 오브", "어스름별 오브", "샛별 오브",
     "화룡의 눈", "해룡의 눈", "뇌룡의 눈", "흑룡의 눈", "성룡의 눈",
     "불사조의 심장", "심해의 심장", "폭풍의 심장", "심연의 심장", "태양의 심장"},
    {"다홍 털장갑", "하늘빛 털장갑", "개나리 털장갑", "제비꽃 털장갑", "목화 털장갑",
     "대장장이의 장갑", "뱃사공의 장갑", "파수꾼의 장갑", "밤도둑의 장갑", "순례자의 장갑",
     "홍옥 마법 장갑", "청옥 마법 장갑", "황옥 마법 장갑", "자수정 마법 장갑", "진주 마법 장갑",
     "화룡의 발톱", "해룡의 발톱", "뇌룡의 발톱", "흑룡의 발톱", "성룡의 발톱",
     "불사조의 손길", "심해의 손길", "폭풍의 손길", "심연의 손길", "태양의 손길"},
    {"다홍 수련복", "하늘빛 수련복", "개나리 수련복", "제비꽃 수련복", "목화 수련복",
     "사막 여행 망토", "바다 여행 망토", "초원 여행 망토", "달밤 여행 망토", "설원 여행 망토",
     "홍옥 현자 로브", "청옥 현자 로브", "황옥 현자 로브", "자수정 현자 로브", "진주 현자 로브",
     "화룡의 비늘옷", "해룡의 비늘옷", "뇌룡의 비늘옷", "흑룡의 비늘옷", "성룡의 비늘옷",
     "불사조의 날개옷", "심해의 날개옷", "폭풍의 날개옷", "심연의 날개옷", "태양의 날개옷"},
    {"다홍 헝겊신", "하늘빛 헝겊신", "개나리 헝겊신", "제비꽃 헝겊신", "목화 헝겊신",
     "사냥꾼의 장화", "어부의 장화", "전령의 장화", "밤손님의 장화", "산지기의 장화",
     "홍옥 요정 구두", "청옥 요정 구두", "황옥 요정 구두", "자수정 요정 구두", "진주 요정 구두",
     "화룡의 각반", "해룡의 각반", "뇌룡의 각반", "흑룡의 각반", "성룡의 각반",
     "불사조의 발걸음", "심해의 발걸음", "폭풍의 발걸음", "심연의 발걸음", "태양의 발걸음"}};
// clang-format on

struct Dye {
  Gradient main, deep;
};

// Indexed by tier, in the order that the names follow within a line. Changing the order here alone
// would give items the colours of other names.
constexpr std::array<Dye, kTiers> kDyes{{
    {{rgb(0xffa860), rgb(0xee3c2a)}, {rgb(0xd8322c), rgb(0x8f1830)}},
    {{rgb(0xb4f2ff), rgb(0x30a4f8)}, {rgb(0x2f7ce8), rgb(0x1c3f9e)}},
    {{rgb(0xfff68a), rgb(0xffc818)}, {rgb(0xf0a010), rgb(0xb06408)}},
    {{rgb(0xc08cff), rgb(0x6c30c8)}, {rgb(0x5a28a8), rgb(0x30146a)}},
    {{rgb(0xffffff), rgb(0xf2e8d8)}, {rgb(0xffc8dc), rgb(0xc890c0)}},
}};

// The fills that the drawings in assets/equipment use by name. They take the place of a drawing's empty
// <defs/>.
std::string fills(const Dye& dye) {
  // Only "tier" and "deep" change with the dye; the other fills are the same for all items. The
  // ids must match those that the drawings refer to.
  return svgGradient("tier", dye.main) + svgGradient("deep", dye.deep) + svgGradient("gold", theme::kAmber) +
         svgGradient("leather", {rgb(0xc48a54), rgb(0x7c4626)}) +
         svgGradient("steel", {rgb(0xf4f8ff), rgb(0x9aa6cc)}) +
         svgGradient("iron", {rgb(0x8088ac), rgb(0x444a6c)}) +
         svgGradient("bone", {rgb(0xffffff), rgb(0xe8d8b4)});
}

}  // namespace

// An item beyond the line throws std::out_of_range, but the kind is used as a plain index and must
// be a real one.
std::string_view itemName(EquipmentKind kind, int item) { return kNames[static_cast<int>(kind)].at(item); }

Picture itemPicture(EquipmentKind kind, int item) {
  // Item 7 is grade 1, tier 2: the file ends in 1.svg and the third dye colours it.
  const std::string file = fmt::format("equipment/{}{}.svg", keyWord(kind), item / kTiers);
  // The tiers of a grade share a file, so the tier has to be part of the picture's name to tell
  // them apart. The function holds copies of what it needs and does not lean on this call's
  // locals.
  return Picture::drawing(fmt::format("{} tier {}", file, item % kTiers), [file, item] {
    constexpr std::string_view kEmpty = "<defs/>";
    std::string svg = readFile(assetPath(file));
    // Only the first match is filled. Without one, find gives npos and replace throws
    // std::out_of_range.
    return svg.replace(svg.find(kEmpty), kEmpty.size(),
                       "<defs>" + fills(kDyes.at(item % kTiers)) + "</defs>");
  });
}

}  // namespace torimel
