#include "content/title_scene.h"

#include "content/kit/kit.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace torimel {

void buildTitleScene() {
  Widget& canvas = scene().canvas();
  canvas.addChild<Image>(Layout{}, Picture::file("title/backdrop"), Image::Fit::Cover);
  image(canvas, Picture::file("title/logo"), {.w = 900, .h = 400, .offset = {0, -260}});
  button(canvas, {.w = 440, .h = 110, .offset = {0, 300}}, {"게임 시작", theme::kAmber},
         {"BackEndAuthentication.gamestart", [] { platform().sceneToLoad = SceneName::Main; }});
}

}  // namespace torimel
