#pragma once
// Whether a text as last drawn lies inside its rect: its width and the height of its glyphs.
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace eng::test {

// Empty when it fits; else the object, the text drawn, its size and the rect's.
inline std::string Overflow(const eng::ui::Text& text) {
    glm::vec2 rect = eng::ui::RectOf(text.gameObject()).rect().size;
    glm::vec2 drawn{text.renderedSize().x, text.inkedHeight()};
    if (drawn.x <= rect.x + 0.5f && drawn.y <= rect.y + 0.5f) return {};
    std::ostringstream s;
    s << text.gameObject()->path() << " \"" << text.shownText() << "\" " << drawn.x << "x" << drawn.y << " in "
      << rect.x << "x" << rect.y;
    return s.str();
}

} // namespace eng::test
