#pragma once
// Things the UI draws: the Graphic base, sprites and the Image.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace eng::ui {

// A named picture. Sprites come from content/ui/sprites.json (generated shapes) or are registered in code.
struct Sprite {
    std::string name;
    std::shared_ptr<eng::Image> image;
    glm::vec2 size() const { return image ? glm::vec2(image->width, image->height) : glm::vec2(0.f); }

    // Loads by name (cached); nullptr and a message naming the file and entry when it cannot.
    static std::shared_ptr<Sprite> Find(const std::string& name, std::string& error);
    // Makes a sprite known by name (replacing a generated one of that name).
    static std::shared_ptr<Sprite> Register(const std::string& name, std::shared_ptr<eng::Image> image);
};

// Triangles of one graphic in its local UI units, before placement on screen.
struct GraphicMesh {
    std::shared_ptr<const eng::Image> image;
    std::vector<UiVertex> vertices; // pos in local units (y up); 3 per triangle
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& c);
};

struct PopulateContext {
    float pixelsPerUnit = 1.f; // screen pixels per local unit (for text sharpness)
};

class Graphic : public Component {
    HC_COMPONENT(Graphic)
public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;
    // Multiplied into the colour by the element's owner (a button's pressed and disabled looks).
    glm::vec4 tint{1.f};

    void SetColor(const glm::vec4& c) { color = c; }
    void Awake() override;
    virtual void Populate(GraphicMesh& out, const Rect& r, const PopulateContext& ctx) = 0;
    glm::vec4 drawColor() const { return color * tint; }
    static void Describe(TypeBuilder<Graphic>& t);
};

class Image : public Graphic {
    HC_COMPONENT(Image)
public:
    enum FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
    Asset<Sprite> sprite;   // none: a plain colour
    int fillMethod = None;
    float fillAmount = 1.f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void SetSprite(const std::string& name); // empty: none; an unknown name logs an error and clears it
    void SetSprite(std::shared_ptr<Sprite> s);
    const Sprite* currentSprite() const { return sprite.get(); }
    void SetFillAmount(float f);
    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();
    void Populate(GraphicMesh& out, const Rect& r, const PopulateContext& ctx) override;
    static void Describe(TypeBuilder<Image>& t);
};

} // namespace eng::ui
