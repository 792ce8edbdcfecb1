#pragma once
// Marks an object the hero never slides on or jumps off as a wall, even where it is solid at the
// side (bridges, loose objects that fall under gravity).

namespace game {

class INotAWall {
 public:
  virtual ~INotAWall() = default;
};

}  // namespace game
