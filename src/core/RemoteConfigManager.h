#pragma once
// Holder of the tuning document. One persistent object made in the boot scene: the first one
// becomes Instance and survives scene changes; later copies remove their own object. Until a
// fetched document is applied, jsnData is the built-in document assets/config/remote_default.json.
#include <string>

#include "core/JsonDatasClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RemoteConfigManager : public engine::Component {
 public:
  static constexpr const char* kBuiltInDocument = "config/remote_default.json";

  static engine::Ref<RemoteConfigManager> Instance;

  JsonDatasClass jsnData;
  bool IsDevelopment = true;
  bool isPopup = false;  // a modal popup (network, update, shortage) is open
  int buyLivePrice = 50;
  int buyDartPrice = 5;
  int buyLivesValue = 1;  // kept, not read
  int buyDartValue = 1;   // kept, not read
  bool isDownloaded = false;

  static void DeclareFields(engine::Fields<RemoteConfigManager>& f);

  void OnCreate() override;

  // Overwrites jsnData field by field from a fetched document.
  bool ApplyDocument(const engine::Json& j, const std::string& label);

  // The built-in document, read once from the assets folder. A missing or malformed file has been
  // logged and yields a document of zeros.
  static const JsonDatasClass& BuiltIn();
  // Reads the built-in document afresh (tests that point the assets folder elsewhere).
  static JsonDatasClass LoadBuiltIn();
  // The document in force: the manager's when one exists, else the built-in one (a level scene
  // started on its own, without the boot scene).
  static const JsonDatasClass& Document();
};

}  // namespace game
