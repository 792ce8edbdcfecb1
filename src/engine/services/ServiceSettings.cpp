/*
 * Turns the services file into settings that start at their defaults and are overwritten one value
 * at a time. Load finds and parses the file, and FromJson walks its "ads" and "store" sections.
 * Read checks the kind of each value, and range checks follow it, so one bad entry costs only
 * itself. The label and the place are passed down so that a log line points at the exact spot.
 */
#include "engine/services/ServiceSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/AssetFiles.h"

namespace engine {

namespace {

// Reads j[key] into `out` when present and of the right kind; a wrong kind is logged.
template <class T>
void Read(const Json& j, const char* key, T& out, const std::string& label, const std::string& where) {
  // An absent key is normal and keeps the default without a log line.
  auto it = j.find(key);
  if (it == j.end()) return;
  bool ok = false;
  // bool has to be tested first, since it also counts as an integral type and a flag would then be
  // expected to be a number. An unsigned field such as the seed refuses -1, which would otherwise
  // wrap to a huge value. A float field takes whole numbers too, so 5 is read as 5.0.
  if constexpr (std::is_same_v<T, bool>)
    ok = it->is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    ok = it->is_string();
  else if constexpr (std::is_integral_v<T>)
    ok = it->is_number_integer() && (std::is_signed_v<T> || it->template get<int64_t>() >= 0);
  else
    ok = it->is_number();
  if (!ok) {
    log::Error("{}: {}/{}: wrong value type, the default is kept", label, where, key);
    return;
  }
  out = it->template get<T>();
}

// Zero passes. The refused value is logged before it is overwritten, so -2 appears in the message.
void NonNegative(float& v, const char* key, const std::string& label, const std::string& where) {
  if (v >= 0.0f) return;
  log::Error("{}: {}/{}: {} is below 0, 0 is used", label, where, key, v);
  v = 0.0f;
}

}  // namespace

// The first match wins when an id is listed twice. The pointer leads into `products` and holds
// only while that list is unchanged; an unknown id gives null.
const StoreProductSettings* SimulatedStoreSettings::Find(const std::string& id) const {
  for (const auto& p : products)
    if (p.id == id) return &p;
  return nullptr;
}

// When no JSON can be loaded, the result is a plain default object. The resolved path becomes the
// label of later log lines.
ServiceSettings ServiceSettings::Load(const std::string& file) {
  std::string path = AssetFiles::Resolve(file);
  if (auto j = AssetFiles::LoadJson(path)) return FromJson(*j, path);
  return {};
}

ServiceSettings ServiceSettings::FromJson(const Json& j, const std::string& label) {
  ServiceSettings s;
  if (!j.is_object()) {
    log::Error("{}: /: expected an object, the defaults are used", label);
    return s;
  }
  // A section that is absent, or is not an object, leaves its defaults in place.
  if (auto ads = j.find("ads"); ads != j.end() && ads->is_object()) {
    SimulatedAdSettings& a = s.ads;
    Read(*ads, "interstitialSeconds", a.interstitialSeconds, label, "/ads");
    Read(*ads, "interstitialCloseAfter", a.interstitialCloseAfter, label, "/ads");
    Read(*ads, "rewardedSeconds", a.rewardedSeconds, label, "/ads");
    Read(*ads, "seed", a.seed, label, "/ads");
    // These checks run after the reads, so they see either the file's number or the default.
    NonNegative(a.interstitialSeconds, "interstitialSeconds", label, "/ads");
    NonNegative(a.interstitialCloseAfter, "interstitialCloseAfter", label, "/ads");
    NonNegative(a.rewardedSeconds, "rewardedSeconds", label, "/ads");
    if (auto nets = ads->find("networks"); nets != ads->end()) {
      if (!nets->is_array()) {
        log::Error("{}: /ads/networks: expected a list, one default network is used", label);
      } else {
        // The list starts with one default network, which must go before the file's own are added.
        // An empty list in the file therefore means no networks at all.
        a.networks.clear();
        for (size_t i = 0; i < nets->size(); ++i) {
          const Json& n = (*nets)[i];
          // The index is the position in the file, with skipped entries counted, so the second
          // entry is always /ads/networks/1.
          std::string where = "/ads/networks/" + std::to_string(i);
          if (!n.is_object()) {
            log::Error("{}: {}: expected an object, skipped", label, where);
            continue;
          }
          // A fresh object for each entry keeps one network's values from leaking into the next.
          AdNetworkSettings net;
          Read(n, "name", net.name, label, where);
          Read(n, "enabled", net.enabled, label, where);
          Read(n, "fillRate", net.fillRate, label, where);
          Read(n, "loadSeconds", net.loadSeconds, label, where);
          Read(n, "retrySeconds", net.retrySeconds, label, where);
          // A rate of 1.5 becomes 1 and -0.2 becomes 0, after the original number is logged.
          if (net.fillRate < 0.0f || net.fillRate > 1.0f) {
            log::Error("{}: {}/fillRate: {} is outside 0..1, clamped", label, where, net.fillRate);
            net.fillRate = std::clamp(net.fillRate, 0.0f, 1.0f);
          }
          NonNegative(net.loadSeconds, "loadSeconds", label, where);
          NonNegative(net.retrySeconds, "retrySeconds", label, where);
          a.networks.push_back(net);
        }
      }
    }
  }
  if (auto store = j.find("store"); store != j.end() && store->is_object()) {
    SimulatedStoreSettings& st = s.store;
    Read(*store, "receiptsFile", st.receiptsFile, label, "/store");
    Read(*store, "platform", st.platform, label, "/store");
    // The receipts stay inside the data folder: a plain file name only.
    if (st.receiptsFile.empty() || st.receiptsFile.find_first_of("/\\") != std::string::npos ||
        st.receiptsFile == "." || st.receiptsFile == "..") {
      // SimulatedStore joins this name to its data folder, and a name like "saves/r.json" would
      // lead elsewhere. The refused name is logged before it is replaced.
      log::Error("{}: /store/receiptsFile: \"{}\" is not a plain file name, receipts.json is used", label,
                 st.receiptsFile);
      st.receiptsFile = "receipts.json";
    }
    // Products have no default entry, so nothing is cleared here.
    if (auto prods = store->find("products"); prods != store->end() && prods->is_array()) {
      for (size_t i = 0; i < prods->size(); ++i) {
        const Json& p = (*prods)[i];
        std::string where = "/store/products/" + std::to_string(i);
        StoreProductSettings prod;
        // The id is what purchases are looked up by, so an entry without one is dropped whole.
        // contains comes before p["id"] so that the lookup is made only on a key that exists.
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) {
          log::Error("{}: {}: a product needs an \"id\" text, skipped", label, where);
          continue;
        }
        Read(p, "id", prod.id, label, where);
        Read(p, "title", prod.title, label, where);
        // The price is text: 1.99 without quotes is logged as a wrong type and "0.99" stays.
        Read(p, "price", prod.price, label, where);
        Read(p, "currency", prod.currency, label, where);
        Read(p, "available", prod.available, label, where);
        st.products.push_back(prod);
      }
    }
  }
  return s;
}

}  // namespace engine
