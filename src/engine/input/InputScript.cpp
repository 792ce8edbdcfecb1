/*
 * Turns input timelines from JSON into frames in memory and back. Load parses the text and passes
 * it to FromJson, which checks each entry, drops the bad parts with a warning, then sorts and
 * merges the rest. The result has ascending frame numbers with one entry for each, and the binary
 * searches in At and Find depend on that order. ToJson and Save go the other way and write a form
 * that FromJson reads.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A timeline of many bad entries names the first few and counts the rest, so that a broken file
// cannot flood the log.
constexpr int kWarningsShown = 20;
// Counts the problems of one FromJson call, which sets it back to zero at its start. Each thread
// has its own count, so loads on different threads do not mix.
thread_local int warnings = 0;

// Counts a problem even when it is past the limit and not logged, because FromJson reports the
// surplus at the end.
void Warn(const std::string& file, const std::string& where, const std::string& what) {
  if (++warnings <= kWarningsShown) log::Warn("{}: {}: {}", file, where, what);
}

// Appends the keys not yet present, keeping the order in which they were first seen.
void AddKeys(std::vector<Key>& into, const std::vector<Key>& keys) {
  for (Key k : keys)
    if (std::find(into.begin(), into.end(), k) == into.end()) into.push_back(k);
}

// A bad element costs only itself: the other keys of the list are still read. Repeated names are
// dropped without a warning.
void ReadKeys(const Json& list, std::vector<Key>& out, const std::string& file, const std::string& where) {
  if (!list.is_array()) {
    Warn(file, where, "expected a list of key names");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Key k = Key::None;
    // The string test must come first, since get would throw on another type. "None" is a name
    // KeyFromName accepts, so it is turned away here separately.
    if (!list[i].is_string() || !KeyFromName(list[i].get<std::string>(), k) || k == Key::None) {
      Warn(file, where + "/" + std::to_string(i), "unknown key " + list[i].dump());
      continue;
    }
    if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
  }
}

// On false the pointer may be half filled, so callers add it to the frame only on true.
bool ReadPointer(const Json& p, InputScriptPointer& out, const std::string& file, const std::string& where) {
  // The Json is const here, where brackets on a missing member are undefined behaviour, so
  // contains goes first. The range is checked in 64 bits before the id is narrowed to int.
  if (!p.is_object() || !p.contains("id") || !p["id"].is_number_integer() || p["id"].get<int64_t>() < 0 ||
      p["id"].get<int64_t>() > 1000) {
    Warn(file, where, "a pointer needs an \"id\" from 0 to 1000");
    return false;
  }
  out.id = p["id"].get<int>();
  bool hasX = p.contains("x"), hasY = p.contains("y");
  if (hasX != hasY || (hasX && (!p["x"].is_number() || !p["y"].is_number()))) {
    Warn(file, where, "\"x\" and \"y\" go together, as numbers");
    return false;
  }
  if (hasX) {
    out.hasPosition = true;
    out.position = {p["x"].get<float>(), p["y"].get<float>()};
  }
  // The types are checked before the value calls below, which throw when a member is present but
  // is not a boolean.
  for (const char* key : {"down", "up"})
    if (p.contains(key) && !p[key].is_boolean()) {
      Warn(file, where + "/" + key, "expected true or false");
      return false;
    }
  out.down = p.value("down", false);
  out.up = p.value("up", false);
  if (out.down && out.up) {
    Warn(file, where, "a pointer goes down or up, not both, in one entry");
    return false;
  }
  if (out.down && !out.hasPosition) {
    Warn(file, where, "a pointer going down needs \"x\" and \"y\"");
    return false;
  }
  return true;
}

}  // namespace

// The search stops at the first entry not before `frame`, which is also where a new one belongs:
// with frames 10 and 20, asking for 14 inserts before 20. The insertion can move the other
// entries, so references from earlier calls must not be kept across it.
InputScriptFrame& InputScript::At(int64_t frame) {
  auto it = std::lower_bound(frames.begin(), frames.end(), frame,
                             [](const InputScriptFrame& f, int64_t n) { return f.frame < n; });
  if (it != frames.end() && it->frame == frame) return *it;
  InputScriptFrame f;
  f.frame = frame;
  return *frames.insert(it, std::move(f));
}

// Same search as At, but adds nothing and gives null for a frame without an entry. The pointer
// leads into `frames` and holds only until that vector changes.
const InputScriptFrame* InputScript::Find(int64_t frame) const {
  auto it = std::lower_bound(frames.begin(), frames.end(), frame,
                             [](const InputScriptFrame& f, int64_t n) { return f.frame < n; });
  return it != frames.end() && it->frame == frame ? &*it : nullptr;
}

InputScript InputScript::FromJson(const Json& j, const std::string& file) {
  InputScript s;
  warnings = 0;
  if (j.is_object() && j.contains("seed")) {
    // Seeds use the whole 64-bit range, so a number above 2^53 must be read as an integer.
    const Json& v = j["seed"];
    // The parser stores whole numbers of 0 or more as unsigned; the second test admits a signed
    // value, as Json built in code can hold.
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0))
      s.seed = v.get<uint64_t>();
    else
      Warn(file, "/seed", "expected a whole number of 0 or more, got " + v.dump());
  }
  if (j.is_object() && j.contains("level")) {
    const Json& v = j["level"];
    if (v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= INT32_MAX)
      s.level = v.get<int>();
    else
      Warn(file, "/level", "expected a level number of 1 or more, got " + v.dump());
  }
  // A seed or level already read is kept even when there is no frame list.
  if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array()) {
    Warn(file, "/frames", "expected a list of frames");
    return s;
  }
  const Json& list = j["frames"];
  // Entries may come in any order and one frame may have several: read them all, sort once by
  // frame (keeping file order within a frame), then merge, so a long timeline loads in
  // O(n log n).
  std::vector<InputScriptFrame> entries;
  entries.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string where = "/frames/" + std::to_string(i);
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
        e["frame"].get<int64_t>() < 0) {
      Warn(file, where + "/frame", "expected a frame number of 0 or more");
      continue;
    }
    InputScriptFrame f;
    f.frame = e["frame"].get<int64_t>();
    if (e.contains("down")) ReadKeys(e["down"], f.down, file, where + "/down");
    if (e.contains("up")) ReadKeys(e["up"], f.up, file, where + "/up");
    // An entry may have both "pointer" and "pointers"; the single one then comes first.
    if (e.contains("pointer")) {
      InputScriptPointer p;
      if (ReadPointer(e["pointer"], p, file, where + "/pointer")) f.pointers.push_back(p);
    }
    if (e.contains("pointers")) {
      if (!e["pointers"].is_array()) {
        Warn(file, where + "/pointers", "expected a list");
      } else {
        for (size_t k = 0; k < e["pointers"].size(); ++k) {
          InputScriptPointer p;
          if (ReadPointer(e["pointers"][k], p, file, where + "/pointers/" + std::to_string(k)))
            f.pointers.push_back(p);
        }
      }
    }
    // An entry with nothing valid left is dropped, so a bare frame number does not lengthen the
    // timeline or move lastFrame.
    if (!f.empty()) entries.push_back(std::move(f));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const InputScriptFrame& a, const InputScriptFrame& b) { return a.frame < b.frame; });
  // Equal frame numbers are now neighbours, so comparing with the last merged frame is enough:
  // entries 5, 9, 5 were sorted to 5, 5, 9 and become frames 5 and 9. Keys are joined without
  // repeats, but every pointer entry is kept, since one pointer can take several steps in a frame.
  for (InputScriptFrame& f : entries) {
    if (s.frames.empty() || s.frames.back().frame != f.frame) {
      s.frames.push_back(std::move(f));
      continue;
    }
    InputScriptFrame& into = s.frames.back();
    AddKeys(into.down, f.down);
    AddKeys(into.up, f.up);
    into.pointers.insert(into.pointers.end(), f.pointers.begin(), f.pointers.end());
  }
  if (warnings > kWarningsShown)
    log::Warn("{}: {} more problem(s) in this timeline not shown", file, warnings - kWarningsShown);
  return s;
}

// Null means only that the file could not be opened or parsed. Valid JSON of the wrong shape still
// gives a timeline, possibly with no frames.
std::optional<InputScript> InputScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    log::Error("{}: input timeline not found", path);
    return std::nullopt;
  }
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    log::Error("{}: input timeline is not valid JSON", path);
    return std::nullopt;
  }
  return FromJson(j, path);
}

// Leaves out whatever FromJson would fill in by default, such as empty key lists and false flags.
// Pointers go under "pointers" even when there is only one.
Json InputScript::ToJson() const {
  Json list = Json::array();
  for (const InputScriptFrame& f : frames) {
    if (f.empty()) continue;
    Json e = Json::object();
    e["frame"] = f.frame;
    auto names = [](const std::vector<Key>& keys) {
      Json a = Json::array();
      for (Key k : keys) a.push_back(KeyName(k));
      return a;
    };
    if (!f.down.empty()) e["down"] = names(f.down);
    if (!f.up.empty()) e["up"] = names(f.up);
    if (!f.pointers.empty()) {
      Json ps = Json::array();
      for (const InputScriptPointer& p : f.pointers) {
        Json o = {{"id", p.id}};
        if (p.hasPosition) {
          o["x"] = p.position.x;
          o["y"] = p.position.y;
        }
        if (p.down) o["down"] = true;
        if (p.up) o["up"] = true;
        ps.push_back(std::move(o));
      }
      e["pointers"] = std::move(ps);
    }
    list.push_back(std::move(e));
  }
  Json out = Json::object();
  // This tests whether a seed is present, not its value, so a seed of 0 is written too.
  if (seed) out["seed"] = *seed;
  if (level) out["level"] = *level;
  out["frames"] = std::move(list);
  return out;
}

bool InputScript::Save(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  if (out) out << ToJson().dump(1) << "\n";
  // Testing the stream again after the write lets a failed open and an error met while writing
  // share one log line.
  if (!out) {
    log::Error("{}: cannot write the input recording", path);
    return false;
  }
  return true;
}

}  // namespace engine
