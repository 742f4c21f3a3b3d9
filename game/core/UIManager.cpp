/*
 * InitPanel measures the screen and derives scaledo, and AddPanel multiplies that factor into each
 * panel it files in panelDic. InitPanel therefore has to run before the first AddPanel, or panels
 * are scaled by the default factor of 1. GetPanel reads the same map and answers null with a
 * warning when nothing usable is filed. ButtonDownAnimate stands apart from the registry and only
 * builds tween sequences.
 */
#include "game/core/UIManager.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

HC_REGISTER(UIManager, eng::Component)

using namespace ScencePanemlType;

// Both axes get the smaller of the two ratios, so a panel keeps its proportions and fits the
// screen. Against 1280x720, a 1600x720 screen is wider and gives 720/720 = 1, while 1024x768 is
// narrower and gives 1024/1280 = 0.8. A zero size returns 1 to avoid dividing by zero.
glm::vec2 UIManager::ScaleFor(glm::vec2 screen, glm::vec2 reference) {
    if (screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return {1.f, 1.f};
    float a = screen.x / screen.y, r = reference.x / reference.y;
    if (a > r) return glm::vec2(screen.y / reference.y);
    if (a < r) return glm::vec2(screen.x / reference.x);
    return {screen.x / reference.x, screen.y / reference.y};
}

void UIManager::InitPanel() {
    glm::ivec2 s = eng::ui::UiSystem::Of(world()).screenSize();
    scenceSizeNew = glm::vec2(s);
    scaledo = ScaleFor(scenceSizeNew, scenceSizeOld);
}

void UIManager::AddPanel(ScenceType scenceType, PanelType panelType, eng::GameObject* trans) {
    if (!trans) return;
    auto& inner = panelDic[scenceType];
    // The first panel under a key stays; a later one is neither scaled nor hidden.
    if (auto it = inner.find(panelType); it != inner.end()) {
        eng::Log::Warning("All Panel IS FINISH LOAD");
        return;
    }
    glm::vec3 s = trans->transform().localScale();
    trans->transform().SetLocalScale({s.x * scaledo.x, s.y * scaledo.y, 0.f});
    inner[panelType] = trans;
    trans->SetActive(false);
}

eng::GameObject* UIManager::GetPanel(ScenceType scenceType, PanelType panelType) {
    auto outer = panelDic.find(scenceType);
    if (outer == panelDic.end()) {
        eng::Log::Warning("This scence is not BeReading");
        return nullptr;
    }
    auto it = outer->second.find(panelType);
    // The map can still hold a reference whose object is gone, so a dead entry is reported like
    // one that was never added.
    if (it == outer->second.end() || !it->second.alive()) {
        eng::Log::Warning(eng::Text::Format("In[{0}] Scence [{1}]Not Be Load", std::string(EnumName(scenceType)),
                                            std::string(EnumName(panelType))));
        return nullptr;
    }
    return it->second.get();
}

void UIManager::ButtonDownAnimate(eng::Transform& trans, TweenEffectTypeButton kind) {
    namespace T = eng::Tweens;
    auto seq = [&] { return T::NewSequence(world()); };
    const glm::vec3 one(1.f), big(1.1f);
    auto roll = [](float deg) { return glm::vec3(0.f, 0.f, deg); };
    switch (kind) {
    case TweenEffectTypeButton::BIG:
        seq().Append(T::Scale(trans, big, 0.1f)).Append(T::Scale(trans, one, 0.15f));
        break;
    case TweenEffectTypeButton::SHAKE:
        // The offsets are relative and sum to zero (-10 + 20 - 10), which brings the button back
        // to where it began.
        seq().Append(T::LocalMoveBy(trans, {-10, 0, 0}, 0.1f))
            .Append(T::LocalMoveBy(trans, {20, 0, 0}, 0.2f))
            .Append(T::LocalMoveBy(trans, {-10, 0, 0}, 0.1f));
        break;
    case TweenEffectTypeButton::LEFTMOVE: {
        // The position is read before the tween starts, so the second step returns to that exact
        // point.
        glm::vec3 start = trans.localPosition();
        seq().Append(T::LocalMoveBy(trans, {-10, 0, 0}, 0.2f)).Append(T::LocalMove(trans, start, 0.1f));
        break;
    }
    case TweenEffectTypeButton::ROTATEBIG:
        seq().Append(T::LocalRotate(trans, roll(60), 0.3f)).Append(T::LocalRotate(trans, roll(0), 0.15f));
        break;
    case TweenEffectTypeButton::ROTATESMALL:
        seq().Append(T::LocalRotate(trans, roll(7.5f), 0.1f))
            .Append(T::LocalRotate(trans, roll(-7.5f), 0.2f))
            .Append(T::LocalRotate(trans, roll(0), 0.1f));
        break;
    case TweenEffectTypeButton::ROTATEAROUNDONCE:
        // Two separate sequences run at once, and both take 0.4 s: 0.2 + 0.2 for the turn, 0.3 +
        // 0.1 for the scale.
        seq().Append(T::LocalRotate(trans, roll(180), 0.2f)).Append(T::LocalRotate(trans, roll(360), 0.2f));
        seq().Append(T::Scale(trans, big, 0.3f)).Append(T::Scale(trans, one, 0.1f));
        break;
    case TweenEffectTypeButton::SMALL:
    case TweenEffectTypeButton::CENTERMOVE:
    case TweenEffectTypeButton::RIGHTMOVE:
        break; // no animation for these
    }
}
