#pragma once
// Leaks inside system libraries (GL drivers, SDL, font shaping) that the sanitizer build reports; none of
// them is ours. The app and every test binary hand this list to LeakSanitizer.
namespace eng {
inline constexpr const char* kLeakSuppressions =
    "leak:libSDL2\nleak:libharfbuzz\nleak:libfreetype\nleak:libfontconfig\nleak:libGLX\nleak:libGL.so\n"
    "leak:libEGL\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdrm\nleak:libxcb\nleak:libX11\n"
    "leak:libdbus\nleak:libasound\nleak:libpulse\n";
}
