/*
 * Keeps the list of enabled drawables that All hands out. OnEnable and OnDisable maintain it and
 * then call the subclass hooks.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

namespace {
std::vector<Drawable*>& List() {
  static std::vector<Drawable*> l;
  return l;
}
uint64_t nextSequence = 1;
}  // namespace

vec2 RenderContext::ToPixel(vec2 world) const {
  return camera.WorldToPixel(world) * pixelScale;
}

const std::vector<Drawable*>& Drawable::All() {
  return List();
}

Drawable::~Drawable() {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Drawable::OnEnable() {
  // Taken anew at each enabling, so switching a drawable off and on puts it last among ties.
  sequence_ = nextSequence++;
  List().push_back(this);
  OnDrawableEnable();
}

void Drawable::OnDisable() {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  OnDrawableDisable();
}

}  // namespace engine
