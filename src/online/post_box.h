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
  static void ReceivePostItem(PostType postType, const std::string& postIndate);
};

class mailpanel final : public Singleton<mailpanel> {
 public:
  Ref<ScrollView> mailposition;
  // These stand in for an empty list, and for one that could not be had.
  Ref<Widget> no, unavailable;
  std::function<void(Widget& list, const mailprf& post)> addRow;

  void GetPostList() const;
  static bool postIsWaiting();

 private:
  void onEnable() override { GetPostList(); }
};

}  // namespace torimel
