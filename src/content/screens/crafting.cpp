// The crafting panel's two tabs and their confirmations.

#include "content/accessory_looks.h"
#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "gear/crafting_panel.h"
#include "ui/enter_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Returns the card.
Widget& goodsCard(Widget& shelf, makepanel& panel, Currency product, std::string use) {
  // The product must have an entry in kGoodsRecipes: for one that has none, find returns the end,
  // which the lines below would then dereference. The index is the recipe's place in that table,
  // so the third recipe gets 2 and its button is named "makepanel.suremakebtn(2)".
  const auto recipe = std::ranges::find(kGoodsRecipes, product, &GoodsRecipe::product);
  const int index = static_cast<int>(recipe - kGoodsRecipes.begin());
  auto& box = plate(shelf, kRow, {.flow = Flow::Column, .padding = {16, 12, 16, 16}, .gap = 8});
  label(box, std::string(recipe->name), {.h = 46}, {.size = 36});
  auto& display = box.row();
  spotlight(display, iconOf(product));
  const Ingredient held = ingredient(display.row({.h = 108}), "보유");
  // The HUD is given this text to write the balance in, so the panel need not update it.
  hud().showBalance(Panel::Crafting, product, *held.count);
  label(box, std::move(use), {.h = 34}, {.size = 26, .color = kSoft});

  const KitButton make = gatedButton(
      box, {.h = 84}, {.text = "제작", .fill = kGreen, .price = iconOf(recipe->payment)},
      action(fmt::format("makepanel.suremakebtn({})", index), panel, &makepanel::suremakebtn, index),
      action("makepanel.nodia", panel, &makepanel::nodia));
  // The cost of a single piece. How many to make is settled only in the confirmation, with the
  // slider.
  make.price->set(std::to_string(recipe->unitCost));
  make.price->layout.grow = 1.1f;
  // Cards are added in the order of the shelves, which need not be that of the recipes, so each
  // button is stored along with its recipe's index.
  panel.canmakeetclist.push_back({index, make.active});
  return box;
}

// A row for the recipes that are paid in one currency, led by how much of that the player has.
Widget& shelf(Widget& page, Currency payment, std::string title) {
  auto& row = card(page, {.flow = Flow::Row, .padding = 22});
  auto& lead = well(row, {.w = 270, .justify = 0.5f});
  image(lead, iconOf(payment), {.h = 150});
  label(lead, std::move(title), {.h = 48}, {.size = 30, .color = kGold});
  hud().showBalance(Panel::Crafting, payment, label(lead, "", {.h = 48}, {.size = 34}));
  return row;
}

// Each card takes its price icon from the recipe, while the shelf shows the currency named here.
// The two must agree, so a recipe whose payment changes has to move to the matching shelf. Keys
// made on the first shelf are what the second shelf is paid with.
void buildGoodsTab(Widget& page, makepanel& panel) {
  auto& diamonds = shelf(page, Currency::Diamond, "다이아로 제작");
  auto& key = goodsCard(diamonds, panel, Currency::DeongeonKey, "던전 입장권을 만드는 재료");
  // The negative margin lets the mark reach 4 beyond the card on each side, so it frames the card.
  // The rules hold the ref, to show or hide it.
  panel.questmark = plate(key, kSelection, {.margin = -4, .overlay = true});
  label(plate(*panel.questmark, buttonPlate(kAmber),
              {.w = 150, .h = 52, .anchor = anchor::kTopRight, .offset = {-20, -16}}),
        "퀘스트", {}, {.size = 28});
  goodsCard(diamonds, panel, Currency::Dice, "코스튬과 장신구의 랜덤 능력을 변경");
  goodsCard(diamonds, panel, Currency::AceSafeStone, "강화 레벨 하락을 막는 레드스톤");

  auto& keys = shelf(page, Currency::DeongeonKey, "열쇠로 제작");
  goodsCard(keys, panel, Currency::BasementTicket, "강화석을 얻는 던전에 입장");
  goodsCard(keys, panel, Currency::SanctuaryTicket, "원소조각을 얻는 던전에 입장");
  panel.deongeon2panel =
      goodsCard(keys, panel, Currency::PirateShipTicket, "장신구강화석을 얻는 던전에 입장");
}

// The number n picks both the look and the entry in panel.accessories. `parts` is a reference to
// that entry, so what is assigned below lands in the panel itself.
void accessoryCard(Widget& grid, makepanel& panel, int n) {
  const AccessoryLook& look = panel.look(n);
  makepanel::AccessoryCard& parts = panel.accessories[n];
  auto& box = card(grid, {.padding = 14, .gap = 2});
  image(box, look.picture);
  label(box, look.name, {.h = 40}, {.size = 32});
  label(box, look.effectName, {.h = 34}, {.size = 24, .color = kSoft}).setIcon(look.effectIcon);

  // Price and button sit in a column of their own so that the "제작 완료" plate can cover just these
  // two and leave the picture and names in view.
  auto& order = box.column({.h = 146, .margin = {0, 6, 0, 0}, .gap = 6});
  auto& price = well(order, {.padding = {6, 2}, .gap = 1});
  // Adds a line with a name and icon on the left, and returns the blank text on the right for the
  // rules to fill.
  const auto line = [&](std::string name, Picture picture) -> Text& {
    auto& row = price.row();
    label(row, std::move(name), {.w = 186}, {.size = 22, .color = kSoft, .align = Align::Left})
        .setIcon(picture);
    return label(row, "", {}, {.size = 24, .align = Align::Right});
  };
  // The first line is the material of this accessory, taken from its look; the second is the stone
  // that every accessory needs.
  parts.material = line(look.materialName, look.materialIcon);
  parts.stones = line(std::string(nameOf(Currency::AceChdnjfStone)), iconOf(Currency::AceChdnjfStone));
  parts.canmakeac = gatedButton(order, {.h = kControl}, {"제작", kGreen},
                                action(fmt::format("makepanel.suremakeacepanel({})", n), panel,
                                       &makepanel::suremakeacepanel, n),
                                action("makepanel.noneed", panel, &makepanel::noneed))
                        .active;

  // Laid over the price and button once the accessory is made. Because it blocks, a touch doesn't
  // reach the button beneath, and the margin of -1 makes it overlap the edges by 1.
  parts.acemakeokaypanel = well(order, {.margin = -1, .overlay = true});
  parts.acemakeokaypanel->blocks = true;
  label(*parts.acemakeokaypanel, "제작 완료", {}, {.color = kGood}).setIcon(iconOf(Icon::Check));
}

// A dialog that shows what is about to be made; the caller adds what it takes, and the buttons.
Dialog productDialog(Widget& root, float height, Ref<Image>& picture) {
  // The title is left empty and the picture blank, since one dialog serves many products. Callers
  // store sure.title and `picture` with the panel, which fills them in for the product at hand.
  const Dialog sure = dialog(root, "", {900, height});
  auto& display = sure.body->stack();
  // The shine is added before the picture, so that it lies behind it.
  effect(display, "shine");
  picture = image(display, {}, {.w = 220, .h = 220});
  return sure;
}

void buildGoodsConfirmation(Widget& root, makepanel& panel) {
  const Dialog sure = productDialog(root, 880, panel.itemimg);
  panel.suremakepanel = sure.root;
  panel.itemname = sure.title;
  auto& amount = sure.body->column({.h = kFit, .gap = 2});
  panel.makecounttt = label(amount, "", {.h = 66}, {.size = 56});
  panel.sld = slider(amount, action("makepanel.changesld", panel, &makepanel::changesld));
  // Keeps the slider to whole amounts; otherwise it could stop at something like 2.5 pieces. Each
  // move is reported to changesld.
  panel.sld->wholeNumbers = true;
  label(amount, "손잡이를 밀어서 만들 수량을 정하세요", {.h = 36}, {.size = 26, .color = kSky});
  panel.needcounttt = ingredient(sure.body->row({.h = 108}), "보유 / 필요").count;
  sure.ask(action("makepanel.exitsuremakepanel", panel, &makepanel::exitsuremakepanel), {"제작", kGreen},
           action("makepanel.suremake", panel, &makepanel::suremake));
}

// Accessories differ in their material, so the panel keeps both its name and its count. The other
// ingredient is the same stone each time, and only its count is kept.
void buildAccessoryConfirmation(Widget& root, makepanel& panel) {
  const Dialog sure = productDialog(root, 700, panel.acemakepanelaceimg);
  panel.sureacemakepanel = sure.root;
  panel.acemakepanelname = sure.title;
  auto& price = sure.body->row({.h = 108, .gap = kGap});
  const Ingredient material = ingredient(price);
  panel.needname = material.name;
  panel.needcount = material.count;
  panel.acechdnjfstonecount = ingredient(price, Currency::AceChdnjfStone).count;
  sure.ask(action("makepanel.exitacemakepanel", panel, &makepanel::exitacemakepanel), {"제작", kGreen},
           action("makepanel.makesureace", panel, &makepanel::makesureace));
}

}  // namespace

void buildCrafting(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Crafting,
                                    {Currency::Diamond, Currency::AceChdnjfStone}, {.flow = Flow::Column});
  // iconOf has overloads for several types, so a lambda is used to pick the one for currencies.
  auto& panel = frame.root->add<makepanel>(accessoryLooks(), [](Currency goods) { return iconOf(goods); });
  // Closing the panel also hides the confirmations, so that neither is still open when the panel
  // is next entered. The assignment replaces the whole list of closing actions.
  hub().panel(Panel::Crafting).closing = {action({}, panel, &makepanel::hideConfirmations)};
  frame.tabs(*frame.body, {"재화 제작", "장신구 제작"});

  // The pages are made in the order of the tab names: goods first, accessories second. Each brings
  // its own check, checkcanetc or checkcanace, to bring its buttons up to date.
  buildGoodsTab(frame.page(*frame.body, action({}, panel, &makepanel::checkcanetc),
                           {.flow = Flow::Column, .gap = kGap}),
                panel);
  auto& grid = frame.page(*frame.body, action({}, panel, &makepanel::checkcanace),
                          {.flow = Flow::Grid, .gap = 14, .columns = 5});
  // With five columns, accessories 0 to 4 fill the first row, and number 7 comes third in the
  // second.
  for (int n = 0; n < kCraftableAccessories; ++n) accessoryCard(grid, panel, n);

  // The confirmations are added to the panel's root, not to a page, and after both pages, so they
  // lie over whichever tab is open.
  buildGoodsConfirmation(*frame.root, panel);
  buildAccessoryConfirmation(*frame.root, panel);
}

}  // namespace torimel
