/*
 * Puts messages into three places: a toast that is overwritten, a feed of pooled lines and a
 * banner that compares the combat power with the value it last showed. The first toast names the
 * stage.
 */
#include "ui/notice_controller.h"

#include "ui/formats.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {

void NoticeController::onStart() {
  // A longer feed would run down over the hero.
  constexpr int kFeedLines = 10;
  systemnotice.fixed = true;
  systemnotice.Initialize(kFeedLines);
  OnNoticebad(stageLabel());
  text2->set("나의 전투력 : " + changefloat(data.mytotalpower()));
}

void NoticeController::OnNoticebad(std::string str) const {
  text->set(std::move(str));
  noticepanel->reshow();
}

void NoticeController::sendsystmenotice(std::string str, Loot index) {
  PassingText& line = systemnotice.take();
  // Setting the same parent again moves a reused line behind its siblings, so the newest one
  // stands last.
  line.object().setParent(*line.object().parent());
  line.text->setIcon(lootIcons[index]);
  line.show(std::move(str));
}

void NoticeController::changemytotalpower() const {
  const float now = data.mytotalpower(), before = data.mytotalpower2();
  if (now == before) return;
  noticepanel2->reshow();
  if (before > now) {
    text2->setColor({1, 0, 0, 1});
    text2->set(fmt::format("전투력 감소 {}(▼{})", changefloat(now), changefloat(before - now)));
  } else {
    text2->setColor({0, 1, 0, 1});
    text2->set(fmt::format("전투력 상승 {}(▲{})", changefloat(now), changefloat(now - before)));
  }
  // Stores what was just shown as the next comparison's base; without it the same change would be
  // announced on each call.
  data.mytotalpower2 = now;
  hud().changeinfo();
}

void refuse(std::string reason) {
  sound.starttouch();
  toast(std::move(reason));
}

Routine AutoHide::hideLater() {
  co_await waitSeconds(seconds_);
  object().hide();
}

}  // namespace torimel
