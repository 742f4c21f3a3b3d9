// The aim overlay: screen projection helpers, enemy markers, lock-on crosshair, flash and boss pointer.
// Camera at the origin looking along +z with a 90° vertical view on 1280×720: at depth 10 the view is
// 20 units high and 35.56 wide, so viewport x = 0.5 + x / 35.56 and y = 0.5 + y / 20.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "game/ui/Position3DTo2D.h"
#include "game/freemode/world/SecoundUi.h"
#include "kit/TestWorld.h"

namespace overlay_test {
class Squad : public eng::Component, public MarkedEnemyGroup {
    HC_COMPONENT(Squad)
public:
    std::vector<eng::Ref<eng::GameObject>> members;
    std::vector<eng::Ref<eng::GameObject>>& MarkedEnemies() override { return members; }
    static void Describe(eng::TypeBuilder<Squad>&) {}
};
} // namespace overlay_test
HC_REGISTER(overlay_test::Squad, eng::Component)

namespace {
constexpr float kHalfW = 10.f * 1280.f / 720.f; // half the view's width at depth 10

eng::Camera* MakeCamera(eng::test::TestWorld& t) {
    auto* o = t.Make("Main Camera");
    o->SetTag("MainCamera");
    auto* cam = o->AddComponent<eng::Camera>();
    cam->fieldOfView = 90;
    return cam;
}

void ExpectVec(glm::vec2 got, glm::vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
}

std::shared_ptr<eng::ui::Sprite> MakeSprite(const std::string& name, int w, int h) {
    auto img = std::make_shared<eng::Image>();
    img->name = name, img->width = w, img->height = h;
    img->rgba.assign(size_t(w * h * 4), 255);
    return eng::ui::Sprite::Register(name, img);
}
} // namespace

TEST(Position3DTo2D, ProjectsAgainstTheScreenCentre) {
    eng::test::TestWorld t;
    eng::Camera* cam = MakeCamera(t);
    const glm::vec2 area{0.4f, 0.4f}; // the area form keeps viewport 0.2 .. 0.8
    const float of = 40;              // raises the area form by 20
    struct Case {
        const char* what;
        glm::vec3 p;
        glm::vec2 anywhere, inArea;
    } cases[] = {
        {"ahead", {0, 0, 10}, {0, 0}, {0, 20}},
        {"right", {kHalfW * 0.5f, 0, 10}, {320, 0}, {320, 20}},
        {"up", {0, 5, 10}, {0, 180}, {0, 200}},
        {"above the area", {0, 7, 10}, {0, 252}, {0, 0}},
        {"below the area", {0, -7, 10}, {0, -252}, {0, 0}},
        {"left of the area", {-kHalfW * 0.8f, 0, 10}, {-512, 0}, {0, 0}},
        {"off screen right", {kHalfW * 1.2f, 0, 10}, {0, 0}, {0, 0}},
        {"off screen top", {0, 12, 10}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        ExpectVec(Position3DTo2D::Reposition(cam, c.p), c.anywhere, c.what);
        ExpectVec(Position3DTo2D::Reposition(cam, c.p, glm::vec3(0.f), area, of), c.inArea, c.what);
    }
    // Behind the camera the area form gives zero even where the mirrored point would land inside.
    ExpectVec(Position3DTo2D::Reposition(cam, {0.5f, 0.5f, -10}, glm::vec3(0.f), area, of), {0, 0}, "behind");
    // The offset moves the projected point: 5 up from the centre lands in the area.
    ExpectVec(Position3DTo2D::Reposition(cam, {0, 0, 10}, {0, 5, 0}, area, of), {0, 200}, "offset");

    // The transform forms use the main camera; a missing target is zero.
    auto* e = t.Make("E");
    e->transform().SetPosition({kHalfW * 0.5f, 5, 10});
    ExpectVec(Position3DTo2D::Reposition(&e->transform()), {320, 180}, "transform");
    ExpectVec(Position3DTo2D::Reposition(&e->transform(), glm::vec3(0.f), area, of), {320, 200}, "transform area");
    ExpectVec(Position3DTo2D::Reposition(static_cast<const eng::Transform*>(nullptr)), {0, 0}, "missing");
    ExpectVec(Position3DTo2D::Reposition(nullptr, glm::vec3(0.f), area, of), {0, 0}, "missing area");
}

TEST(Position3DTo2D, HalfScreenIsWholePixelsAndTheCentreIsZero) {
    eng::test::TestWorld t;
    eng::Camera* cam = MakeCamera(t);
    // The exact centre is (0, 0), the same as "not on screen".
    EXPECT_EQ(Position3DTo2D::Reposition(cam, glm::vec3(0, 0, 10)), glm::vec2(0.f));
    EXPECT_EQ(Position3DTo2D::Reposition(cam, {0, 0, 10}, glm::vec3(0.f), {0.8f, 0.8f}, 0.f), glm::vec2(0.f));
    auto& frame = t->Extension<eng::UiFrame>();
    frame.screenWidth = 1281, frame.screenHeight = 721; // centre at 640.5, 360.5; halves 640, 360
    ExpectVec(Position3DTo2D::Reposition(cam, glm::vec3(0, 0, 10)), {0.5f, 0.5f}, "odd anywhere");
    ExpectVec(Position3DTo2D::Reposition(cam, {0, 0, 10}, glm::vec3(0.f), {0.8f, 0.8f}, 0.f), {0.5f, 0.5f}, "odd area");
}

namespace {
// The marker overlay on a canvas (world positions are screen pixels), with four markers, a squad and a
// player at the camera.
struct Markers {
    eng::test::TestWorld t;
    eng::Camera* cam = MakeCamera(t);
    overlay_test::Squad* squad = t.Add<overlay_test::Squad>("Squad");
    SecoundUi* ui = nullptr;
    eng::GameObject* kuang = nullptr;
    Markers() {
        auto* player = t.Make("Player");
        player->SetTag("Player");
        auto* o = t.Make("SecoundUi", t.Add<eng::ui::Canvas>("Canvas")->gameObject());
        o->SetActive(false);
        ui = o->AddComponent<SecoundUi>();
        kuang = t.Make("Kuang", o);
        for (int k = 0; k < 4; ++k) {
            auto* m = t.Make("M" + std::to_string(k), kuang);
            m->AddComponent<eng::ui::Image>();
            t.Make("Dis", m)->AddComponent<eng::ui::Text>();
        }
        ui->kuangTrans = kuang;
        ui->bornEnemyGroup = squad->gameObject();
        ui->localSgin = {{"edge", MakeSprite("edge", 30, 20)}, {"onScreen", MakeSprite("onScreen", 64, 64)}};
        t.Frames(1); // the canvas takes its place
    }
    eng::GameObject* Enemy(glm::vec3 p) {
        auto* e = t.Make("Enemy");
        e->transform().SetPosition(p);
        squad->members.push_back(e);
        return e;
    }
    eng::Transform& M(int k) { return *kuang->transform().GetChild(k); }
    std::string Sprite(int k) { return M(k).gameObject()->GetComponent<eng::ui::Image>()->currentSprite()->name; }
    std::string Text(int k) { return M(k).GetChild(0)->gameObject()->GetComponent<eng::ui::Text>()->GetText(); }
    bool Shown(int k) { return M(k).gameObject()->activeSelf(); }
};
} // namespace

TEST(SecoundUi, MarksEnemiesOnScreenAndAtTheEdges) {
    Markers f;
    f.ui->posOF = {0, 1, 0};
    f.Enemy({0, 0, 10});                 // on screen: placed at its raised projection
    f.Enemy({3, 0, -10});                // behind: pinned to the bottom edge
    auto* high = f.Enemy({kHalfW * 2, 8, 10}); // above the band and off to the right: clamped
    auto* hidden = f.Enemy({0, 0, 5});
    hidden->SetActive(false);            // not marked, and takes no marker
    auto* dest = f.t.Make("Destination");
    dest->transform().SetPosition({0, -2, 20});
    f.ui->tartgetPos = dest;
    f.ui->gameObject()->SetActive(true);
    f.t.Frames(1);

    EXPECT_EQ(&f.ui->markedList(), &f.squad->members); // the group's own list
    EXPECT_EQ(f.Sprite(0), "onScreen");
    EXPECT_NEAR(f.M(0).position().x, 640, 0.05f);
    EXPECT_NEAR(f.M(0).position().y, 360 + 36, 0.05f);
    EXPECT_EQ(f.Text(0), "10.0m");

    EXPECT_EQ(f.Sprite(1), "edge");
    EXPECT_NEAR(f.M(1).position().y, 72, 0.05f);
    EXPECT_EQ(f.M(1).gameObject()->GetComponent<eng::ui::RectTransform>()->sizeDelta, glm::vec2(30, 20));
    EXPECT_EQ(f.Text(1), "10.4m");

    EXPECT_EQ(f.Sprite(2), "edge");
    EXPECT_NEAR(f.M(2).position().x, 0.98f * 1280, 0.05f);
    EXPECT_NEAR(f.M(2).position().y, 0.8f * 720, 0.05f);
    (void)high;

    EXPECT_EQ(f.Sprite(3), "onScreen"); // the extra target comes last
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(f.Shown(k)) << k;

    f.t.Frames(2); // the canvas layout keeps them where they were put
    EXPECT_NEAR(f.M(0).position().y, 360 + 36, 0.05f);
    EXPECT_NEAR(f.M(1).position().y, 72, 0.05f);

    dest->SetActive(false); // one target fewer: its marker hides
    f.t.Frames(1);
    EXPECT_TRUE(f.Shown(2));
    EXPECT_FALSE(f.Shown(3));
}

TEST(SecoundUi, DropsOneDestroyedMemberPerFrameBeforeMarking) {
    Markers f;
    auto* a = f.Enemy({0, 0, 10});
    auto* b = f.Enemy({0, 0, 12});
    f.Enemy({0, 0, 14});
    f.ui->gameObject()->SetActive(true);
    f.t.Frames(1);
    ASSERT_TRUE(f.Shown(2));
    f.t->Destroy(a);
    f.t->Destroy(b);
    f.t.Frames(1); // they go at the end of this frame
    ASSERT_EQ(f.squad->members.size(), 3u);
    f.t.Frames(1); // removes a only; the markers stay as they were
    EXPECT_EQ(f.squad->members.size(), 2u);
    EXPECT_TRUE(f.Shown(2));
    f.t.Frames(1); // removes b
    EXPECT_EQ(f.squad->members.size(), 1u);
    EXPECT_TRUE(f.Shown(2));
    f.t.Frames(1); // marks the one left
    EXPECT_TRUE(f.Shown(0));
    EXPECT_FALSE(f.Shown(1));
    EXPECT_EQ(f.Text(0), "14.0m");
}

namespace {
// The lock-on crosshair: child "zhunXin" of the overlay, resting at (0, 40).
struct LockOn {
    eng::test::TestWorld t;
    eng::Camera* cam = MakeCamera(t);
    SecoundUi* ui = t.Add<SecoundUi>("SecoundUi");
    eng::GameObject* aim = t.Make("zhunXin", ui->gameObject());
    LockOn() {
        t.Make("Player")->SetTag("Player");
        ui->zhunXingZongXiangPos = 40;
        aim->transform().SetLocalPosition({99, 99, 0});
    }
    eng::GameObject* Enemy(glm::vec3 p) {
        auto* e = t.Make("Enemy");
        e->SetTag("Enempty");
        e->transform().SetPosition(p);
        return e;
    }
    glm::vec3 AimAfterTween() {
        t.Seconds(0.3);
        return aim->transform().localPosition();
    }
};
} // namespace

TEST(SecoundUi, LocksOnTheNearestEnemyInTheAimArea) {
    struct Case {
        const char* what;
        glm::vec2 area;
        std::vector<glm::vec3> enemies;
        int locked; // index into enemies, -1: none (crosshair at rest)
        glm::vec2 aim;
    } cases[] = {
        // Aim area x 0.5 .. 0.5: a point straight ahead lies on both borders and counts as inside.
        {"on the border", {1.f, 0.2f}, {{0, -2, 10}}, 0, {0, 20}},
        {"just past the border", {1.f, 0.2f}, {{0.05f, -2, 10}}, -1, {0, 40}},
        {"nearest wins", {0.2f, 0.2f}, {{0, -2, 30}, {2, -2, 20}, {0, -2, 40}}, 1, {1 / kHalfW * 640, 20}},
        {"tie: the later one", {0.2f, 0.2f}, {{-1, -2, 10}, {1, -2, 10}}, 1, {1 / kHalfW * 640, 20}},
        {"out of range", {0.2f, 0.2f}, {{0, -2, 51}}, -1, {0, 40}},
        {"behind the camera", {0.2f, 0.2f}, {{0, 0, -10}}, -1, {0, 40}},
        {"outside the area", {0.8f, 0.8f}, {{5, -2, 10}}, -1, {0, 40}},
        // A candidate whose raised point leaves the area is dropped again and the crosshair rests.
        {"raised out of the area", {0.2f, 0.8f}, {{0, 0.5f, 10}}, -1, {0, 40}},
    };
    for (const auto& c : cases) {
        LockOn f;
        f.ui->Arear = c.area;
        std::vector<eng::GameObject*> es;
        for (auto p : c.enemies) es.push_back(f.Enemy(p));
        f.ui->ChangeZhunXing();
        EXPECT_EQ(f.ui->oldDis.get(), c.locked < 0 ? nullptr : es[size_t(c.locked)]) << c.what;
        glm::vec3 aim = f.AimAfterTween();
        ExpectVec({aim.x, aim.y}, c.aim, c.what);
    }
}

TEST(SecoundUi, CrosshairReturnsToRestForATargetBehindTheCamera) {
    LockOn f;
    auto* ahead = f.Enemy({0, -2, 10});
    f.ui->Arear = {0.2f, 0.2f};
    f.ui->ChangeZhunXing();
    ASSERT_EQ(f.ui->oldDis.get(), ahead);
    ahead->transform().SetPosition({0, -2, -10});
    f.ui->EnemptyUIPos(ahead);
    EXPECT_EQ(f.ui->oldDis.get(), nullptr);
    EXPECT_EQ(f.AimAfterTween(), glm::vec3(0, 40, 0));
    f.ui->EnemptyUIPos(nullptr); // a missing target rests too
    EXPECT_EQ(f.AimAfterTween(), glm::vec3(0, 40, 0));
}

TEST(SecoundUi, AttackFlashDropsARequestWhileRunning) {
    eng::test::TestWorld t;
    auto* ui = t.Add<SecoundUi>("SecoundUi");
    auto* flash = t.Add<eng::ui::CanvasGroup>("Flash");
    flash->alpha = 0.4f;
    ui->attackImg = flash->gameObject();
    ui->StartZhunXing();
    EXPECT_TRUE(ui->isTrue);
    EXPECT_EQ(flash->alpha, 0.f); // at once
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(flash->alpha, 1.f);
    ui->StartZhunXing(); // dropped
    t.Seconds(0.1);
    EXPECT_FLOAT_EQ(flash->alpha, 1.f);
    t.Seconds(0.3); // 0.7 s: faded out, idle again
    EXPECT_FALSE(ui->isTrue);
    EXPECT_FLOAT_EQ(flash->alpha, 0.f);
    EXPECT_EQ(t.log.count("RED1"), 2);
    ui->StartZhunXing();
    EXPECT_TRUE(ui->isTrue);
}

TEST(SecoundUi, AimAreaAndOutlineFade) {
    eng::test::TestWorld t;
    auto* ui = t.Add<SecoundUi>("SecoundUi");
    auto* edges = t.Make("Area", ui->gameObject());
    for (int k = 0; k < 4; ++k) t.Make("Edge" + std::to_string(k), edges);
    ui->areaImg = edges;
    auto* group = t.Add<eng::ui::CanvasGroup>("Kuang", ui->gameObject());
    group->alpha = 0.f;
    ui->kuangTrans = group->gameObject();

    ui->SetArea({0.5f, 0.25f});
    ui->ShowUIOutLine();
    t.Seconds(0.3);
    EXPECT_EQ(ui->Arear, glm::vec2(0.5f, 0.25f));
    for (int k = 0; k < 4; ++k) {
        glm::vec3 s = edges->transform().GetChild(k)->localScale();
        EXPECT_FLOAT_EQ(s.x, k < 2 ? 0.5f : 1.f) << k;
        EXPECT_FLOAT_EQ(s.y, k < 2 ? 1.f : 0.25f) << k;
    }
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    t.Seconds(4.6); // hidden again 5 s after showing
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

TEST(SecoundUi, BossPointer) {
    eng::test::TestWorld t;
    MakeCamera(t);
    auto* player = t.Make("Player");
    player->SetTag("Player");
    auto* ui = t.Add<SecoundUi>("SecoundUi");
    auto* pointer = t.Make("BoosLook", ui->gameObject());
    pointer->AddComponent<eng::ui::Image>()->SetSprite(MakeSprite("arrow", 24, 12));
    auto* target = t.Make("LookAt");
    target->transform().SetPosition({0, 500, 0});
    ui->boosUILook = pointer;
    ui->lookAt = target;
    ui->roFix = 90;

    ui->BoosUILook(); // no boss: hidden
    EXPECT_FALSE(pointer->activeSelf());

    auto* boss = t.Make("Boss");
    boss->transform().SetPosition({0, 9, -10}); // behind and out of the band: bottom edge
    ui->boos = boss;
    ui->BoosUILook();
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_NEAR(pointer->transform().position().y, 72, 0.05f);
    EXPECT_EQ(pointer->GetComponent<eng::ui::RectTransform>()->sizeDelta, glm::vec2(24, 12));
    // The right axis aims at lookAt (straight up from the pointer), then 90° more: pointing left.
    glm::vec3 right = pointer->transform().right();
    EXPECT_NEAR(right.x, -1.f, 1e-4f);
    EXPECT_NEAR(right.y, 0.f, 1e-4f);

    boss->transform().SetPosition({0, -2, 10}); // on screen, raised point 10 away: too close
    ui->BoosUILook();
    EXPECT_FALSE(pointer->activeSelf());
    boss->transform().SetPosition({0, -2, 20}); // 20 away: shown, sized 50 and scaled 40 / 20
    ui->BoosUILook();
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_NEAR(pointer->transform().position().y, 360, 0.05f);
    EXPECT_EQ(pointer->GetComponent<eng::ui::RectTransform>()->sizeDelta, glm::vec2(50, 50));
    EXPECT_FLOAT_EQ(pointer->transform().localScale().x, 2.f);
}
