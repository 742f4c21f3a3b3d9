/*
 * Holds the player's running state (blood, crime level, nearby enemies) and changes the lasting
 * data in ManagerVars, such as coins, experience and locks. Awake fetches ManagerVars, starts the
 * once-a-second upkeep and loads the save; the other methods rely on that pointer. Changes to
 * blood and experience reach the screen through ShowGamePanel, which either opens a game panel or
 * sends it a message. SetArchive and GetArchive move part of ManagerVars to and from one
 * preference text, whose layout ArchiveText and RestoreArchive must agree on.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/platform/Prefs.h"
#include "game/core/UIManager.h"
#include "game/core/Messages.h"

HC_REGISTER(GameManager, eng::Component)

using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;
namespace Text = eng::Text;

void GameManager::Describe(eng::TypeBuilder<GameManager>& t) {
    t.field("player", &GameManager::player)
        .field("cirmeValue", &GameManager::cirmeValue)
        .field("cirmeLV", &GameManager::cirmeLV)
        .field("manager", &GameManager::manager)
        .field("nowScence", &GameManager::nowScence)
        .field("blood", &GameManager::blood)
        .field("defcultBlood", &GameManager::defcultBlood)
        .field("isPause", &GameManager::isPause)
        .field("isFlyStart", &GameManager::isFlyStart)
        .field("audioMute", &GameManager::audioMute)
        .field("isShake", &GameManager::isShake)
        .field("outPos", &GameManager::outPos)
        .field("outPoint", &GameManager::outPoint)
        .field("isLoackEnemy", &GameManager::isLoackEnemy)
        .field("guiltyLv", &GameManager::guiltyLv)
        .field("isLayzer", &GameManager::isLayzer)
        .field("lockSecoundUI", &GameManager::lockSecoundUI)
        .field("wuDi", &GameManager::wuDi)
        .field("liaoJiList", &GameManager::liaoJiList)
        .field("gameObjectsE", &GameManager::gameObjectsE);
    t.op("GetArchive", &GameManager::GetArchive)
        .op("SetArchive", &GameManager::SetArchive)
        .op("GetBloodChange", &GameManager::GetBloodChange)
        .op("CirmeValueChange", &GameManager::CirmeValueChange)
        .op("CoinChange", &GameManager::CoinChange)
        .op("AddExp", &GameManager::AddExp)
        .op("GetMessNow", &GameManager::GetMessNow)
        .op("ThreeMinteAchievement", &GameManager::ThreeMinteAchievement);
}

void GameManager::Awake() {
    world().time().targetFrameRate = 30;
    manager.name = ManagerVars::kAssetName;
    // Must come before GetArchive, which writes the loaded values through this pointer.
    manager.ptr = ManagerVars::GetManagerVars();
    StartCoroutine(WaitKeep());
    GetArchive();
}

// The name matches the op registered in Describe; renaming one means renaming the other.
void GameManager::Start() { Invoke("ThreeMinteAchievement", 180.f); }

// ---- save archive ----------------------------------------------------------------------------------

std::string GameManager::ArchiveText(const ManagerVars& v) {
    const auto& p = v.playerInfo;
    auto flags = [](auto get) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += (i ? "-" : "") + Text::ToText(bool(get(i)));
        return s;
    };
    // The flags below index entries 0 to 3 directly, so shorter lists are refused here.
    if (p.skinInfos.size() < 4 || p.skillS.size() < 4)
        throw eng::GameError("the archive needs four skins and four skills in \"MangerVars\"");
    std::string skins = flags([&](int i) { return p.skinInfos[i].isLock; });
    std::string skills = flags([&](int i) { return p.skillS[i].islock; });
    std::string sign = v.signInfo.signTime + "-" + Text::ToText(v.signInfo.signDay);
    // Five fields joined by "_": coins, skin locks, sign time and day, skill locks, highest level.
    // signTime must contain neither "_" nor "-", since RestoreArchive splits on both. The text
    // ends in a space, so a level of 5 comes back as "5 ".
    return Text::Format("{0}_{1}_{2}_{3}_{4} ", p.playerCoin, skins, sign, skills, p.lvMax);
}

bool GameManager::RestoreArchive(ManagerVars& v, const std::string& text, std::string& problem) {
    auto& p = v.playerInfo;
    std::vector<std::string> fields = Text::Split(text, '_');
    int at = 0;
    auto field = [&](int i) -> const std::string& {
        // Remembers the field last asked for, so the catch block can name it in the problem text.
        at = i;
        if (i >= int(fields.size())) throw eng::GameError("missing");
        return fields[i];
    };
    auto part = [](const std::vector<std::string>& parts, size_t i) -> const std::string& {
        if (i >= parts.size()) throw eng::GameError("too few parts");
        return parts[i];
    };
    try {
        // Values are stored as they are parsed, not all at the end. If field 3 fails, coins, skins
        // and sign data are already restored, while lvMax keeps its old value.
        p.playerCoin = Text::ParseInt(field(0));
        auto skins = Text::Split(field(1), '-');
        for (size_t i = 0; i < 4 && i < p.skinInfos.size(); ++i) p.skinInfos[i].isLock = Text::ParseBool(part(skins, i));
        auto sign = Text::Split(field(2), '-');
        v.signInfo.signTime = part(sign, 0);
        v.signInfo.signDay = Text::ParseInt(part(sign, 1));
        auto skills = Text::Split(field(3), '-');
        for (size_t i = 0; i < 4 && i < p.skillS.size(); ++i) p.skillS[i].islock = Text::ParseBool(part(skills, i));
        p.lvMax = Text::ParseInt(field(4));
        v.ClampLvMax();
    } catch (const std::exception& e) {
        problem = "field " + std::to_string(at) + " (" + e.what() + ")";
        return false;
    }
    return true;
}

void GameManager::GetArchive() {
    eng::Prefs& prefs = eng::Prefs::Current();
    if (!prefs.HasKey(kArchiveKey)) return;
    std::string text = prefs.GetString(kArchiveKey), problem;
    if (!RestoreArchive(*manager, text, problem))
        eng::Log::Warning(std::string("save archive \"") + kArchiveKey + "\" (\"" + text + "\"): " + problem +
                          " does not parse; the rest keeps its values");
}

void GameManager::SetArchive() {
    if (!manager) return;
    // ArchiveText runs first and may throw; the stored save is then left as it was.
    eng::Prefs::Current().SetString(kArchiveKey, ArchiveText(*manager));
}

// ---- blood, crime, coins, experience ----------------------------------------------------------------

void GameManager::ShowGamePanel(PanelType panel, const eng::MessageOf<void>* message) {
    if (eng::GameObject* p = UIManager::Instance()->GetPanel(ScenceType::GAME, panel)) {
        // With a message the panel is only notified, not switched on; a null message shows it.
        if (message) p->SendMessage(*message);
        else p->SetActive(true);
    }
}

// A positive change is a loss. The main panel is told last, after blood has been held at 0, so it
// can read the final value.
void GameManager::BloodChange(int bloodChange) {
    blood -= bloodChange;
    if (blood <= 0) {
        blood = 0;
        ShowGamePanel(PanelType::GAMEOVER, nullptr);
        world().SetTimeScale(0);
    }
    ShowGamePanel(PanelType::MAIN, &Msg::BloodChange);
}

void GameManager::GetBloodChange(int changeValue) {
    if (isLayzer) changeValue *= 5;
    // Invulnerability blocks only losses; a negative value, which heals, still goes through.
    if (wuDi && changeValue > 0) return;
    blood -= changeValue;
    // Game over comes at 10 or below: blood 25 with a loss of 15 already ends the game.
    if (blood <= 10) {
        ShowGamePanel(PanelType::GAMEOVER, nullptr);
        world().SetTimeScale(0);
    }
    if (blood > defcultBlood) blood = defcultBlood;
    ShowGamePanel(PanelType::MAIN, &Msg::BloodChange);
}

void GameManager::CirmeValueChange(int delta) {
    cirmeValue += delta;
    if (cirmeValue >= 10) {
        // The rest carries over: 8 plus 5 leaves 3 and raises the level by one. A single call
        // raises it by at most one, so 0 plus 25 leaves 5 and one level, and the level stops at 5.
        cirmeValue %= 10;
        cirmeLV = std::min(cirmeLV + 1, 5);
    }
}

void GameManager::CoinChange(int amount) {
    manager->playerInfo.playerCoin += amount;
    SetArchive();
}

void GameManager::AddExp(int EXP) {
    auto& p = manager->playerInfo;
    p.exp += EXP;
    // Exactly 10 is not enough. The surplus is dropped: 8 plus 7 gives one level and experience 0.
    if (p.exp > 10) {
        p.leve += 1;
        p.exp = 0;
        ShowGamePanel(PanelType::RANKUP, nullptr);
    }
    if (manager->GameType > 1) ShowGamePanel(PanelType::MAIN, &Msg::OnLvChange);
}

// Returns the first entry of this kind, or null when the list has none, so callers must check.
eng::Template* GameManager::InsEffect(JinnegEffectType kind) {
    for (const auto& e : manager->res.effectInfo)
        if (e.effectType == kind) return e.effect.get();
    return nullptr;
}

// ---- siege-enemy registry -----------------------------------------------------------------------------

void GameManager::AddObjectsEnemy(eng::GameObject* enemy) {
    if (!enemy) return;
    // Keeps each enemy in the list once; RemoveObjectsEnemy erases a single entry and relies on
    // this.
    for (const auto& r : gameObjectsE)
        if (r == enemy) return;
    gameObjectsE.emplace_back(enemy);
}

void GameManager::RemoveObjectsEnemy(eng::GameObject* enemy) {
    auto it = std::find_if(gameObjectsE.begin(), gameObjectsE.end(), [&](const auto& r) { return r == enemy; });
    if (it != gameObjectsE.end()) gameObjectsE.erase(it);
}

void GameManager::SortEnemies() {
    // Dead entries must go first, because the distance function below dereferences every
    // reference.
    std::erase_if(gameObjectsE, [](const eng::Ref<eng::GameObject>& r) { return !r.alive() || r->isDestroying(); });
    if (!player.alive()) return; // without a hero the order stays as it is
    glm::vec3 at = player->transform().position();
    auto dist = [&](const eng::Ref<eng::GameObject>& r) { return glm::distance(r->transform().position(), at); };
    // Neighbours swap only when the first is strictly farther: equal distances keep their order.
    for (size_t n = gameObjectsE.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i)
            if (dist(gameObjectsE[i]) > dist(gameObjectsE[i + 1])) std::swap(gameObjectsE[i], gameObjectsE[i + 1]);
}

// Lowers the gift timers by one and sorts the enemies nearest first, about once a second after a 2
// s start delay. Between rounds a new enemy stands at the end of the list whatever its distance,
// and the timers are not stopped at zero here.
eng::Task GameManager::WaitKeep() {
    co_await eng::Wait(2);
    while (true) {
        for (int& t : manager->signInfo.giftTimer) t -= 1;
        SortEnemies();
        co_await eng::Wait(1);
    }
}
