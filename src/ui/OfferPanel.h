#pragma once
// The special-offer panel (class SpecialOffer): coins (and, when the offer says so, ad removal)
// for money, with the old and new prices and the discount between them. It fills itself from the tuning
// document's offer each time it is shown; Buy asks the store, whose success hides the panel. Instance is the
// first one created.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SpecialOffer : public engine::Component {
 public:
  static engine::Ref<SpecialOffer> Instance;

  engine::Ref<engine::Image> OfferImage;
  std::shared_ptr<engine::Sprite> Icons;
  engine::Ref<engine::SceneObject> moneyHolder;
  engine::Ref<engine::SceneObject> noAdsHolder;
  engine::Ref<engine::SceneObject> adsIcon;
  engine::Ref<engine::SceneObject> discountLabel;
  engine::Ref<engine::Text> plusTxt;
  engine::Ref<engine::Text> oldPriceTxt;
  engine::Ref<engine::Text> newPriceTxt;
  engine::Ref<engine::Text> discountTxt;
  engine::Ref<engine::Text> moneyTxt;

  static void DeclareFields(engine::Fields<SpecialOffer>& f);
  static void DeclareMethods(engine::Methods<SpecialOffer>& m);

  void OnCreate() override;
  void OnEnable() override;

  void closeOffer();
  void Buy();
};

}  // namespace game
