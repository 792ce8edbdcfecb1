#pragma once
// Sharing from the desktop: there is no share sheet, so the text (subject, then the message) goes
// to the clipboard and the attached picture is copied into the data folder's share/ folder under
// the name the request gives, where the player can pick it up. Tests put a handler of their own
// in place of the desktop.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct ShareRequest {
  std::string subject;
  std::string text;
  std::filesystem::path image;          // a PNG to attach; empty: none
  std::string imageName = "Image.png";  // its name in the share folder
};

class Share {
 public:
  // False when nothing could be shared (logged); a missing picture alone still shares the text.
  static bool Send(const ShareRequest& request);
  // The folder pictures are copied to: share/ in the data folder.
  static std::filesystem::path Folder();
  static void SetHandler(std::function<bool(const ShareRequest&)> handler);
};

}  // namespace engine
