#include "online/post_box.h"

#include "online/parsing.h"
#include "online/service.h"
#include "platform/markup.h"
#include "store/stock.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"
#include "wire/messages.h"

namespace torimel {
namespace {

constexpr std::pair<PostType, int> kListsAndLimits[] = {{PostType::Admin, 100}, {PostType::Ranking, 10}};

// Shows what a claim credited, and says whether it credited anything.
bool credited(ClaimOutcome outcome) {
  if (outcome != ClaimOutcome::Credited) return false;
  hud().changemoneyinstage();
  hud().changemoney(Panel::PostBox);
  sound.startget();
  return true;
}

void makeAgain(const std::vector<PostClaim>& claims) {
  for (const PostClaim& claim : claims) {
    if (credited(post_claims::make(claim))) toast("우편을 받았습니다");
  }
}

// "2022-04-05T12:34:56.789Z" reads "04월 05일 12:34:56".
std::optional<std::string> expiryText(std::string_view date) {
  const auto year = takeUpTo(date, "-"), month = takeUpTo(date, "-"), day = takeUpTo(date, "T");
  if (!year || !month || !day) return {};
  return literal(fmt::format("{}월 {}일 {}", *month, *day, date.substr(0, date.find('.'))));
}

// A post's id and expiry go into the claim notes beside the store, which a list that no service of ours sends
// must not fill.
constexpr std::size_t kMostKeyCharacters = 64;

std::optional<std::vector<mailprf>> fetchPosts() {
  std::vector<mailprf> posts;
  for (const auto& [type, limit] : kListsAndLimits) {
    const JsonView list = backend().listPosts(type, limit).body["postList"];
    if (!list.isArray()) return {};
    for (const JsonView& post : list.elements(limit)) {
      const std::string id = post["inDate"].text(), expires = post["expirationDate"].text();
      const auto expiry = expiryText(expires);
      const auto items = readPostItems(post["items"]);
      if (!expiry || !items || !post["inDate"].isText() || !post["title"].isText() ||
          id.size() > kMostKeyCharacters || expires.size() > kMostKeyCharacters)
        return {};
      posts.push_back(
          {type, id, literal(post["title"].text(wire::kMaxPostTitleCharacters)), *expiry, expires, *items});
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
  mailpanel::Instance().ReceivePostItem(type, indata, expires);
}

void mailpanel::ReceivePostItem(PostType postType, const std::string& postIndate,
                                const std::string& expires) {
  const ClaimOutcome outcome = post_claims::make(post_claims::of(postType, postIndate, expires));
  if (outcome == ClaimOutcome::AlreadyClaimed) toast("이미 받은 우편입니다");
  if (!credited(outcome) && outcome != ClaimOutcome::AlreadyClaimed) toast("우편을 받지 못했습니다");
  GetPostList();
}

void mailpanel::retryUnanswered() { makeAgain(post_claims::unanswered()); }

void mailpanel::GetPostList() {
  mailposition->content().destroyChildren();
  const auto posts = fetchPosts();
  no->show(posts && posts->empty());
  unavailable->show(!posts);
  if (!posts) return toast("우편 목록을 불러오지 못했습니다");
  for (const mailprf& post : *posts) addRow(mailposition->content(), post);

  // A post that has left the list was granted, and its items are still owed. One that is still listed was
  // not, and waits there to be claimed again.
  std::vector<std::string> listed;
  for (const mailprf& post : *posts) listed.push_back(post.indata);
  post_claims::letGoOfListed(listed);
  makeAgain(post_claims::unanswered());
}

bool mailpanel::postIsWaiting() const {
  const auto posts = fetchPosts();
  return posts && !(posts->empty() && post_claims::unanswered().empty());
}

}  // namespace torimel
