#include "engine/ui/Text.h"

#include "engine/core/Strings.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiMessages.h"

namespace eng::ui {

namespace {
// The system's font for Chinese text, through fontconfig (any distribution's layout); the first one of
// these fontconfig patterns that matches a font file. Without fontconfig's answer, known paths.
const char* const kFontPatterns[] = {"sans-serif:lang=zh-cn", "sans-serif"};
const char* const kFallbackFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// Candidates in order of preference: fontconfig's matches first, then the fixed paths with face 0.
// Nothing is opened here; the Fonts constructor tries them in turn, so a path that does not exist
// does no harm.
std::vector<std::pair<std::string, int>> FontCandidates() {
    std::vector<std::pair<std::string, int>> out;
    if (FcInit()) {
        for (const char* spec : kFontPatterns) {
            FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(spec));
            if (!pat) continue;
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
                FcChar8* file = nullptr;
                int index = 0;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                    FcPatternGetInteger(match, FC_INDEX, 0, &index);
                    // The file string belongs to the match, so it is copied before the pattern is
                    // destroyed.
                    out.push_back({reinterpret_cast<const char*>(file), index});
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    for (const char* path : kFallbackFonts) out.push_back({path, 0});
    return out;
}

// Fonts by pixel size, opened on first use and kept for the process.
class Fonts {
public:
    static Fonts& Get() {
        static Fonts f;
        return f;
    }
    TTF_Font* At(int px) {
        // Sizes outside 1..512 share the font at the nearer end.
        px = std::clamp(px, 1, 512);
        if (file_.empty()) return nullptr;
        auto it = fonts_.find(px);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(file_.c_str(), px, index_);
        if (!f) Log::Error("cannot open font " + file_ + " at size " + std::to_string(px) + ": " + TTF_GetError());
        // A failed open is stored as nullptr too, so the error is logged once per size and callers
        // must check the result.
        fonts_[px] = f;
        return f;
    }
    bool available() const { return !file_.empty(); }

private:
    Fonts() {
        if (TTF_Init() != 0) {
            Log::Error(std::string("font engine failed to start: ") + TTF_GetError());
            return;
        }
        // Size 16 only probes whether the file opens. The first candidate that does is kept with
        // its face index, and the real sizes are opened later by At.
        for (auto& [path, index] : FontCandidates())
            if (TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, index)) {
                TTF_CloseFont(f);
                file_ = path;
                index_ = index;
                Log::Debug("UI font: " + path);
                return;
            }
        Log::Error("no UI font found (fontconfig knows none for \"" + std::string(kFontPatterns[0]) +
                   "\", nor is " + kFallbackFonts[0] + " there); texts will not be drawn");
    }
    std::string file_;
    std::map<int, TTF_Font*> fonts_;
    int index_ = 0; // face in a collection (.ttc)
};

// Length of the UTF-8 sequence that starts with c (1 for stray bytes).
int SeqLen(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }
// Strips the length bits from the lead byte, then appends six bits per following byte. With n = 3,
// E4 B8 AD gives 4, then 0x138, then 0x4E2D. A sequence cut off by the end of the string yields
// what was read so far.
uint32_t Decode(const std::string& s, size_t i, int n) {
    uint32_t cp = (unsigned char)s[i];
    if (n == 1) return cp;
    cp &= 0xFF >> (n + 1);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
    return cp;
}
// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// The most characters one element lays out: far beyond any label or page of the game, and a bound on
// the work (and the image) a runaway text can cost. Longer texts are cut there and end in "…".
constexpr size_t kMaxCharacters = 4000;
uint64_t g_laidOut = 0; // characters laid out by every Text, for the work to be measured

// s cut after max characters (whole UTF-8 sequences), or s itself when it is not longer.
bool CutAt(std::string& s, size_t max) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < max) i += size_t(SeqLen((unsigned char)s[i])), ++n;
    if (i >= s.size()) return false;
    s.resize(i);
    s += "…";
    return true;
}

// Only the text is lowercased, so the tag must be passed in lower case. A text that ends inside
// the tag does not match.
bool MatchTag(const std::string& s, size_t i, const char* tag) {
    for (size_t k = 0; tag[k]; ++k)
        if (i + k >= s.size() || std::tolower((unsigned char)s[i + k]) != tag[k]) return false;
    return true;
}

// The smallest piece the line breaker moves: it is never split, even when wider than the line.
struct Token {
    std::string text;
    int size;
    bool newline = false;
    bool blank = false;
};

std::vector<Token> Tokenize(const std::vector<Text::Run>& runs) {
    std::vector<Token> out;
    for (const auto& r : runs) {
        Token cur{"", r.size};
        auto flush = [&] {
            if (!cur.text.empty()) out.push_back(cur);
            cur = Token{"", r.size};
        };
        for (size_t i = 0; i < r.text.size();) {
            int n = SeqLen((unsigned char)r.text[i]);
            uint32_t cp = Decode(r.text, i, n);
            ++g_laidOut;
            std::string ch = r.text.substr(i, n);
            i += n;
            if (cp == '\n') {
                flush();
                out.push_back({"", r.size, true});
            } else if (cp == ' ') {
                cur.text += ch; // spaces end a word
                flush();
            } else if (BreaksAnywhere(cp)) {
                flush();
                out.push_back({ch, r.size});
            } else {
                cur.text += ch;
            }
        }
        flush();
    }
    for (auto& t : out) t.blank = t.text.find_first_not_of(' ') == std::string::npos;
    return out;
}
} // namespace

// The first call starts the font engine and searches for the font, as the first draw would.
bool Text::FontAvailable() { return Fonts::Get().available(); }

uint64_t Text::LaidOutCharacters() { return g_laidOut; }

// Keeps a stack of sizes with the base size at the bottom. With base 24, "a<size=40>b</size>c"
// gives a at 24, b at 40 and c at 24. A closing tag without an open one stays as text, so the base
// is never popped.
std::vector<Text::Run> Text::ParseRich(const std::string& s, int baseSize) {
    std::vector<Run> runs;
    std::vector<int> sizes{baseSize};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, sizes.back()});
        cur.clear();
    };
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<' && MatchTag(s, i, "<size=")) {
            size_t j = i + 6, end = s.find('>', j);
            bool digits = end != std::string::npos && end > j;
            for (size_t k = j; digits && k < end; ++k) digits = std::isdigit((unsigned char)s[k]) != 0;
            // At most four digits are accepted, which keeps stoi within range. Anything else falls
            // through and is copied as plain text.
            if (digits && end - j < 5) {
                flush();
                sizes.push_back(std::stoi(s.substr(j, end - j)));
                i = end + 1;
                continue;
            }
        } else if (s[i] == '<' && sizes.size() > 1 && MatchTag(s, i, "</size>")) {
            // Must come before the pop, since flush gives the pending text the size on top of the
            // stack.
            flush();
            sizes.pop_back();
            i += 7;
            continue;
        }
        cur += s[i++];
    }
    flush();
    return runs;
}

namespace {
struct Placed {
    size_t token;
    TTF_Font* font;
    int x;
};
struct Line {
    std::vector<Placed> items;
    int width = 0, ascent = 0, skip = 0, height = 0;
};
// A text laid out in pixels: its lines, broken at maxW, each stretch at its size times scale.
struct Laid {
    std::vector<Line> lines;
    int width = 0, height = 0;
    int inked = 0; // the height from the first line's top to the last line's glyphs' bottom
};
Laid LayOut(const std::vector<Token>& tokens, int baseSize, float scale, int maxW) {
    Laid out;
    out.lines.emplace_back();
    auto fontOf = [&](int size) { return Fonts::Get().At(int(std::lround(size * scale))); };
    // A line without text still takes the height of the base size.
    auto closeLine = [&](Line& l) {
        if (l.skip == 0)
            if (TTF_Font* f = fontOf(baseSize))
                l.ascent = TTF_FontAscent(f), l.skip = TTF_FontLineSkip(f), l.height = TTF_FontHeight(f);
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.newline) {
            closeLine(out.lines.back());
            out.lines.emplace_back();
            continue;
        }
        TTF_Font* f = fontOf(t.size);
        if (!f) continue;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, t.text.c_str(), &w, &h);
        Line* l = &out.lines.back();
        if (l->width > 0 && l->width + w > maxW && !t.blank) {
            closeLine(*l);
            out.lines.emplace_back();
            l = &out.lines.back();
        }
        if (l->width == 0 && t.blank && out.lines.size() > 1) continue; // no leading space after a wrap
        l->items.push_back({i, f, l->width});
        l->width += w;
        l->ascent = std::max(l->ascent, TTF_FontAscent(f));
        l->skip = std::max(l->skip, TTF_FontLineSkip(f));
        l->height = std::max(l->height, TTF_FontHeight(f));
    }
    closeLine(out.lines.back());
    for (auto& l : out.lines) out.width = std::max(out.width, l.width), out.height += l.skip;
    out.inked = out.height - out.lines.back().skip + out.lines.back().height;
    return out;
}
} // namespace

bool Text::shrinks() const {
    if (fit != FitAuto) return fit == FitShrink;
    // A button's label: on the button's object or anywhere under it.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Button>()) return true;
    return false;
}

// The width a text lays out in: a text that fits keeps clear of the rect's left and right edges by its
// padding, at most 5 % of the width each side.
float Text::fitWidth(float rectWidth, bool fitting) const {
    if (!fitting) return rectWidth;
    return rectWidth - 2.f * std::clamp(float(padding), 0.f, 0.05f * rectWidth);
}

void Text::Populate(GraphicMesh& out, const Rect& r, const PopulateContext& ctx) {
    float scale = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.f;
    bool shrink = shrinks() && r.size.x > 0 && r.size.y > 0; // a rect of no size holds nothing to fit
    Key k{text,
          fontSize,
          alignment,
          richText,
          wrap,
          wrap || shrink ? int(std::lround(fitWidth(r.size.x, shrink) * scale)) : 0,
          shrink ? int(std::lround(r.size.y * scale)) : 0,
          shrink ? minFontSize : 0,
          scale,
          Strings::version()};
    if (!(k == key_) || !image_) {
        key_ = k;
        rendered_ = {0, 0};
        image_.reset();
        shown_.clear();
        drawnSize_ = 0;
        if (text.empty() || fontSize <= 0 || !Fonts::Get().available()) return;
        shown_ = Strings::Tr(text); // in the player's language
        if (CutAt(shown_, kMaxCharacters))
            Log::Warning("the text of " + gameObject()->path() + " is longer than " + std::to_string(kMaxCharacters) +
                         " characters; only they are shown");
        // Laid out at the authored size; a text that shrinks to fit its rect takes the largest size down
        // to its floor at which it fits (its stretches keep their proportions), the floor when none does.
        auto layoutAt = [&](int size, std::vector<Token>& tokens) {
            std::vector<Run> runs = richText ? ParseRich(shown_, fontSize) : std::vector<Run>{{shown_, fontSize}};
            if (size != fontSize)
                for (auto& run : runs) run.size = std::max(1, int(std::lround(float(run.size) * size / fontSize)));
            tokens = Tokenize(runs);
            return LayOut(tokens, size, scale, wrap ? k.widthPx : 1 << 30);
        };
        std::vector<Token> tokens;
        int size = fontSize;
        Laid laid = layoutAt(size, tokens);
        auto fits = [&](const Laid& l) { return l.width <= k.widthPx && l.inked <= k.heightPx; };
        if (shrink && !fits(laid) && minFontSize < fontSize) {
            int lo = std::max(1, minFontSize), hi = fontSize - 1; // the largest fitting size in [lo, hi]
            Laid best = layoutAt(lo, tokens);
            int bestSize = lo;
            if (fits(best))
                while (lo < hi) {
                    int mid = (lo + hi + 1) / 2;
                    Laid m = layoutAt(mid, tokens);
                    if (fits(m)) lo = mid, best = std::move(m), bestSize = mid;
                    else hi = mid - 1;
                }
            size = bestSize;
            laid = layoutAt(size, tokens); // the tokens of the size kept
        }
        int W = laid.width, H = laid.height;
        if (W <= 0 || H <= 0) return;
        drawnSize_ = size;
        auto img = std::make_shared<eng::Image>();
        img->name = "text:" + gameObject()->name();
        img->width = W;
        img->height = H;
        img->rgba.assign(size_t(W) * H * 4, 0);
        for (size_t p = 0; p < img->rgba.size(); p += 4) img->rgba[p] = img->rgba[p + 1] = img->rgba[p + 2] = 255;
        int col = alignment % 3, y0 = 0;
        for (auto& l : laid.lines) {
            int xOff = col == 0 ? 0 : col == 1 ? (W - l.width) / 2 : W - l.width;
            for (auto& it : l.items) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(it.font, tokens[it.token].text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (!c) continue;
                int top = y0 + l.ascent - TTF_FontAscent(it.font);
                SDL_LockSurface(c);
                for (int y = 0; y < c->h; ++y) {
                    int dy = top + y;
                    if (dy < 0 || dy >= H) continue;
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
                    for (int x = 0; x < c->w; ++x) {
                        int dx = xOff + it.x + x;
                        if (dx < 0 || dx >= W) continue;
                        uint8_t a = uint8_t(row[x] >> 24);
                        uint8_t& d = img->rgba[(size_t(dy) * W + dx) * 4 + 3];
                        d = std::max(d, a);
                    }
                }
                SDL_UnlockSurface(c);
                SDL_FreeSurface(c);
            }
            y0 += l.skip;
        }
        image_ = img;
        rendered_ = glm::vec2(W, H) / scale;
        inked_ = float(laid.inked) / scale;
    }
    if (!image_) return;
    glm::vec2 size = rendered_;
    int col = alignment % 3, row = alignment / 3;
    float x = col == 0 ? r.min.x : col == 1 ? r.center().x - size.x / 2 : r.max().x - size.x;
    float yTop = row == 0 ? r.max().y : row == 1 ? r.center().y + size.y / 2 : r.min.y + size.y;
    out.image = image_;
    out.Quad({x, yTop - size.y}, {x + size.x, yTop}, {0, 0}, {1, 1}, drawColor());
}

std::vector<uint8_t> Text::RasterizeLine(const std::string& utf8, int width, int height) {
    if (!Fonts::Get().available() || utf8.empty() || width <= 0 || height <= 0) return {};
    // The largest size whose line fits, found from the size at the full height.
    int px = height;
    TTF_Font* f = Fonts::Get().At(px);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) return {};
    // If a line at 40 pixels measures 200 by 48 and the box is 100 by 40, the fits are 0.5 and
    // 0.83, so the smaller one gives size 20. A line that already fits is not enlarged.
    float fit = std::min(float(width) / float(w), float(height) / float(h));
    if (fit < 1.f) {
        px = std::max(1, int(std::floor(float(px) * fit)));
        if (!(f = Fonts::Get().At(px))) return {};
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    std::vector<uint8_t> out(size_t(width) * height, 0);
    // Negative when the surface is still larger than the box; the bounds checks below then crop it
    // evenly on both sides. Row 0 of the result is the top.
    const int ox = (width - c->w) / 2, oy = (height - c->h) / 2;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= height) continue;
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x) {
            const int dx = ox + x;
            if (dx >= 0 && dx < width) out[size_t(dy) * width + dx] = uint8_t(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return out;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap)
        .field("fit", &Text::fit)
        .field("padding", &Text::padding)
        .field("minFontSize", &Text::minFontSize)
        .op(Msg::SetText, &Text::SetText);
}

} // namespace eng::ui

HC_REGISTER(eng::ui::Text, eng::ui::Graphic)
