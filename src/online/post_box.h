// The post box: the operators' posts and the ranking rewards, which wait at the service until claimed.
#pragma once

#include "platform/net/backend.h"
#include "platform/singleton.h"
#include "platform/widgets/scroll_view.h"
#include "store/currency.h"

namespace torimel {

struct mailitembox {
  // Nothing for an item that the game does not know.
  std::optional<Currency> currency;
  int count = 0;
};

// One post, as its row shows it. The texts are markup.
struct mailprf {
  PostType type;
  std::string indata, title, resttime;
  std::vector<mailitembox> items;

  void getbtn() const;
};

// A claim and the receipt that it went with, which the service answers again with what it granted.
struct PostClaim {
  PostType type;
  std::string post, receipt;
};

class mailpanel final : public Singleton<mailpanel> {
 public:
  Ref<ScrollView> mailposition;
  // These stand in for an empty list, and for one that could not be had.
  Ref<Widget> no, unavailable;
  std::function<void(Widget& list, const mailprf& post)> addRow;

  void GetPostList();
  void ReceivePostItem(PostType postType, const std::string& postIndate);
  bool postIsWaiting() const;
  // Makes again the claims that got no answer before the game last closed.
  void retryUnanswered();

 private:
  void onEnable() override { GetPostList(); }
  // Says whether it credited the post's items.
  bool claim(const PostClaim& attempt);
};

// Has the post box make its unanswered claims again as the main scene starts, whether or not it is open.
class UnansweredClaims final : public Component {
  void onStart() override { mailpanel::Instance().retryUnanswered(); }
};

}  // namespace torimel
