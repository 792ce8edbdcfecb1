/*
 * Takes a copy from the pool, puts it under the menu's canvas, fills in text and position, and
 * only then switches it on. A missing menu or canvas skips just the change of parent.
 */
#include "ui/FloatingTextManager.h"

#include "core/IMenuFlow.h"
#include "core/SpawnSystemHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "ui/FloatingText.h"

namespace game {

engine::Ref<FloatingTextManager> FloatingTextManager::Instance;

void FloatingTextManager::OnCreate() {
  Instance = this;
}

engine::SceneObject* FloatingTextManager::ShowText(const FloatingTextParameter& para,
                                                   engine::vec2 ownerPosition) {
  engine::SceneObject* tmpl = FloatingText.get();
  if (!tmpl) {
    engine::log::Error("Need place FloatingText to GameManage object");
    return nullptr;
  }
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  engine::SceneObject* copy = pool ? pool->GetNextObject(tmpl, false) : nullptr;
  if (!copy) {
    // The pool has said which template it lacks; without a copy there is nothing to show.
    engine::log::Error("No floating text shown: the object pool holds no copy of \"{}\"", tmpl->name());
    return nullptr;
  }
  IMenuFlow* menu = engine::FindFirst<IMenuFlow>();
  if (engine::SceneObject* canvas = menu ? menu->Canvas() : nullptr)
    copy->transform().SetParent(&canvas->transform(), false);
  // The offset is in world units: an owner at (4, 2) with an offset of (0, 1) puts the text at (4,
  // 3).
  const engine::vec2 at = ownerPosition + para.localTextOffset;
  // The namespace is needed because the member named FloatingText hides the type inside this
  // class.
  if (auto* ft = copy->Get<game::FloatingText>()) ft->SetText(para.message, para.textColor, at);
  // Enabling starts the text's countdown, so the words are set first.
  copy->SetActive(true);
  if (auto* ft = copy->Get<game::FloatingText>()) ft->Follow();
  return copy;
}

}  // namespace game
