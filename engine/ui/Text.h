#pragma once
// Text drawn with the system's CJK-capable font (SDL2_ttf). UTF-8; with richText on, <Size=N>...</Size>
// sets the size of a stretch (nested tags allowed). Lines break at '\n' and, with wrap on, at the rect's
// width: at spaces, and between CJK characters. The text is authored as it stands (text keeps it) and
// shown through the string table (eng::Strings) in the player's language. A text that fits (fit) takes the
// largest size up to fontSize, down to minFontSize, at which it lies inside its rect clear of its left and
// right edges by padding, lines broken as wrap says; by default a button's label fits and any other text
// keeps its size.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
    HC_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 24;
    int alignment = UpperLeft;
    bool richText = true;
    bool wrap = true;
    enum Fit { FitAuto = 0, FitOverflow = 1, FitShrink = 2 };
    int fit = FitAuto; // Auto: shrink when on a button or under one
    int minFontSize = 10;
    int padding = 6; // kept clear at the left and right of the rect by a text that fits (at most 5 % of it each)

    void SetText(std::string s) { text = std::move(s); }
    const std::string& GetText() const { return text; }
    // Size of the laid-out text in UI units at the last draw (0 before it).
    glm::vec2 renderedSize() const { return rendered_; }
    // Height of the glyphs of that layout, from the first line's top to the last line's bottom.
    float inkedHeight() const { return inked_; }
    // The text as drawn at the last draw (in the player's language) and the font size it took.
    const std::string& shownText() const { return shown_; }
    int shownFontSize() const { return drawnSize_; }
    // Whether the text shrinks to fit its rect (fit, or a button's label).
    bool shrinks() const;
    float fitWidth(float rectWidth, bool fitting) const;
    // What a text that fits keeps clear at either side of a rect that wide.
    float FitPadding(float rectWidth) const;

    void Populate(GraphicMesh& out, const Rect& r, const PopulateContext& ctx) override;
    static void Describe(TypeBuilder<Text>& t);

    // The stretches of a rich text: the plain text with each stretch's size. Unknown tags stay as text.
    struct Run {
        std::string text;
        int size;
    };
    static std::vector<Run> ParseRich(const std::string& s, int baseSize);

    // Characters laid out (measured and placed) by every Text of the process so far: the work texts cost.
    // A text is laid out again only when it, its rect's width or the language changes, and at most its
    // first 4000 characters are (a longer one is cut there, and named in the log).
    static uint64_t LaidOutCharacters();

    // The font file in use; false when no font could be opened (text then draws nothing).
    static bool FontAvailable();
    // Coverage (0..255) of a single line of text drawn as large as fits width × height, centred; for
    // sprites made of glyphs (digits, icons). Empty when no font could be opened.
    static std::vector<uint8_t> RasterizeLine(const std::string& utf8, int width, int height);

private:
    struct Key {
        std::string text;
        int fontSize = 0, alignment = 0;
        bool rich = false, wrap = false;
        int widthPx = 0, heightPx = 0, minSize = 0;
        float scale = 0;
        uint64_t strings = 0; // the string table's version
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::shared_ptr<eng::Image> image_;
    glm::vec2 rendered_{0.f};
    float inked_ = 0;
    std::string shown_;
    int drawnSize_ = 0;
};

} // namespace eng::ui
