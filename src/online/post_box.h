// The post box: the operators' posts and the ranking rewards, which wait at the service until claimed.
#pragma once

#include <map>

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

class mailpanel final : public Singleton<mailpanel> {
 public:
  Ref<ScrollView> mailposition;
  // These stand in for an empty list, and for one that could not be had.
  Ref<Widget> no, unavailable;
  std::function<void(Widget& list, const mailprf& post)> addRow;

  void GetPostList();
  void ReceivePostItem(PostType postType, const std::string& postIndate);
  bool postIsWaiting() const;

 private:
  void onEnable() override { GetPostList(); }
  // Says whether it credited the post's items.
  bool claim(PostType postType, const std::string& postIndate);

  // The claims that got no sound answer, by the post's id. The service may have granted them all the same.
  std::map<std::string, PostType> unanswered_;
};

}  // namespace torimel
