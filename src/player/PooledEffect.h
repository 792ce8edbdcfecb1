#pragma once
// A short effect handed out by the object pool (jump dust, landing puff, hit spark): it plays
// from the start each time it is switched on and switches itself off `lifeTime` seconds later, so
// the pool can hand it out again.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"

namespace game {

class PooledEffect : public engine::Component {
 public:
  float lifeTime = 0.4f;

  static void DeclareFields(engine::Fields<PooledEffect>& f) { f("lifeTime", &PooledEffect::lifeTime); }
  static void DeclareMethods(engine::Methods<PooledEffect>& m) { m("Done", &PooledEffect::Done); }

  void OnEnable() override;
  void Done();
};

}  // namespace game
