/*
 * Builds animator controllers from JSON files and keeps the loaded ones in a cache by path. Load
 * resolves the path, parses the file and hands it to FromJson, which lets a Reader fill the
 * controller section by section. The sections depend on each other: states look up clips, and
 * transitions look up states and parameters, so the reading order is fixed. Names are turned into
 * list positions while reading, which is what the animator works with at run time. Most bad
 * entries cost only themselves and a warning; a file that cannot be read or parsed, is not an
 * object, or leaves no usable state gives null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/FolderBounds.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Never destroyed: controllers hold sprites, whose textures must not outlive the renderer's own
// tables at exit.
std::unordered_map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AnimatorController>>();
  return *cache;
}

// Relative paths are taken from the assets folder; absolute ones pass unchanged.
std::string ResolvePath(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(SB_ASSETS_DIR) / p).string();
}

// Reads one file, reporting each bad entry once with its place in the file.
struct Reader {
  // Both are references, so a Reader must not outlive the FromJson call that creates it.
  const std::string& file;
  AnimatorController& c;

  void Warn(const std::string& where, const std::string& what) const {
    log::Warn("{}: {}: {}", file, where, what);
  }

  // An absent key leaves `out` alone and still returns true, so callers put the default in `out`
  // beforehand. False means the key is there with the wrong type, and `out` is again untouched.
  bool Number(const Json& j, const char* key, float& out, const std::string& where) const {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number()) {
      Warn(where + "/" + key, "expected a number");
      return false;
    }
    out = v.get<float>();
    return true;
  }

  // Reports through `dims` how many numbers were given: 1 for a plain number, otherwise the length
  // of the list. With two numbers z keeps the caller's value. On failure `out` may be partly
  // written, so it must be dropped.
  bool ReadVec(const Json& v, vec3& out, int& dims) const {
    if (v.is_number()) {
      out = vec3(v.get<float>(), 0.0f, 0.0f);
      dims = 1;
      return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      out[static_cast<int>(i)] = v[i].get<float>();
    }
    dims = static_cast<int>(v.size());
    return true;
  }

  // Has to run before Transitions, whose conditions refer to parameters by position. A wrong
  // default costs only the default, whereas a bad name or type drops the whole parameter.
  void Parameters(const Json& list) {
    if (!list.is_array()) {
      Warn("/parameters", "expected a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      std::string where = "/parameters/" + std::to_string(i);
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
          p["name"].get<std::string>().empty()) {
        Warn(where, "a parameter needs a name");
        continue;
      }
      AnimatorParameter a;
      a.name = p["name"].get<std::string>();
      std::string type = p.value("type", std::string());
      // A missing default becomes JSON null, so leaving it out and writing null are both accepted
      // without a warning.
      const Json def = p.contains("default") ? p["default"] : Json();
      if (type == "bool") {
        a.type = ParameterType::Bool;
        if (def.is_boolean())
          a.defaultBool = def.get<bool>();
        else if (!def.is_null())
          Warn(where + "/default", "expected true or false");
      } else if (type == "int") {
        a.type = ParameterType::Int;
        // A number with a fraction such as 1.5 is refused rather than cut to 1.
        if (def.is_number_integer())
          a.defaultInt = def.get<int>();
        else if (!def.is_null())
          Warn(where + "/default", "expected a whole number");
      } else if (type == "float") {
        a.type = ParameterType::Float;
        if (def.is_number())
          a.defaultFloat = def.get<float>();
        else if (!def.is_null())
          Warn(where + "/default", "expected a number");
      } else if (type == "trigger") {
        a.type = ParameterType::Trigger;
      } else {
        Warn(where + "/type", "unknown parameter type \"" + type + "\" (bool, int, float or trigger)");
        // Conditions that name this parameter will fail later, and their transitions will be
        // dropped with them.
        continue;
      }
      if (c.FindParameter(a.name) >= 0) {
        Warn(where, "parameter \"" + a.name + "\" is declared twice");
        continue;
      }
      c.parameters.push_back(std::move(a));
      // Rebuilt after each addition, because the duplicate check above looks in the index and not
      // in the list.
      c.Index();
    }
  }

  // Appends the frames in playing order. Their count later sets the clip's default length, so each
  // entry skipped as not being a name also shortens the clip.
  void Frames(const Json& list, AnimationClip& clip, const std::string& atlas, const std::string& where) {
    if (!list.is_array()) {
      Warn(where, "expected a list of frame names");
      return;
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    // The atlas path comes from the file, so it is accepted only inside the assets folder, the
    // controller's own folder or the folder textures resolve to. A refusal leaves the clip without
    // frames.
    if (!atlas.empty() &&
        !FolderBounds::InsideAny(ResolvePath(atlas), {SB_ASSETS_DIR, FolderBounds::FolderOf(file),
                                                      FolderBounds::FolderOf(Texture::ResolvePath("x"))})) {
      Warn(where, "atlas \"" + atlas + "\" lies outside the game's folders; refused");
      return;
    }
    if (!atlas.empty()) sprites = Sprite::LoadAtlas(atlas);  // a missing atlas is reported there
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) {
        Warn(where + "/" + std::to_string(i), "expected a frame name");
        continue;
      }
      AnimationFrame f;
      f.name = list[i].get<std::string>();
      // Without an atlas the frames keep only their names, yet they still count for timing and
      // currentFrameName.
      if (!sprites.empty()) {
        auto it = std::find_if(sprites.begin(), sprites.end(), [&](auto& s) { return s->name == f.name; });
        if (it != sprites.end())
          f.sprite = *it;
        else
          Warn(where + "/" + std::to_string(i), "no frame \"" + f.name + "\" in atlas " + atlas);
      }
      // A frame missing from the atlas keeps its slot with no sprite, so later frames stay on
      // time; the animator then leaves the previous picture up.
      clip.frames.push_back(std::move(f));
    }
  }

  // A track is taken whole or not at all: one bad key drops it, since the remaining keys would
  // describe a different motion.
  void Tracks(const Json& list, AnimationClip& clip, const std::string& where) {
    if (!list.is_array()) {
      Warn(where, "expected a list of tracks");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& t = list[i];
      std::string w = where + "/" + std::to_string(i);
      if (!t.is_object()) {
        Warn(w, "expected a track object");
        continue;
      }
      AnimationTrack track;
      track.path = t.value("path", std::string());
      std::string prop = t.value("property", std::string());
      if (prop == "position")
        track.property = TrackProperty::Position;
      else if (prop == "rotation")
        track.property = TrackProperty::Rotation;
      else if (prop == "scale")
        track.property = TrackProperty::Scale;
      else {
        Warn(w + "/property", "unknown property \"" + prop + "\" (position, rotation or scale)");
        continue;
      }
      if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
        Warn(w + "/keys", "expected a list of keys");
        continue;
      }
      bool ok = true;
      // Starts at the least each property allows; a three-number key below raises it to 3 for the
      // whole track.
      track.dimensions = track.property == TrackProperty::Rotation ? 1 : 2;
      for (size_t k = 0; k < t["keys"].size() && ok; ++k) {
        const Json& key = t["keys"][k];
        AnimationKey ak;
        int dims = 0;
        // The last test ties the shape to the property: rotation takes a single number, while
        // position and scale must not.
        if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("value") ||
            !ReadVec(key["value"], ak.value, dims) ||
            (track.property == TrackProperty::Rotation) != (dims == 1)) {
          Warn(w + "/keys/" + std::to_string(k),
               track.property == TrackProperty::Rotation
                   ? "expected {\"time\": t, \"value\": degrees}"
                   : "expected {\"time\": t, \"value\": [x, y] or [x, y, z]}");
          ok = false;
          break;
        }
        ak.time = key["time"].get<float>();
        if (track.property != TrackProperty::Rotation) track.dimensions = std::max(track.dimensions, dims);
        // If another key makes the track three-dimensional, a two-number scale key must bring a
        // neutral z, or it would flatten the object to 0.
        if (dims == 2 && track.property == TrackProperty::Scale) ak.value.z = 1.0f;
        track.keys.push_back(ak);
      }
      if (!ok) continue;
      // Sample searches the keys by time and needs them sorted. A stable sort keeps keys of equal
      // time in file order, so two keys at 0.5 s make a jump from the first value to the second.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
      clip.tracks.push_back(std::move(track));
    }
  }

  // Needs clip.length to be final, because event times are checked against it.
  void Events(const Json& list, AnimationClip& clip, const std::string& where) {
    if (!list.is_array()) {
      Warn(where, "expected a list of events");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      std::string w = where + "/" + std::to_string(i);
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
          !e["method"].is_string() || e["method"].get<std::string>().empty()) {
        Warn(w, "an event needs a \"time\" and a \"method\"");
        continue;
      }
      AnimationEvent ev;
      ev.time = e["time"].get<float>();
      ev.method = e["method"].get<std::string>();
      if (e.contains("arg")) ev.arg = Value::FromJson(e["arg"]);
      if (ev.time < 0.0f || ev.time > clip.length + 1e-5f) {
        Warn(w + "/time",
             "outside the clip (0.." + std::to_string(clip.length) + " s); moved to its nearest end");
        ev.time = std::clamp(ev.time, 0.0f, clip.length);
      }
      clip.events.push_back(std::move(ev));
    }
    // The animator fires events in list order, so this gives time order within a pass; events at
    // the same time keep their file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  // Within a clip the order is fixed: the frame rate and frames give the length, and only then can
  // the events be checked against it.
  void Clips(const Json& list, const std::string& atlas) {
    if (!list.is_array()) {
      Warn("/clips", "expected a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string where = "/clips/" + std::to_string(i);
      if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        Warn(where, "a clip needs a name");
        continue;
      }
      AnimationClip clip;
      clip.name = j["name"].get<std::string>();
      Number(j, "fps", clip.fps, where);
      // The rate divides the frame count below, so 0 must not get through.
      if (clip.fps <= 0.0f) {
        Warn(where + "/fps", "must be above 0; 12 is used");
        clip.fps = 12.0f;
      }
      // A clip may name its own atlas; otherwise it uses the controller's.
      std::string clipAtlas = j.value("atlas", atlas);
      if (j.contains("frames")) Frames(j["frames"], clip, clipAtlas, where + "/frames");
      // Six frames at 12 fps give 0.5 s. An authored length of 1 s would hold the sixth frame for
      // the rest, as FrameAt stops at the last index.
      clip.length = static_cast<float>(clip.frames.size()) / clip.fps;
      float authored = -1.0f;
      // Number also returns true for an absent key, so the second test keeps the -1 placeholder
      // from being reported as a negative length.
      if (Number(j, "length", authored, where) && j.contains("length")) {
        if (authored >= 0.0f)
          clip.length = authored;
        else
          Warn(where + "/length", "must not be negative");
      }
      if (j.contains("tracks")) Tracks(j["tracks"], clip, where + "/tracks");
      if (j.contains("events")) Events(j["events"], clip, where + "/events");
      // Clip names are not checked for repeats; FindClip returns the first match, so a later clip
      // of the same name is out of reach by name.
      c.clips.push_back(std::move(clip));
    }
  }

  // Runs after Clips, since each state stores its clip's position in that list.
  void States(const Json& list) {
    if (!list.is_array() || list.empty()) {
      Warn("/states", "expected a list of at least one state");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string where = "/states/" + std::to_string(i);
      if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        Warn(where, "a state needs a name");
        continue;
      }
      AnimatorState s;
      s.name = j["name"].get<std::string>();
      if (c.FindState(s.name) >= 0) {
        Warn(where, "state \"" + s.name + "\" is declared twice");
        continue;
      }
      if (j.contains("clip")) {
        // An unknown clip name leaves -1 and the state is still kept, so transitions to it stay
        // valid; it just plays nothing.
        if (!j["clip"].is_string() || (s.clip = c.FindClip(j["clip"].get<std::string>())) < 0)
          Warn(where + "/clip", "no clip named " + j["clip"].dump());
      }
      Number(j, "speed", s.speed, where);
      if (j.contains("loop")) {
        if (j["loop"].is_boolean())
          s.loop = j["loop"].get<bool>();
        else
          Warn(where + "/loop", "expected true or false");
      }
      c.states.push_back(std::move(s));
      // Lets the next round's duplicate check find this state.
      c.Index();
    }
  }

  // Fills `out` from one condition and returns whether its operator suits the parameter's type. On
  // false `out` may be half filled and must not be used.
  bool Condition(const Json& j, AnimatorCondition& out, const std::string& where) const {
    if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string()) {
      Warn(where, "a condition needs a \"parameter\"");
      return false;
    }
    std::string name = j["parameter"].get<std::string>();
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) {
      Warn(where + "/parameter", "no parameter named \"" + name + "\"");
      return false;
    }
    ParameterType type = c.parameters[static_cast<size_t>(out.parameter)].type;
    static const std::pair<const char*, ConditionMode> ops[] = {{"greater", ConditionMode::Greater},
                                                                {"less", ConditionMode::Less},
                                                                {"equals", ConditionMode::Equals},
                                                                {"notEquals", ConditionMode::NotEquals}};
    // Counts the operators given, so that an entry with both "greater" and "less" is refused
    // instead of the last one winning.
    int found = 0;
    for (auto& [key, mode] : ops)
      if (j.contains(key)) {
        ++found;
        if (!j[key].is_number()) {
          Warn(where + "/" + key, "expected a number");
          return false;
        }
        out.mode = mode;
        out.threshold = j[key].get<float>();
      }
    if (j.contains("is")) {
      ++found;
      if (!j["is"].is_boolean()) {
        Warn(where + "/is", "expected true or false");
        return false;
      }
      out.mode = j["is"].get<bool>() ? ConditionMode::If : ConditionMode::IfNot;
    }
    bool ok = false;
    // Holds compares Equals and NotEquals against the int slot only, which is why a float may use
    // just "greater" and "less".
    switch (type) {
      case ParameterType::Trigger:
        ok = found == 0;
        break;
      case ParameterType::Bool:
        ok = found == 1 && j.contains("is");
        break;
      case ParameterType::Int:
        ok = found == 1 && !j.contains("is");
        break;
      case ParameterType::Float:
        ok = found == 1 && (out.mode == ConditionMode::Greater || out.mode == ConditionMode::Less) &&
             !j.contains("is");
        break;
    }
    if (!ok) {
      // Indexed by the parameter type's numeric value, so the order here must follow the
      // ParameterType enum.
      static const char* hint[] = {"a bool takes \"is\": true or false",
                                   "an int takes one of \"equals\", \"notEquals\", \"greater\", \"less\"",
                                   "a float takes \"greater\" or \"less\"", "a trigger takes no operator"};
      Warn(where, "condition does not suit parameter \"" + name + "\": " + hint[static_cast<int>(type)]);
    }
    // A set trigger is a true bool slot, so the plain If test covers it.
    if (type == ParameterType::Trigger) out.mode = ConditionMode::If;
    return ok;
  }

  // Reads both lists; `any` picks the target list and whether a "from" state is needed. File order
  // is kept, and it decides which transition wins when several hold.
  void Transitions(const Json& list, bool any) {
    const char* key = any ? "/anyState" : "/transitions";
    if (!list.is_array()) {
      Warn(key, "expected a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string where = std::string(key) + "/" + std::to_string(i);
      if (!j.is_object()) {
        Warn(where, "expected a transition object");
        continue;
      }
      AnimatorTransition t;
      // Turns a state name into its position, warning and returning false when it is missing, not
      // a string or unknown.
      auto stateRef = [&](const char* field, int& out) {
        if (!j.contains(field) || !j[field].is_string() ||
            (out = c.FindState(j[field].get<std::string>())) < 0) {
          Warn(where + "/" + field, j.contains(field) ? "no state named " + j[field].dump() : "missing");
          return false;
        }
        return true;
      };
      if (!any && !stateRef("from", t.from)) continue;
      if (!stateRef("to", t.to)) continue;
      bool ok = true;
      if (j.contains("conditions")) {
        if (!j["conditions"].is_array()) {
          Warn(where + "/conditions", "expected a list");
          continue;
        }
        for (size_t k = 0; k < j["conditions"].size() && ok; ++k) {
          AnimatorCondition cond;
          ok = Condition(j["conditions"][k], cond, where + "/conditions/" + std::to_string(k));
          if (ok) t.conditions.push_back(cond);
        }
      }
      if (!ok) continue;  // a transition missing one of its conditions would fire too early
      // A null exit time is treated like an absent one.
      if (j.contains("exitTime") && !j["exitTime"].is_null()) {
        if (!j["exitTime"].is_number() || j["exitTime"].get<float>() < 0.0f) {
          Warn(where + "/exitTime", "expected a number of at least 0");
          continue;
        }
        t.hasExitTime = true;
        // May lie above 1: the animator then counts whole passes since the state was entered, so
        // 2.5 waits two and a half passes of a looping clip.
        t.exitTime = j["exitTime"].get<float>();
      }
      // With neither, Holds would be true on every check and the state would be left on its first
      // advance.
      if (!t.hasExitTime && t.conditions.empty()) {
        Warn(where, "a transition needs conditions or an exit time");
        continue;
      }
      Number(j, "offset", t.offset, where);
      t.offset = std::clamp(t.offset, 0.0f, 1.0f);
      // Off unless asked for, so an any-state transition does not keep restarting its own target.
      if (any) t.toSelf = j.value("toSelf", false);
      (any ? c.anyState : c.transitions).push_back(std::move(t));
    }
  }
};

}  // namespace

// Has to be called after each change to the parameters or states, or FindParameter and FindState
// answer from old positions. Where two entries share a name, emplace keeps the first.
void AnimatorController::Index() {
  parameterIndex_.clear();
  stateIndex_.clear();
  for (size_t i = 0; i < parameters.size(); ++i)
    parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
  for (size_t i = 0; i < states.size(); ++i) stateIndex_.emplace(states[i].name, static_cast<int>(i));
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(std::string(name));
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
  auto it = stateIndex_.find(std::string(name));
  return it == stateIndex_.end() ? -1 : it->second;
}

// Clips have no index; this walks the list and gives -1 when nothing matches.
int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives null for a state out of range or without a clip, so callers can pass -1 unchecked. The
// pointer leads into the clips list and is good only while that list is unchanged.
const AnimationClip* AnimatorController::clipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[static_cast<size_t>(state)].clip;
  return c >= 0 && c < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(c)] : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& file) {
  auto c = std::make_shared<AnimatorController>();
  if (!j.is_object()) {
    log::Error("{}: expected a JSON object", file);
    return nullptr;
  }
  Reader r{file, *c};
  std::string atlas = j.value("atlas", std::string());
  if (j.contains("parameters")) r.Parameters(j["parameters"]);
  if (j.contains("clips")) r.Clips(j["clips"], atlas);
  if (j.contains("states")) r.States(j["states"]);
  // Checked before the transitions are read, as the animator needs at least one state to enter.
  if (c->states.empty()) {
    log::Error("{}: /states: the controller has no state", file);
    return nullptr;
  }
  if (j.contains("transitions")) r.Transitions(j["transitions"], false);
  if (j.contains("anyState")) r.Transitions(j["anyState"], true);
  if (j.contains("defaultState")) {
    // Anything but the name of a known state becomes -1, which is reported and leaves defaultState
    // as it was.
    int d = j["defaultState"].is_string() ? c->FindState(j["defaultState"].get<std::string>()) : -1;
    if (d < 0)
      r.Warn("/defaultState", "no state named " + j["defaultState"].dump() + "; the first state is used");
    else
      c->defaultState = d;
  }
  return c;
}

// Callers using the same path share one controller, so changing it affects all of them. The key is
// the path as passed in, not the resolved file, so two spellings of one file load twice.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string file = ResolvePath(path);
  std::ifstream in(file);
  if (!in) {
    log::Error("{}: animator controller not found", file);
    return nullptr;  // not remembered: a file put right loads on the next try
  }
  // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
  // next.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    log::Error("{}: animator controller is not valid JSON", file);
    return nullptr;
  }
  auto c = FromJson(j, file);
  if (!c) return nullptr;
  c->assetPath = path;
  // Reached only on success, so a file that failed to parse or had no state is also read again on
  // the next call.
  cache[path] = c;
  return c;
}

// Drops only the cache's own references: controllers still held elsewhere live on, and the next
// Load of their path builds a separate new one.
void AnimatorController::ClearCache() {
  Cache().clear();
}

}  // namespace engine
