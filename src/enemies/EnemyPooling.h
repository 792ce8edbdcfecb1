#pragma once
// What enemies share for their effects and templates: a pooled copy placed somewhere, and one log
// line for a template that is missing, however often it is asked for. A level with twenty enemies
// and no health-bar template says so once, and no hit floods the log.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// Logs `message` as an error the first time it is reported; false when it was reported before.
bool ReportMissingOnce(const std::string& message);
// Forgets what was reported (tests start afresh).
void ForgetReportedMissing();

// The next pooled copy of `effect` moved to `at` and switched on (or left off when `activate` is
// false). Nothing without a template; a template the pool does not hold, or no pool, is reported
// once and yields nothing.
engine::SceneObject* PlacePooled(const engine::Ref<engine::SceneObject>& effect, engine::vec3 at,
                                 bool activate = true);

}  // namespace game
