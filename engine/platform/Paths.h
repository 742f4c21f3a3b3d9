#pragma once
// Where the game keeps its files: saved data and logs, user settings, and the content it ships with.
#include <string>

namespace eng::Paths {

// Saved data: the --data-dir override if set, else $XDG_DATA_HOME/herocity, else
// $HOME/.local/share/herocity. Relative XDG values are ignored, as the XDG rules ask.
std::string DataDir();
// Overrides DataDir (the --data-dir option); empty goes back to the default.
void SetDataDir(std::string dir);
std::string PrefsFile(); // DataDir + "/prefs.db"
std::string LogFile();   // DataDir + "/logs/herocity.log"

// User settings such as key bindings: $XDG_CONFIG_HOME/herocity, else $HOME/.config/herocity.
std::string ConfigDir();

// Shipped content: set by SetContentDir, else the build's content folder (HEROCITY_CONTENT_DIR) when there
// is one, else "<folder of the executable>/../share/herocity/content". Empty goes back to the default.
std::string ContentDir();
void SetContentDir(std::string dir);

// Creates the folder and its parents. True when it exists as a folder afterwards; otherwise false, and
// the reason in *error when given.
bool EnsureDir(const std::string& path, std::string* error = nullptr);

} // namespace eng::Paths
