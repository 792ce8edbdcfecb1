// Rendering and interface components by the names data uses, and the loaders of their assets.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/AssetLoaders.h"
#include "engine/data/ProjectSettings.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DiagnosticsOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Sets enum names, then the sorting layers and asset loaders, and last the components. The project
// settings have to be loaded before this runs, because the sorting layers are copied from them
// here and not looked at again in this function.
void RegisterRenderTypes() {
  using namespace engine;
  EnumNames<SpriteDrawMode>::Set({"Simple", "Sliced", "Tiled"});
  EnumNames<LineTextureMode>::Set({"Stretch", "Tile"});
  // Close to SpriteDrawMode but not the same: the third name is "Filled" here and "Tiled" there.
  EnumNames<ImageType>::Set({"Simple", "Sliced", "Filled"});
  EnumNames<FillMethod>::Set({"Horizontal", "Vertical", "Radial360"});
  // Nine names row by row, upper to lower, and left to right within a row. Counting from zero,
  // "MiddleRight" is row 1, column 2, so 1 * 3 + 2 = 5, the sixth entry.
  EnumNames<TextAnchor>::Set({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
  EnumNames<SliderDirection>::Set({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});

  // Sprites draw in the order of the project's sorting layers.
  if (!ProjectSettings::Get().sortingLayers.empty()) SortingLayers::Set(ProjectSettings::Get().sortingLayers);

  // Textures get their paths resolved through AssetFiles by this hook. It is set before the sprite
  // and material loaders are registered, so no load through them can come ahead of it.
  Texture::SetPathResolver([](const std::string& p) { return AssetFiles::Resolve(p); });
  AssetLoaders::Register<Sprite>([](const std::string& p) { return Sprite::Load(p); });
  AssetLoaders::Register<Material>([](const std::string& p) { return Material::Load(p); });

  // Drawable is entered before the six renderers that name it as their base. Camera is registered
  // without a base.
  Types::Register<Drawable>("Drawable");
  Types::Register<Camera>("Camera");
  Types::Register<SpriteRenderer, Drawable>("SpriteRenderer");
  Types::Register<TilemapRenderer, Drawable>("TilemapRenderer");
  Types::Register<ImageLayer, Drawable>("ImageLayer");
  Types::Register<LineRenderer, Drawable>("LineRenderer");
  Types::Register<ParticleSystem, Drawable>("ParticleSystem");
  Types::Register<AfterimageTrail, Drawable>("AfterimageTrail");

  // Graphic plays the same part for Image and Text. Button, Slider and the other interface
  // components name no base, so they are not tied to Graphic here.
  Types::Register<Graphic>("Graphic");
  Types::Register<Canvas>("Canvas");
  Types::Register<RectTransform>("RectTransform");
  Types::Register<Image, Graphic>("Image");
  Types::Register<Text, Graphic>("Text");
  Types::Register<Button>("Button");
  Types::Register<Slider>("Slider");
  Types::Register<PanelGroup>("PanelGroup");
  Types::Register<PointerTrigger>("PointerTrigger");
  Types::Register<DiagnosticsOverlay>("DiagnosticsOverlay");
}
