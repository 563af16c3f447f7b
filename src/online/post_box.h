// The post box: the operators' posts and the ranking rewards, which wait at the service until claimed.
#pragma once

#include "online/post_claims.h"
#include "platform/singleton.h"
#include "platform/widgets/scroll_view.h"

namespace torimel {

// One post, as its row shows it. The texts are markup.
struct mailprf {
  PostType type;
  std::string indata, title, resttime;
  std::string expires;  // As the service wrote it.
  std::vector<mailitembox> items;

  void getbtn() const;
};

class mailpanel final : public Singleton<mailpanel> {
 public:
  Ref<ScrollView> mailposition;
  // These stand in for an empty list, and for one that could not be had.
  Ref<Widget> no, unavailable;
  std::function<void(Widget& list, const mailprf& post)> addRow;

  void GetPostList();
  void ReceivePostItem(PostType postType, const std::string& postIndate, const std::string& expires);
  bool postIsWaiting() const;
  // Makes again the claims that got no answer before the game last closed.
  void retryUnanswered();

 private:
  void onEnable() override { GetPostList(); }
};

// Has the post box make its unanswered claims again as the main scene starts, whether or not it is open.
class UnansweredClaims final : public Component {
  void onStart() override { mailpanel::Instance().retryUnanswered(); }
};

}  // namespace torimel
