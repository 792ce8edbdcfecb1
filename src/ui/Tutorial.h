#pragma once
// The picture tutorial: a panel with one picture that pauses the level until it is closed.
// Instance is set on the first frame.
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Tutorial : public engine::Component {
 public:
  static engine::Ref<Tutorial> Instance;

  engine::Ref<engine::Image> ImageTut;
  engine::Ref<engine::SceneObject> Panel;
  Clip sound;
  engine::Ref<engine::Text> TextTut;  // the caption under the picture, optional

  static void DeclareFields(engine::Fields<Tutorial>& f);
  static void DeclareMethods(engine::Methods<Tutorial>& m);

  void OnFirstFrame() override { Instance = this; }

  void Open(const std::shared_ptr<engine::Sprite>& image);
  // With a caption (a flag without one leaves the caption empty).
  void Open(const std::shared_ptr<engine::Sprite>& image, const std::string& caption);
  // The close button.
  void Close();
  bool isOpen() const;
};

}  // namespace game
