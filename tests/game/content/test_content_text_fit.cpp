// Every label on a button, and every other text drawn over one, lies inside its rect in each language:
// the scenes and templates as the content writes them, laid out on screens of three sizes, each text drawn as
// the UI draws it (the real font, the string tables) and the drawn glyphs measured against its rect, a little
// clear of its sides. A text counts as on a button when it is under one or its centre lies in one's rect.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Authored.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::AuthoredContent;
using eng::GameObject;
using eng::ui::RectTransform;

// Screens of three shapes: the reference one, a large one (texts drawn at other pixel sizes), a 4:3 one.
const glm::vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// Lays the tree out as the UI does: a canvas over the screen, any other root over its own rect; what is
// under a canvas or a UI root is laid out in its parent's rect.
void LayOut(const AuthoredContent& tree, glm::vec2 screen) {
    std::function<void(GameObject*, const RectTransform&)> visit = [&](GameObject* o, const RectTransform& parent) {
        for (eng::Transform* t : o->transform().children()) {
            RectTransform& rt = eng::ui::RectOf(t->gameObject());
            rt.LayoutIn(parent.rect(), parent.worldMatrix());
            visit(t->gameObject(), rt);
        }
    };
    for (GameObject* root : tree.roots()) {
        auto* c = root->GetComponent<eng::ui::Canvas>();
        RectTransform* rt = root->GetComponent<RectTransform>();
        if (!c && !rt) continue; // not UI
        if (!rt) rt = &eng::ui::RectOf(root);
        if (c) {
            float s = c->ScaleFactorFor(screen);
            glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(screen * 0.5f, 0.f)), glm::vec3(s));
            rt->LayoutAsRoot({-screen / s * 0.5f, screen / s}, world);
        } else {
            rt->LayoutAsRoot({-rt->pivot * rt->sizeDelta, rt->sizeDelta}, glm::mat4(1.f));
        }
        visit(root, *rt);
    }
}

glm::vec4 Box(const RectTransform& r) { // screen min x, min y, max x, max y
    glm::vec2 a = r.LocalToScreen(r.rect().min), b = r.LocalToScreen(r.rect().max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool UnderAButton(GameObject* o) {
    for (eng::Transform* t = &o->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<eng::ui::Button>()) return true;
    return false;
}

std::string Size(glm::vec2 v) {
    std::ostringstream s;
    s << std::lround(v.x) << "x" << std::lround(v.y);
    return s.str();
}

// The texts of a tree drawn on buttons that overflow their rects, one line each; `shown` gathers what the
// buttons say.
void CheckTree(const AuthoredContent& tree, glm::vec2 screen, std::vector<std::string>& problems, int& checked,
               std::set<std::string>& shown) {
    LayOut(tree, screen);
    std::vector<glm::vec4> buttons;
    for (GameObject* o : tree.Objects())
        if (o->GetComponent<eng::ui::Button>())
            buttons.push_back(Box(eng::ui::RectOf(o)));
    for (GameObject* o : tree.Objects()) {
        auto* text = o->GetComponent<eng::ui::Text>();
        RectTransform* rt = o->GetComponent<RectTransform>();
        if (!text || !rt || !rt->laidOut() || text->text.empty() || rt->rect().size.x <= 0) continue;
        glm::vec4 box = Box(*rt);
        glm::vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
        bool overButton = false;
        for (const glm::vec4& b : buttons) overButton = overButton || (centre.x >= b.x && centre.x <= b.z && centre.y >= b.y && centre.y <= b.w);
        if (!UnderAButton(o) && !overButton) continue;
        float ppu = glm::length(glm::vec2(rt->worldMatrix()[0]));
        for (const std::string& lang : eng::Strings::Languages()) {
            eng::Strings::SetLanguage(lang);
            eng::ui::GraphicMesh mesh;
            text->Populate(mesh, rt->rect(), eng::ui::PopulateContext{ppu});
            ++checked;
            shown.insert(text->shownText());
            if (mesh.vertices.empty()) continue;
            // The drawn quad's width, and the height of its glyphs (the last line's gap below is empty).
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (const auto& v : mesh.vertices) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
            glm::vec2 drawn{hi.x - lo.x, text->inkedHeight()};
            const eng::ui::Rect& r = rt->rect();
            float top = hi.y, bottom = hi.y - drawn.y;
            // Clear of the button's sides by a little: a label touching them reads as running out of it.
            const float clear = std::min(3.f, r.size.x * 0.02f) - 0.5f;
            bool inside = lo.x >= r.min.x + clear && hi.x <= r.max().x - clear && bottom >= r.min.y - 0.5f &&
                          top <= r.max().y + 0.5f;
            if (!inside)
                problems.push_back(tree.file() + ": " + o->path() + " [" + lang + ", " + Size(screen) + "] \"" + text->shownText() + "\" " +
                                   Size(drawn) + " at size " + std::to_string(text->shownFontSize()) + " in a rect of " +
                                   Size(r.size));
        }
    }
}

} // namespace

TEST(ContentText, EveryTextOnAButtonFitsItsRectInEachLanguage) {
    eng::test::TestWorld w;
    ASSERT_TRUE(eng::ui::Text::FontAvailable());
    const std::string dir = HEROCITY_CONTENT_DIR;
    std::vector<std::string> problems;
    int checked = 0;
    std::vector<std::unique_ptr<AuthoredContent>> trees;
    for (const auto& e : fs::directory_iterator(dir + "/scenes"))
        if (e.path().filename() != "build.json") trees.push_back(AuthoredContent::Scene(e.path().string()));
    for (const auto& e : fs::recursive_directory_iterator(dir + "/templates"))
        if (e.is_regular_file() && e.path().extension() == ".json")
            trees.push_back(AuthoredContent::Template(fs::relative(e.path(), dir + "/templates").replace_extension().generic_string()));
    std::set<std::string> shown;
    for (glm::vec2 screen : kScreens)
        for (const auto& tree : trees) CheckTree(*tree, screen, problems, checked, shown);
    eng::Strings::SetLanguage("zh");
    EXPECT_GT(checked, 100);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts overflow:\n" << all;
    // the skill buttons show their icons, not numbered placeholders
    for (const char* placeholder : {"Sk1", "Sk2", "技1", "技2"}) EXPECT_FALSE(shown.count(placeholder)) << placeholder;
}
