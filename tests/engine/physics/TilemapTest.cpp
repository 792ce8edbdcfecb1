/*
 * Builds small tile maps from text drawings and checks the collision shapes that TilemapCollider
 * makes of them. Solid cells merge into rectangles, slope cells become slopes, and one-way cells
 * become strips, placed on a child object unless the map's own object is tagged "Through". The
 * tests look at the shape counts and also cast rays or probe points, so both the merging and the
 * final positions are covered. Cells are one unit wide, and the drawings' last row sits at the
 * bottom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PhysicsScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TilemapCollider.h"

using namespace engine;
using physics_test::NameOf;
using physics_test::PhysicsScene;

namespace {

// Rows from the top: '#' solid, '/' slope rising to the right, '\' falling, '=' one-way, '.' empty.
std::shared_ptr<TileLayer> Layer(std::vector<std::string> rows) {
  // Width comes from the first row alone, so there must be at least one row and all rows must be
  // equally long, or the cell count will not match width times height.
  auto l = std::make_shared<TileLayer>();
  l->name = "Ground";
  l->height = static_cast<int>(rows.size());
  l->width = static_cast<int>(rows[0].size());
  TileInfo solid{TileShape::Solid}, rise{TileShape::Slope, 45, true}, fall{TileShape::Slope, 45, false},
      through{TileShape::Through};
  l->tiles = {solid, rise, fall, through};
  // A cell holds 0 for empty or a position in the tile list counted from 1, so '#' gives 1 and
  // refers to the first entry. Reordering the list means changing these numbers too.
  for (auto& r : rows)
    for (char ch : r) l->cells.push_back(ch == '#' ? 1 : ch == '/' ? 2 : ch == '\\' ? 3 : ch == '=' ? 4 : 0);
  return l;
}

struct MergeCase {
  const char* name;
  std::vector<std::string> rows;
  size_t rects;
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

// The count alone could be right with the wrong area covered, so the centre of each cell is probed
// as well.
TEST_P(Merge, SolidTilesBecomeFewRectangles) {
  PhysicsScene scene;
  auto& tc = scene.Create("Ground").Add<TilemapCollider>();
  auto layer = Layer(GetParam().rows);
  tc.SetTileLayer(layer);
  EXPECT_EQ(tc.solidRects().size(), GetParam().rects);
  // Every solid cell is covered, every empty one is not.
  for (int y = 0; y < layer->height; ++y)
    for (int x = 0; x < layer->width; ++x) {
      vec2 c = layer->CellCenter(x, y);
      bool solid = GetParam().rows[y][x] == '#';
      EXPECT_EQ(Physics::OverlapPoint(c) != nullptr, solid) << x << "," << y;
    }
}

// Floor and Block are full rectangles and need one piece. In Steps the runs are 1, 2, 3 and 4
// cells long, so no two rows merge. Ring needs four pieces around its hole, since a larger
// rectangle would cover the empty centre.
INSTANTIATE_TEST_SUITE_P(Table, Merge,
                         ::testing::Values(MergeCase{"Floor", {"..........", "##########"}, 1},
                                           MergeCase{"Block", {"####", "####", "####"}, 1},
                                           MergeCase{"Steps", {"...#", "..##", ".###", "####"}, 4},
                                           MergeCase{"TwoIslands", {"##..##", "##..##"}, 2},
                                           MergeCase{"Empty", {"....", "...."}, 0},
                                           MergeCase{"Ring", {"###", "#.#", "###"}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tilemap, SlopesAndOneWayStrips) {
  PhysicsScene scene;
  SceneObject& ground = scene.Create("Ground");
  auto& tc = ground.Add<TilemapCollider>();
  auto layer = Layer({"....==..", "./#\\....", "########"});
  tc.SetTileLayer(layer);
  EXPECT_EQ(tc.slopes().size(), 2u);
  EXPECT_EQ(tc.throughStrips().size(), 1u);
  // Bottom row is y 0..1, the slope row y 1..2 with the rising slope in x 1..2.
  RaycastHit h = Physics::Raycast({1.75f, 5}, {0, -1}, 10);
  ASSERT_TRUE(h);
  // The slope climbs from (1, 1) to (2, 2), so x 1.75 meets it at y 1.75. The falling one drops
  // from (3, 2) to (4, 1), which gives 2 - 0.25 = 1.75 at x 3.25.
  EXPECT_NEAR(h.point.y, 1.75f, 1e-4f);
  EXPECT_NEAR(h.normal.x, -std::sqrt(0.5f), 1e-4f);
  h = Physics::Raycast({3.25f, 5}, {0, -1}, 10);  // falling slope in x 3..4
  EXPECT_NEAR(h.point.y, 1.75f, 1e-4f);
  EXPECT_GT(h.normal.x, 0.5f);
  // One-way strips sit on a child tagged "Through" so movers can tell them apart.
  h = Physics::Raycast({4.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->object().tag(), "Through");
  EXPECT_EQ(h.collider->object().parent(), &ground);
  EXPECT_NEAR(h.point.y, 3.0f, 1e-4f);
  EXPECT_EQ(ground.transform().childCount(), 1);
  // Setting the layer again reuses the child.
  tc.SetTileLayer(Layer({"==..", "####"}));
  EXPECT_EQ(ground.transform().childCount(), 1);
  // The new map has only two rows, so the strip's top is now at y 2.
  EXPECT_NEAR(Physics::Raycast({0.5f, 5}, {0, -1}, 10).point.y, 2.0f, 1e-4f);
  // The ray reaches down to y 2.5, far enough to hit the old strip at y 3 had it been left behind.
  EXPECT_FALSE(Physics::Raycast({4.5f, 5}, {0, -1}, 2.5f));
}

TEST(Tilemap, FlippedSlopeAndLayerOffset) {
  PhysicsScene scene;
  SceneObject& ground = scene.Create("Ground");
  ground.transform().SetPosition({10, 0, 0});
  auto layer = Layer({"/"});
  // One flag per cell. Mirrored, the slope falls from 1 to 0 across the cell, so at 0.25 it is
  // 0.75 high, and with the origin's 5 the hit is at 5.75.
  layer->flipX = {1};
  layer->origin = {0, 5};
  ground.Add<TilemapCollider>().SetTileLayer(layer);
  // Mirrored: high on the left. The layer sits at the object's position plus its origin.
  RaycastHit h = Physics::Raycast({10.25f, 10}, {0, -1}, 10);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.point.y, 5.75f, 1e-4f);
  EXPECT_GT(h.normal.x, 0.5f);
}

TEST(Tilemap, LayerTaggedThroughKeepsEverythingOnItself) {
  PhysicsScene scene;
  SceneObject& oneWay = scene.Create("OneWay");
  oneWay.SetTag("Through");
  oneWay.Add<TilemapCollider>().SetTileLayer(Layer({"===", "..."}));
  // The object already carries the tag that marks one-way ground, so no child is made.
  EXPECT_EQ(oneWay.transform().childCount(), 0);
  RaycastHit h = Physics::Raycast({1.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(h);
  EXPECT_EQ(&h.collider->object(), &oneWay);
}

TEST(Tilemap, BadLayerIsRefusedWithOneLine) {
  PhysicsScene scene;
  auto layer = Layer({"###"});
  // Leaves two cells for a layer that says it is 3 by 1. The mismatch must be logged once and
  // produce no shapes.
  layer->cells.pop_back();
  auto& tc = scene.Create("Ground").Add<TilemapCollider>();
  tc.SetTileLayer(layer);
  EXPECT_EQ(scene.logs().Count("Tile layer Ground"), 1);
  EXPECT_EQ(tc.solidRects().size(), 0u);
}

TEST(Tilemap, CopyKeepsTheLayer) {
  PhysicsScene scene;
  SceneObject& level = scene.runtime().CreateTemplate("Level");
  level.Add<TilemapCollider>().SetTileLayer(Layer({"=.#"}));
  SceneObject& copy = Clone(level, {0, 0, 0}, quat(1, 0, 0, 0));
  // The copy must have exactly one strip child; copying the child and also building a new one
  // would give two.
  EXPECT_EQ(copy.transform().childCount(), 1);
  EXPECT_NE(Physics::OverlapPoint({2.5f, 0.5f}), nullptr);
  RaycastHit h = Physics::Raycast({0.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->object().tag(), "Through");
}

}  // namespace
