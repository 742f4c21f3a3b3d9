#pragma once
// Opens a web link in the player's browser.
#include <functional>
#include <string>

namespace eng {

// Opens an http:// or https:// link with xdg-open; any other link is refused with a warning. True when the
// launcher started (or the handler said so).
bool OpenUrl(const std::string& url);

// Replaces the launch for links that pass the check (headless runs log them, tests record them).
// An empty handler goes back to xdg-open.
using OpenUrlHandler = std::function<bool(const std::string& url)>;
void SetOpenUrlHandler(OpenUrlHandler handler);

} // namespace eng
