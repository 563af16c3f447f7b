// The dungeon menu: the chooser, the six entry pages and the sweeps.

#include "battle/dungeons/dungeon_menu.h"
#include "battle/dungeons/floor_panel.h"
#include "battle/dungeons/free_panels.h"
#include "battle/dungeons/sanctuary_panel.h"
#include "content/dungeon_looks.h"
#include "content/kit/figures.h"
#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "ui/enter_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// kPictureInset and kCaptionHeight together split a chooser card between picture and caption, so a
// change to one moves both parts. kTallCanvas is compared with the canvas height in Page::rewards,
// where exactly 1300 already counts as tall.
constexpr float kPictureInset = 8, kCaptionHeight = 112, kStatHeight = 84, kTallCanvas = 1300;

// Stands the dungeon's first `count` monsters side by side, every second one a step nearer.
void addLineUp(Widget& stage, Dungeon dungeon, int count, float pitch) {
  // The line is centred on x = 0 whatever its length: three figures at a pitch of 1.9 stand at
  // -1.9, 0 and 1.9. The look must have at least `count` figures, since n goes straight to
  // figure().
  for (int n = 0; n < count; ++n) {
    // Both sides are cast before the division by 2, because an integer half would push an even
    // line off centre. Four figures need a middle of 1.5, not 1.
    const float x = (static_cast<float>(n) - static_cast<float>(count - 1) / 2) * pitch;
    standFigure(stage, lookOf(dungeon).figure(n), {x, n % 2 == 0 ? 0.15f : -0.2f});
  }
}

// Fills `parent` with the dungeon's backdrop, and returns the stage for its figures.
Widget& addScenery(Widget& parent, Dungeon dungeon, float ground, float zoom) {
  // The backdrop goes in before the stage so that the figures stand in front of it. Its inset
  // keeps the edges beneath the rim that addFrame draws later.
  parent.addChild<Image>(Layout{.margin = kPictureInset}, lookOf(dungeon).backdrop(), Image::Fit::Cover);
  // The stage's origin is halfway across, which is what the centred positions from addLineUp rely
  // on.
  return parent.addChild<Stage>(Layout{}, Vec2{0.5f, ground}, zoom);
}

// The frame is wide enough to hide the picture's square corners.
void addFrame(Widget& parent, Dungeon dungeon) {
  // Sets just an outline and a rim, in the dungeon's accent colour. Call it once the scenery is in
  // place, as it has to lie on top.
  plate(parent, {.radius = 20, .outline = 4, .rim = lookOf(dungeon).accent, .rimWidth = 6});
}

Currency chiefReward(Dungeon dungeon) {
  // The entries stand in the order of numberOf, so renumbering or adding a dungeon means changing
  // this table too. The sanctuary pays five kinds of shard, and the fire shard stands for them
  // here.
  constexpr ByDungeon<Currency> kRewards{Currency::UpgradeStone,    Currency::FireShard,
                                         Currency::Diamond,         Currency::Gold,
                                         Currency::AceUpgradeStone, Currency::AceChdnjfStone};
  return kRewards[numberOf(dungeon)];
}

// The whole card is one button, with picture, caption and frame as its children, so a tap anywhere
// on it opens that dungeon's page.
Widget& addChooserCard(Widget& chooser, DungeonMenu& menu, Dungeon dungeon) {
  auto& choice = chooser.addChild<Button>(
      Layout{}, action(fmt::format("EnterController.enterdeongeonsubpanel({})", numberOf(dungeon)), menu,
                       &DungeonMenu::enterdeongeonsubpanel, dungeon));
  // Leaves 112 - 8 = 104 free at the bottom. The scenery adds its own inset of 8, which brings the
  // picture's lower edge to 112, the caption's height.
  auto& picture = choice.stack({.margin = {0, 0, 0, kCaptionHeight - kPictureInset}});
  if (hasOneBoss(dungeon)) {
    // The pitch of 0 has no effect, since a line of one stands at x = 0 for any pitch.
    addLineUp(addScenery(picture, dungeon, 0.93f, 0.54f), dungeon, 1, 0);
  } else {
    // Every dungeon without a single boss needs at least three figures in its look for this line.
    addLineUp(addScenery(picture, dungeon, 0.86f, 0.9f), dungeon, 3, 1.9f);
  }

  auto& caption = choice.addChild<Fill>(Layout{.h = kCaptionHeight,
                                               .anchor = anchor::kBottom,
                                               .margin = kPictureInset,
                                               .flow = Flow::Row,
                                               .padding = {24, 10},
                                               .gap = 16},
                                        kCard.fill);
  auto& words = caption.column();
  label(words, std::string(nameOf(dungeon)), {.h = 54}, {.size = 40, .align = Align::Left});
  label(words, std::string(lookOf(dungeon).motto), {}, {.size = 26, .color = kSoft, .align = Align::Left});
  image(caption, iconOf(chiefReward(dungeon)), {.w = 76});
  // Comes last so that the rim lies over the edges of both the picture and the caption.
  addFrame(choice, dungeon);
  return choice;
}

// Builds the cards first and the locks second, because a lock is a shade laid over a finished
// card. The menu keeps the chooser and the three shades, while the cards' own references are
// dropped at the end.
void buildChooser(Widget& body, DungeonMenu& menu) {
  auto& chooser = body.grid({.gap = 24, .columns = 3});
  menu.deongeonchoosepanel = chooser;
  ByDungeon<Ref<Widget>> cards;
  // The order of kDungeons decides the place in the grid, but a card is stored under its dungeon's
  // number, so the locks find theirs whatever the order.
  for (const Dungeon dungeon : kDungeons) cards[numberOf(dungeon)] = addChooserCard(chooser, menu, dungeon);

  const auto lock = [&](Dungeon dungeon, std::string reason) -> Widget& {
    // Dereferences the stored card, so the loop above must have filled this dungeon's slot.
    Widget& shade = cover(*cards[numberOf(dungeon)], {});
    // The offset of -112 - 16 = -128 lifts the note clear of the caption, so the dungeon's name
    // and motto stay readable beneath it.
    auto& note = plate(shade, kHud,
                       {.w = 500, .h = 80, .anchor = anchor::kBottom, .offset = {0, -kCaptionHeight - 16}});
    label(note, std::move(reason), {.margin = 12}, {.size = 32}).setIcon(iconOf(Icon::Lock));
    return shade;
  };
  // The world's name comes from the first dragon's stage and follows that table. The hero level of
  // 1000 in the next two notes is plain text, so editing it changes the message and not the
  // condition.
  menu.deongeon3lockpanel = lock(Dungeon::DragonNest, worldName(kDragons[0].firstStage) + " 진입 시 오픈");
  menu.deongeon4lockpanel = lock(Dungeon::PirateShip, "영웅 Lv. 1000 달성 시 오픈");
  menu.deongeon5lockpanel = lock(Dungeon::Raid, "영웅 Lv. 1000 달성 시 오픈");
}

// An entry page: the place and its monsters at the left, and a card of details at the right.
struct Page {
  // References into the widget tree, which owns the widgets, so a Page can be a short-lived value.
  // The helpers below append to `details`, so the order in which a build function calls them is
  // the order down the card.
  Widget &root, &scenery, &stage, &details;

  // The level's line, between arrows if it can be changed.
  Text& level(Action down = {}, Action up = {}) const {
    // With no actions the row holds just the text, as on the slime land and raid pages. The text
    // starts empty, and the caller hands it to its panel to fill.
    auto& row = details.row({.h = 100, .gap = 14});
    // An Action whose `run` is empty means no arrow. The test has to come before the move, which
    // gives the action away.
    if (down.run) button(row, {.w = 120}, {"▼", kDusk}, std::move(down));
    Text& text = label(plate(row, kWell), "", {.margin = 10}, {.size = 52, .color = kGold});
    if (up.run) button(row, {.w = 120}, {"▲", kDusk}, std::move(up));
    return text;
  }
  Text& stat(Picture picture, std::string name) const {
    return statRow(details, picture, std::move(name), kStatHeight);
  }
  // The seconds are written once, while the page is built. The floor pages also hand the text to
  // their panel, and the other pages ignore the result.
  Text& timeLimit(Dungeon dungeon) const {
    Text& text = stat(iconOf(Icon::Clock), "제한 시간");
    text.set(fmt::format("{} 초", runSeconds(dungeon)));
    return text;
  }
  // A hollow that takes the card's spare height, for what the dungeon pays. On a tall screen its tiles lie
  // one above another.
  Widget& rewards(std::string title) const {
    auto& hollow = well(details);
    heading(hollow, std::move(title));
    // Decided once, at build time, so a canvas that changes height later keeps the direction
    // chosen here. A height of 1299 gives a row and 1300 a column.
    const bool tall = scene().camera.canvasSize().y >= kTallCanvas;
    // Returns the stack inside the hollow, not the hollow itself, so that the tiles share the
    // space below the heading.
    return hollow.stack({.flow = tall ? Flow::Column : Flow::Row, .gap = 14});
  }
  // Called after rewards() in each build function, which puts the buttons at the foot of the card.
  Widget& buttons() const { return details.row({.h = 112, .gap = kGap}); }
};

// Builds what the six pages have in common and registers the page with the menu. The build
// function that receives the Page adds the dungeon's panel component to its root and fills the
// card.
Page addPage(Widget& body, DungeonMenu& menu, Dungeon dungeon) {
  const DungeonLook& look = lookOf(dungeon);
  auto& root = body.row({.gap = 24});
  // The pages share the body with the chooser, so a page has to start hidden.
  root.hide();
  root.entrance = Motion::Rise;
  menu.deongeonsubpanellist[numberOf(dungeon)] = root;

  auto& scenery = root.stack();
  auto& stage = addScenery(scenery, dungeon, 0.79f, hasOneBoss(dungeon) ? 1.1f : 1.3f);
  // Spreads the line over about the same width for any count: four figures get a pitch of 7.6 / 4
  // = 1.9, five get 1.52. A dungeon with one boss gets no line here. The dragon's nest and raid
  // pages stand figures on this stage themselves, because their panels need a handle on each.
  if (!hasOneBoss(dungeon))
    addLineUp(stage, dungeon, look.figureCount, 7.6f / static_cast<float>(look.figureCount));
  addFrame(scenery, dungeon);

  auto& head = scenery.row({.h = 92, .anchor = anchor::kTop, .margin = 28, .gap = kGap});
  // Going back runs the same checklock as opening the menu, so the locks are looked at again on
  // the way to the chooser.
  backButton(head, action("EnterController.checklock", menu, [](DungeonMenu& self) {
               sound.starttouch();
               self.checklock();
             }));
  label(plate(head, kHud, {.w = 420}), std::string(nameOf(dungeon)), {.margin = 10}, {.size = 52});
  label(plate(scenery, kShade, {.h = 104, .anchor = anchor::kBottom, .margin = 28}), std::string(look.rules),
        {.margin = {24, 8}}, {.size = 30});
  // The card is created here, after the scenery, which puts it at the right of the row. Its width
  // is fixed, and the scenery takes the rest.
  return {root, scenery, stage, card(root, {.w = 700})};
}

ButtonLook enterLook() {
  return {.text = "입장", .fill = kGreen, .icon = iconOf(Icon::Power), .textSize = 42};
}
ButtonLook sweepLook() { return {.text = "소탕", .fill = kAmber, .icon = icon("broom"), .textSize = 42}; }

// Builds the dialog on `screen`, the menu's root, so that it is not confined to the page's area.
// The title, reward and count start empty, and the caller keeps the returned handles to fill them
// in.
SweepDialog buildSweep(Widget& screen, Picture ticket, Picture prize, Action change, Action confirm,
                       Action cancel) {
  const Dialog box = dialog(screen, "", {900, 760});
  SweepDialog sweep{.root = box.root, .title = box.title};
  auto& hollow = well(*box.body);
  heading(hollow, "소탕 보상");
  spotlight(hollow, prize);
  sweep.reward = label(hollow, "", {.h = 60}, {.size = 44, .color = kGood});
  sweep.count = label(*box.body, "", {.h = 56}, {.size = 40});
  sweep.count->setIcon(ticket);
  sweep.slider = slider(*box.body, std::move(change));
  // The slider picks a count, so it must stop at whole numbers: 2 or 3, but not 2.5.
  sweep.slider->wholeNumbers = true;
  // ask() takes the cancel action first, while buildSweep takes confirm first. Both are Actions,
  // so a swap would still compile and would turn the buttons round.
  box.ask(std::move(cancel), {"소탕", kAmber, icon("broom")}, std::move(confirm));
  return sweep;
}

// Serves both dungeons with floors, the basement and the pirate ship. They differ in the number,
// the ticket and the stones, and floorsOf must know the dungeon.
void buildFloorPage(const Page& page, Widget& screen, Dungeon dungeon, Currency ticket) {
  auto& panel = page.root.add<FloorPanel>(dungeon);
  // Puts the dungeon's number into the pattern and then adds the owner: with n = 4,
  // "backdeongeon{}" becomes "deongeon4panel.backdeongeon4". A pattern without braces, such as
  // "noclear", passes through as it is. The pattern is a run-time value, hence fmt::runtime.
  const auto bind = [&](std::string_view pattern, auto handler) {
    const int n = numberOf(dungeon);
    return action(fmt::format("deongeon{}panel.{}", n, fmt::format(fmt::runtime(pattern), n)), panel,
                  handler);
  };
  const Currency stones = floorsOf(dungeon).stones;

  panel.mydeongeonlevel = page.level(bind("backdeongeon{}", &FloorPanel::backdeongeon),
                                     bind("nextdeongeon{}", &FloorPanel::nextdeongeon));
  panel.mydeongeontime = page.timeLimit(dungeon);
  panel.mydeongeonenter = page.stat(iconOf(ticket), "보유 입장권");
  auto& rewards = page.rewards(fmt::format("보상 · {}", nameOf(stones)));
  // The two tiles show the same stone and differ in their caption and amount. The panel keeps just
  // the amounts.
  panel.mydeongeononereward = prizeTile(rewards, iconOf(stones), "1마리 처치").amount;
  panel.mydeongeonclearreward = prizeTile(rewards, iconOf(stones), "1회 소탕").amount;

  auto& buttons = page.buttons();
  // Takes two actions: the first goes with the active face, which the panel keeps as canclear, and
  // noclear goes with the closed gate.
  panel.canclear =
      gatedButton(buttons, {}, sweepLook(), bind("entercleardeongeon{}", &FloorPanel::entercleardeongeon),
                  bind("noclear", &FloorPanel::noclear))
          .active;
  panel.canenter = gatedButton(buttons, {}, enterLook(), bind("enterdeongeon{}", &FloorPanel::enterdeongeon),
                               bind("noenter", &FloorPanel::noenter))
                       .active;
  panel.clearpanel =
      buildSweep(screen, iconOf(ticket), iconOf(stones), bind("deongeon{}changesld", &FloorPanel::changesld),
                 bind("surecleardeongeon{}", &FloorPanel::surecleardeongeon),
                 bind("exitclearpanel", &FloorPanel::exitclearpanel));
}

void buildSanctuaryPage(const Page& page, Widget& screen) {
  auto& panel = page.root.add<deongeon1panel>();
  const auto bind = [&](std::string name, auto handler) {
    return action("deongeon1panel." + name, panel, handler);
  };

  page.timeLimit(Dungeon::Sanctuary);
  panel.myenter = page.stat(iconOf(Currency::SanctuaryTicket), "보유 입장권");
  panel.totalkillcount = page.stat(iconOf(Panel::Ranking), "최고 처치 기록");
  auto& rewards = page.rewards("보상 · 원소조각");
  auto& rows = rewards.column({.gap = 14});
  // Five tiles do not fill two lines of three, so the second line is padded on both sides to keep
  // its tiles as wide as those above. In a width of 604 the first line gives (604 - 28) / 3 = 192
  // a tile, and the second (604 - 206 - 14) / 2 = 192.
  const std::array<Ref<Widget>, 2> lines{rows.row({.gap = 14}), rows.row({.padding = {103, 0}, .gap = 14})};
  // Elements 0 to 2 go to the first line, 3 and 4 to the second. The amounts are hidden because
  // these tiles just tell which shards can be won.
  for (int element = 0; element < kElements; ++element)
    prizeTile(*lines[element / 3], iconOf(shardOf(element)), hud().orbthrtjdlist[element]).amount->hide();

  auto& buttons = page.buttons();
  panel.canclear =
      gatedButton(buttons, {}, sweepLook(), bind("entersureclear", &deongeon1panel::entersureclear)).active;
  panel.canenter =
      gatedButton(buttons, {}, enterLook(), bind("sureenter", &deongeon1panel::sureenter)).active;

  panel.sureclearpanel = buildSweep(screen, iconOf(Currency::SanctuaryTicket), icon("crystal-cluster"),
                                    bind("deongeon0changesld", &deongeon1panel::deongeon0changesld),
                                    bind("cleardeongeon", &deongeon1panel::cleardeongeon),
                                    bind("exitsureclearpanel", &deongeon1panel::exitsureclearpanel));
  // buildSweep leaves the title empty, and here it is the same for every sweep, so it is set once.
  panel.sureclearpanel.title->set("원소의 성지 소탕");

  // A second dialog, for what a sweep has paid. Its amounts are stored by element, so index n in
  // rewardelecount belongs to shardOf(n).
  const Dialog result = dialog(screen, "", {1240, 580});
  panel.clearpanelreward = result.root;
  panel.clealcounttext = result.title;
  auto& shards = well(*result.body, {.flow = Flow::Row, .gap = 14});
  for (int element = 0; element < kElements; ++element)
    panel.rewardelecount[element] = prizeTile(shards, shardOf(element)).amount;
  panel.getrewardbtn = result.acknowledge(bind("exitrewardpanel", &deongeon1panel::exitrewardpanel));
}

void buildSlimeLandPage(const Page& page) {
  auto& panel = page.root.add<deongeon2panel>();
  panel.nowlevel = page.level();
  page.timeLimit(Dungeon::SlimeLand);
  // Entry is free, so the text is fixed, and the enter button below is a plain one with no gate.
  page.stat(icon("ticket"), "입장권").set("무료");
  // Keeps the whole tile rather than its amount, which gives the panel access to the name and
  // picture as well.
  panel.nowreward = prizeTile(page.rewards("클리어 보상"), Currency::Diamond);
  button(page.buttons(), {}, enterLook(),
         action("deongeon2panel.enterdeongeon", panel, &deongeon2panel::enterdeongeon));
}

void buildDragonNestPage(const Page& page) {
  auto& panel = page.root.add<deongeon3panel>();
  // The dragons stand on the same default spot, and the panel keeps each one's object to choose
  // between them. The look needs a figure for every entry of dragonlist.
  for (int n = 0; n < std::ssize(panel.dragonlist); ++n)
    panel.dragonlist[n] = standFigure(page.stage, lookOf(Dungeon::DragonNest).figure(n)).object();
  panel.mylevel = page.level(action("deongeon3panel.backlevel", panel, &deongeon3panel::backlevel),
                             action("deongeon3panel.nextlevel", panel, &deongeon3panel::nextlevel));
  page.timeLimit(Dungeon::DragonNest);
  panel.mybossdamage = page.stat(iconOf(Panel::Ranking), "최고 점수");
  auto& info = page.rewards("드래곤 정보와 보상");
  panel.monsterinfo = label(plate(info, kRow, {.grow = 1.15f}), "", {.margin = 16}, {.size = 38});
  prizeTile(info, Currency::Gold).amount->set(fmt::format("점수 X {}", kGoldPerScore));
  button(page.buttons(), {}, enterLook(),
         action("deongeon3panel.enterdeongeon", panel, &deongeon3panel::enterdeongeon));
}

void buildRaidPage(const Page& page) {
  auto& panel = page.root.add<deongeon5panel>();
  // One index links a boss's figure, object and name, so kRaidBosses must fit both lists and the
  // look's figures.
  for (int n = 0; n < kRaidBosses; ++n) {
    Skeleton& boss = standFigure(page.stage, lookOf(Dungeon::Raid).figure(n));
    panel.monsterimglist[n] = boss.object();
    panel.rademonstername[n] = boss.title();
  }
  panel.deongeon5level = page.level();
  auto& boss = well(page.details, {.h = 140, .padding = 14, .gap = 2});
  panel.deongeon5monstername = label(boss, "", {}, {.size = 42});
  panel.deongeon5monsterarmor = label(boss, "", {.h = 46}, {.size = 32, .color = kSky});
  panel.deongeon5monsterarmor->setIcon(icon("checked-shield", kBlue));
  page.timeLimit(Dungeon::Raid);
  auto& rewards = page.rewards("클리어 보상");
  panel.deongeon5clearreward = prizeTile(rewards, Currency::Diamond).amount;
  panel.deongeon5hiddenper = prizeTile(rewards, Currency::AceChdnjfStone).amount;

  auto& buttons = page.buttons();
  // The root is kept, not just a face of the button, because the note below shares its row and has
  // to be able to take the button's whole place.
  panel.enterbtn = button(buttons, {}, enterLook(),
                          action("deongeon5panel.enterdeongeon", panel, &deongeon5panel::enterdeongeon))
                       .root;
  panel.completeNote = plate(buttons, kRow);
  label(*panel.completeNote, "오늘의 레이드를 모두 완료했습니다", {.margin = 16},
        {.size = 34, .color = kGood})
      .setIcon(iconOf(Icon::Check));
}

}  // namespace

// The DungeonMenu component is added first, since the chooser and the pages write their widgets
// into its fields.
void buildDungeonMenu(const MainLayers& layers) {
  const MenuFrame frame =
      menuFrame(layers.panels, Panel::Dungeon,
                {Currency::BasementTicket, Currency::SanctuaryTicket, Currency::PirateShipTicket});
  auto& menu = frame.root->add<DungeonMenu>();
  // The hooks outlive this function, so they capture a Ref of their own instead of the local
  // reference. `opened` is one slot and is replaced, while `closing` is a list that others may add
  // to.
  hub().panel(Panel::Dungeon).opened = [menu = Ref(menu)] { menu->checklock(); };
  hub().panel(Panel::Dungeon).closing.push_back([menu = Ref(menu)] { menu->hidePages(); });

  buildChooser(*frame.body, menu);
  // The Page is a temporary that lasts until the build call around it returns. That is enough,
  // because the widgets it refers to stay in the tree.
  const auto page = [&](Dungeon dungeon) { return addPage(*frame.body, menu, dungeon); };
  buildFloorPage(page(Dungeon::Basement), *frame.root, Dungeon::Basement, Currency::BasementTicket);
  buildSanctuaryPage(page(Dungeon::Sanctuary), *frame.root);
  buildSlimeLandPage(page(Dungeon::SlimeLand));
  buildDragonNestPage(page(Dungeon::DragonNest));
  buildFloorPage(page(Dungeon::PirateShip), *frame.root, Dungeon::PirateShip, Currency::PirateShipTicket);
  buildRaidPage(page(Dungeon::Raid));
}

}  // namespace torimel
