#pragma once
// Holder of the tuning document. One persistent object made in the boot scene: the first one
// becomes Instance and survives scene changes; later copies remove their own object. Until a
// fetched document is applied, jsnData is the built-in document assets/config/remote_default.json.
//
// On creation it asks the remote configuration service for the document. A fresh one is laid over
// the built-in values; a kept one from an earlier run is laid over them too, and a start without
// either keeps the built-in values ("Data Not Loaded" is reported for both). Either way, 0.2 s later
// InItData acts on the document in force: the share and promotion pictures, the update offers, the
// coin prices of lives and darts, the reminder, the ads and the end of the boot.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonDatasClass.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/IRemoteConfig.h"

namespace engine {
class Texture;
}

namespace game {

class RemoteConfigManager : public engine::Component {
 public:
  static constexpr const char* kBuiltInDocument = "config/remote_default.json";
  // The key of the configuration under which the document sits.
  static constexpr const char* kDocumentKey = "vorizJson";

  static engine::Ref<RemoteConfigManager> Instance;

  // The configuration service's environments (deployment settings).
  static inline std::string Enviournment_Production = "3f6c2a9e-1b7d-4e58-9a0c-5d2e8f71b6a4";
  static inline std::string Enviournment_Development = "a8d41f07-6c3e-4b92-8e15-0f9b7c2d4e63";
  // The optional update was offered this run; the reminder was scheduled this run.
  static inline bool isAlreadyOpen = false;
  static inline bool isAlreadySend = false;
  static inline bool isAlreadyCreate = false;  // kept, not read
  static inline int dataNotLoadCount = 0;      // kept, not read
  // The version the update offers compare with the document's; the build's own unless a test
  // sets another.
  static std::string appVersion;

  JsonDatasClass jsnData;
  bool IsDevelopment = true;
  bool isPopup = false;  // a modal popup (network, update, shortage) is open
  int buyLivePrice = 50;
  int buyDartPrice = 5;
  int buyLivesValue = 1;  // kept, not read
  int buyDartValue = 1;   // kept, not read
  bool isDownloaded = false;
  std::shared_ptr<engine::Texture> shareImageTex;
  std::shared_ptr<engine::Texture> appPromoOpenImage;
  // This run's promotion.
  std::string inAppPromoTitle;
  std::string inAppPromoImageURL;
  std::string appOpenURL;

  static void DeclareFields(engine::Fields<RemoteConfigManager>& f);
  static void DeclareMethods(engine::Methods<RemoteConfigManager>& m);

  void OnCreate() override;
  void OnDestroy() override;
  // The network watch: reachability is looked at every physics step; without it the network
  // popup opens.
  void OnPhysicsStep() override;

  // Internet reachable at the last physics step (false until the first one).
  bool NetworkAvailabilty() const { return networkAvailabilty_; }
  void SetNetworkAvailabilty(bool v) { networkAvailabilty_ = v; }
  // How reachability is found out. The desktop game needs no network for anything it must do, so
  // by default it counts as reachable; tests put their own answer.
  static inline std::function<bool()> reachability;

  // The boot-ending route once the document is applied: 2 s later the boot scene's loading bar
  // is asked to open the main menu (it does so only while the boot is still on).
  void LoadScene();

  // Asks the service for the document, in the development or production environment.
  void FetchSettings();
  // The service's answer (where the document came from).
  void ApplyRemoteSettings(engine::ConfigOrigin origin);
  // Acts on the document in force. Each step stands on its own: one that meets a short or odd
  // document is logged and the next steps still run.
  void InItData();

  // Downloads the share picture / the promotion picture (http and https only); a failure is
  // logged ("Data is not loaded") and the old picture kept.
  void GetImage(const std::string& url);
  void GetAppPromoImage(const std::string& url);

  // Overwrites jsnData field by field from a fetched document; lists shorter than the game reads
  // keep their values in force. A value of the wrong type, and a list with a wrong row, keep what
  // was in force (one line each, naming `label` and the key); false, changing nothing, when the
  // document is not an object.
  bool ApplyDocument(const engine::Json& j, const std::string& label);
  // The same from the document's text: text that is not JSON changes nothing and logs one line
  // naming `label` and the line and column where reading stopped.
  bool ApplyDocumentText(const std::string& text, const std::string& label);
  // Parses a tuning document's text; nothing (one line logged) when it is not JSON.
  static std::optional<engine::Json> ParseDocument(std::string_view text, const std::string& label);

  // The built-in document: the copy compiled into the game, overlaid by the file in the assets
  // folder, read once. A missing or malformed file, or a value of the wrong type in it, leaves the
  // compiled-in values in force (logged).
  static const JsonDatasClass& BuiltIn();
  // Reads the built-in document afresh (tests that point the assets folder elsewhere).
  static JsonDatasClass LoadBuiltIn();
  // The document in force: the manager's when one exists, else the built-in one (a level scene
  // started on its own, without the boot scene).
  static const JsonDatasClass& Document();

  // A coin price text as a whole number; 0 when it is not one.
  static int ParsePrice(const std::string& text);

 private:
  void DownloadPicture(const std::string& url, std::shared_ptr<engine::Texture> RemoteConfigManager::*slot);
  engine::Routine LoadSceneCo();
  int subscription_ = 0;
  bool networkAvailabilty_ = false;
};

}  // namespace game
