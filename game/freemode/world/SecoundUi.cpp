/*
 * Draws the city's aiming aids over the camera picture. Update first drops one dead entry from the
 * group's list; on a frame with none to drop, TouShiDiRen projects the shown targets and deals
 * them out to the marker children of kuangTrans. The list belongs to the group and is reached
 * through a cached pointer, which SetGroup rebinds. The crosshair, flash, outline and boss pointer
 * don't run from Update: they change when their own methods are called, and their delayed steps
 * are linked to this object.
 */
#include "game/freemode/world/SecoundUi.h"

#include "game/freemode/heroes/Gamemanager.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/ui/Position3DTo2D.h"

HC_REGISTER(SecoundUi, eng::Component)

void SecoundUi::Describe(eng::TypeBuilder<SecoundUi>& t) {
    using S = SecoundUi;
    t.field("Arear", &S::Arear).field("areaImg", &S::areaImg).field("zhunXingZongXiangPos", &S::zhunXingZongXiangPos);
    t.field("zhunXingFollowDis", &S::zhunXingFollowDis).field("kuangTrans", &S::kuangTrans).field("attackImg", &S::attackImg);
    t.field("boosUILook", &S::boosUILook).field("boos", &S::boos).field("bornEnemyGroup", &S::bornEnemyGroup);
    t.field("roFix", &S::roFix).field("oldDis", &S::oldDis).field("localSgin", &S::localSgin).field("lookAt", &S::lookAt);
    t.field("_enemptyListC", &S::_enemptyListC).field("posOF", &S::posOF).field("tartgetPos", &S::tartgetPos);
    t.field("isTrue", &S::isTrue);
    t.op("ChangeZhunXing", &S::ChangeZhunXing).op("EnemptyUIPos", &S::EnemptyUIPos).op("StartZhunXing", &S::StartZhunXing);
    t.op("ShowUIOutLine", &S::ShowUIOutLine).op("HiedUIOutLine", &S::HiedUIOutLine).op("BoosUILook", &S::BoosUILook);
    t.op("TouShiDiRen", &S::TouShiDiRen);
}

namespace {
bool Shown(const eng::Ref<eng::GameObject>& o) { return o.alive() && o->activeInHierarchy(); }

void UseSprite(eng::ui::Image* img, const std::vector<eng::Asset<eng::ui::Sprite>>& sprites, size_t k) {
    // With no sprite at that index the image keeps the one it has.
    if (img && k < sprites.size()) img->SetSprite(sprites[k].ptr);
}

eng::ui::CanvasGroup* GroupOf(const eng::Ref<eng::GameObject>& o) {
    return o.alive() ? o->GetComponent<eng::ui::CanvasGroup>() : nullptr;
}

eng::Tween FadeTo(eng::ui::CanvasGroup& g, float alpha, float d) {
    return eng::Tweens::Field(g, &eng::ui::CanvasGroup::alpha, alpha, d);
}
} // namespace

MarkedEnemyGroup* SecoundUi::group() const {
    // MarkedEnemyGroup is an interface that different components can carry, so each component is
    // tried by cast and the first match wins.
    if (!bornEnemyGroup.alive()) return nullptr;
    for (auto& c : bornEnemyGroup->components())
        if (auto* g = dynamic_cast<MarkedEnemyGroup*>(c.get())) return g;
    return nullptr;
}

// Where the player is: the car he drives (he sits hidden in it), else his hero.
eng::GameObject* SecoundUi::player() const {
    Modularity::Gamemanager* city = Modularity::Gamemanager::Existing();
    // The car comes first because distances must be measured from where he really is while he sits
    // hidden in it.
    if (city && city->isDriving && city->driveCar.alive()) return city->driveCar.get();
    if (auto* gm = world().FindObjectOfType<GameManager>(true); gm && gm->player.alive()) return gm->player.get();
    if (city && city->player.alive()) return city->player.get();
    return world().FindWithTag("Player");
}

eng::Transform* SecoundUi::crosshair() const { return const_cast<SecoundUi*>(this)->transform().Find("zhunXin"); }

void SecoundUi::Start() {
    if (auto* g = group()) {
        // This points into the group's own list, not at a copy. markedOwner_ is kept beside it so
        // that markedList() stops using the pointer once the group's object is gone.
        marked_ = &g->MarkedEnemies();
        markedOwner_ = bornEnemyGroup;
    }
}

void SecoundUi::SetGroup(eng::GameObject* groupObject) {
    bornEnemyGroup = groupObject;
    // Cleared before Start binds again, since Start leaves both untouched when the new object
    // carries no group; markedList() then falls back to _enemptyListC instead of the old group's
    // list.
    marked_ = nullptr;
    markedOwner_.reset();
    Start();
}

void SecoundUi::Update() {
    MarkedEnemyGroup* g = group();
    if (!g) return;
    auto& list = g->MarkedEnemies();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!it->alive() || (*it)->isDestroying()) {
            // The erase invalidates the iterator, so the loop can't simply go on.
            list.erase(it); // one per frame; the markers wait for the next frame
            return;
        }
    }
    TouShiDiRen();
}

void SecoundUi::PlaceMarker(eng::Transform& marker, eng::Transform& target, const eng::Camera& cam, const eng::GameObject* p) {
    auto* img = marker.gameObject()->GetComponent<eng::ui::Image>();
    const glm::vec3 v = cam.WorldToViewportPoint(target.position());
    const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
    // Viewport coordinates run from 0 to 1 across the picture, and a negative z means behind the
    // camera. Outside this window the marker is pinned to its border. For example, a target at
    // (1.3, 0.5) in front of a 1000 by 500 camera is clamped to x 0.98 and put at pixel (980,
    // 250).
    if (v.y >= 0.8f || v.y <= 0.1f || v.x >= 0.98f || v.x <= 0.02f || v.z < 0.f) {
        UseSprite(img, localSgin, 0);
        // A point behind the camera projects to a misleading height, so its marker is held at the
        // lower border.
        float y = v.z < 0.f ? 0.1f : v.y;
        y = std::clamp(y, 0.1f, 0.8f);
        const float x = std::clamp(v.x, 0.02f, 0.98f);
        marker.SetPosition({x * w, y * h, 0.f});
        if (img) img->SetNativeSize();
    } else {
        // glm takes w first, so this is the identity rotation: the on-screen marker stands
        // upright.
        marker.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        UseSprite(img, localSgin, 1);
        // posOF shifts the marker in world units before projection, so the shift looks smaller on
        // screen as the target gets farther away. The window test above uses the unshifted
        // position.
        const glm::vec3 s = cam.WorldToScreenPoint(target.position() + posOF);
        marker.SetPosition({s.x, s.y, 0.f});
    }
    marker.SetLocalScale(glm::vec3(1.f));
    marker.gameObject()->SetActive(true);
    if (marker.childCount() > 0) {
        if (auto* text = marker.GetChild(0)->gameObject()->GetComponent<eng::ui::Text>()) {
            // Without a player the label reads 0.0m.
            const float d = p ? glm::distance(p->transform().position(), target.position()) : 0.f;
            text->SetText(eng::Text::FormatNumber(d, "0.0") + "m");
        }
    }
}

void SecoundUi::TouShiDiRen() {
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam || !kuangTrans.alive()) return;
    std::vector<eng::Transform*> targets;
    for (auto& e : markedList())
        if (Shown(e)) targets.push_back(&e->transform());
    // Added last, so when there are more targets than markers this one goes without before an
    // enemy does.
    if (Shown(tartgetPos)) targets.push_back(&tartgetPos->transform());
    eng::Transform& markers = kuangTrans->transform();
    const int n = markers.childCount();
    const eng::GameObject* p = player(); // looked up once a frame: the distances are all from him
    for (int k = 0; k < int(targets.size()) && k < n; ++k) PlaceMarker(*markers.GetChild(k), *targets[k], *cam, p);
    // Markers left over from a frame with more targets are hidden. With 3 targets and 5 markers, 0
    // to 2 are placed and 3 and 4 are switched off.
    for (int k = int(targets.size()); k < n; ++k) markers.GetChild(k)->gameObject()->SetActive(false);
}

// Picks the nearest active object tagged "Enempty" that is in front of the camera, closer than
// zhunXingFollowDis and inside the aim area. It searches by tag, not through the marked list, so
// enemies of other groups can be locked on too.
void SecoundUi::ChangeZhunXing() {
    oldDis.reset();
    eng::Camera* cam = eng::Camera::main(world());
    eng::GameObject* p = player();
    eng::GameObject* best = nullptr;
    float bestDist = 0.f;
    if (cam && p) {
        const glm::vec3 from = p->transform().position();
        for (eng::GameObject* o : world().FindGameObjectsWithTag("Enempty")) {
            if (!o->activeInHierarchy()) continue;
            const glm::vec3 v = cam->WorldToViewportPoint(o->transform().position());
            if (v.z <= 0.f) continue;
            const float d = glm::distance(from, o->transform().position());
            if (d >= zhunXingFollowDis) continue;
            // Arear is the share of the picture the aim area covers, centred: 0.8 leaves a margin
            // of 0.4 from the centre each way, so x and y must lie between 0.1 and 0.9.
            if (v.x < Arear.x / 2.f || v.x > 1.f - Arear.x / 2.f || v.y < Arear.y / 2.f || v.y > 1.f - Arear.y / 2.f)
                continue;
            if (!best || d <= bestDist) best = o, bestDist = d; // ties go to the later one
        }
    }
    if (!best) {
        EnemptyUIPos(nullptr);
        return;
    }
    // Set before the crosshair moves, because EnemptyUIPos clears it again if the target gives no
    // usable position.
    oldDis = best;
    EnemptyUIPos(best);
}

void SecoundUi::EnemptyUIPos(eng::GameObject* target) {
    const glm::vec2 p = Position3DTo2D::Reposition(target ? &target->transform() : nullptr, {0.f, 2.f, 0.f}, Arear,
                                                   zhunXingZongXiangPos);
    eng::Transform* aim = crosshair();
    glm::vec3 to{p.x, p.y, 0.f};
    // A zero result counts as no target: the lock is dropped and the crosshair glides back to its
    // rest height, zhunXingZongXiangPos, on the centre line.
    if (p == glm::vec2(0.f)) {
        oldDis.reset();
        to = {0.f, zhunXingZongXiangPos, 0.f};
    }
    if (!aim) return;
    crosshairTween_.Kill(); // the newest target wins
    crosshairTween_ = eng::Tweens::LocalMove(*aim, to, 0.2f).SetLink(gameObject());
}

void SecoundUi::SetArea(glm::vec2 area) {
    Arear = area;
    if (!areaImg.alive()) return;
    eng::Transform& edges = areaImg->transform();
    // Children 0 and 1 are scaled along x by the area's width, 2 and 3 along y by its height;
    // further children are left alone.
    for (int k = 0; k < 4 && k < edges.childCount(); ++k)
        eng::Tweens::ScaleAxis(*edges.GetChild(k), k < 2 ? 0 : 1, k < 2 ? area.x : area.y, 0.2f).SetLink(gameObject());
}

void SecoundUi::StartZhunXing() {
    eng::Log::Info("RED1");
    if (isTrue) return; // a flash is running: this one is dropped
    eng::ui::CanvasGroup* flash = GroupOf(attackImg);
    if (!flash) return;
    // The last flash may still be fading out, and a running fade would overwrite the alpha set to
    // 0 below.
    tween2.Pause();
    tween3.Pause();
    flash->SetAlpha(0.f);
    isTrue = true;
    tween2 = FadeTo(*flash, 1.f, 0.25f);
    // The flash fades in until 0.25 s, holds until 0.5 s and is gone by 0.55 s. isTrue drops as
    // the fade-out begins, so a new flash may cut that last part short. The group is looked up
    // again because attackImg may have gone during the wait.
    flashWait_ = eng::Tweens::DelayedCall(world(), 0.5f, [this] {
                     if (eng::ui::CanvasGroup* f = GroupOf(attackImg)) tween3 = FadeTo(*f, 0.f, 0.05f);
                     isTrue = false;
                 }).SetLink(gameObject());
}

void SecoundUi::ShowUIOutLine() {
    eng::ui::CanvasGroup* g = GroupOf(kuangTrans);
    if (!g) return;
    outlineTween_ = FadeTo(*g, 1.f, 0.2f);
    outlineWait_ = eng::Tweens::DelayedCall(world(), 5.f, [this] { HiedUIOutLine(); }).SetLink(gameObject());
}

void SecoundUi::HiedUIOutLine() {
    if (eng::ui::CanvasGroup* g = GroupOf(kuangTrans)) outlineTween_ = FadeTo(*g, 0.f, 0.2f);
}

// Points at the boss: outside the window the pointer sits on the border and may turn by lookAt;
// inside it, the pointer floats over him, or is hidden when he is near.
void SecoundUi::BoosUILook() {
    if (!boosUILook.alive()) return;
    eng::GameObject* pointer = boosUILook.get();
    if (!boos.alive()) {
        pointer->SetActive(false);
        return;
    }
    pointer->SetActive(true);
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam || !boos->activeInHierarchy()) return;
    eng::Transform& tr = pointer->transform();
    auto* img = pointer->GetComponent<eng::ui::Image>();
    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
    const glm::vec3 v = cam->WorldToViewportPoint(boos->transform().position());
    if (v.y >= 0.9f || v.y <= 0.1f || v.x <= 0.01f || v.x >= 0.99f) {
        float y = v.z < 0.f ? 0.1f : v.y;
        y = std::clamp(y, 0.1f, 0.9f);
        const float x = std::clamp(v.x, 0.01f, 0.99f);
        if (lookAt.alive()) {
            const glm::vec3 d = lookAt->transform().position() - tr.position();
            // The angle is taken from where the pointer stood before this call moves it. With
            // lookAt straight above, atan2 gives 90 degrees; a roFix of -90 would bring the total
            // to 0. Coinciding positions count as no turn.
            const float turn = (d.x == 0.f && d.y == 0.f) ? 0.f : std::atan2(d.y, d.x);
            const glm::quat right = glm::angleAxis(turn, glm::vec3(0, 0, 1));
            tr.SetRotation(right * glm::angleAxis(glm::radians(roFix), glm::vec3(0, 0, 1)));
        }
        tr.SetPosition({x * w, y * h, 0.f});
        eng::Log::Info("booos look");
        if (img) img->SetNativeSize();
        tr.SetLocalScale(glm::vec3(1.f));
        return;
    }
    // On screen: the pointer rides 2 units above the boss and shrinks with distance.
    const glm::vec3 raised = boos->transform().position() + glm::vec3(0.f, 2.f, 0.f);
    eng::GameObject* p = player();
    const float dist = p ? glm::distance(p->transform().position(), raised) : 0.f;
    // Within 15 units the boss needs no pointer, and without a player there is no distance to
    // scale by.
    if (!p || dist < 15.f) {
        pointer->SetActive(false);
        return;
    }
    const glm::vec3 s = cam->WorldToScreenPoint(raised);
    tr.SetPosition({s.x, s.y, 0.f});
    if (auto* rt = pointer->GetComponent<eng::ui::RectTransform>()) rt->SetSizeDelta({50.f, 50.f});
    // At 20 units the scale is 2, at 40 it is 1, at 80 it is 0.5. The check above keeps the
    // distance at 15 or more, so this never divides by zero or exceeds about 2.7.
    tr.SetLocalScale(glm::vec3(40.f / dist));
}
