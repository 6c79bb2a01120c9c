#pragma once
// F12: a picture of the game saved where the player keeps pictures, with a one-line notice
// saying where. The folder is the XDG pictures directory ($XDG_PICTURES_DIR, else the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, default ~/.config) when it
// exists, otherwise the save directory. Files are named pizza-YYYY-MM-DD-HHMMSS.png, with
// -2, -3 ... added rather than overwriting a picture.
#include <ctime>
#include <filesystem>
#include <string>

namespace platform {

class Renderer;

class DesktopScreenshot {
 public:
  static std::filesystem::path Folder(const std::filesystem::path& saveDirectory);
  static std::filesystem::path NewFile(const std::filesystem::path& folder, std::time_t now);
  // Writes the last frame and shows the notice ("Screenshot saved: PATH", or why not).
  // Returns the file written, or an empty path.
  static std::filesystem::path Take(Renderer& renderer, const std::filesystem::path& saveDirectory);
};

}  // namespace platform
