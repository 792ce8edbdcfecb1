/*
 * Sends a share request either to an installed handler or to the desktop's clipboard and share
 * folder. On the desktop, text and picture are tried independently, and success of either makes
 * Send return true.
 */
#include "engine/services/Share.h"

#include <SDL.h>

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a handler can be set at any point in startup.
std::function<bool(const ShareRequest&)>& Handler() {
  static std::function<bool(const ShareRequest&)> h;
  return h;
}

// Only a plain file name: a request never writes outside the share folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}
}  // namespace

std::filesystem::path Share::Folder() {
  return SettingsStore::DataFolder() / "share";
}

// An empty function brings the desktop behaviour back.
void Share::SetHandler(std::function<bool(const ShareRequest&)> handler) {
  Handler() = std::move(handler);
}

// A handler replaces everything below, and its answer is returned as it is.
bool Share::Send(const ShareRequest& r) {
  if (Handler()) return Handler()(r);
  bool shared = false;
  std::string text = r.subject.empty() ? r.text : r.subject + "\n" + r.text;
  // SDL's clipboard needs the video subsystem, and 0 means success.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
    log::Info("Share text put on the clipboard");
    shared = true;
  } else {
    log::Warn("Share text could not be put on the clipboard: {}", SDL_GetError());
  }
  if (!r.image.empty()) {
    std::error_code ec;
    std::filesystem::path folder = Folder();
    // A name such as "../a.png" is not refused: the picture is still copied, as Image.png.
    std::string name = PlainName(r.imageName) ? r.imageName : "Image.png";
    std::filesystem::create_directories(folder, ec);
    if (!ec)
      std::filesystem::copy_file(r.image, folder / name, std::filesystem::copy_options::overwrite_existing,
                                 ec);
    if (ec) {
      log::Warn("Share picture {} not written to {}: {}", r.image.string(), folder.string(), ec.message());
    } else {
      log::Info("Share picture written to {}", (folder / name).string());
      shared = true;
    }
  }
  return shared;
}

}  // namespace engine
