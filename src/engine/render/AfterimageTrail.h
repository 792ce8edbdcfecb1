#pragma once
// Afterimages of the object's sprite: while on, a copy of the sprite is left behind every
// `interval` seconds and fades out over `fadeTime`, drawn just behind the sprite.
#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class AfterimageTrail : public Drawable {
 public:
  float interval = 0.04f;
  float fadeTime = 0.25f;
  Color color = Color(0.55f, 0.8f, 1.0f, 0.6f);
  int maxImages = 12;

  static void DeclareFields(Fields<AfterimageTrail>& f) {
    f("interval", &AfterimageTrail::interval);
    f("fadeTime", &AfterimageTrail::fadeTime);
    f("color", &AfterimageTrail::color);
    f("maxImages", &AfterimageTrail::maxImages);
    f("on", &AfterimageTrail::on_);
  }

  bool On() const { return on_; }
  void SetOn(bool on);
  int imageCount() const { return static_cast<int>(images_.size()); }

  void OnLateFrame() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Image {
    std::shared_ptr<Sprite> sprite;
    vec2 corners[4];
    float age;
  };
  bool on_ = false;
  float clock_ = 0.0f;
  std::vector<Image> images_;
};

}  // namespace engine
