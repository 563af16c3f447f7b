#include "online/post_box.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ranges>

#include "online/cloud_save.h"
#include "online/parsing.h"
#include "online/service.h"
#include "platform/markup.h"
#include "store/smart_security.h"
#include "store/stock.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"
#include "wire/messages.h"

namespace torimel {
namespace {

constexpr std::pair<PostType, int> kListsAndLimits[] = {{PostType::Admin, 100}, {PostType::Ranking, 10}};

constexpr std::pair<std::string_view, Currency> kItemIds[] = {
    {"diamond", Currency::Diamond},
    {"gold", Currency::Gold},
    {"upgradestone", Currency::UpgradeStone},
    {"aceupgradestone", Currency::AceUpgradeStone},
    {"treasurekey", Currency::TreasureKey},
    {"deongeonkey", Currency::DeongeonKey},
    {"acechdnjfstone", Currency::AceChdnjfStone},
    {"ele0count", shardOf(0)},
    {"ele1count", shardOf(1)},
    {"ele2count", shardOf(2)},
    {"ele3count", shardOf(3)},
    {"ele4count", shardOf(4)},
    {"guildstone", Currency::GuildStone},
    {"pvpstone", Currency::PvpStone},
};

// The service refuses a post of any item that is not here.
static_assert(std::ranges::equal(kItemIds | std::views::keys, wire::kPostItemIds));

std::optional<Currency> currencyOf(std::string_view itemId) {
  for (const auto& [id, currency] : kItemIds) {
    if (id == itemId) return currency;
  }
  return {};
}

// A post gives at least one of each of its items, as a JSON number, so any other count spoils the whole
// answer: nothing of it is credited, rather than a balance taken below 0.
std::optional<std::vector<mailitembox>> readItems(const JsonView& list) {
  if (!list.isArray()) return {};
  std::vector<mailitembox> items;
  for (const JsonView& item : list.elements()) {
    const JsonView countField = item["itemCount"];
    const auto count = countField.isNumber() ? countField.integer() : std::nullopt;
    if (!count || *count < 1 || !item["item"][1].isText()) return {};
    items.push_back({currencyOf(item["item"][1].text()), *count});
  }
  return items;
}

// The claims that got no sound answer. The service may have granted them all the same, so they are kept
// beside the store, where a kill cannot take them, until the service answers.
constexpr const char* kUnansweredNote = "unansweredclaims";

std::vector<PostClaim> unansweredClaims() {
  std::vector<PostClaim> claims;
  for (const JsonView& claim : JsonView::parse(SmartSecurity::GetNote(kUnansweredNote)).elements()) {
    const int type = claim[0].isNumber() ? claim[0].integer().value_or(-1) : -1;
    if ((type != 0 && type != 1) || !claim[1].isText() || !claim[2].isText()) continue;
    claims.push_back({static_cast<PostType>(type), claim[1].text(), claim[2].text()});
  }
  return claims;
}

void keepUnanswered(const std::vector<PostClaim>& claims) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [type, post, receipt] : claims) list.push_back({static_cast<int>(type), post, receipt});
  SmartSecurity::SetNote(kUnansweredNote, claims.empty() ? "" : list.dump());
}

// "2022-04-05T12:34:56.789Z" reads "04월 05일 12:34:56".
std::optional<std::string> expiryText(std::string_view date) {
  const auto year = takeUpTo(date, "-"), month = takeUpTo(date, "-"), day = takeUpTo(date, "T");
  if (!year || !month || !day) return {};
  return literal(fmt::format("{}월 {}일 {}", *month, *day, date.substr(0, date.find('.'))));
}

std::optional<std::vector<mailprf>> fetchPosts() {
  std::vector<mailprf> posts;
  for (const auto& [type, limit] : kListsAndLimits) {
    const JsonView list = backend().listPosts(type, limit).body["postList"];
    if (!list.isArray()) return {};
    for (const JsonView& post : list.elements(limit)) {
      const auto expiry = expiryText(post["expirationDate"].text());
      const auto items = readItems(post["items"]);
      if (!expiry || !items || !post["inDate"].isText() || !post["title"].isText()) return {};
      posts.push_back({type, post["inDate"].text(),
                       literal(post["title"].text(wire::kMaxPostTitleCharacters)), *expiry, *items});
    }
  }
  return posts;
}

}  // namespace

// A post is claimed whole, so one whose items could not all be kept waits in the box until they fit.
void mailprf::getbtn() const {
  const bool fits = std::ranges::all_of(items, [](const mailitembox& item) {
    return !item.currency || stockOf(*item.currency).fits(item.count, 1) == 1;
  });
  if (!fits) return refuse("더 이상 보유할 수 없습니다");
  mailpanel::Instance().ReceivePostItem(type, indata);
}

void mailpanel::ReceivePostItem(PostType postType, const std::string& postIndate) {
  if (!claim({postType, postIndate, data.insideid()})) toast("우편을 받지 못했습니다");
  GetPostList();
}

// The device id is the receipt, so only this device is ever told the items a second time. The claim is noted
// as unanswered, on file, before it leaves, so that a game killed while it is under way makes it again at the
// next start; the note changes again in the step that credits the items, so they are credited once, however
// the game ends.
bool mailpanel::claim(const PostClaim& attempt) {
  auto unanswered = unansweredClaims();
  const bool repeat =
      std::erase_if(unanswered, [&](const PostClaim& claim) { return claim.post == attempt.post; }) > 0;
  const auto noted = [&](bool inDoubt) {
    auto claims = unanswered;
    if (inDoubt) claims.push_back(attempt);
    keepUnanswered(claims);
  };
  noted(true);
  // A claim that could be granted unnoted might be lost, so none is made; one in doubt already stays so.
  if (!SmartSecurity::commitNote(kUnansweredNote)) {
    noted(repeat);
    return false;
  }

  const BackendResult result = backend().claimPost(attempt.type, attempt.post, attempt.receipt);
  const auto items = readItems(result.body["postItems"]);
  // A refusal says that nothing was granted. Anything else, from no answer at all to one whose items cannot
  // be read, leaves the claim in doubt. A refusal of a repeat says that nothing was granted now, but not
  // whether the claim in doubt was: only the word that the post is not there for this receipt settles it, and
  // a repeat that never left, or that a busy service turned away, leaves it in doubt.
  const bool refused = result.outcome == wire::Outcome::NotDone && (!repeat || result.statusCode == "404");
  noted(!items && !refused);
  if (!items) return false;

  for (const auto& [currency, count] : *items) {
    if (currency) grant(*currency, static_cast<float>(count));
  }
  hud().changemoneyinstage();
  hud().changemoney(Panel::PostBox);
  sound.startget();
  cloud().saveSoon();
  return true;
}

void mailpanel::retryUnanswered() {
  for (const PostClaim& claim : unansweredClaims()) {
    if (this->claim(claim)) toast("우편을 받았습니다");
  }
}

void mailpanel::GetPostList() {
  mailposition->content().destroyChildren();
  const auto posts = fetchPosts();
  no->show(posts && posts->empty());
  unavailable->show(!posts);
  if (!posts) return toast("우편 목록을 불러오지 못했습니다");
  for (const mailprf& post : *posts) addRow(mailposition->content(), post);

  // A post that has left the list was granted, and its items are still owed. One that is still listed was
  // not, and waits there to be claimed again.
  auto unanswered = unansweredClaims();
  const auto listed = std::ranges::partition(unanswered, [&](const PostClaim& claim) {
    return std::ranges::count(*posts, claim.post, &mailprf::indata) == 0;
  });
  unanswered.erase(listed.begin(), listed.end());
  keepUnanswered(unanswered);
  for (const PostClaim& claim : unanswered) {
    if (this->claim(claim)) toast("우편을 받았습니다");
  }
}

bool mailpanel::postIsWaiting() const {
  const auto posts = fetchPosts();
  return posts && !(posts->empty() && unansweredClaims().empty());
}

}  // namespace torimel
