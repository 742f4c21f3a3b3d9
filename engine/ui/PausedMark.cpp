/*
 * Dims the screen and writes one label over it while the game waits. The objects are built on the
 * first show, kept through a per-world record, and afterwards only switched on or off.
 */
#include "engine/ui/PausedMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

namespace {
struct Mark {
    explicit Mark(World&) {}
    Ref<GameObject> root;
};
} // namespace

GameObject* PausedMark::Root(World& w) { return w.Extension<Mark>().root.get(); }

void PausedMark::Show(World& w, bool on) {
    auto& m = w.Extension<Mark>();
    // Without a live root, hiding does nothing, while showing builds the objects anew.
    if (!m.root.alive()) {
        if (!on) return;
        GameObject* root = w.CreateObject("PausedMark");
        // Lets the mark outlive a scene change, so the stored root can be used again.
        w.DontDestroyOnLoad(root);
        root->AddComponent<Canvas>()->sortOrder = kSortOrder;
        GameObject* veil = w.CreateObject("Veil", root);
        RectOf(veil).Stretch();
        auto* img = veil->AddComponent<Image>();
        img->color = {0, 0, 0, 0.55f};
        img->raycastTarget = false;
        GameObject* label = w.CreateObject("Label", root);
        RectOf(label).Stretch();
        auto* t = label->AddComponent<Text>();
        t->text = "paused";
        t->fontSize = 72;
        t->alignment = MiddleCenter;
        t->color = {1, 1, 1, 1};
        t->raycastTarget = false;
        m.root = root;
    }
    m.root->SetActive(on);
}

} // namespace eng::ui
