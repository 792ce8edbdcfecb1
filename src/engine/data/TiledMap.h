#pragma once
// Levels made in the Tiled editor (assets/levels/*.tmj, JSON, orthogonal; 32 px = 1 world unit,
// y up, the map's bottom-left corner at the origin). A map becomes a template: a root object
// named after the file, carrying TiledMapInfo, with one child per layer in the editor's order.
//
// Tile layers: the layer's object has a TileLayerHolder with the layer's cells, and the tile
// collider ("TilemapCollider", for layers that collide) and tile renderer ("TilemapRenderer")
// when those component types exist. A tile collides through its tileset properties:
//   solid (bool)                 a full square
//   through (bool, or "Through") a one-way platform, solid from above
//   slope (bool), slopeAngle     a slope of that angle in degrees (45 when not given; an angle
//                                alone also makes a slope); slopeRising true (the default) is
//                                high on the right, or slopeSide "left"/"right"; a tile mirrored
//                                horizontally turns the side
// A layer collides when one of its tiles does, unless its property "collides" says otherwise;
// its properties "layer" (physics layer name, default "Ground"), "sortingLayer" and
// "sortingOrder" are used as named.
//
// Object layers: each object becomes a scene object under its layer's object. Its class (type)
// names a prefab ("enemies/Walker") to copy, else a component type to add. Rectangles and
// ellipses get a MapArea (centred on the object), polylines and polygons a MapPath, tile objects
// stand on their bottom-left corner as in the editor; a tile object without a class of its own
// takes its tile's class when that names a prefab or component type.
// Custom properties override fields:
//   "ItemType.amount"            field `amount` of the object's ItemType (added when missing);
//                                "A.b.c" reaches field c of record field b
//   "amount"                     that field of the first component that has one
//   "tag", "layer", "active"     the object's own tag, layer (by name) and active flag
//   "TriggerObstacles.targets[0]", "...[1]"  the items of a list field, in order
// An object property refers to the object made from that editor object; a file property is a
// path relative to the map, turned into one relative to the assets folder. Map properties of the
// form "Type.field" do the same on the level's root object; all map properties are kept in
// TiledMapInfo.
//
// Anything the loader cannot use logs one line naming the file and the JSON path, and the rest
// of the map still loads.
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class SceneObject;

class TiledMap {
 public:
  static constexpr float kPixelsPerUnit = 32.0f;

  // Builds the level template of a map file (path relative to the assets folder, or absolute).
  // Null when the file cannot be read or parsed.
  static SceneObject* Load(const std::string& path);
  static SceneObject* FromText(std::string_view text, const std::string& file);
  static SceneObject* FromJson(const Json& map, const std::string& file);
};

}  // namespace engine
