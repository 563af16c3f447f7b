/*
 * Builds the two dialogs that frame a purchase: a sheet that asks first, and a thank-you that
 * shows what was bought. Both lay out a product the same way, and ProductView::show refills the
 * picture, name and tiles for whichever product is due. An action from Checkout::sell gives the
 * store the product together with a callback, and when the store runs that callback the thanks are
 * filled in before the goods are granted. The sheet is filled separately, through the `present`
 * function it keeps.
 */
#include "content/screens/checkout.h"

#include <fmt/format.h>

#include "content/kit/goods_display.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "platform/purchase_sheet.h"
#include "ui/panel_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr Vec2 kDialogSize{1400, 780};
constexpr std::size_t kItemsInARow = 4;

// Returns the parts still blank: the picture and name are empty and the well has no tiles until
// show() is called.
ProductView productView(Widget& parent) {
  auto& halves = parent.row({.gap = kGap});
  auto& window = plate(halves, kWindow, {.w = 420, .flow = Flow::Column, .padding = kGap});
  return {.picture = image(spotlight(window, {}), {}),
          .name = label(window, "", {.h = 64}, {.size = 40}),
          .items = well(halves, {.padding = 14})};
}

}  // namespace

std::string priceText(float price) { return fmt::format("{}원", fmt::group_digits(toInt(price))); }

void ProductView::show(const Product& product) const {
  picture->picture = product.picture;
  name->set(product.name);
  // The tiles of the last product must go first, or the new grid would be added beside the old
  // one.
  items->destroyChildren();
  // Few items get only as many columns as there are items: 3 items make 3 columns, while 6 items
  // make 4 columns and run on to a second row.
  auto& grid =
      items->grid({.gap = 12, .columns = static_cast<int>(std::min(product.items.size(), kItemsInARow))});
  for (const Product::Item& item : product.items)
    prizeTile(grid, item.picture, item.name).amount->set(item.amount);
}

Checkout::Checkout(PurchaseClient& store, Widget& panelRoot, std::string message, Action closeThanks)
    : store_(store) {
  const Dialog box = dialog(panelRoot, "구매해 주셔서 감사합니다", kDialogSize);
  thanks_ = box.root;
  bought_ = productView(*box.body);
  effect(*bought_.picture, "celebrate");
  label(*box.body, std::move(message), {.h = 44}, {.color = kGood});
  box.acknowledge(std::move(closeThanks));
}

Action Checkout::sell(Product product, Action grant) const {
  // Captures copies of the product, the grant and the widget refs, not `this`, so the callback
  // doesn't depend on the Checkout that made it. The widgets themselves must still exist when it
  // runs.
  const auto deliver = [product, grant, bought = bought_] {
    bought.show(product);
    grant();
  };
  return action(grant.name, *store_, [product, deliver](PurchaseClient& store) {
    sound.starttouch();
    store.purchase(product, deliver);
  });
}

PurchaseClient& buildPurchaseSheet(const MainLayers& layers) {
  const Dialog box = dialog(layers.dialogs, "구매 확인", kDialogSize);
  auto& sheet = box.root->add<PurchaseSheet>();
  const ProductView view = productView(*box.body);
  label(*box.body, "실제 결제는 이루어지지 않으며, 요금이 청구되지 않습니다", {.h = 44},
        {.size = 30, .color = kGood});

  auto& buttons = box.buttons();
  PanelController::Instance().backButtons.push_back(
      button(buttons, {.w = 420}, {"취소", kDusk},
             action("PurchaseSheet.cancel", sheet, &PurchaseSheet::cancel))
          .active);
  const KitButton buy = button(buttons, {}, {.fill = kAmber, .textSize = 42},
                               action("PurchaseSheet.confirm", sheet, &PurchaseSheet::confirm));
  // `view` and `buy` are locals, so they are captured by value; the sheet goes on using this
  // function after buildPurchaseSheet has returned. A price of "33,000원" makes the button read
  // "33,000원 구매".
  sheet.present = [view, buy](const Product& product) {
    view.show(product);
    buy.text->set(product.price + " 구매");
  };
  // The sheet is a component of the dialog's root, so this reference is good only as long as that
  // widget lives.
  return sheet;
}

}  // namespace torimel
