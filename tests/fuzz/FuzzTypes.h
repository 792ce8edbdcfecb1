/*
 * Makes loaded text meet many kinds of declared field: plain values, enums, vectors, object and
 * component references, assets, lists and nested structs. The type names registered by Init are
 * what the text refers to, so Init has to run before anything is loaded. The loaders then fill the
 * fields through each type's DeclareFields.
 */
#pragma once
// Component types with fields of every kind for the loader fuzz targets, and a quiet, reset world.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/AssetLoaders.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TileLayer.h"

namespace fuzz {

using namespace engine;

enum class Kind { A, B, C };

// Used both as a single field and as list elements, so references and lists also occur one level
// down.
struct Inner {
  int n = 0;
  std::vector<float> f;
  Ref<SceneObject> at;
  static void DeclareFields(Fields<Inner>& fl) {
    fl("n", &Inner::n);
    fl("f", &Inner::f);
    fl("at", &Inner::at);
  }
};

// Holds only its path; the loader registered in Init makes it without opening a file.
struct Picture {
  static constexpr const char* kAssetKind = "Picture";
  std::string assetPath;
};

class Probe : public Component {
 public:
  bool b = false;
  int i = 0;
  float x = 0;
  std::string s;
  Kind k = Kind::A;
  vec2 v2{0.0f};
  vec3 v3{0.0f};
  Color c;
  LayerMask m;
  Ref<SceneObject> o;
  Ref<Probe> p;
  std::shared_ptr<Picture> pic;
  std::vector<Ref<SceneObject>> os;
  std::vector<Inner> inners;
  Inner inner;
  static void DeclareFields(Fields<Probe>& f) {
    f("b", &Probe::b);
    f("i", &Probe::i);
    f("x", &Probe::x);
    f("s", &Probe::s);
    f("k", &Probe::k);
    f("v2", &Probe::v2);
    f("v3", &Probe::v3);
    f("c", &Probe::c);
    f("m", &Probe::m);
    f("o", &Probe::o);
    f("p", &Probe::p);
    f("pic", &Probe::pic);
    f("os", &Probe::os);
    f("inners", &Probe::inners);
    f("inner", &Probe::inner);
  }
};

// Adds nothing of its own; it is registered with Probe as its base, so the inherited fields are
// reached through a derived type.
class ProbeToo : public Probe {};

// Takes tile layers like the tile collider does, and walks them.
class TileWalker : public Component, public ITileLayerUser {
 public:
  size_t seen = 0;
  void SetTileLayer(std::shared_ptr<const TileLayer> l) override {
    // Visits each cell inside the layer's stated size. A cell without tile info adds nothing, and
    // summing the shapes makes sure the others are really read.
    for (int y = 0; y < l->height; ++y)
      for (int x = 0; x < l->width; ++x)
        if (const TileInfo* t = l->At(x, y)) seen += static_cast<size_t>(t->shape);
  }
};

inline void Init() {
  // The static runs the set-up once per process, however often Init is called.
  static bool done = [] {
    log::SetConsoleLevel(log::Level::Error);
    AssetFiles::SetRoot(std::string(SB_ASSETS_DIR) + "/../tests/data");
    ProjectSettings::Get().Apply();
    EnumNames<Kind>::Set({"A", "B", "C"});
    Types::Register<Probe>("Probe");
    Types::Register<ProbeToo, Probe>("Everything");  // the name the test prefabs use
    Types::Register<TileWalker>("TilemapCollider");
    AssetLoaders::Register<Picture>([](const std::string& path) -> std::shared_ptr<Picture> {
      // Paths of odd length count as missing, so both outcomes occur without files: "a.png" (5)
      // gives null, "ab.png" (6) a picture.
      if (path.size() % 2) return nullptr;
      auto p = std::make_shared<Picture>();
      p->assetPath = path;
      return p;
    });
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
