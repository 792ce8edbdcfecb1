/*
 * Turns a Tiled map in JSON form into a tree of template scene objects. The entry points lead from
 * path to text to parsed JSON and end in a builder made for that one map. It reads the map's
 * sizes, then the tilesets, the layers with their objects and the map's own properties, and
 * resolves deferred references last; the later stages rely on what the earlier ones stored in the
 * builder. Bad values are logged with their place in the file and replaced by a default or left
 * out, so a damaged map still gives a root object.
 */
#include "engine/data/TiledMap.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/DataComponents.h"
#include "engine/data/LoadContext.h"
#include "engine/data/MapArea.h"
#include "engine/data/MapPath.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Prefabs.h"
#include "engine/data/TileLayerHolder.h"
#include "engine/data/TiledMapInfo.h"

namespace engine {

namespace {

// The high bits of a cell's number carry flip flags. 0x80000005 is tile 5 flipped horizontally:
// this flag is found in the raw number, and kGidMask then leaves 5.
constexpr uint32_t kFlipH = 0x80000000u;
constexpr uint32_t kFlipV = 0x40000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;
constexpr int64_t kMaxCells = 4'000'000;
constexpr int kMaxLayerDepth = 16;
constexpr double kMaxCoordinate = 1e9;  // pixels; anything larger is a broken file

// Adds one step to the message path for the length of a scope and takes it off on every way out,
// early returns included. The destructor removes whatever step is last, so instances have to end
// in reverse order, as plain locals do.
struct PathPush {
  LoadContext& ctx;
  PathPush(LoadContext& c, std::string part) : ctx(c) { ctx.path.push_back(std::move(part)); }
  ~PathPush() { ctx.path.pop_back(); }
};

// Describes a tile once for all cells that use it. TileLayerOf copies info and fills in tileset
// and local id there, so they are not set here.
struct TileDef {
  TileInfo info;
  std::string cls;  // class (type) of the tile, names a prefab for tile objects
};

// One range of gids. A local id is the gid minus firstGid and is the key in tiles: with firstGid
// 101, gid 105 is local tile 4.
struct Tileset {
  uint32_t firstGid = 1;
  uint32_t tileCount = 0;  // 0: unknown, any local id accepted
  int imageIndex = -1;     // in the shared images list
  std::unordered_map<uint32_t, TileDef> tiles;
};

// Tiled colours are "#AARRGGBB" or "#RRGGBB"; ours are "#RRGGBBAA".
Json TiledColor(const std::string& s) {
  // The alpha pair moves from front to back: "#80FF0000" becomes "#FF000080". Text of another
  // length only gets its "#" back, so whether it is a colour is left to the code that reads the
  // result.
  std::string h = !s.empty() && s[0] == '#' ? s.substr(1) : s;
  if (h.size() == 8) return "#" + h.substr(2) + h.substr(0, 2);
  return "#" + h;
}

// Holds the state of one map while it is built. Build fills the members as it goes and never
// clears them, so a builder serves a single Build call. The layers share images_ and can outlive
// the builder.
class MapBuilder {
 public:
  MapBuilder(const std::string& file) : file_(file), ctx_(file), reader_(ctx_) {}

  SceneObject* Build(const Json& map);

 private:
  // ---- small readers: a wrong type logs and gives the default ----
  double Num(const Json& j, const char* key, double def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      PathPush p(ctx_, key);
      ctx_.Warn(std::string("\"") + key + "\" takes a number");
      return def;
    }
    if (std::fabs(it->get<double>()) > kMaxCoordinate) {
      PathPush p(ctx_, key);
      ctx_.Warn(std::string("\"") + key + "\" out of range");
      return def;
    }
    return it->get<double>();
  }
  int Int(const Json& j, const char* key, int def, int lo, int hi) {
    double d = Num(j, key, def);
    // The default goes through the same check, so a def outside lo..hi logs when the key is
    // missing. Past this point the value fits an int, and the cast cuts off any fraction: 3.7
    // becomes 3.
    if (d < lo || d > hi) {
      PathPush p(ctx_, key);
      ctx_.Warn(std::string("\"") + key + "\" out of range");
      return def;
    }
    return static_cast<int>(d);
  }
  std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) {
      PathPush p(ctx_, key);
      ctx_.Warn(std::string("\"") + key + "\" takes a string");
      return {};
    }
    return it->get<std::string>();
  }
  bool Bool(const Json& j, const char* key, bool def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) {
      PathPush p(ctx_, key);
      ctx_.Warn(std::string("\"") + key + "\" takes true or false");
      return def;
    }
    return it->get<bool>();
  }

  // index is the place in the file's "properties" list. Gathering list items reorders the
  // properties, and messages must still name the original entry.
  struct Property {
    std::string name;
    Json value;
    size_t index;
  };
  // Custom properties in our value forms (colours, files and object ids converted).
  std::vector<Property> Properties(const Json& owner, const std::string& baseFile);
  std::vector<Property> GatherListItems(std::vector<Property> props);

  void ReadTileset(const Json& ts, size_t index);
  void ReadTilesetBody(const Json& ts, Tileset& out, const std::string& baseFile);
  const Tileset* TilesetOf(uint32_t gid) const;

  void Layers(const Json& list, SceneObject& parent, vec2 offsetPx, int depth);
  void TileLayerOf(const Json& l, SceneObject& obj, vec2 offsetPx);
  void ObjectLayer(const Json& l, SceneObject& obj);
  void MapObject(const Json& o, SceneObject& group);
  bool ReadCells(const Json& l, std::vector<uint32_t>& gids, int w, int h);

  // Applies one "Type.field" / "field" / "tag" property to an object.
  void ApplyProperty(SceneObject& obj, const Property& p, bool objectAttributes);

  // Editor pixels count y down from the map's top, world units count it up from the bottom edge.
  // In a map 320 pixels high, editor y 320 gives world y 0, and editor y 0 gives 320 /
  // kPixelsPerUnit. It needs mapHeightPx_, so no position may be converted before Build has set
  // that.
  vec2 ToWorld(double xPx, double yPx) const {
    return vec2(static_cast<float>(xPx), static_cast<float>(mapHeightPx_ - yPx)) / TiledMap::kPixelsPerUnit;
  }

  std::string file_;
  // A map reads only inside the assets folder, or inside its own folder when it lies elsewhere.
  bool Readable(const std::string& path) const { return AssetFiles::InGameFolders(path, file_); }
  std::string relFile_;
  // Must stay declared before reader_, which is constructed from it: members are initialised in
  // declaration order.
  LoadContext ctx_;
  ObjectReader reader_;
  SceneObject* root_ = nullptr;
  int width_ = 0, height_ = 0, tileW_ = 32, tileH_ = 32;
  double mapHeightPx_ = 0;
  bool infinite_ = false;
  std::vector<Tileset> tilesets_;  // sorted by first gid
  // Tile layers share this one list and Tileset::imageIndex points into it, so entries may be
  // appended but not removed or reordered.
  std::shared_ptr<std::vector<TilesetImage>> images_ = std::make_shared<std::vector<TilesetImage>>();
  // Keyed by resolved path. A file that could not be loaded is kept as a null value, so a second
  // reference does not read it again.
  std::map<std::string, Json> externalTilesets_;
  std::vector<std::string> layerNames_;
};

std::vector<MapBuilder::Property> MapBuilder::Properties(const Json& owner, const std::string& baseFile) {
  std::vector<Property> out;
  auto it = owner.find("properties");
  if (it == owner.end()) return out;
  PathPush pp(ctx_, "properties");
  if (!it->is_array()) {
    ctx_.Warn("\"properties\" takes a list");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& p = (*it)[i];
    PathPush pi(ctx_, std::to_string(i));
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      ctx_.Warn("a property needs a \"name\" and a \"value\"");
      continue;
    }
    std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
    Json v = p["value"];
    if (type == "color" && v.is_string()) {
      // An empty colour is passed on as null; TiledColor would turn it into a lone "#", which is
      // no colour.
      v = v.get_ref<const std::string&>().empty() ? Json() : TiledColor(v.get<std::string>());
    } else if (type == "file" && v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      // A path is relative to the file that holds the property, which for a tile of an external
      // tileset is the tileset's file and not the map. Empty text stays as it is, with nothing to
      // resolve.
      if (!s.empty()) {
        std::string path = AssetFiles::Sibling(baseFile, s);
        if (!Readable(path)) {
          ctx_.Warn("file \"" + s + "\" lies outside the game's folders; refused");
          continue;
        }
        v = AssetFiles::Relative(path);
      }
    } else if (type == "object") {
      // Wrapped as {"mapObject": 7}, so the id can be told from a plain number. The object it
      // names may come later in the map and not exist yet.
      if (v.is_number_integer())
        v = Json{{"mapObject", v}};
      else {
        ctx_.Warn("an object property takes an object id");
        continue;
      }
    }
    out.push_back({p["name"].get<std::string>(), std::move(v), i});
  }
  return GatherListItems(std::move(out));
}

namespace {

// One step of a property path after its first list index: a list item or a record member.
struct PathStep {
  bool item = false;
  int index = 0;
  std::string key;
};

// Reads "[N]" steps and ".member" steps; false when the text is no such path.
bool ParseSteps(std::string_view text, std::vector<PathStep>& out, bool& badIndex) {
  // Splits "[0].members[1]" into item 0, member "members" and item 1. badIndex is set only when
  // the brackets hold no usable number, so that the caller can choose between two messages.
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      size_t close = text.find(']', i);
      if (close == std::string_view::npos) return false;
      std::string_view digits = text.substr(i + 1, close - i - 1);
      // At most four digits, so an item number never exceeds 9999 and std::stoi cannot go out of
      // range.
      if (digits.empty() || digits.size() > 4 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        badIndex = true;
        return false;
      }
      out.push_back({true, std::stoi(std::string(digits)), {}});
      i = close + 1;
    } else if (text[i] == '.') {
      size_t e = text.find_first_of(".[]", i + 1);
      if (e == std::string_view::npos) e = text.size();
      // Rejects an empty member name, as in "[0]." or "[0]..x", and a "]" that no bracket opened.
      if (e == i + 1 || (e < text.size() && text[e] == ']')) return false;
      out.push_back({false, 0, std::string(text.substr(i + 1, e - i - 1))});
      i = e;
    } else {
      return false;
    }
  }
  return true;
}

// While items are gathered, a list is an object keyed by item number in brackets ("[0]") so that
// items may come in any order; a value being built is marked so that a plain value given for the
// same place is told apart.
const char* kListMark = "\x01list";

}  // namespace

std::vector<MapBuilder::Property> MapBuilder::GatherListItems(std::vector<Property> props) {
  // The editor has no list properties: "targets[0]", "targets[1]" ... become one list "targets",
  // and an item may itself be a record with lists of its own ("groups[0].members[1]").
  std::vector<Property> out;
  Json lists = Json::object();               // base name -> list being built
  std::map<std::string, size_t> firstIndex;  // list path -> first property that named it
  std::vector<std::string> order;            // base names in order of appearance
  for (Property& p : props) {
    size_t open = p.name.find('[');
    if (open == std::string::npos || open == 0) {
      out.push_back(std::move(p));
      continue;
    }
    PathPush pi(ctx_, std::to_string(p.index));
    std::string base = p.name.substr(0, open);
    std::vector<PathStep> steps;
    bool badIndex = false;
    if (!ParseSteps(std::string_view(p.name).substr(open), steps, badIndex)) {
      ctx_.Warn(badIndex ? "a list item is named \"field[N]\" with N a number"
                         : "property \"" + p.name + "\" is not a field path like \"field[N].member[M]\"");
      continue;
    }
    if (!lists.contains(base)) {
      lists[base] = Json{{kListMark, true}};
      order.push_back(base);
    }
    // Walk down, making lists and records on the way; the last step takes the value.
    Json* node = &lists[base];
    // For "groups[0].members[1]" the walk makes a record at "[0]" and a list at "members", then
    // puts the value at "[1]". Meanwhile where grows from "groups" to "groups[0]" to
    // "groups[0].members", the form in which firstIndex and the messages name a list.
    std::string where = base;
    bool ok = true;
    for (size_t k = 0; k < steps.size() && ok; ++k) {
      const PathStep& st = steps[k];
      const bool last = k + 1 == steps.size();
      // Building the key from the number makes "[01]" and "[1]" the same item.
      std::string key = st.item ? "[" + std::to_string(st.index) + "]" : st.key;
      // emplace keeps an existing entry, so a later message about this list points to the property
      // that started it.
      if (st.item) firstIndex.emplace(where, p.index);
      where += st.item ? key : "." + key;
      const bool wantList = !last && steps[k + 1].item;
      if (last) {
        if (node->contains(key)) {
          ctx_.Warn("list item \"" + p.name + "\" is given twice");
          ok = false;
        } else {
          (*node)[key] = std::move(p.value);
        }
        break;
      }
      if (!node->contains(key)) {
        (*node)[key] = wantList ? Json{{kListMark, true}} : Json{{"\x01record", true}};
      } else {
        // Catches a place used in two ways, such as "a[0]" with a plain value and then "a[0].b".
        // Being a JSON object is not enough to count as a record, because a converted object id is
        // one too; hence the marks.
        const Json& have = (*node)[key];
        const bool isList = have.is_object() && have.contains(kListMark);
        const bool isRecord = have.is_object() && have.contains("\x01record");
        if ((wantList && !isList) || (!wantList && !isRecord)) {
          ctx_.Warn("property \"" + p.name + "\" does not fit \"" + where + "\" as given before");
          ok = false;
          break;
        }
      }
      node = &(*node)[key];
    }
  }
  // Lists become arrays in item order; a missing item ends its list there.
  std::function<Json(Json&, const std::string&)> finish = [&](Json& v, const std::string& path) -> Json {
    // Works down recursively and strips the marks on the way. Objects without a mark, such as a
    // wrapped object id, pass through unchanged.
    if (!v.is_object()) return std::move(v);
    if (v.contains(kListMark)) {
      // Sorted by number, because the JSON keys sort as text and would put "[10]" before "[2]".
      // substr drops the opening bracket and stoi stops at the closing one.
      std::map<int, std::string> items;
      for (auto& [k, _] : v.items())
        if (k != kListMark) items.emplace(std::stoi(k.substr(1)), k);
      Json list = Json::array();
      int expected = 0;
      for (auto& [n, k] : items) {
        // With items 0 and 2 given, the list keeps item 0 and the message names item 1. Closing
        // the gap instead would move item 2 to a number it was not given.
        if (n != expected) {
          PathPush pi(ctx_, std::to_string(firstIndex.count(path) ? firstIndex[path] : 0));
          ctx_.Warn("list \"" + path + "\" has no item " + std::to_string(expected) + "; it ends there");
          break;
        }
        list.push_back(finish(v[k], path + k));
        ++expected;
      }
      return list;
    }
    if (v.contains("\x01record")) {
      Json rec = Json::object();
      for (auto& [k, item] : v.items())
        if (k != "\x01record") rec[k] = finish(item, path + "." + k);
      return rec;
    }
    return std::move(v);
  };
  for (const std::string& base : order) out.push_back({base, finish(lists[base], base), firstIndex[base]});
  return out;
}

// Reads the image and tile data of one tileset, held in the map or in a file of its own; baseFile
// is whichever holds it, and relative paths start there. firstGid is not touched, as it belongs to
// the map's entry and the caller has set it.
void MapBuilder::ReadTilesetBody(const Json& ts, Tileset& out, const std::string& baseFile) {
  TilesetImage img;
  img.name = Str(ts, "name");
  img.tileWidth = Int(ts, "tilewidth", tileW_, 1, 4096);
  img.tileHeight = Int(ts, "tileheight", tileH_, 1, 4096);
  img.columns = Int(ts, "columns", 0, 0, 1 << 20);
  img.tileCount = Int(ts, "tilecount", 0, 0, 1 << 24);
  img.margin = Int(ts, "margin", 0, 0, 1 << 16);
  img.spacing = Int(ts, "spacing", 0, 0, 1 << 16);
  img.imageWidth = Int(ts, "imagewidth", 0, 0, 1 << 20);
  img.imageHeight = Int(ts, "imageheight", 0, 0, 1 << 20);
  std::string image = Str(ts, "image");
  if (!image.empty()) {
    std::string path = AssetFiles::Sibling(baseFile, image);
    if (Readable(path)) {
      img.imagePath = AssetFiles::Relative(path);
    } else {
      PathPush pi(ctx_, "image");
      ctx_.Warn("image \"" + image + "\" lies outside the game's folders; refused");
    }
  }
  out.tileCount = static_cast<uint32_t>(img.tileCount);
  if (auto tiles = ts.find("tiles"); tiles != ts.end()) {
    PathPush pt(ctx_, "tiles");
    if (!tiles->is_array()) {
      ctx_.Warn("\"tiles\" takes a list");
    } else {
      for (size_t i = 0; i < tiles->size(); ++i) {
        const Json& t = (*tiles)[i];
        PathPush pi(ctx_, std::to_string(i));
        if (!t.is_object()) {
          ctx_.Warn("a tile is an object");
          continue;
        }
        // The default of -1 lies below the range, so a missing or bad id ends at the check below
        // instead of passing for tile 0.
        int id = Int(t, "id", -1, 0, 1 << 28);
        if (id < 0) {
          ctx_.Warn("a tile needs an \"id\"");
          continue;
        }
        // A tile count of 0 means unknown and turns this check off; a tile with an image of its
        // own gets past it with any id.
        if (out.tileCount > 0 && static_cast<uint32_t>(id) >= out.tileCount && !t.contains("image")) {
          ctx_.Warn("tile id " + std::to_string(id) + " out of range");
          continue;
        }
        TileDef def;
        def.cls = Str(t, "class");
        if (def.cls.empty()) def.cls = Str(t, "type");
        std::string timg = Str(t, "image");
        if (!timg.empty()) {
          // Grows the list just far enough: id 5 gives six entries, with the unused ones left
          // empty. Ids from 65536 up do not grow it, which keeps one huge id from allocating a
          // list to match, and such a tile stays without an image.
          if (img.tileImages.size() <= static_cast<size_t>(id) && id < (1 << 16))
            img.tileImages.resize(id + 1);
          std::string path = AssetFiles::Sibling(baseFile, timg);
          if (!Readable(path)) {
            PathPush pi2(ctx_, "image");
            ctx_.Warn("image \"" + timg + "\" lies outside the game's folders; refused");
          } else if (static_cast<size_t>(id) < img.tileImages.size()) {
            img.tileImages[id] = AssetFiles::Relative(path);
          }
        }
        bool solid = false, through = false, sideRight = true;
        int slopeFlag = -1;  // -1: not said; the angle alone then decides
        float angle = 45.0f;
        bool angleGiven = false;
        for (auto& p : Properties(t, baseFile)) {
          PathPush pp(ctx_, "properties");
          PathPush pi2(ctx_, std::to_string(p.index));
          const std::string& n = p.name;
          const Json& v = p.value;
          if (n == "solid") {
            if (v.is_boolean())
              solid = v.get<bool>();
            else
              ctx_.Warn("\"solid\" takes true or false");
          } else if (n == "Through" || n == "through" || n == "oneWay") {
            if (v.is_boolean())
              through = v.get<bool>();
            else
              ctx_.Warn("\"" + n + "\" takes true or false");
          } else if (n == "slope" && v.is_boolean()) {
            slopeFlag = v.get<bool>() ? 1 : 0;
          } else if (n == "slope" || n == "slopeAngle") {
            // A numeric "slope" means the same as "slopeAngle". 0 is accepted but counts as no
            // angle given, so it makes no slope by itself; 90 is refused.
            if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 &&
                v.get<double>() < 90) {
              if (v.get<float>() > 0.0f) angle = v.get<float>();
              angleGiven = v.get<float>() > 0.0f;
            } else {
              ctx_.Warn("\"" + n + "\" takes an angle in degrees, from 0 to 90");
            }
          } else if (n == "slopeRising") {
            if (v.is_boolean())
              sideRight = v.get<bool>();
            else
              ctx_.Warn("\"slopeRising\" takes true or false");
          } else if (n == "slopeSide") {
            std::string side = v.is_string() ? v.get<std::string>() : "";
            if (side == "right" || side == "rising")
              sideRight = true;
            else if (side == "left" || side == "falling")
              sideRight = false;
            else
              ctx_.Warn("\"slopeSide\" takes \"left\" or \"right\"");
          }
        }
        // Slope goes before through, and through before solid. "slope": true alone gives 45
        // degrees and "slopeAngle": 30 alone gives a 30 degree slope, while "slope": false turns
        // the slope off even with an angle and leaves the other two flags to decide.
        if (slopeFlag == 1 || (slopeFlag < 0 && angleGiven)) {
          def.info.shape = TileShape::Slope;
          def.info.slopeAngle = angle;
          def.info.slopeRising = sideRight;
        } else if (through) {
          def.info.shape = TileShape::Through;
        } else if (solid) {
          def.info.shape = TileShape::Solid;
        }
        out.tiles[static_cast<uint32_t>(id)] = std::move(def);
      }
    }
  }
  out.imageIndex = static_cast<int>(images_->size());
  images_->push_back(std::move(img));
}

void MapBuilder::ReadTileset(const Json& ts, size_t index) {
  PathPush pp(ctx_, std::to_string(index));
  if (!ts.is_object()) {
    ctx_.Warn("a tileset is an object");
    return;
  }
  Tileset out;
  int first = Int(ts, "firstgid", 0, 0, static_cast<int>(kGidMask));
  if (first < 1) {
    ctx_.Warn("a tileset needs a \"firstgid\" of 1 or more");
    return;
  }
  out.firstGid = static_cast<uint32_t>(first);
  std::string source = Str(ts, "source");
  if (!source.empty()) {
    std::string path = AssetFiles::Sibling(file_, source);
    const bool refused = !Readable(path);
    if (refused) {
      // Taken as a tileset that is missing, without a look at the file.
      PathPush ps(ctx_, "source");
      ctx_.Warn("tileset \"" + source + "\" lies outside the game's folders; refused");
    } else if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".tsx") == 0) {
      PathPush ps(ctx_, "source");
      ctx_.Warn("tileset \"" + source + "\" is XML; save it as JSON (.tsj)");
      return;
    }
    auto cached = externalTilesets_.find(path);
    if (cached == externalTilesets_.end()) {
      std::string text;
      Json j;
      if (!refused && !AssetFiles::ReadText(path, text)) {
        PathPush ps(ctx_, "source");
        ctx_.Warn("cannot read tileset \"" + source + "\"");
      } else if (!refused) {
        if (auto parsed = AssetFiles::ParseJson(text, path)) j = std::move(*parsed);
      }
      cached = externalTilesets_.emplace(path, std::move(j)).first;
    }
    if (!cached->second.is_object()) {
      // Keep the gids of this tileset from falling to an earlier one.
      out.tileCount = 0;
      out.imageIndex = static_cast<int>(images_->size());
      images_->push_back({});
    } else {
      // Messages about the tileset name its own file.
      std::string savedFile = ctx_.file;
      auto savedPath = ctx_.path;
      // The path is emptied only for this call and must be put back before the function returns,
      // because the PathPush objects still open here and in the callers will pop their steps from
      // it.
      ctx_.file = path;
      ctx_.path.clear();
      ReadTilesetBody(cached->second, out, path);
      ctx_.file = savedFile;
      ctx_.path = savedPath;
    }
  } else {
    ReadTilesetBody(ts, out, file_);
  }
  // The later tileset is dropped, since equal starts would leave no way to tell whose a gid is.
  // Its image entry stays in images_, so indices already given out keep their meaning.
  for (auto& t : tilesets_)
    if (t.firstGid == out.firstGid) {
      ctx_.Warn("two tilesets start at gid " + std::to_string(first));
      return;
    }
  tilesets_.push_back(std::move(out));
  std::sort(tilesets_.begin(), tilesets_.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
}

// Gives the last tileset that starts at or before gid: with starts 1 and 101, gid 100 belongs to
// the first and 101 to the second. It relies on the sort in ReadTileset and gives null when gid
// lies before all starts. The end of the range is not checked, so callers compare the local id
// with tileCount.
const Tileset* MapBuilder::TilesetOf(uint32_t gid) const {
  const Tileset* found = nullptr;
  for (auto& t : tilesets_) {
    if (t.firstGid > gid) break;
    found = &t;
  }
  return found;
}

namespace {
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Fills gids with w * h raw cell numbers, flip flags still included. The vector has that size from
// the start and begins as zeros, so short, bad or missing data leaves empty cells. False means
// that no cells were taken.
bool MapBuilder::ReadCells(const Json& l, std::vector<uint32_t>& gids, int w, int h) {
  auto d = l.find("data");
  size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  gids.assign(n, 0);
  if (d == l.end()) {
    if (l.contains("chunks")) ctx_.Warn("infinite maps are not supported; the layer is left empty");
    return false;
  }
  PathPush pp(ctx_, "data");
  if (d->is_array()) {
    if (d->size() != n)
      ctx_.Warn("expected " + std::to_string(n) + " cells, found " + std::to_string(d->size()));
    size_t bad = 0, firstBad = 0;
    for (size_t i = 0; i < n && i < d->size(); ++i) {
      const Json& c = (*d)[i];
      // The number may be stored as signed or unsigned, and flip flags use the full 32 bits, so
      // the range is checked in 64 bits before the cast.
      if (c.is_number_unsigned() && c.get<uint64_t>() <= 0xFFFFFFFFull)
        gids[i] = static_cast<uint32_t>(c.get<uint64_t>());
      else if (c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 0xFFFFFFFFll)
        gids[i] = static_cast<uint32_t>(c.get<int64_t>());
      else if (bad++ == 0)
        firstBad = i;
    }
    if (bad) {
      PathPush pb(ctx_, std::to_string(firstBad));
      ctx_.Warn("a cell is a tile number" +
                (bad > 1 ? " (and " + std::to_string(bad - 1) + " more cells)" : std::string()));
    }
    return true;
  }
  if (d->is_string()) {
    std::string enc = Str(l, "encoding");
    std::string comp = Str(l, "compression");
    if (enc != "base64") {
      ctx_.Warn("tile data as text needs \"encoding\": \"base64\"");
      return false;
    }
    if (!comp.empty()) {
      ctx_.Warn("compressed tile data (" + comp + ") is not supported; save the layer as CSV");
      return false;
    }
    const std::string& s = d->get_ref<const std::string&>();
    std::vector<uint8_t> bytes;
    bytes.reserve(s.size() * 3 / 4);
    // Each character adds 6 bits, and a byte comes out once 8 are there. "AQAAAA==" gives the
    // bytes 1, 0, 0, 0, which the loop at the end joins, low byte first, to cell number 1. Bits
    // left over are dropped.
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : s) {
      if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
      int v = Base64Value(c);
      if (v < 0) {
        ctx_.Warn("tile data is not valid base64");
        return false;
      }
      acc = (acc << 6) | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
      }
    }
    if (bytes.size() != n * 4)
      ctx_.Warn("expected " + std::to_string(n) + " cells, found " + std::to_string(bytes.size() / 4));
    for (size_t i = 0; i < n && i * 4 + 3 < bytes.size(); ++i)
      gids[i] = bytes[i * 4] | (bytes[i * 4 + 1] << 8) | (bytes[i * 4 + 2] << 16) |
                (static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
    return true;
  }
  ctx_.Warn("\"data\" takes a list of tile numbers");
  return false;
}

// A name without a dot is an object attribute, or a field of the first component that has one so
// named; a name with a dot states the component type itself. Callers that pass false for
// objectAttributes handle undotted names on their own, so the attributes and the message about an
// unmatched name are off for them.
void MapBuilder::ApplyProperty(SceneObject& obj, const Property& p, bool objectAttributes) {
  PathPush pp(ctx_, "properties");
  PathPush pi(ctx_, std::to_string(p.index));
  const std::string& n = p.name;
  size_t dot = n.find('.');
  if (dot == std::string::npos) {
    if (objectAttributes && n == "tag") {
      if (!p.value.is_string()) return ctx_.Warn("\"tag\" takes a string");
      if (!Layers::IsTag(p.value.get<std::string>()))
        ctx_.Warn("unknown tag \"" + p.value.get<std::string>() + "\"");
      obj.SetTag(p.value.get<std::string>());
      return;
    }
    if (objectAttributes && n == "layer") {
      int i = p.value.is_string() ? ctx_.LayerIndex(p.value.get<std::string>()) : -1;
      if (i < 0) return ctx_.Warn("unknown layer " + p.value.dump());
      obj.SetLayer(i);
      return;
    }
    if (objectAttributes && n == "active") {
      if (!p.value.is_boolean()) return ctx_.Warn("\"active\" takes true or false");
      obj.SetActive(p.value.get<bool>());
      return;
    }
    for (auto& c : obj.components()) {
      const TypeInfo& t = Types::Of(*c);
      if (const FieldInfo* f = t.FindField(n)) {
        SceneObject* saved = ctx_.current;
        ctx_.current = &obj;
        if (!f->read(static_cast<void*>(c.get()), p.value, ctx_))
          ctx_.Warn("wrong value type for property \"" + n + "\", keeping " + f->write(c.get()).dump());
        ctx_.current = saved;
        return;
      }
    }
    if (objectAttributes) ctx_.Warn("no component of \"" + obj.name() + "\" has a field \"" + n + "\"");
    return;
  }
  std::string typeName = n.substr(0, dot);
  std::string rest = n.substr(dot + 1);
  const TypeInfo* type = Types::Find(typeName);
  if (!type) return ctx_.Warn("unknown component type \"" + typeName + "\" in property \"" + n + "\"");
  // Field path: "a.b.c" is field a, record member b, member c.
  std::vector<std::string> parts;
  for (size_t s = 0;;) {
    size_t e = rest.find('.', s);
    parts.push_back(rest.substr(s, e == std::string::npos ? std::string::npos : e - s));
    if (e == std::string::npos) break;
    s = e + 1;
  }
  const FieldInfo* f = type->FindField(parts[0]);
  if (!f) return ctx_.Warn("unknown field \"" + parts[0] + "\" of " + typeName);
  Component* c = ObjectReader::ComponentFor(obj, *type, 0);
  if (!c) return ctx_.Warn("component type \"" + typeName + "\" cannot be made");
  Json value = p.value;
  // Wraps from the innermost member outwards: the parts a, b, c with value 5 become {"b": {"c":
  // 5}}, which is what field a reads. parts[0] is the field itself and is not wrapped.
  for (size_t i = parts.size(); i-- > 1;) value = Json{{parts[i], std::move(value)}};
  SceneObject* saved = ctx_.current;
  ctx_.current = &obj;
  if (!f->read(static_cast<void*>(c), value, ctx_))
    ctx_.Warn("wrong value type for property \"" + n + "\", keeping " + f->write(c).dump());
  ctx_.current = saved;
}

// Builds the layer's data, then the components that use it. The order matters: the cells tell
// whether the layer collides, the properties may override that, and only then is it known whether
// a collider is needed.
void MapBuilder::TileLayerOf(const Json& l, SceneObject& obj, vec2 offsetPx) {
  int w = Int(l, "width", width_, 0, 1 << 20);
  int h = Int(l, "height", height_, 0, 1 << 20);
  // Multiplied in 64 bits, because each side may reach 1 << 20 and the product would overflow an
  // int.
  if (static_cast<int64_t>(w) * h > kMaxCells) {
    ctx_.Warn("layer too large");
    w = h = 0;
  }
  auto layer = std::make_shared<TileLayer>();
  layer->name = obj.name();
  layer->assetPath = relFile_ + "#" + obj.name();
  layer->width = w;
  layer->height = h;
  layer->tileSize = static_cast<float>(tileW_) / TiledMap::kPixelsPerUnit;
  layer->tilesets = images_;
  // The origin is the layer's lower left corner and already contains the offset, so the object
  // itself is not moved. Ten rows of 32 pixels without offset, in a map of the same height, give
  // bottomPx 320 and world y 0.
  double bottomPx = offsetPx.y + static_cast<double>(h) * tileH_;
  layer->origin = ToWorld(offsetPx.x, bottomPx);
  layer->opacity = static_cast<float>(std::clamp(Num(l, "opacity", 1.0), 0.0, 1.0));
  std::string tint = Str(l, "tintcolor");
  if (!tint.empty()) {
    Color c;
    if (ReadColor(TiledColor(tint), c))
      layer->tint = c;
    else {
      PathPush pt(ctx_, "tintcolor");
      ctx_.Warn("\"tintcolor\" is not a colour");
    }
  }

  std::vector<uint32_t> gids;
  if (w > 0 && h > 0 && !infinite_)
    ReadCells(l, gids, w, h);
  else
    gids.assign(static_cast<size_t>(w) * h, 0);
  layer->cells.assign(gids.size(), 0);
  layer->flipX.assign(gids.size(), 0);
  layer->flipY.assign(gids.size(), 0);
  // Gives each distinct tile of the layer one entry in layer->tiles. Gids 7, 7, 9 give the cells
  // 1, 1, 2: a cell holds the entry's place plus one, because 0 marks an empty cell.
  std::unordered_map<uint64_t, uint32_t> distinct;
  size_t bad = 0, firstBad = 0;
  uint32_t badId = 0;
  bool anyCollides = false;
  for (size_t i = 0; i < gids.size(); ++i) {
    uint32_t raw = gids[i];
    uint32_t gid = raw & kGidMask;
    if (gid == 0) continue;
    bool fx = raw & kFlipH, fy = raw & kFlipV;
    const Tileset* ts = TilesetOf(gid);
    uint32_t local = ts ? gid - ts->firstGid : 0;
    if (!ts || (ts->tileCount > 0 && local >= ts->tileCount)) {
      if (bad++ == 0) {
        firstBad = i;
        badId = gid;
      }
      continue;
    }
    auto def = ts->tiles.find(local);
    bool slope = def != ts->tiles.end() && def->second.info.shape == TileShape::Slope;
    // A slope flipped horizontally needs an entry of its own, since it rises to the other side.
    // Bit 32 lies above all gid bits and keeps the two keys apart; other shapes share one entry,
    // flipped or not.
    uint64_t key = gid | (slope && fx ? (1ull << 32) : 0);
    auto [it, inserted] = distinct.emplace(key, 0);
    if (inserted) {
      TileInfo info = def != ts->tiles.end() ? def->second.info : TileInfo{};
      info.tileset = ts->imageIndex;
      info.localId = static_cast<int>(local);
      if (slope && fx) info.slopeRising = !info.slopeRising;
      if (info.shape != TileShape::Empty) anyCollides = true;
      layer->tiles.push_back(info);
      it->second = static_cast<uint32_t>(layer->tiles.size());
    }
    layer->cells[i] = it->second;
    layer->flipX[i] = fx;
    layer->flipY[i] = fy;
  }
  if (bad) {
    PathPush pd(ctx_, "data");
    PathPush pb(ctx_, std::to_string(firstBad));
    ctx_.Warn("tile id " + std::to_string(badId) + " out of range" +
              (bad > 1 ? " (and " + std::to_string(bad - 1) + " more cells)" : std::string()));
  }

  auto props = Properties(l, file_);
  layer->collides = anyCollides;
  std::string physicsLayer;
  for (auto& p : props) {
    PathPush pp(ctx_, "properties");
    PathPush pi(ctx_, std::to_string(p.index));
    if (p.name == "collides") {
      if (p.value.is_boolean())
        layer->collides = p.value.get<bool>();
      else
        ctx_.Warn("\"collides\" takes true or false");
    } else if (p.name == "layer") {
      if (p.value.is_string())
        physicsLayer = p.value.get<std::string>();
      else
        ctx_.Warn("\"layer\" takes a layer name");
    } else if (p.name == "sortingLayer") {
      if (p.value.is_string())
        layer->sortingLayer = p.value.get<std::string>();
      else
        ctx_.Warn("\"sortingLayer\" takes a name");
    } else if (p.name == "sortingOrder") {
      if (p.value.is_number_integer() && std::abs(p.value.get<int64_t>()) < (1 << 20))
        layer->sortingOrder = static_cast<int>(p.value.get<int64_t>());
      else
        ctx_.Warn("\"sortingOrder\" takes a whole number");
    }
  }
  // A colliding layer goes to "Ground" unless a property names another layer; one that does not
  // collide and names none keeps the layer its object already has.
  if (physicsLayer.empty() && layer->collides) physicsLayer = "Ground";
  if (!physicsLayer.empty()) {
    int index = ctx_.LayerIndex(physicsLayer);
    if (index >= 0)
      obj.SetLayer(index);
    else {
      ctx_.Warn("unknown layer \"" + physicsLayer + "\"");
    }
  }

  auto& holder = obj.Add<TileLayerHolder>();
  holder.layer = layer;
  if (layer->collides)
    if (const TypeInfo* t = Types::Find("TilemapCollider"); t && t->create) obj.AddComponent(t->create());
  if (const TypeInfo* t = Types::Find("TilemapRenderer"); t && t->create) obj.AddComponent(t->create());
  // Has to wait until the users above exist, and comes before the dotted properties, which can
  // then change fields of those components.
  holder.Hand();
  for (auto& p : props)
    if (p.name.find('.') != std::string::npos) ApplyProperty(obj, p, false);
}

void MapBuilder::MapObject(const Json& o, SceneObject& group) {
  if (!o.is_object()) {
    ctx_.Warn("a map object is an object");
    return;
  }
  int id = Int(o, "id", 0, 0, 1 << 30);
  if (o.contains("template")) {
    PathPush pt(ctx_, "template");
    ctx_.Warn("object templates are not supported; detach the object in the editor");
  }
  uint32_t rawGid = 0;
  if (auto g = o.find("gid"); g != o.end()) {
    if (g->is_number_unsigned() && g->get<uint64_t>() <= 0xFFFFFFFFull)
      rawGid = static_cast<uint32_t>(g->get<uint64_t>());
    else {
      PathPush pg(ctx_, "gid");
      ctx_.Warn("\"gid\" takes a tile number");
    }
  }
  uint32_t gid = rawGid & kGidMask;
  std::string cls = Str(o, "class");
  if (cls.empty()) cls = Str(o, "type");
  bool fromTile = false;  // a tile's class may only sort tiles ("ground"); then it names nothing
  if (cls.empty() && gid) {
    const Tileset* ts = TilesetOf(gid);
    if (!ts || (ts->tileCount > 0 && gid - ts->firstGid >= ts->tileCount)) {
      PathPush pg(ctx_, "gid");
      ctx_.Warn("tile id " + std::to_string(gid) + " out of range");
    } else if (auto d = ts->tiles.find(gid - ts->firstGid); d != ts->tiles.end()) {
      cls = d->second.cls;
      fromTile = true;
    }
  }

  SceneObject* obj = nullptr;
  if (!cls.empty()) {
    // A prefab goes before a component type of the same name. When neither gives an object, a
    // plain one is made below, so the position, shape and properties from the map are still used.
    if (Prefabs::Exists(cls)) {
      if (SceneObject* tpl = Prefabs::Get(cls)) obj = &reader_.CopyTemplate(*tpl, &group);
    } else if (const TypeInfo* t = Types::Find(cls); t && t->create) {
      obj = &Runtime::Get().CreateTemplate(cls, &group);
      obj->AddComponent(t->create());
    }
    if (!obj && !fromTile) {
      PathPush pc(ctx_, o.contains("class") ? "class" : "type");
      ctx_.Warn("unknown prefab or component type \"" + cls + "\"");
    }
  }
  if (!obj) obj = &Runtime::Get().CreateTemplate("Object " + std::to_string(id), &group);
  std::string name = Str(o, "name");
  if (!name.empty()) obj->SetName(name);

  double x = Num(o, "x", 0), y = Num(o, "y", 0);
  double w = std::max(0.0, Num(o, "width", 0)), h = std::max(0.0, Num(o, "height", 0));
  double rot = Num(o, "rotation", 0);
  bool point = Bool(o, "point", false), ellipse = Bool(o, "ellipse", false);
  const Json* poly = nullptr;
  bool closed = false;
  for (const char* k : {"polyline", "polygon"})
    if (auto it = o.find(k); it != o.end()) {
      if (it->is_array()) {
        poly = &*it;
        closed = std::string(k) == "polygon";
      } else {
        PathPush pk(ctx_, k);
        ctx_.Warn(std::string("\"") + k + "\" takes a list of points");
      }
    }
  // The object's centre in editor pixels (y down): rectangles and tile objects are placed by a
  // corner and turn about it.
  double cx = x, cy = y, dx = 0, dy = 0;
  // A tile object is placed by its bottom left corner, so its centre lies above, at negative y; a
  // rectangle is placed by its top left corner, so it lies below. Points and paths keep their
  // position as it is.
  if (gid) {
    dx = w / 2;
    dy = -h / 2;
  } else if (!point && !poly && (w > 0 || h > 0)) {
    dx = w / 2;
    dy = h / 2;
  }
  // Turns the step from corner to centre along with the object. A 32 by 32 rectangle at (100, 100)
  // turned by 90 degrees has the step (16, 16), which becomes (-16, 16), so the centre is (84,
  // 116).
  double r = rot * kDeg2Rad;
  cx += dx * std::cos(r) - dy * std::sin(r);
  cy += dx * std::sin(r) + dy * std::cos(r);
  // The layer's object carries the layer offset, so the editor position is local to it.
  vec2 local = ToWorld(cx, cy);
  obj->transform().SetLocalPosition(vec3(local.x, local.y, obj->transform().localPosition().z));
  // The sign changes because the editor turns clockwise with y down, while world y points up. When
  // the map gives no rotation, a prefab keeps its own angle.
  if (rot != 0) {
    vec3 e = obj->transform().localEulerAngles();
    obj->transform().SetLocalEulerAngles(vec3(e.x, e.y, static_cast<float>(-rot)));
  }
  if (!Bool(o, "visible", true)) obj->SetActive(false);

  if (poly) {
    auto* path = static_cast<MapPath*>(ObjectReader::ComponentFor(*obj, Types::Of<MapPath>(), 0));
    path->points.clear();
    path->closed = closed;
    PathPush pk(ctx_, closed ? "polygon" : "polyline");
    for (size_t i = 0; i < poly->size(); ++i) {
      const Json& pt = (*poly)[i];
      double px = 0, py = 0;
      // Written as !(value <= limit) so that a NaN would fail as well. A bad point is left out and
      // the rest of the path is kept.
      if (!pt.is_object() || !pt.contains("x") || !pt.contains("y") || !pt["x"].is_number() ||
          !pt["y"].is_number() || !(std::fabs(pt["x"].get<double>()) <= kMaxCoordinate) ||
          !(std::fabs(pt["y"].get<double>()) <= kMaxCoordinate)) {
        PathPush pi(ctx_, std::to_string(i));
        ctx_.Warn("a point has numbers \"x\" and \"y\"");
        continue;
      }
      px = pt["x"].get<double>();
      py = pt["y"].get<double>();
      // Points are relative to the object, so only y changes its sign; ToWorld would add the map's
      // height.
      path->points.push_back(vec3(static_cast<float>(px), static_cast<float>(-py), 0.0f) /
                             TiledMap::kPixelsPerUnit);
    }
  } else if (!gid && !point && (w > 0 || h > 0)) {
    auto* area = static_cast<MapArea*>(ObjectReader::ComponentFor(*obj, Types::Of<MapArea>(), 0));
    area->size = vec2(static_cast<float>(w), static_cast<float>(h)) / TiledMap::kPixelsPerUnit;
    area->ellipse = ellipse;
  }
  // Applied after the steps above, so an explicit "active" property wins over "visible".
  for (auto& p : Properties(o, file_)) ApplyProperty(*obj, p, true);
  // Makes the object known under the id that {"mapObject": id} values use. Id 0 counts as none and
  // is not entered; of two objects with one id, the later replaces the earlier.
  if (id > 0) {
    if (ctx_.mapObjects.count(id)) {
      PathPush pi(ctx_, "id");
      ctx_.Warn("two objects have id " + std::to_string(id));
    }
    ctx_.mapObjects[id] = obj;
  }
}

void MapBuilder::ObjectLayer(const Json& l, SceneObject& obj) {
  auto objs = l.find("objects");
  if (objs == l.end()) return;
  PathPush po(ctx_, "objects");
  if (!objs->is_array()) {
    ctx_.Warn("\"objects\" takes a list");
    return;
  }
  for (size_t i = 0; i < objs->size(); ++i) {
    PathPush pi(ctx_, std::to_string(i));
    MapObject((*objs)[i], obj);
  }
}

// Makes one object under parent for each layer entry. offsetPx is the sum of the enclosing groups'
// offsets in editor pixels; it is handed down as a number because the group objects themselves are
// not moved.
void MapBuilder::Layers(const Json& list, SceneObject& parent, vec2 offsetPx, int depth) {
  if (!list.is_array()) {
    ctx_.Warn("\"layers\" takes a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PathPush pi(ctx_, std::to_string(i));
    const Json& l = list[i];
    if (!l.is_object()) {
      ctx_.Warn("a layer is an object");
      continue;
    }
    std::string type = Str(l, "type");
    std::string name = Str(l, "name");
    if (name.empty()) name = "Layer " + std::to_string(i);
    vec2 off =
        offsetPx + vec2(static_cast<float>(Num(l, "offsetx", 0)), static_cast<float>(Num(l, "offsety", 0)));
    SceneObject& obj = Runtime::Get().CreateTemplate(name, &parent);
    if (!Bool(l, "visible", true)) obj.SetActive(false);
    if (type == "tilelayer") {
      TileLayerOf(l, obj, off);
    } else if (type == "objectgroup") {
      // Objects are placed relative to their layer's object, which carries the layer offset.
      vec3 pp = parent.transform().position();
      // off is counted from the map's origin, so the parent's position is subtracted to make it
      // local. A group offset of (32, 0) and a layer offset of (0, 16) give (32, -16) pixels, with
      // y turned up.
      vec2 at = vec2(off.x, -off.y) / TiledMap::kPixelsPerUnit;
      obj.transform().SetLocalPosition(vec3(at.x - pp.x, at.y - pp.y, 0));
      ObjectLayer(l, obj);
      for (auto& p : Properties(l, file_)) ApplyProperty(obj, p, true);
    } else if (type == "group") {
      // The map's own list is depth 0, so a group at depth 15 is still read, while one at depth 16
      // keeps its object but gets no content.
      if (depth >= kMaxLayerDepth) {
        ctx_.Warn("layer groups nested too deeply");
        continue;
      }
      if (auto sub = l.find("layers"); sub != l.end()) {
        PathPush pl(ctx_, "layers");
        Layers(*sub, obj, off, depth + 1);
      }
    } else if (type == "imagelayer") {
      // Drawn by the renderer from the map file; nothing to build here.
    } else {
      PathPush pt(ctx_, "type");
      ctx_.Warn("unknown layer type \"" + type + "\"");
    }
  }
}

SceneObject* MapBuilder::Build(const Json& map) {
  RegisterDataComponents();
  relFile_ = AssetFiles::Relative(file_);
  std::string stem = file_.substr(file_.rfind('/') + 1);
  // Cuts at the first dot, so "cave.en.json" gives "cave". A name that begins with a dot stays
  // whole, as nothing would be left.
  if (size_t dot = stem.find('.'); dot != std::string::npos && dot > 0) stem = stem.substr(0, dot);
  root_ = &Runtime::Get().CreateTemplate(stem);
  ctx_.roots = {root_};
  auto& info = root_->Add<TiledMapInfo>();
  info.file = relFile_;
  if (!map.is_object()) {
    ctx_.Warn("a map is an object");
    return root_;
  }
  std::string orientation = Str(map, "orientation");
  if (!orientation.empty() && orientation != "orthogonal") {
    PathPush po(ctx_, "orientation");
    ctx_.Warn("only orthogonal maps are supported");
  }
  infinite_ = Bool(map, "infinite", false);
  if (infinite_) ctx_.Warn("infinite maps are not supported; tile layers are left empty");
  width_ = Int(map, "width", 0, 0, 1 << 20);
  height_ = Int(map, "height", 0, 0, 1 << 20);
  tileW_ = Int(map, "tilewidth", 32, 1, 4096);
  tileH_ = Int(map, "tileheight", 32, 1, 4096);
  if (tileW_ != tileH_) ctx_.Warn("tiles are not square; their width is used for both sides");
  // ToWorld depends on this, so it is set before the layers are read. It is a double because 1 <<
  // 20 rows of 4096 pixels exceed an int.
  mapHeightPx_ = static_cast<double>(height_) * tileH_;
  info.width = width_;
  info.height = height_;
  info.tileWidth = tileW_;
  info.tileHeight = tileH_;
  std::string bg = Str(map, "backgroundcolor");
  if (!bg.empty() && !ReadColor(TiledColor(bg), info.backgroundColor)) {
    PathPush pb(ctx_, "backgroundcolor");
    ctx_.Warn("\"backgroundcolor\" is not a colour");
  }

  // Read before the layers, because cells and tile objects look up their gids in tilesets_.
  if (auto ts = map.find("tilesets"); ts != map.end()) {
    PathPush pt(ctx_, "tilesets");
    if (!ts->is_array())
      ctx_.Warn("\"tilesets\" takes a list");
    else
      for (size_t i = 0; i < ts->size(); ++i) ReadTileset((*ts)[i], i);
  }
  if (auto layers = map.find("layers"); layers != map.end()) {
    PathPush pl(ctx_, "layers");
    Layers(*layers, *root_, vec2(0.0f), 0);
  }
  auto props = std::make_shared<MapProperties>();
  props->assetPath = relFile_;
  for (auto& p : Properties(map, file_)) {
    props->values[p.name] = p.value;
    if (p.name.find('.') != std::string::npos) ApplyProperty(*root_, p, false);
  }
  info.properties = props;
  // Comes last, when the layers have entered their ids in ctx_.mapObjects and the map's own
  // properties have been applied.
  ctx_.ResolveDeferred();
  return root_;
}

}  // namespace

// Null means that the file could not be read or parsed; problems inside the map are logged and
// still give a root.
SceneObject* TiledMap::Load(const std::string& path) {
  std::string file = AssetFiles::Resolve(path);
  std::string text;
  if (!AssetFiles::ReadText(file, text)) {
    log::Warn("{}: /: cannot read file", file);
    return nullptr;
  }
  return FromText(text, file);
}

// file is not opened here. It names the source in messages and is the base for relative paths, so
// text from elsewhere needs a fitting path too.
SceneObject* TiledMap::FromText(std::string_view text, const std::string& file) {
  auto j = AssetFiles::ParseJson(text, file);
  if (!j) return nullptr;
  return FromJson(*j, file);
}

SceneObject* TiledMap::FromJson(const Json& map, const std::string& file) {
  MapBuilder b(file);
  return b.Build(map);
}

}  // namespace engine
