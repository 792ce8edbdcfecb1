#pragma once
// How a shown advert ended, as the ad controller reads it from the network.
#include "engine/services/IAdNetwork.h"

namespace game {

enum class WatchAdResult { Finished = 0, Failed = 1, Skipped = 2 };

inline WatchAdResult ToWatchAdResult(engine::AdOutcome o) {
  switch (o) {
    case engine::AdOutcome::Finished:
      return WatchAdResult::Finished;
    case engine::AdOutcome::Skipped:
      return WatchAdResult::Skipped;
    case engine::AdOutcome::Failed:
      break;
  }
  return WatchAdResult::Failed;
}

}  // namespace game
