#pragma once
// The text of the shipped tuning document (assets/config/remote_default.json) as it was when the
// game was built. The file on disk is read first; this copy stands in wherever the file is missing,
// is not JSON or holds a value of the wrong type.
namespace game {

extern const char* const kBuiltInDocumentText;

}  // namespace game
