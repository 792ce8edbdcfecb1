#pragma once
// Writes a JSON document over a record field by field, through the record's declared fields (the
// remote document over the built-in one):
//   - a key that is absent leaves its field as it was;
//   - a key that names no field is ignored without a word;
//   - a nested record is merged field by field, by the same rules;
//   - an array replaces the whole list;
//   - a value of the wrong type keeps the old value and logs one warning naming the key.
// `source` names the document in log lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// Returns the number of values that were refused (wrong type), or -1 when `json` is not an object.
int Overlay(void* record, const std::vector<FieldInfo>& fields, const Json& json, const std::string& source);

template <Record R>
int Overlay(R& record, const Json& json, const std::string& source = "overlay") {
  return Overlay(static_cast<void*>(&record), FieldTraits<R>::List(), json, source);
}

// Same, from JSON text; malformed text changes nothing and logs one line. -1 on such text.
int OverlayText(void* record, const std::vector<FieldInfo>& fields, std::string_view text,
                const std::string& source);

template <Record R>
int OverlayText(R& record, std::string_view text, const std::string& source = "overlay") {
  return OverlayText(static_cast<void*>(&record), FieldTraits<R>::List(), text, source);
}

}  // namespace engine
