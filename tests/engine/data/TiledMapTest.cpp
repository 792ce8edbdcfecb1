// The committed level fixture loads into the expected objects and tile geometry; bad map input is
// reported once at its place while the rest of the map loads.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/MapArea.h"
#include "engine/data/MapPath.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TileLayerHolder.h"
#include "engine/data/TiledMap.h"
#include "engine/data/TiledMapInfo.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace datatest;

namespace {

// Stands in for the tile collider and renderer of other modules: takes the layer it is handed.
class TileUser : public Component, public ITileLayerUser {
 public:
  // Keeps the shared pointer it was handed, so tests can compare addresses to prove that a layer
  // is shared and not copied.
  std::shared_ptr<const TileLayer> got;
  int handed = 0;
  bool hadLayerOnCreate = false;
  void SetTileLayer(std::shared_ptr<const TileLayer> layer) override {
    got = std::move(layer);
    ++handed;
  }
  // Records whether SetTileLayer ran before this callback, an order that the clone check at the
  // end of the fixture test relies on.
  void OnCreate() override { hadLayerOnCreate = got != nullptr; }
};
// Two separate types, so each can be registered under its own component name and Get can tell
// whether a layer received the collider, the renderer or both.
class FakeCollider : public TileUser {};
class FakeRenderer : public TileUser {};

// gtest builds a new fixture object, and so a new world, for each test. The prefab table and the
// asset root are reached through static calls and outlive it, which is why SetUp prepares them and
// TearDown puts them back.
class Tiled : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectSettings::Get().Apply();
    RegisterTestTypes();
    Prefabs::Clear();
    AssetFiles::SetRoot(SB_TEST_DATA_DIR);
    // Comes last so that lines logged by the setup steps do not enter the counts that the tests
    // make.
    world.logs().Clear();
  }
  void TearDown() override {
    AssetFiles::ResetRoot();
    Prefabs::Clear();
  }
  static const TileLayer& LayerOf(SceneObject* o) {
    // One shared empty layer is returned when the object, its holder or the holder's layer is
    // missing, so a caller gets a reference either way and fails on its expectations. Otherwise
    // the reference points into the layer owned through the holder, so it must not be used after
    // that layer is gone.
    static const TileLayer none;
    auto* h = o ? o->Get<TileLayerHolder>() : nullptr;
    return h && h->layer ? *h->layer : none;
  }
  engine::testing::World world;
};

TEST_F(Tiled, FixtureLoadsIntoObjectsAndGeometry) {
  // The loader attaches its tile users by these component names, so the fakes must be registered
  // before Load runs.
  Types::Register<FakeCollider>("TilemapCollider");
  Types::Register<FakeRenderer>("TilemapRenderer");
  SceneObject* level = TiledMap::Load("levels/fixture.tmj");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  // Load returns a template; the live objects come from Clone at the end of this test.
  EXPECT_TRUE(level->isTemplate());
  EXPECT_EQ(level->name(), "fixture");
  std::vector<std::string> names;
  for (Transform* t : level->transform().children()) names.push_back(t->object().name());
  // Comparing whole vectors checks the order of the children as well as their names.
  EXPECT_EQ(names, (std::vector<std::string>{"Ground", "OneWay", "Decor", "Objects", "Back"}));

  auto* info = level->Get<TiledMapInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->width, 10);
  EXPECT_EQ(info->height, 6);
  EXPECT_EQ(info->worldSize(), vec2(10, 6));
  EXPECT_EQ(info->Property("music"), "forest");
  ASSERT_NE(level->Get<Everything>(), nullptr);  // from the map property "Everything.count"
  EXPECT_EQ(level->Get<Everything>()->count, 5);

  // Ground: solid floor, a 45 degree slope, a mirrored 30 degree one, a tile of the second tileset.
  SceneObject* ground = level->Find("Ground");
  const TileLayer& g = LayerOf(ground);
  EXPECT_EQ(g.width, 10);
  EXPECT_EQ(g.height, 6);
  EXPECT_EQ(g.tileSize, 1.0f);
  EXPECT_EQ(g.origin, vec2(0, 0));
  EXPECT_TRUE(g.collides);
  EXPECT_EQ(g.sortingOrder, 2);
  EXPECT_EQ(ground->layer(), Layers::Index("Ground"));
  // The form is file#layer, the same one that ATileLayerLoadsByItsPath uses to load a single
  // layer.
  EXPECT_EQ(g.assetPath, "levels/fixture.tmj#Ground");
  for (int x = 0; x < 10; ++x) {
    // Rows count from the top, so y = 5 is the bottom one of the six. The ASSERT guards the
    // dereference that follows, and the streamed x tells which column failed.
    ASSERT_NE(g.At(x, 5), nullptr) << x;
    EXPECT_EQ(g.At(x, 5)->shape, TileShape::Solid) << x;
  }
  EXPECT_EQ(g.At(0, 5)->localId, 1);
  EXPECT_EQ(g.At(1, 5)->localId, 0);
  ASSERT_NE(g.At(3, 4), nullptr);
  EXPECT_EQ(g.At(3, 4)->shape, TileShape::Slope);
  EXPECT_EQ(g.At(3, 4)->slopeAngle, 45.0f);
  EXPECT_TRUE(g.At(3, 4)->slopeRising);
  ASSERT_NE(g.At(6, 4), nullptr);
  EXPECT_EQ(g.At(6, 4)->shape, TileShape::Slope);
  EXPECT_FALSE(g.At(6, 4)->slopeRising);  // the same tile, mirrored
  // Flip flags are stored row by row, one per cell: cell (6, 4) in a layer 10 wide is index 4 * 10
  // + 6 = 46.
  EXPECT_EQ(g.flipX[4 * 10 + 6], 1);
  EXPECT_EQ(g.flipX[4 * 10 + 3], 0);
  ASSERT_NE(g.At(9, 4), nullptr);
  EXPECT_EQ(g.At(9, 4)->shape, TileShape::Solid);
  // Local ids are numbered per tileset, so an id of 0 identifies a tile only together with its
  // tileset index, which the name check below follows into the tileset list.
  EXPECT_EQ(g.At(9, 4)->localId, 0);
  ASSERT_NE(g.tilesets, nullptr);
  ASSERT_EQ(g.tilesets->size(), 2u);
  EXPECT_EQ((*g.tilesets)[g.At(9, 4)->tileset].name, "props");
  EXPECT_EQ((*g.tilesets)[g.At(3, 4)->tileset].imagePath, "sprites/fixture_tiles.png");
  // An empty cell gives null. That differs from a tile without collision, which is non-null with
  // TileShape::Empty, as in Decor below.
  EXPECT_EQ(g.At(0, 0), nullptr);
  EXPECT_EQ(g.At(3, 3), nullptr);
  // Cells share the entries of this list: at least thirteen cells are filled (ten in row 5, three
  // in row 4), yet five entries serve them. Mirroring turns a rising slope into a falling one, so
  // those two cells cannot share an entry.
  EXPECT_EQ(g.tiles.size(), 5u);  // the mirrored slope is a tile of its own
  // World y points up while rows count down: x = 3 + 0.5 = 3.5 and y = 6 - 4 - 0.5 = 1.5.
  EXPECT_EQ(g.CellCenter(3, 4), vec2(3.5f, 1.5f));

  // The tile users got the layer, collider only on colliding layers.
  ASSERT_NE(ground->Get<FakeCollider>(), nullptr);
  EXPECT_EQ(ground->Get<FakeCollider>()->got.get(), &g);
  EXPECT_EQ(ground->Get<FakeRenderer>()->got.get(), &g);

  SceneObject* oneWay = level->Find("OneWay");
  const TileLayer& o = LayerOf(oneWay);
  ASSERT_NE(o.At(4, 2), nullptr);
  EXPECT_EQ(o.At(4, 2)->shape, TileShape::Through);
  EXPECT_EQ(oneWay->layer(), Layers::Index("OneWay"));

  SceneObject* decor = level->Find("Decor");
  const TileLayer& d = LayerOf(decor);
  EXPECT_FALSE(d.collides);
  EXPECT_EQ(decor->Get<FakeCollider>(), nullptr);
  ASSERT_NE(decor->Get<FakeRenderer>(), nullptr);
  ASSERT_NE(d.At(1, 0), nullptr);
  EXPECT_EQ(d.At(1, 0)->shape, TileShape::Empty);
  // Index 1 is cell (1, 0): in row 0 the index equals x.
  EXPECT_EQ(d.flipY[1], 1);
  EXPECT_FLOAT_EQ(d.opacity, 0.5f);

  // Objects.
  SceneObject* start = level->Find("Objects/Player Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->transform().position(), vec3(2, 2, 0));
  EXPECT_EQ(start->tag(), "Respawn");

  SceneObject* guard = level->Find("Objects/Guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->tag(), "Enemy");  // from the prefab
  EXPECT_EQ(guard->transform().position(), vec3(4, 3.5f, 0));
  auto* ge = guard->Get<Everything>();
  ASSERT_NE(ge, nullptr);
  EXPECT_EQ(ge->count, 12);
  EXPECT_EQ(ge->stats.hp, 99);
  // Changing hp must leave the rest of the record alone: speed still has the 1.5 default from
  // Stats.
  EXPECT_EQ(ge->stats.speed, 1.5f);
  EXPECT_EQ(ge->label, "tiled");
  EXPECT_EQ(ge->tint, Color::FromBytes(255, 0, 0, 128));
  ASSERT_NE(ge->sprite, nullptr);
  // The path went through the loader from RegisterTestTypes, which accepts it for its "sprites/"
  // start.
  EXPECT_EQ(ge->sprite->assetPath, "sprites/hero.png");
  SceneObject* path = level->Find("Objects/Path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(ge->target.get(), path);
  ASSERT_NE(guard->Get<MapArea>(), nullptr);
  EXPECT_EQ(guard->Get<MapArea>()->size, vec2(2, 1));
  // The child's reference has to point at this guard, not at the prefab the guard was made from.
  EXPECT_EQ(guard->Find("Body/FirePoint")->Get<Everything>()->target.get(), guard);

  auto* mp = path->Get<MapPath>();
  ASSERT_NE(mp, nullptr);
  EXPECT_FALSE(mp->closed);
  EXPECT_EQ(mp->points, (std::vector<vec3>{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
  // World points are the local points moved by the object's position: (2, 1) on a path placed at
  // (5, 3) becomes (7, 4).
  EXPECT_EQ(mp->WorldPoints(), (std::vector<vec3>{{5, 3, 0}, {7, 3, 0}, {7, 4, 0}}));

  SceneObject* spark = level->Find("Objects/Spark");  // a tile object whose tile names the prefab
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(spark->Get<Poker>(), nullptr);
  EXPECT_EQ(spark->transform().position(), vec3(8.5f, 1.5f, 0));

  SceneObject* lamp = level->Find("Objects/Lamp");
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(lamp->Get<Beam>(), nullptr);
  EXPECT_EQ(lamp->Get<Beam>()->length, 3.5f);
  ASSERT_NE(lamp->Get<MapArea>(), nullptr);
  EXPECT_TRUE(lamp->Get<MapArea>()->ellipse);
  EXPECT_EQ(lamp->transform().position(), vec3(0.5f, 5, 0));

  SceneObject* markers = level->Find("Back/Markers");
  ASSERT_NE(markers, nullptr);
  EXPECT_FALSE(markers->activeSelf());
  // Markers is inactive, yet Find still has to reach the child below it.
  EXPECT_EQ(level->Find("Back/Markers/Marker")->transform().position(), vec3(1, 6, 0));

  // A copy of the level shares the tile layers and keeps its references inside itself; the tile
  // users hold the layer before their own creation callbacks.
  SceneObject& copy = Clone(*level, vec3(0), quat(1, 0, 0, 0));
  auto* cc = copy.Find("Ground")->Get<FakeCollider>();
  EXPECT_EQ(cc->got.get(), &g);
  EXPECT_TRUE(cc->hadLayerOnCreate);
  // Compared with the copy's own Path: a reference still aimed at the template would pass a null
  // check but fail here.
  EXPECT_EQ(copy.Find("Objects/Guard")->Get<Everything>()->target.get(), copy.Find("Objects/Path"));
  EXPECT_EQ(copy.Get<TiledMapInfo>()->Property("music"), "forest");
}

// One row per kind of bad input. The tilesets and layers texts are pasted unparsed into a map, so
// each must be a complete JSON value. The where text is a piece of the expected log line and may
// stop before the line does, as in "tile data as text needs".
struct BadMap {
  const char* name;
  const char* tilesets;  // JSON
  const char* layers;    // JSON
  const char* where;
};

// Two tiles starting at id 1, so ids 1 and 2 are valid and the 7 in the first row of the table is
// not. The 64 by 32 image fits them exactly: two columns of 32 pixels in one row.
const char* kTileset = R"([{"firstgid": 1, "name": "t", "tilecount": 2, "columns": 2, "tilewidth": 32,
  "tileheight": 32, "image": "x.png", "imagewidth": 64, "imageheight": 32}])";

// Each place is a path into the JSON with zero-based indexes. A gap in a list is reported at the
// first property that writes to that list: items 0 and 2 of Everything.list report the missing
// item 1 at properties/0, while in the nested case properties/0 sets hp, so the gap in levels
// shows at properties/1. When two properties clash, such as hp given as a value and then as a
// record, or one item given twice, the later one is named.
const BadMap kBadMaps[] = {
    {"tile out of range", kTileset,
     R"([{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1, 7]}])",
     "bad.tmj: /layers/0/data/1: tile id 7 out of range"},
    {"cell count", kTileset, R"([{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1]}])",
     "bad.tmj: /layers/0/data: expected 2 cells, found 1"},
    {"compressed", kTileset,
     R"([{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": "eJw=", "encoding": "base64",
         "compression": "zlib"}])",
     "bad.tmj: /layers/0/data: compressed tile data"},
    {"unknown class", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "nope/Thing"}]}])",
     "bad.tmj: /layers/0/objects/0/type: unknown prefab or component type \"nope/Thing\""},
    {"wrong property type", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Beam",
         "properties": [{"name": "Beam.length", "type": "string", "value": "long"}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: wrong value type for property \"Beam.length\""},
    {"unknown field", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Beam",
         "properties": [{"name": "Beam.width", "type": "float", "value": 1}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: unknown field \"width\""},
    {"dangling object", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.target", "type": "object", "value": 99}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: dangling reference: no map object with id 99"},
    {"missing tileset", R"([{"firstgid": 1, "source": "nope.tsj"}])", "[]",
     "bad.tmj: /tilesets/0/source: cannot read tileset"},
    {"xml tileset", R"([{"firstgid": 1, "source": "old.tsx"}])", "[]",
     "bad.tmj: /tilesets/0/source: tileset \"old.tsx\" is XML"},
    {"layer type", kTileset, R"([{"type": "hexagons", "name": "H"}])",
     "bad.tmj: /layers/0/type: unknown layer type"},
    {"layers not a list", kTileset, R"({"name": "G"})", "bad.tmj: /layers: \"layers\" takes a list"},
    {"list item not numbered", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.targets[x]", "type": "object", "value": 1}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: a list item is named \"field[N]\""},
    {"list with a gap", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.list[0]", "type": "float", "value": 1},
                        {"name": "Everything.list[2]", "type": "float", "value": 3}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: list \"Everything.list\" has no item 1"},
    {"nested list with a gap", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.records[0].hp", "type": "int", "value": 1},
                        {"name": "Everything.records[0].levels[1]", "type": "int", "value": 3}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/1: list \"Everything.records[0].levels\" has no item 0"},
    {"nested item not numbered", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.records[0].levels[one]", "type": "int", "value": 1}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/0: a list item is named \"field[N]\""},
    {"broken path", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.list[0]", "type": "float", "value": 1},
                        {"name": "Everything.records[0]..hp", "type": "int", "value": 1}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/1: property \"Everything.records[0]..hp\" is not a field path"},
    {"item both value and record", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.records[0].hp", "type": "int", "value": 1},
                        {"name": "Everything.records[0].hp.x", "type": "int", "value": 2}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/1: property \"Everything.records[0].hp.x\" does not fit"},
    {"nested item twice", kTileset,
     R"([{"type": "objectgroup", "name": "O", "objects": [{"id": 1, "type": "Everything",
         "properties": [{"name": "Everything.records[0].levels[0]", "type": "int", "value": 1},
                        {"name": "Everything.records[0].levels[0]", "type": "int", "value": 2}]}]}])",
     "bad.tmj: /layers/0/objects/0/properties/1: list item \"Everything.records[0].levels[0]\" is given "
     "twice"},
    {"base64 without encoding", kTileset,
     R"([{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": "AQAAAA=="}])",
     "bad.tmj: /layers/0/data: tile data as text needs"},
};

// Reuses the Tiled setup and takes a table row as parameter. SetUp and TearDown run for each row,
// so log counts do not carry over from one to the next.
class BadTiled : public Tiled, public ::testing::WithParamInterface<BadMap> {};

TEST_P(BadTiled, OneLineAtThePlaceAndTheRestLoads) {
  const BadMap& c = GetParam();
  // Pastes the row's tilesets and layers into an otherwise valid 2 by 1 map. The music property
  // lies outside the pasted parts, so finding it at the end shows that one bad part did not cost
  // the whole map.
  std::string text =
      std::string(R"({"width": 2, "height": 1, "tilewidth": 32, "tileheight": 32, "orientation":
    "orthogonal", "tilesets": )") +
      c.tilesets + R"(, "layers": )" + c.layers +
      R"(, "properties": [{"name": "music", "type": "string", "value": "x"}]})";
  SceneObject* level = TiledMap::FromText(text, "bad.tmj");
  // Bad content still gives a level. Null is expected only for text that is not JSON or a file
  // that cannot be read, as the next test shows.
  ASSERT_NE(level, nullptr);
  // Together the two counts mean that the single warning or error is the expected line: a
  // follow-up message caused by the same problem would fail the test.
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1) << c.name;
  EXPECT_EQ(world.logs().Count(c.where), 1) << c.name;
  // On a miss the whole log is printed, since the count alone does not show what was said instead.
  if (world.logs().Count(c.where) != 1)
    for (auto& l : world.logs().Lines()) ADD_FAILURE() << l.text;
  EXPECT_EQ(level->Get<TiledMapInfo>()->Property("music"), "x");  // the rest of the map is there
}

// Makes one test per row, so a new row needs no other change, but its name must stay distinct from
// the others after the character replacement below.
INSTANTIATE_TEST_SUITE_P(Table, BadTiled, ::testing::ValuesIn(kBadMaps), [](const auto& info) {
  std::string n = info.param.name;
  // gtest allows only letters, digits and underscores in a parameter name: "tile out of range"
  // becomes tile_out_of_range. The cast is needed because isalnum is undefined for negative char
  // values.
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(Tiled, GoodTilesSurviveABadOneAndBase64Loads) {
  // Leaves out tilewidth, tileheight and orientation, which the BadTiled map gives, and still must
  // load without a warning.
  SceneObject* level = TiledMap::FromText(
      std::string(R"({"width": 2, "height": 1, "tilesets": )") + kTileset +
          R"(, "layers": [{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": "AQAAAAIAAAA=",
             "encoding": "base64"}]})",
      "b64.tmj");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  const TileLayer& g = LayerOf(level->Find("G"));
  ASSERT_NE(g.At(0, 0), nullptr);
  ASSERT_NE(g.At(1, 0), nullptr);
  // Local ids start at 0 although the tileset's firstgid is 1.
  EXPECT_EQ(g.At(0, 0)->localId, 0);
  EXPECT_EQ(g.At(1, 0)->localId, 1);

  // Cleared between the steps so that each count covers a single load.
  world.logs().Clear();
  EXPECT_EQ(TiledMap::FromText("{\"width\": ", "broken.tmj"), nullptr);
  EXPECT_EQ(world.logs().Count("broken.tmj: /: malformed JSON"), 1);
  world.logs().Clear();
  EXPECT_EQ(TiledMap::Load("levels/none.tmj"), nullptr);
  EXPECT_EQ(world.logs().Count("none.tmj: /: cannot read file"), 1);
}

}  // namespace

namespace {

TEST_F(Tiled, ATileLayerLoadsByItsPath) {
  // Two holders on one object: the first names a layer that the fixture has, the second one that
  // it lacks. The part before # selects the map file, the part after it the layer.
  Prefabs::Define("layered", Json::parse(R"({"components": [{"type": "TileLayerHolder",
    "layer": "levels/fixture.tmj#OneWay"}, {"type": "TileLayerHolder", "layer": "levels/fixture.tmj#Nope"}]})"));
  SceneObject* t = Prefabs::Get("layered");
  ASSERT_NE(t, nullptr);
  auto holders = t->GetAll<TileLayerHolder>();
  ASSERT_EQ(holders.size(), 2u);
  ASSERT_NE(holders[0]->layer, nullptr);
  EXPECT_EQ(holders[0]->layer->name, "OneWay");
  EXPECT_EQ(holders[0]->layer->At(4, 2)->shape, TileShape::Through);
  // An unknown layer leaves the field null and is logged once, with index 1 pointing at the second
  // component. The holder itself is still created.
  EXPECT_EQ(holders[1]->layer, nullptr);
  EXPECT_EQ(world.logs().Count("layered.prefab.json: /components/1/layer: cannot load asset"), 1);
  // Also shows that loading the fixture by way of a layer path adds no warning of its own.
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1);
}

// Lists are written item by item in the editor; object items refer to other map objects.
TEST_F(Tiled, ListItemsGatherIntoOneListInOrder) {
  // Item 1 is written before item 0, so the number in brackets must decide the position and not
  // the order in the file. Ids 2 and 3 belong to objects that come after the Switch, so a
  // reference cannot be resolved at the moment its property is read.
  std::string text = R"({"width": 4, "height": 2, "layers": [{"type": "objectgroup", "name": "O", "objects": [
    {"id": 1, "name": "Switch", "type": "Everything", "properties": [
      {"name": "Everything.targets[1]", "type": "object", "value": 3},
      {"name": "Everything.targets[0]", "type": "object", "value": 2},
      {"name": "Everything.list[0]", "type": "float", "value": 4.5}]},
    {"id": 2, "name": "First", "x": 0, "y": 0},
    {"id": 3, "name": "Second", "x": 32, "y": 0}]}]})";
  SceneObject* level = TiledMap::FromText(text, "lists.tmj");
  ASSERT_NE(level, nullptr);
  // Stricter than a warning count: a logged line of any level fails the test and is printed.
  for (auto& l : world.logs().Lines()) ADD_FAILURE() << l.text;
  SceneObject* sw = level->Find("O/Switch");
  ASSERT_NE(sw, nullptr);
  auto* e = sw->Get<Everything>();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->targets.size(), 2u);
  EXPECT_EQ(e->targets[0].get(), level->Find("O/First"));
  EXPECT_EQ(e->targets[1].get(), level->Find("O/Second"));
  EXPECT_EQ(e->list, std::vector<float>{4.5f});
}

// A list item may be a record holding lists of its own (the groups of an ambush, each a list of
// enemies), written member by member in any order.
TEST_F(Tiled, ListsInsideListItemsGatherToo) {
  // records[1] is mentioned before records[0], and levels[1] of record 0 before its levels[0].
  // After gathering, record 0 holds levels {4, 5} and record 1 holds {7} with hp 99. The targets
  // entry is a second list in the same component, which must not mix with records.
  std::string text = R"({"width": 4, "height": 2, "layers": [{"type": "objectgroup", "name": "O", "objects": [
    {"id": 1, "name": "Zone", "type": "Everything", "properties": [
      {"name": "Everything.records[1].levels[0]", "type": "int", "value": 7},
      {"name": "Everything.records[0].levels[1]", "type": "int", "value": 5},
      {"name": "Everything.records[0].home", "type": "object", "value": 3},
      {"name": "Everything.records[0].levels[0]", "type": "int", "value": 4},
      {"name": "Everything.records[1].hp", "type": "int", "value": 99},
      {"name": "Everything.targets[0]", "type": "object", "value": 2}]},
    {"id": 2, "name": "First", "x": 0, "y": 0},
    {"id": 3, "name": "Home", "x": 32, "y": 0}]}]})";
  SceneObject* level = TiledMap::FromText(text, "nested.tmj");
  ASSERT_NE(level, nullptr);
  for (auto& l : world.logs().Lines()) ADD_FAILURE() << l.text;
  auto* e = level->Find("O/Zone")->Get<Everything>();
  ASSERT_EQ(e->records.size(), 2u);
  EXPECT_EQ(e->records[0].levels, (std::vector<int>{4, 5}));
  // Object ids are resolved inside list items too: home was given as id 3, the object named Home.
  EXPECT_EQ(e->records[0].home.get(), level->Find("O/Home"));
  EXPECT_EQ(e->records[0].hp, 10);  // not given: the default
  EXPECT_EQ(e->records[1].levels, std::vector<int>{7});
  EXPECT_EQ(e->records[1].hp, 99);
  ASSERT_EQ(e->targets.size(), 1u);
  EXPECT_EQ(e->targets[0].get(), level->Find("O/First"));
}

}  // namespace

namespace {

// Level files that reach themselves again while they load.
TEST_F(Tiled, ALevelThatNamesItselfLoadsOnce) {
  // The file is written at run time because it has to contain its own full path.
  std::string dir = ::testing::TempDir();
  std::string file = dir + "/self_level.tmj";
  // Object 1 asks for layer G of the file that is being loaded, which leads back into the same
  // load; without a stop this would recurse until the stack runs out. There is no layer G, as the
  // only layer is named O. Object 2 refers by path to the level root, which is named after the
  // file without its extension.
  std::string map = R"({"width": 1, "height": 1, "layers": [{"type": "objectgroup", "name": "O", "objects": [
    {"id": 1, "type": "TileLayerHolder", "properties": [{"name": "TileLayerHolder.layer", "type": "string",
     "value": ")" + file +
                    R"(#G"}]},
    {"id": 2, "type": "Everything", "properties": [{"name": "Everything.target", "type": "string",
     "value": "/self_level"}]}]}]})";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(map.c_str(), f);
  // Closing flushes the buffered text, so it must come before Load opens the file.
  std::fclose(f);
  SceneObject* level = TiledMap::Load(file);
  ASSERT_NE(level, nullptr);
  // An object without a name is found under its type, here Everything. Its target must be the
  // level that Load returned, not one made by an inner load.
  EXPECT_EQ(level->Find("O/Everything")->Get<Everything>()->target.get(), level);
  // An upper bound: the layer that cannot be had may be reported, but messages must not pile up
  // with nested attempts.
  EXPECT_LE(world.logs().CountAtLeast(log::Level::Warn), 2);
  std::remove(file.c_str());
}

}  // namespace
