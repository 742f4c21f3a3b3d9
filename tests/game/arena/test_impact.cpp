#include <gtest/gtest.h>

#include "engine/render/ModelData.h"
#include "engine/render/ModelRenderer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/ManagerVars.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"
#include "kit/MessageProbe.h"
#include "kit/ReplayFile.h"
#include "kit/TestWorld.h"

namespace {
struct Arena {
    eng::test::TestWorld t;
    std::string error;
    // archive: the saved fight to start from (none: level 1).
    explicit Arena(bool effects = true, const std::string& archive = "") {
        if (!archive.empty()) t.prefs().SetString("archiveFight", archive);
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load("FightingScence_9.14");
        HitImpact::SetEffectsOn(t.world(), effects);
        t.Frames(2);
    }
    FightingSpace::LvCtrl* lv() { return FightingSpace::LvCtrl::Instance(); }
    eng::GameObject* player() { return t->Find("Player"); }
    // Plays until the first wave stands in the lane, then puts its first enemy in reach of the fighter.
    eng::GameObject* EnemyInReach() {
        EXPECT_TRUE(t.Play("at 0.5 click /Maincanvas/GameStartPanel/PlayBtn\nat 3.0 quit\n", error)) << error;
        for (int f = 0; f < 300 && lv()->enemylist.empty(); ++f) t.Frames(1);
        if (lv()->enemylist.empty()) return nullptr;
        eng::GameObject* e = lv()->enemylist.front().get();
        e->transform().SetPosition(player()->transform().position() + glm::vec3(0, 0, 0.8f));
        t.Frames(1);
        return e;
    }
    // The texts on the damage numbers' layer, as drawn now.
    std::vector<eng::ui::Text*> Numbers() {
        std::vector<eng::ui::Text*> out;
        if (eng::GameObject* layer = t->Find("DamageNumbers")) out = layer->GetComponentsInChildren<eng::ui::Text>();
        return out;
    }
};

// Whether a sound of that name plays now.
bool Playing(eng::World& w, const std::string& clip) {
    for (const auto& v : eng::audio::AudioSystem::Of(w).voices())
        if (v.clip && v.clip->name == clip && !v.expired) return true;
    return false;
}

// How far from white the body is drawn: over its parts, the sum of what their darkest channel lacks.
float Darkness(eng::GameObject* body) {
    float d = 0;
    auto lack = [](glm::vec4 c) {
        c = glm::min(c, glm::vec4(1)); // what is drawn stops at white
        return 1 - std::min({c.x, c.y, c.z});
    };
    for (auto* r : body->GetComponentsInChildren<eng::MeshRenderer>()) d += lack(r->material().color);
    // A model: each part's colour (its material's times the mean of its vertices') times the renderer's.
    for (auto* r : body->GetComponentsInChildren<eng::ModelRenderer>())
        if (const eng::ModelData* m = r->modelData())
            for (const auto& part : m->parts) {
                glm::vec4 mean(0);
                for (const auto& v : part.vertices) mean += glm::vec4(v.color) / 255.f;
                if (!part.vertices.empty()) mean /= float(part.vertices.size());
                const glm::vec4 own = part.material >= 0 ? m->materials[size_t(part.material)].color : glm::vec4(1);
                d += lack(mean * own * r->material().color);
            }
    return d;
}
} // namespace

// A punch that lands: the fight stands still for its frames, the struck body is drawn white and fades
// back, and the blow's amount rises over the body on the HUD.
TEST(ArenaImpact, APunchPausesTheFightFlashesTheBodyAndShowsItsDamage) {
    Arena a;
    eng::GameObject* e = a.EnemyInReach();
    ASSERT_TRUE(e);
    const float own = Darkness(e);
    ASSERT_GT(own, 0.5f);
    EXPECT_FALSE(Playing(a.t.world(), "Hit_Punch"));
    a.t.Send(a.player(), Msg::CallBackAttack, 3); // the right punch lands: 30
    EXPECT_LT(Darkness(e), own * 0.3f) << "drawn near white";
    EXPECT_TRUE(Playing(a.t.world(), "Hit_Punch")) << "the punch is heard";
    EXPECT_FALSE(Playing(a.t.world(), "Hit_Heavy"));

    // Frozen for the punch's frames, then the fight goes on.
    const double sim = a.t->time().time;
    const int frozen = int(std::lround(HitImpact::PauseFor(BlowKind::Punch) * 30));
    EXPECT_EQ(frozen, 2);
    a.t.Frames(frozen);
    EXPECT_EQ(a.t->time().time, sim) << "no simulation time in the pause";
    a.t.Frames(1);
    EXPECT_GT(a.t->time().time, sim);

    // The number: "30", over the struck body on the screen, rising.
    auto numbers = a.Numbers(); // one for each enemy in reach
    ASSERT_FALSE(numbers.empty());
    for (auto* n : numbers) EXPECT_EQ(n->text, "30");
    auto* cam = eng::Camera::main(a.t.world());
    ASSERT_TRUE(cam);
    const glm::vec3 body = cam->WorldToViewportPoint(e->transform().position());
    auto* rt = numbers[0]->gameObject()->GetComponent<eng::ui::RectTransform>();
    const float y0 = rt->anchoredPosition().y;
    const glm::vec2 size = numbers[0]->gameObject()->transform().parent()->gameObject()->GetComponent<eng::ui::Canvas>()->size();
    EXPECT_NEAR(rt->anchoredPosition().x / size.x, body.x, 0.08f) << "over the body";
    EXPECT_GT(rt->anchoredPosition().y / size.y, body.y) << "above its feet";
    a.t.Frames(5);
    EXPECT_GT(rt->anchoredPosition().y, y0) << "rising";

    // The flash has faded; the number is gone within a second.
    EXPECT_NEAR(Darkness(e), own, 1e-4f);
    a.t.Frames(30);
    EXPECT_TRUE(a.Numbers().empty());
}

// A big blow shakes the view (not the camera's object), pushes the enemy back along the lane and its
// number is its amount; the enemy's bar over its head is framed, cut in parts and shows what is left.
TEST(ArenaImpact, ABigBlowShakesTheViewAndTheEnemyBarShowsWhatIsLeft) {
    Arena a;
    eng::GameObject* e = a.EnemyInReach();
    ASSERT_TRUE(e);
    auto* cam = eng::Camera::main(a.t.world());
    ASSERT_TRUE(cam);
    const float near = glm::distance(e->transform().position(), a.player()->transform().position());
    a.t.Send(a.player(), Msg::CallBackAttack, 5); // the big blow: 40
    EXPECT_TRUE(Playing(a.t.world(), "Hit_Heavy")) << "a heavier sound than a punch's";
    a.t.Frames(1);
    EXPECT_GT(glm::length(cam->viewShift()), 0.01f) << "the view shakes";
    ASSERT_FALSE(a.Numbers().empty());
    EXPECT_EQ(a.Numbers()[0]->text, "40");
    eng::Transform* barAt = e->transform().Find("Canvas/HpFile");
    ASSERT_TRUE(barAt);
    auto* bar = barAt->gameObject()->GetComponent<eng::WorldBar>();
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->frame, 0) << "a dark frame behind the fill";
    EXPECT_LT(bar->frameColor.x + bar->frameColor.y + bar->frameColor.z, 0.5f);
    EXPECT_GE(bar->segments, 2) << "parts that count what is left";
    a.t.Frames(20);
    EXPECT_NEAR(bar->fill, 20.f / 60.f, 1e-3f) << "the grunt's 60 less 40";
    const float pushed = glm::distance(e->transform().position(), a.player()->transform().position());
    EXPECT_GT(pushed, near + 0.3f) << "knocked back";
    EXPECT_LT(pushed, near + 0.6f) << "a little";
    EXPECT_EQ(cam->viewShift(), glm::vec3(0)) << "settled";
}

// The effects change nothing of the fight: a level played by the same input ends the same with them
// and without them (won, the fighter's hit points, coins, blows landed, enemies left).
TEST(ArenaImpact, ALevelPlayedWithAndWithoutEffectsEndsTheSame) {
    struct Outcome {
        bool won = false;
        float hp = 0;
        int coins = 0, blows = 0, left = 0, pausedFrames = 0;
    };
    auto play = [](bool effects) {
        Outcome o;
        ManagerVars::GetManagerVars()->playerInfo.playerCoin = 0;
        Arena a(effects);
        std::string text, error;
        EXPECT_TRUE(eng::test::ReadReplayFile("arena_level1.replay", text, error)) << error;
        EXPECT_TRUE(a.t.Play(text, error, [&] { o.pausedFrames += a.t->hitPaused() ? 1 : 0; })) << error;
        o.won = a.t->Find("Maincanvas/GameWinrPanel") != nullptr;
        o.hp = a.player()->GetComponent<FightingSpace::PlayerCtrl>()->HP;
        o.coins = ManagerVars::GetManagerVars()->playerInfo.playerCoin;
        o.blows = a.lv()->playerATKCounts;
        o.left = int(a.lv()->enemylist.size());
        return o;
    };
    const Outcome with = play(true), without = play(false);
    EXPECT_TRUE(with.won);
    EXPECT_GT(with.pausedFrames, 10) << "the blows did pause the fight";
    EXPECT_EQ(without.pausedFrames, 0);
    EXPECT_EQ(with.won, without.won);
    EXPECT_EQ(with.hp, without.hp);
    EXPECT_EQ(with.coins, without.coins);
    EXPECT_EQ(with.blows, without.blows);
    EXPECT_EQ(with.left, without.left);
}

// The bosses' big attacks (rockets, the heavy swing, the uppercut) are told before they land: each big
// blow on the fighter from a boss or its rockets comes after a mark on the ground shown before it.
TEST(ArenaImpact, TheBossesBigAttacksAreMarkedOnTheGroundBeforeTheyLand) {
    Arena a(true, "False-False-False_9");
    eng::test::TestWorld& t = a.t;
    eng::GameObject* player = a.player();
    player->GetComponent<FightingSpace::PlayerCtrl>()->HP = 20000;
    eng::test::MessageProbe probe(t.world());
    probe.Watch(player);
    std::vector<double> marks;
    bool markShown = false;
    std::string text, error;
    ASSERT_TRUE(eng::test::ReadReplayFile("arena_boss_level10.replay", text, error)) << error;
    ASSERT_TRUE(t.Play(text, error, [&] {
        const bool shown = t->Find("ChargeMark") != nullptr;
        if (shown && !markShown) marks.push_back(t->time().time);
        markShown = shown;
    })) << error;
    ASSERT_FALSE(marks.empty()) << "the boss's big attacks were marked";
    int big = 0;
    for (const auto& m : probe.Of(player, Msg::BeHitBig)) {
        auto* from = m.senderObject.alive() ? m.senderObject->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>() : nullptr;
        if (m.sender != "FightingSpace.Enemy.RocketEnemy" && !(from && from->isBoos)) continue;
        ++big;
        const bool warned = std::any_of(marks.begin(), marks.end(), [&](double at) { return at <= m.time && m.time - at < 3; });
        EXPECT_TRUE(warned) << "a big blow at " << m.time << " s came unmarked";
    }
    EXPECT_GT(big, 0) << "the boss did land big blows";
}
