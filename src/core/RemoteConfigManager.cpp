/*
 * Keeps the tuning document and turns it into offers, prices and pictures. The built-in document
 * is the base; an answer of the configuration service goes from ApplyRemoteSettings through
 * ParseDocument and ApplyDocument into jsnData, and a delayed InItData then acts on the result.
 * Pictures arrive through callbacks that first check that the manager still exists. The document
 * is changed in place, so lists that readers index by position are checked for length after the
 * overlay. Since each answer schedules InItData again, static flags hold back a second optional
 * update offer and a second reminder.
 */
#include "core/RemoteConfigManager.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>

#include "core/AnalyticsEvents.h"
#include "core/BuiltInDocumentText.h"
#include "core/IAds.h"
#include "core/IBootScreen.h"
#include "core/INetworkPopup.h"
#include "core/IReminderScheduler.h"
#include "core/IUpdateOffer.h"
#include "core/TextPick.h"
#include "core/VersionNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetFiles.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"

namespace game {

engine::Ref<RemoteConfigManager> RemoteConfigManager::Instance;
std::string RemoteConfigManager::appVersion = VersionNumber::kBuild;

namespace {

constexpr int kPictureLimit = 4096;         // pixels a side
constexpr size_t kPictureBytes = 4u << 20;  // a downloaded picture's size cap
constexpr size_t kShopRowsRead = 5;         // rows 0..4 have fixed roles

// Runs one step of InItData; a step that throws is logged and the next one still runs.
void Step(const char* name, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    engine::log::Warn("Setting up from the tuning document: {}: {}", name, e.what());
  }
}

// The width and height a PNG's header announces, or nothing for another kind of file.
bool PngSize(const std::string& bytes, uint32_t& w, uint32_t& h) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The height ends at byte 23, so 24 bytes are the least that can be read here.
  if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSig), 8) != 0) return false;
  // PNG numbers are stored with the highest byte first: the bytes 00 00 10 00 give 4096. The
  // signature, the chunk length and the chunk type fill bytes 0 to 15, so the width starts at 16
  // and the height at 20.
  auto be = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  w = be(16);
  h = be(20);
  return true;
}

// A list shorter than the game reads keeps the one in force (one line naming the key).
template <class T>
void KeepIfShort(std::vector<T>& list, const std::vector<T>& inForce, size_t need, const std::string& label,
                 const char* key) {
  if (list.size() >= need) return;
  engine::log::Warn("{}: /{}: {} entries where the game reads {}; the {} in force stay", label, key,
                    list.size(), need, inForce.size());
  // The whole list is put back, not just the missing tail, so rows of two documents never mix: 3
  // rows where 5 are needed give way to all the rows in force.
  list = inForce;
}

}  // namespace

void RemoteConfigManager::DeclareFields(engine::Fields<RemoteConfigManager>& f) {
  f("jsnData", &RemoteConfigManager::jsnData);
  f("IsDevelopment", &RemoteConfigManager::IsDevelopment);
  f("isPopup", &RemoteConfigManager::isPopup);
  f("buyLivePrice", &RemoteConfigManager::buyLivePrice);
  f("buyDartPrice", &RemoteConfigManager::buyDartPrice);
  f("buyLivesValue", &RemoteConfigManager::buyLivesValue);
  f("buyDartValue", &RemoteConfigManager::buyDartValue);
  f("isDownloaded", &RemoteConfigManager::isDownloaded);
  f("inAppPromoTitle", &RemoteConfigManager::inAppPromoTitle);
  f("inAppPromoImageURL", &RemoteConfigManager::inAppPromoImageURL);
  f("appOpenURL", &RemoteConfigManager::appOpenURL);
}

void RemoteConfigManager::DeclareMethods(engine::Methods<RemoteConfigManager>& m) {
  // CallLater finds InItData by this text, so the name here and the one in ApplyRemoteSettings
  // must stay the same.
  m("InItData", &RemoteConfigManager::InItData);
  m("LoadScene", &RemoteConfigManager::LoadScene);
}

void RemoteConfigManager::OnCreate() {
  if (Instance && Instance.get() != this) {
    // A later copy leaves before it subscribes, so its subscription_ stays 0 and OnDestroy has
    // nothing to undo.
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
  // The document always starts as the built-in file; a fetched one is laid over it later.
  jsnData = BuiltIn();
  // The watch's first look, so the boot need not wait a physics step to know.
  networkAvailabilty_ = reachability ? reachability() : true;
  // The callback holds a Ref and looks it up when called, so an answer that comes after the
  // manager is gone does nothing.
  engine::Ref<RemoteConfigManager> self(this);
  subscription_ = engine::RemoteConfig::Service().Subscribe([self](engine::ConfigOrigin origin) {
    if (RemoteConfigManager* m = self.get()) m->ApplyRemoteSettings(origin);
  });
  // Comes after subscribing, so that no answer can arrive before there is a listener for it.
  FetchSettings();
}

void RemoteConfigManager::OnDestroy() {
  if (subscription_) engine::RemoteConfig::Service().Unsubscribe(subscription_);
  subscription_ = 0;
}

void RemoteConfigManager::OnPhysicsStep() {
  bool reachable = reachability ? reachability() : true;
  // The popup is asked to open on every step while the network is away, not only when it drops.
  if (!reachable)
    if (INetworkPopup* popup = engine::FindFirst<INetworkPopup>(true)) popup->OpenWindow();
  networkAvailabilty_ = reachable;
}

void RemoteConfigManager::LoadScene() {
  StartRoutine(LoadSceneCo());
}

engine::Routine RemoteConfigManager::LoadSceneCo() {
  co_await engine::WaitSeconds(2.0f);
  // The boot screen is looked up after the wait, so one that went away during those 2 seconds is
  // not touched.
  if (IBootScreen* boot = engine::FindFirst<IBootScreen>()) boot->EndBootFromRemote();
}

void RemoteConfigManager::FetchSettings() {
  auto& service = engine::RemoteConfig::Service();
  service.SetEnvironmentID(IsDevelopment ? Enviournment_Development : Enviournment_Production);
  service.FetchConfigs(engine::Json::object(), engine::Json::object());
}

void RemoteConfigManager::ApplyRemoteSettings(engine::ConfigOrigin origin) {
  auto& service = engine::RemoteConfig::Service();
  if (origin == engine::ConfigOrigin::Remote) {
    // A configuration without the document's key gives an empty object, which has no values to lay
    // over those in force.
    ApplyDocumentText(service.GetJson(kDocumentKey, "{}"), "the fetched tuning document");
  } else {
    if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->DataNotLoadEvent();
    engine::log::Error("Data Not Loaded");
    // Offline the game still sets itself up, on the document kept from the last fetch when there
    // is one, else on the built-in one.
    if (origin == engine::ConfigOrigin::Cached)
      ApplyDocumentText(service.GetJson(kDocumentKey, "{}"), "the tuning document kept from an earlier run");
  }
  // Scheduled for every origin, and also when the text was refused, because the game has to be set
  // up on whatever document is in force.
  CallLater("InItData", 0.2f);
}

void RemoteConfigManager::InItData() {
  const JsonDatasClass& doc = jsnData;
  Step("share picture", [&] { GetImage(doc.ShareButton.imageURL); });
  Step("promotion", [&] {
    const auto& p = doc.InGame_Promotion;
    // The shortest list sets the range, so that one index fits all three: 3 titles, 2 pictures and
    // 4 links leave 2 promotions to pick from.
    size_t n = std::min({p.Title.size(), p.ImageURL.size(), p.OpenURL.size()});
    if (n == 0) {
      engine::log::Warn("The tuning document has no promotion; none is shown");
      return;
    }
    size_t a = TextPick::Index(n);
    // One index serves all three lists, which keeps the title, the picture and the link of a
    // promotion together.
    inAppPromoTitle = p.Title[a];
    inAppPromoImageURL = p.ImageURL[a];
    appOpenURL = p.OpenURL[a];
    GetAppPromoImage(inAppPromoImageURL);
  });
  Step("update offer", [&] {
    IUpdateOffer* offer = engine::FindFirst<IUpdateOffer>(true);
    auto below = [&](float documentVersion) {
      // A comparison that gives no result counts as not older, so no update is offered on a
      // version that cannot be compared.
      return VersionNumber::Less(appVersion, VersionNumber::FromNumber(documentVersion)).value_or(false);
    };
    // The fixed update goes first and has no once-a-run flag. When it is inactive, or this build
    // is not below its version, the optional offer gets its turn, at most once a run.
    if (doc.FixUpdateVersion.active && below(doc.FixUpdateVersion.OlderVersion_Code)) {
      if (offer) offer->OfferUpdate(true);
    } else if (doc.Show_Update && below(doc.Game_Version) && !isAlreadyOpen) {
      isAlreadyOpen = true;
      if (offer) offer->OfferUpdate(false);
    }
  });
  Step("prices", [&] {
    // ApplyDocument already keeps short shop lists out, but a built-in document can have fewer
    // rows, and rows 3 and 4 are read by position below.
    if (doc.ShopItem.size() < kShopRowsRead) {
      engine::log::Warn("The tuning document has {} shop rows; the coin prices stay {} and {}",
                        doc.ShopItem.size(), buyLivePrice, buyDartPrice);
      return;
    }
    buyLivePrice = ParsePrice(doc.ShopItem[3].price);
    buyDartPrice = ParsePrice(doc.ShopItem[4].price);
  });
  Step("reminder", [&] {
    const auto& r = doc.BrannocNotification;
    if (!r.active || r.Title.empty() || r.DescriptionText.empty() || isAlreadySend) return;
    isAlreadySend = true;
    if (IReminderScheduler* s = engine::FindFirst<IReminderScheduler>(true)) s->createNotification();
  });
  Step("ads", [&] {
    if (IAds* ads = engine::FindFirst<IAds>(true)) ads->InitializeAds();
  });
  Step("boot ending", [&] {
    // Looked at once per call of InItData: with the network away or a popup open, this step does
    // not start the boot ending.
    if (NetworkAvailabilty() && !isPopup) LoadScene();
  });
}

int RemoteConfigManager::ParsePrice(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "50" gives 50, while "50 coins", " 50", an empty text and a
  // number too large for an int give 0.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

void RemoteConfigManager::GetImage(const std::string& url) {
  DownloadPicture(url, &RemoteConfigManager::shareImageTex);
}

void RemoteConfigManager::GetAppPromoImage(const std::string& url) {
  DownloadPicture(url, &RemoteConfigManager::appPromoOpenImage);
}

void RemoteConfigManager::DownloadPicture(const std::string& url,
                                          std::shared_ptr<engine::Texture> RemoteConfigManager::*slot) {
  if (url.empty()) return;  // the document names no picture
  if (std::string why = engine::HttpClient::CheckAddress(url, false); !why.empty()) {
    engine::log::Warn("Data is not loaded: {}: {}", url, why);
    return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.maxBytes = kPictureBytes;
  engine::Ref<RemoteConfigManager> self(this);
  // The answer may come after this method has returned, so the address and the slot are captured
  // by value and the manager through a Ref.
  engine::HttpClient::Shared().Get(request, [self, slot, url](const engine::HttpResponse& r) {
    RemoteConfigManager* m = self.get();
    if (!m) return;
    if (!r.ok) {
      engine::log::Warn("Data is not loaded: {}: {}", url, r.error);
      return;
    }
    uint32_t w = 0, h = 0;
    // The announced size is checked before decoding, so a small PNG file that claims, say,
    // 5000x100 pixels is refused before memory is taken for its pixels.
    if (PngSize(r.body, w, h) && (w > kPictureLimit || h > kPictureLimit)) {
      engine::log::Warn("Data is not loaded: {}: a picture of {}x{} pixels (at most {} a side)", url, w, h,
                        kPictureLimit);
      return;
    }
    // The body is read in place, without a copy, and must last until decoding ends. The final 1
    // has SDL close the reader, also on failure.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(r.body.data(), static_cast<int>(r.body.size())), 1);
    if (!s) {
      engine::log::Warn("Data is not loaded: {}: not a picture ({})", url, IMG_GetError());
      return;
    }
    // Catches the formats whose size PngSize cannot tell; theirs is known only after decoding.
    if (s->w > kPictureLimit || s->h > kPictureLimit) {
      engine::log::Warn("Data is not loaded: {}: a picture of {}x{} pixels", url, s->w, s->h);
      SDL_FreeSurface(s);
      return;
    }
    // Reached only on success, so every failure above leaves the old picture in the slot.
    m->*slot = engine::Texture::FromSurface(s, url);
  });
}

bool RemoteConfigManager::ApplyDocument(const engine::Json& j, const std::string& label) {
  // Copied before the overlay, which writes straight into jsnData and may shorten the lists that
  // are restored below.
  const JsonDatasClass inForce = jsnData;
  bool ok = jsnData.Overlay(j, label);
  // Readers index these lists by position; a shorter list would be read past its end.
  const JsonDatasClass& builtIn = BuiltIn();
  KeepIfShort(jsnData.ShopItem, inForce.ShopItem, kShopRowsRead, label, "ShopItem");
  auto& u = jsnData.UpgradeItem;
  const auto& bu = builtIn.UpgradeItem;
  const auto& fu = inForce.UpgradeItem;
  // Each upgrade table must be as long as the built-in one.
  const auto keepUpgrade = [&](auto member, const char* key) {
    // The needed length comes from the built-in table, but the values put back are those in force,
    // which may stem from an earlier fetched document.
    KeepIfShort(u.*member, fu.*member, (bu.*member).size(), label, key);
  };
  // Each table is judged on its own. A table added to upgradeItem needs its own line here, or a
  // short one would get through.
  keepUpgrade(&upgradeItem::swordpower_price, "UpgradeItem/swordpower_price");
  keepUpgrade(&upgradeItem::swordpower_value, "UpgradeItem/swordpower_value");
  keepUpgrade(&upgradeItem::dartpower_price, "UpgradeItem/dartpower_price");
  keepUpgrade(&upgradeItem::dartpower_value, "UpgradeItem/dartpower_value");
  keepUpgrade(&upgradeItem::dartholder_price, "UpgradeItem/dartholder_price");
  keepUpgrade(&upgradeItem::dartholder_value, "UpgradeItem/dartholder_value");
  keepUpgrade(&upgradeItem::doggerecharge_price, "UpgradeItem/doggerecharge_price");
  keepUpgrade(&upgradeItem::doggerecharge_value, "UpgradeItem/doggerecharge_value");
  keepUpgrade(&upgradeItem::life_price, "UpgradeItem/life_price");
  keepUpgrade(&upgradeItem::life_value, "UpgradeItem/life_value");
  auto& p = jsnData.InGame_Promotion;
  // With a need of 1, only an empty list is turned down.
  KeepIfShort(p.Title, inForce.InGame_Promotion.Title, 1, label, "InGame_Promotion/Title");
  KeepIfShort(p.ImageURL, inForce.InGame_Promotion.ImageURL, 1, label, "InGame_Promotion/ImageURL");
  KeepIfShort(p.OpenURL, inForce.InGame_Promotion.OpenURL, 1, label, "InGame_Promotion/OpenURL");
  auto& n = jsnData.BrannocNotification;
  KeepIfShort(n.Title, inForce.BrannocNotification.Title, 1, label, "BrannocNotification/Title");
  KeepIfShort(n.DescriptionText, inForce.BrannocNotification.DescriptionText, 1, label,
              "BrannocNotification/DescriptionText");
  // This is the overlay's own result; lists put back for being short do not turn it into false.
  return ok;
}

bool RemoteConfigManager::ApplyDocumentText(const std::string& text, const std::string& label) {
  auto j = ParseDocument(text, label);
  if (!j) return false;
  return ApplyDocument(*j, label);
}

std::optional<engine::Json> RemoteConfigManager::ParseDocument(std::string_view text,
                                                               const std::string& label) {
  try {
    return engine::Json::parse(text.begin(), text.end());
  } catch (const engine::Json::parse_error& e) {
    // The place, not the text: a document that is not ours may hold anything.
    size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    engine::log::Warn("{}: line {}, column {}: the tuning document is not JSON; the values in force stay",
                      label, line, column);
  } catch (const engine::Json::exception&) {
    // Other JSON errors carry no byte position, so only the label can be named.
    engine::log::Warn("{}: the tuning document is not JSON; the values in force stay", label);
  }
  return std::nullopt;
}

JsonDatasClass RemoteConfigManager::LoadBuiltIn() {
  // Later layers win: the defaults of the type, then the compiled-in text, then the file. A key
  // the file leaves out keeps its compiled-in value.
  JsonDatasClass doc;
  if (auto compiled = ParseDocument(kBuiltInDocumentText, "the tuning document built into the game"))
    doc.Overlay(*compiled, "the tuning document built into the game");
  std::string file = engine::AssetFiles::Resolve(kBuiltInDocument);
  std::string text;
  if (!engine::AssetFiles::ReadText(file, text)) {
    engine::log::Warn("{}: cannot read the tuning document; the values built into the game are used", file);
    return doc;
  }
  if (auto j = ParseDocument(text, file)) doc.Overlay(*j, file);
  return doc;
}

const JsonDatasClass& RemoteConfigManager::BuiltIn() {
  // Built on the first call and kept until the program ends. LoadBuiltIn must not call BuiltIn, or
  // ApplyDocument which uses it, since this value would then be needed while still being made.
  static const JsonDatasClass doc = LoadBuiltIn();
  return doc;
}

const JsonDatasClass& RemoteConfigManager::Document() {
  // The reference points into the manager: its values change when a fetched document is applied,
  // and it must not be kept beyond the manager's life.
  if (RemoteConfigManager* m = Instance.get()) return m->jsnData;
  return BuiltIn();
}

}  // namespace game
