#include <gtest/gtest.h>

#include "engine/render/ModelData.h"
#include "engine/render/ModelRenderer.h"

#include <algorithm>
#include <cmath>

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

// Every landed blow of the fighter pushes the enemy back along the lane, as the camera draws it: a punch
// a short way, the big blow further. Struck from a little aside, the enemy keeps its line across the
// lane; struck with the far wall just behind it, it stops short of the wall.
TEST(ArenaImpact, LandedBlowsPushTheEnemyBackAlongTheLaneTheBigBlowFurtherNeverIntoTheWall) {
    struct Case {
        const char* what;
        int blow;      // the clip event of the blow
        float wallGap; // from the enemy's middle to the far wall when struck; 0: in the open
        float lo, hi;  // how far it goes back along the lane
    } cases[] = {{"a punch", 3, 0, 0.12f, 0.3f}, {"the big blow", 5, 0, 0.35f, 0.6f}, {"the big blow by the wall", 5, 0.45f, 0, 0.16f}};
    for (const Case& c : cases) {
        Arena a;
        eng::GameObject* e = a.EnemyInReach();
        ASSERT_TRUE(e) << c.what;
        eng::GameObject* p = a.player();
        const float wallFace = 70.f; // the far wall's near side
        if (c.wallGap > 0) {
            p->transform().SetPosition({p->transform().position().x, 0, wallFace - c.wallGap - 0.8f});
            a.t.Frames(1);
        }
        // struck from 0.3 aside, 0.8 along the lane
        e->transform().SetPosition(p->transform().position() + glm::vec3(0.3f, 0, 0.8f));
        a.t.Frames(1);
        const glm::vec3 before = e->transform().position();
        auto* cam = eng::Camera::main(a.t.world());
        ASSERT_TRUE(cam);
        const float drawnBefore = cam->WorldToViewportPoint(before).x - cam->WorldToViewportPoint(p->transform().position()).x;
        a.t.Send(p, Msg::CallBackAttack, c.blow);
        a.t.Frames(15);
        const glm::vec3 after = e->transform().position();
        EXPECT_GT(after.z - before.z, c.lo) << c.what;
        EXPECT_LT(after.z - before.z, c.hi) << c.what;
        EXPECT_NEAR(after.x, before.x, 1e-4f) << c.what << ": along the lane only";
        const float drawnAfter = cam->WorldToViewportPoint(after).x - cam->WorldToViewportPoint(p->transform().position()).x;
        if (c.wallGap == 0) EXPECT_GT(std::fabs(drawnAfter), std::fabs(drawnBefore) + 0.005f) << c.what << ": drawn further from the fighter";
        else EXPECT_LE(after.z, wallFace - 0.29f) << c.what << ": a body's half width short of the wall";
    }
}

// Each kind of blow is heard by a sound of its own: what the audio service starts for a blow of each
// kind, and no two of those sounds alike.
TEST(ArenaImpact, EachKindOfBlowPlaysItsOwnSound) {
    Arena a;
    eng::GameObject* e = a.EnemyInReach();
    ASSERT_TRUE(e);
    struct Case {
        BlowKind kind;
        const char* sound;
    } cases[] = {{BlowKind::Punch, "Hit_Punch"}, {BlowKind::Kick, "Hit_Kick"}, {BlowKind::Heavy, "Hit_Heavy"},
                 {BlowKind::Shot, "Hit_Shot"}, {BlowKind::Blast, "Hit_Blast"}};
    // The blows' sounds playing now.
    auto blowSounds = [&] {
        std::vector<std::shared_ptr<eng::AudioClip>> out;
        for (const auto& v : eng::audio::AudioSystem::Of(a.t.world()).voices())
            if (v.clip && !v.expired && v.clip->name.starts_with("Hit_")) out.push_back(v.clip);
        return out;
    };
    std::vector<std::shared_ptr<eng::AudioClip>> heard;
    for (const Case& c : cases) {
        a.t.Frames(45); // what played before has run its length
        ASSERT_TRUE(blowSounds().empty()) << c.sound;
        HitImpact::Effects(*e, 10, c.kind, a.player()->transform().position());
        const auto now = blowSounds();
        ASSERT_EQ(now.size(), 1u) << c.sound;
        EXPECT_EQ(now[0]->name, c.sound);
        EXPECT_GT(now[0]->length(), 0.1f) << c.sound;
        heard.push_back(now[0]);
    }
    for (size_t i = 0; i < heard.size(); ++i)
        for (size_t j = i + 1; j < heard.size(); ++j) EXPECT_NE(heard[i]->samples(), heard[j]->samples()) << heard[i]->name << " and " << heard[j]->name;
    // The big ones last longer than the punch.
    EXPECT_GT(heard[2]->length(), heard[0]->length());
    EXPECT_GT(heard[4]->length(), heard[2]->length());
}
