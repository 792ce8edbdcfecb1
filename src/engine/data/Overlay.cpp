/*
 * Lays JSON over a record by passing it to ReadFields with unknown-field warnings off, so the
 * context's warning count can serve as the result; text is parsed first, then takes the same path.
 */
#include "engine/data/Overlay.h"

#include "engine/data/AssetFiles.h"

namespace engine {

int Overlay(void* record, const std::vector<FieldInfo>& fields, const Json& json, const std::string& source) {
  FieldContext ctx;
  ctx.file = source;
  ctx.warnUnknownFields = false;
  if (!json.is_object()) {
    ctx.Warn("expected an object; nothing changed");
    return -1;
  }
  ReadFields(record, fields, json, ctx);
  return ctx.warnings;
}

int OverlayText(void* record, const std::vector<FieldInfo>& fields, std::string_view text,
                const std::string& source) {
  auto j = AssetFiles::ParseJson(text, source);
  if (!j) return -1;
  return Overlay(record, fields, *j, source);
}

}  // namespace engine
