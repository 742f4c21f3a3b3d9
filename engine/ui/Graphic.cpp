/*
 * Turns sprite names into pixel pictures and turns images on screen into triangles. A lookup
 * through Resources reaches LoadSprite, which tries the sprites registered in code, then the
 * entries of sprites.json, then a png of that name. Entries are drawn pixel by pixel by Generate;
 * Layered calls Generate for each part and blends the results. Image keeps the sprite it was
 * given, and Populate writes its quad or its radial fan into a GraphicMesh, in local units with y
 * up, while picture rows and uv run downwards.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMessages.h"

namespace eng::ui {

// ---- sprites ------------------------------------------------------------------------------------------

namespace {
constexpr const char* kSpriteFile = "ui/sprites.json";

// Returns a reference, so SetPictureReader can assign through it. It stays null until then, and
// Picture reports that as an error of its own.
PictureReader& Reader() {
    static PictureReader read = nullptr;
    return read;
}

// A sprite that sprites.json does not list: the picture content/textures/<name>.png.
std::shared_ptr<Sprite> Picture(const std::string& name, const std::string& spriteFile, std::string& error) {
    std::string file = Resources::ContentDir() + "/textures/" + name + ".png";
    if (!Reader()) {
        error = spriteFile + ": no sprite named \"" + name + "\" (and no picture reader installed for " + file + ")";
        return nullptr;
    }
    // Opened only to see whether the file is there: a missing picture gets a message that also
    // names the sprite, while a picture that fails to read keeps the reader's own message.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = spriteFile + ": no sprite named \"" + name + "\", nor a picture " + file;
        return nullptr;
    }
    std::fclose(f);
    auto img = std::make_shared<eng::Image>();
    if (!Reader()(file, *img, error)) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->image = img;
    return s;
}

// Register writes this map and LoadSprite reads it first, which is how a registered sprite wins
// over a generated one of the same name.
std::map<std::string, std::shared_ptr<Sprite>>& Registered() {
    static std::map<std::string, std::shared_ptr<Sprite>> m;
    return m;
}

// Coverage of a pixel by a shape given by its signed distance (at most the true distance to the outline,
// negative inside): a pixel whose centre is farther from the outline than its samples reach is wholly in
// or out; the others are 4x4 supersampled.
template <class F> float Coverage(int x, int y, F dist) {
    // Measured at the pixel's centre and in pixels, so most pixels of a large shape cost one call
    // instead of seventeen.
    float d = dist(x + 0.5f, y + 0.5f);
    if (d > 0.54f) return 0.f; // the samples lie within 0.375 * sqrt(2) of the centre
    if (d < -0.54f) return 1.f;
    // Counts the samples in the shape, those exactly on the outline included. An edge that takes
    // in 8 of the 16 gives 0.5.
    int n = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += dist(x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f) <= 0 ? 1 : 0;
    return n / 16.f;
}

// Declared ahead because Generate and Layered call each other.
std::shared_ptr<Sprite> Layered(const std::string& name, const json& e, const std::string& file, std::string& error);

// Draws one entry of sprites.json: it checks the fields, picks a distance function for the shape,
// then fills the pixels row by row. On bad input it returns null with the file, entry and field in
// error. Layered calls it too, with a name such as "panel/layers/0", so the message points at the
// layer.
std::shared_ptr<Sprite> Generate(const std::string& name, const json& e, const std::string& file, std::string& error) {
    std::string where = "/" + name;
    auto fail = [&](const std::string& what) {
        error = file + ": " + where + ": " + what;
        return nullptr;
    };
    if (!e.is_object()) return fail("expected an object");
    if (e.contains("layers")) return Layered(name, e, file, error);
    std::string shape = e.value("shape", "rect");
    // A missing key gives the default; a key of the wrong length or with an unusable number gives
    // nullopt, so callers can tell "not given" from "given wrongly".
    auto vecOf = [&](const char* key, int n, std::vector<float> def) -> std::optional<std::vector<float>> {
        if (!e.contains(key)) return def;
        const json& a = e[key];
        if (!a.is_array() || int(a.size()) != n) return std::nullopt;
        std::vector<float> out;
        for (auto& v : a) {
            if (!v.is_number() || eng::Text::FloatProblem(v.get<double>())) return std::nullopt;
            out.push_back(v.get<float>());
        }
        return out;
    };
    auto size = vecOf("size", 2, {32, 32});
    if (!size || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > 4096 || (*size)[1] > 4096)
        return fail("\"size\": expected [width, height] in 1..4096");
    auto col = vecOf("color", 4, {1, 1, 1, 1});
    if (!col) return fail("\"color\": expected an array of 4 numbers");
    // Defaults to the first colour, which makes the top to bottom blend below constant for sprites
    // with one colour.
    auto col2 = vecOf("color2", 4, *col);
    if (!col2) return fail("\"color2\": expected an array of 4 numbers");
    // Checked before value() reads them, because value() throws when the stored type cannot be
    // converted to the float asked for.
    if (e.contains("radius") && !e["radius"].is_number()) return fail("\"radius\": expected a number");
    if (e.contains("thickness") && !e["thickness"].is_number()) return fail("\"thickness\": expected a number");
    float radius = e.value("radius", 8.f), thick = e.value("thickness", 4.f);
    // Fractions are cut off: 32.9 becomes 32. The range check above keeps both sides at 1 or more.
    int w = int((*size)[0]), h = int((*size)[1]);
    // The radius is half the smaller side, so a circle in a 64x32 sprite has radius 16 about (32,
    // 16) and leaves the sides empty.
    float cx = w / 2.f, cy = h / 2.f, r = std::min(cx, cy);
    // Stays empty for a glyph, which the pixel loop takes as the sign to read the font's coverage
    // instead.
    std::function<float(float, float)> inside; // the shape's signed distance (see Coverage)
    // A distance far below zero makes Coverage return 1 at once, so the whole picture is filled.
    // The two names draw alike; only color2 makes a blend.
    if (shape == "rect" || shape == "gradient") inside = [](float, float) { return -1e9f; };
    else if (shape == "circle") inside = [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
    else if (shape == "ring")
        inside = [=](float x, float y) {
            float d = std::hypot(x - cx, y - cy);
            // The larger of the distances to the outer and inner circles. With r 16 and thickness
            // 4, d = 14 gives max(-2, -2), inside; d = 10 gives max(-6, 2), in the hole.
            return std::max(d - r, (r - thick) - d);
        };
    else if (shape == "roundrect")
        inside = [=](float x, float y) {
            // Measures from the inner box that is left when the radius is taken off each side. In
            // a 32x32 sprite with radius 8, the corner pixel centre (0.5, 0.5) has qx = qy = 7.5,
            // a length of 10.6 and so a distance of 2.6: empty.
            float qx = std::max(std::abs(x - cx) - (cx - radius), 0.f), qy = std::max(std::abs(y - cy) - (cy - radius), 0.f);
            return std::hypot(qx, qy) - radius;
        };
    else if (shape == "glyph") {
        if (!e.contains("text") || !e["text"].is_string() || e["text"].get<std::string>().empty())
            return fail("\"text\": a glyph sprite needs the text to draw");
    } else return fail("\"shape\": expected rect, gradient, circle, ring, roundrect or glyph, not \"" + shape + "\"");
    // A glyph's coverage comes from the font (nothing drawn when no font is available).
    std::vector<uint8_t> glyph;
    if (shape == "glyph") glyph = Text::RasterizeLine(e["text"].get<std::string>(), w, h);

    auto img = std::make_shared<eng::Image>();
    img->name = name;
    img->width = w;
    img->height = h;
    img->rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The last row gets exactly 1, so color2 is reached in full. A picture one pixel high
            // would divide by zero, so it takes the first colour.
            float t = h > 1 ? float(y) / float(h - 1) : 0.f; // top to bottom
            float a = inside ? Coverage(x, y, inside) : glyph.empty() ? 0.f : glyph[size_t(y) * w + x] / 255.f;
            uint8_t* p = &img->rgba[(size_t(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k) {
                // Coverage scales alpha alone. The colour stays unmultiplied, which the blending
                // in Layered counts on.
                float c = (*col)[k] + ((*col2)[k] - (*col)[k]) * t;
                if (k == 3) c *= a;
                p[k] = uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
            }
        }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->image = img;
    return s;
}

// A picture made of shapes drawn over each other in order, each at its own place: {"size": [w, h],
// "layers": [{"shape": ..., "size": [...], "at": [x, y]}, ...]} (x, y: the layer's top left in pixels).
std::shared_ptr<Sprite> Layered(const std::string& name, const json& e, const std::string& file, std::string& error) {
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": /" + name + where + ": " + what;
        return nullptr;
    };
    const json& layers = e["layers"];
    if (!layers.is_array() || layers.empty()) return fail("/layers", "expected an array of shapes");
    // The default only serves entries without a size; a given value of another type is refused by
    // the checks below.
    const json& size = e.value("size", json::array({32, 32}));
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() || size[0].get<double>() < 1 ||
        size[1].get<double>() < 1 || size[0].get<double>() > 4096 || size[1].get<double>() > 4096)
        return fail("/size", "expected [width, height] in 1..4096");
    const int w = size[0].get<int>(), h = size[1].get<int>();
    auto img = std::make_shared<eng::Image>();
    img->name = name;
    img->width = w;
    img->height = h;
    // Starts fully transparent, so the first layer is blended over nothing and keeps its own
    // colour.
    img->rgba.assign(size_t(w) * h * 4, 0);
    for (size_t k = 0; k < layers.size(); ++k) {
        const std::string where = "/layers/" + std::to_string(k);
        const json& l = layers[k];
        // Refusing layers inside a layer keeps the recursion between Generate and Layered one
        // level deep.
        if (!l.is_object() || l.contains("layers")) return fail(where, "expected a shape");
        const json& at = l.value("at", json::array({0, 0}));
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number() ||
            std::fabs(at[0].get<double>()) > 4096 || std::fabs(at[1].get<double>()) > 4096)
            return fail(where + "/at", "expected [x, y] within 4096 pixels");
        std::string inner;
        auto part = Generate(name + where, l, file, inner);
        if (!part) {
            // Taken as it is: Generate was given the layer's path and has already put the file and
            // place in the message.
            error = inner;
            return nullptr;
        }
        const int ox = at[0].get<int>(), oy = at[1].get<int>();
        const eng::Image& src = *part->image;
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                const int tx = ox + x, ty = oy + y;
                // Layers may hang over any side, and offsets may be negative; what falls outside
                // the picture is dropped.
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                const uint8_t* s = &src.rgba[(size_t(y) * src.width + x) * 4];
                uint8_t* d = &img->rgba[(size_t(ty) * w + tx) * 4];
                // Source over destination with unmultiplied colours: blend weighted by alpha, then
                // divide by the resulting alpha. A value of 200 with alpha 51 (0.2) over an opaque
                // 100 gives 200 * 0.2 + 100 * 0.8 = 120. Where both are transparent, oa is 0 and
                // the test below avoids the division.
                const float sa = s[3] / 255.f, da = d[3] / 255.f, oa = sa + da * (1 - sa);
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t(std::lround(oa > 0 ? (s[c] * sa + d[c] * da * (1 - sa)) / oa : 0));
                d[3] = uint8_t(std::lround(oa * 255.f));
            }
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->image = img;
    return s;
}

// The loader behind Sprite::Find. The parsed sprites.json is kept in statics, so it is read once,
// while the sprite itself is drawn anew on each call that gets this far.
std::shared_ptr<Sprite> LoadSprite(const std::string& name, std::string& error) {
    if (auto it = Registered().find(name); it != Registered().end()) return it->second;
    static json doc;
    static bool loaded = false;
    static std::string file;
    if (!loaded) {
        file = Resources::ContentDir() + "/" + kSpriteFile;
        std::string text;
        if (!Resources::ReadFile(file, text, error)) return nullptr;
        try {
            doc = Resources::ParseJson(file, text);
        } catch (const ContentError& e) {
            error = e.what();
            return nullptr;
        }
        if (!doc.is_object()) {
            error = file + ": /: expected an object of sprites by name";
            return nullptr;
        }
        // Set only after the file was read, parsed and found to be an object, so a failed attempt
        // is tried again at the next lookup instead of leaving an unusable document.
        loaded = true;
    }
    if (!doc.contains(name)) return Picture(name, file, error);
    return Generate(name, doc[name], file, error);
}

} // namespace

void SetPictureReader(PictureReader read) { Reader() = read; }

// Connects Sprite::Find to LoadSprite: Find only asks Resources, so this has to run before sprites
// are looked up by name.
void RegisterSpriteLoader() { Resources::RegisterLoader<Sprite>(LoadSprite); }

std::shared_ptr<Sprite> Sprite::Find(const std::string& name, std::string& error) {
    return Resources::Load<Sprite>(name, error);
}

// Takes over the image pointer without copying pixels. Anyone already holding an earlier sprite of
// this name keeps that one; only the map entry changes.
std::shared_ptr<Sprite> Sprite::Register(const std::string& name, std::shared_ptr<eng::Image> image) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->image = std::move(image);
    Registered()[name] = s;
    return s;
}

// ---- geometry -----------------------------------------------------------------------------------------

void GraphicMesh::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 ua, glm::vec2 ub, const glm::vec4& c) {
    // a: bottom left, b: top right; uv (0,0) is the image's top left.
    UiVertex bl{a, {ua.x, ub.y}, c}, br{{b.x, a.y}, {ub.x, ub.y}, c}, tr{b, {ub.x, ua.y}, c}, tl{{a.x, b.y}, {ua.x, ua.y}, c};
    // Two triangles sharing the diagonal from bottom left to top right, both counterclockwise with
    // y up.
    vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
}

void Graphic::Awake() { RectOf(gameObject()); }

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// ---- image --------------------------------------------------------------------------------------------

void Image::SetSprite(const std::string& name) {
    if (name.empty()) {
        sprite = {};
        return;
    }
    std::string err;
    auto s = Sprite::Find(name, err);
    if (!s) Log::Error("sprite for " + describe() + ": " + err);
    // Name and pointer are set together, so a failed lookup leaves no name behind that has no
    // picture.
    sprite.name = s ? name : "";
    sprite.ptr = s;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite.name = s ? s->name : "";
    sprite.ptr = std::move(s);
}

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    // Example: anchors spanning a parent 200 wide with sizeDelta -20 give a rect of 180, so the
    // share is 200. A sprite 64 wide then needs sizeDelta 64 - 200 = -136.
    auto& r = RectOf(gameObject());
    // The element's size is the anchors' share of the parent plus sizeDelta; take the share off.
    glm::vec2 parentShare = r.laidOut() ? r.rect().size - r.sizeDelta : glm::vec2(0.f);
    // Anchors that coincide span nothing of the parent, so the share is zero whatever the last
    // layout gave.
    if (r.anchorMin == r.anchorMax) parentShare = {0, 0};
    r.sizeDelta = sprite->size() - parentShare;
}

void Image::Populate(GraphicMesh& out, const Rect& r, const PopulateContext&) {
    out.image = sprite ? sprite->image : nullptr;
    glm::vec4 c = drawColor();
    // Clamped again because fillAmount is a public field that can be set without SetFillAmount.
    float f = std::clamp(fillAmount, 0.f, 1.f);
    // A rect without width or height would make uvOf divide by zero.
    if (r.size.x == 0 || r.size.y == 0) return;
    // Texture coordinates follow from the position in the whole rect, so a partial fill cuts the
    // picture off rather than squeezing it: half a horizontal fill from the left shows u from 0 to
    // 0.5.
    auto uvOf = [&](glm::vec2 p) { return glm::vec2((p.x - r.min.x) / r.size.x, 1.f - (p.y - r.min.y) / r.size.y); };
    auto quad = [&](glm::vec2 a, glm::vec2 b) { out.Quad(a, b, uvOf({a.x, b.y}), uvOf({b.x, a.y}), c); };
    if (fillMethod == None) return quad(r.min, r.max());
    // Besides drawing nothing, this keeps the radial sweep from being zero, which is divided by
    // below. Without a fill method the amount is not looked at.
    if (f <= 0) return;
    if (fillMethod == Horizontal) {
        float w = r.size.x * f;
        if (fillOrigin == 1) return quad({r.max().x - w, r.min.y}, r.max());
        return quad(r.min, {r.min.x + w, r.max().y});
    }
    if (fillMethod == Vertical) {
        float h = r.size.y * f;
        if (fillOrigin == 1) return quad({r.min.x, r.max().y - h}, r.max());
        return quad(r.min, {r.max().x, r.min.y + h});
    }
    // Radial: a fan about the centre over f of a turn, from the origin side, in the rect's own square
    // measure (so the corners sit at the diagonals).
    const float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counterclockwise with y up, so a clockwise fill has a negative sweep.
    float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
    glm::vec2 ctr = r.center(), half = r.size * 0.5f;
    auto edge = [&](float deg) {
        float a = glm::radians(deg);
        glm::vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component puts the point on the outline of a square from -1 to 1,
        // which half then stretches to the rect. At 45 degrees this gives (1, 1), the top right
        // corner, for any proportions.
        float m = std::max(std::abs(d.x), std::abs(d.y));
        return ctr + d / m * half;
    };
    std::vector<float> angles{start};
    // Corners between the ends keep the outline square.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.f + 90.f * k;
        // The corner's place as a share of the sweep, which works for either sign. Half a
        // clockwise fill from the bottom has start -90 and sweep -180: the corner at -135 gives
        // 0.25 and the one at -225 gives 0.75, so both are kept.
        float rel = (corner - start) / sweep;
        if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // The loop finds corners by rising angle, which is backwards for a clockwise fill. The first
    // and last entries are the ends of the sweep and stay put.
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 p0 = edge(angles[i]), p1 = edge(angles[i + 1]);
        out.vertices.push_back({ctr, uvOf(ctr), c});
        out.vertices.push_back({p0, uvOf(p0), c});
        out.vertices.push_back({p1, uvOf(p1), c});
    }
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .op(Msg::SetFillAmount, &Image::SetFillAmount)
        .op("SetNativeSize", &Image::SetNativeSize)
        .op("SetSprite", static_cast<void (Image::*)(const std::string&)>(&Image::SetSprite));
}

} // namespace eng::ui

HC_REGISTER(eng::ui::Graphic, eng::Component)
HC_REGISTER(eng::ui::Image, eng::ui::Graphic)
