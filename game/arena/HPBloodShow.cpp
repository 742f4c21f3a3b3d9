/*
 * Shows a boss's hit points as a row of segments that empty from the last child towards the first.
 * OnEnable writes the number and grows the bar if its scale is zero, UIShow redraws after a hit,
 * and Update waits for exactly 0 hit points to reset the bar and hide the object. enemy must be
 * set before the object is enabled, or the number is not written.
 */
#include "game/arena/HPBloodShow.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/arena/EnemyBehaviorBase.h"

HC_REGISTER(HPBloodShow, eng::Component)

namespace {
eng::ui::Image* Img(eng::Transform* t) { return t ? t->gameObject()->GetComponent<eng::ui::Image>() : nullptr; }
eng::ui::Image* Inner(eng::Transform* seg) { return seg && seg->childCount() > 0 ? Img(seg->GetChild(0)) : nullptr; }
void FillTo(std::vector<eng::Tween>& running, eng::ui::Image* img, float to, float d) {
    if (!img) return;
    running.push_back(eng::Tweens::Float(*img, [img] { return img->fillAmount; }, [img](float v) { img->SetFillAmount(v); }, to, d)
                          .SetLink(img->gameObject()));
}
} // namespace

void HPBloodShow::OnEnable() {
    if (auto* boss = enemy.alive() ? enemy->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>() : nullptr) ShowAmount(boss->hp);
    if (UIBlood.alive() && UIBlood->transform().localScale() == glm::vec3(0.f))
        tweens_.push_back(eng::Tweens::Scale(UIBlood->transform(), 1.f, 0.2f).SetLink(gameObject()));
}

void HPBloodShow::ShowAmount(int hp) {
    if (eng::Transform* t = transform().Find("HpText"))
        if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(std::max(hp, 0)));
}

void HPBloodShow::UIShow() {
    auto* boss = enemy.alive() ? enemy->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>() : nullptr;
    if (!boss || !UIBlood.alive()) return;
    ShowAmount(boss->hp);
    eng::Transform& bar = UIBlood->transform();
    const int n = bar.childCount();
    if (n == 0) return;
    const int per = boss->hpDefcult / n;
    if (per <= 0) return;
    // With hpDefcult 400 and 4 segments, per is 100; hp 250 gives s = 2 and a fill of 0.5 for
    // child 2, while child 3 is drained. At full health s equals n and no segment changes.
    const int s = boss->hp / per;
    std::erase_if(tweens_, [](const eng::Tween& t) { return !t.active(); });
    if (s < n) {
        eng::Transform* seg = bar.GetChild(s);
        const float f = float(boss->hp - s * per) / float(per);
        // The inner image jumps to the new value and the outer one follows over 0.2 seconds.
        if (auto* in = Inner(seg)) in->SetFillAmount(f);
        FillTo(tweens_, Img(seg), f, 0.2f);
    }
    if (s <= n - 2) {
        eng::Transform* next = bar.GetChild(s + 1);
        FillTo(tweens_, Inner(next), 0.f, 0.1f);
        FillTo(tweens_, Img(next), 0.f, 0.1f);
    }
    for (int k = s + 1; k <= n - 2; ++k) bar.GetChild(k)->gameObject()->SetActive(false);
}

void HPBloodShow::Update() {
    auto* boss = enemy.alive() ? enemy->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>() : nullptr;
    if (!boss || boss->hp != 0) return;
    // Dropping enemy makes this reset run once per boss.
    enemy.reset();
    // Tweens stop before the refill, since one still running would overwrite the full segments.
    for (auto& tw : tweens_) tw.Kill();
    tweens_.clear();
    if (UIBlood.alive()) {
        eng::Transform& bar = UIBlood->transform();
        bar.SetLocalScale(glm::vec3(0.f));
        for (eng::Transform* seg : bar.children()) {
            seg->gameObject()->SetActive(true);
            if (auto* img = Img(seg)) img->SetFillAmount(1.f);
            if (auto* in = Inner(seg)) in->SetFillAmount(1.f);
        }
    }
    gameObject()->SetActive(false);
}
