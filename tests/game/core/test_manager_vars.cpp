/*
 * Checks the authored ManagerVars asset against what the game reads from it: skins, skills,
 * sign-in gifts, effects, sounds and the steps of each level. The first two tests load the real
 * content through the shared instance, so a failure there usually means an edit to the data. The
 * last one points a TestWorld at a folder with a broken asset and expects an error that says where
 * the fault is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/base/Text.h"
#include "game/core/ManagerVars.h"
#include "kit/TestWorld.h"

using AudioSpace::SoundType;

// What the game needs of the authored asset.
TEST(ManagerVars, AuthoredAssetHoldsWhatTheGameNeeds) {
    eng::test::TestWorld t;
    auto v = ManagerVars::GetManagerVars();
    EXPECT_EQ(v, ManagerVars::GetManagerVars()); // one shared instance
    const auto& p = v->playerInfo;

    ASSERT_GE(p.skinInfos.size(), 4u);
    // Compares textures by pointer: two skins sharing one would leave the set smaller than the
    // skin list.
    std::set<const eng::Texture*> textures;
    for (const auto& s : p.skinInfos) {
        EXPECT_FALSE(s.name.empty());
        EXPECT_TRUE(s.spriteMaritalTexture && s.role && s.jiNengBtn) << s.name;
        textures.insert(s.spriteMaritalTexture.get());
    }
    EXPECT_EQ(textures.size(), p.skinInfos.size()); // skins are told apart by texture
    EXPECT_TRUE(p.skinInfos[0].isLock);              // the fallback skin is owned

    using J = JinnegEffectType;
    // Order matters, as entry i of skillS must hold the effect of slot i; a fifth entry has only
    // to exist.
    const J slots[] = {J::无敌冲刺, J::捶地板, J::激光特效, J::黑洞};
    ASSERT_GE(p.skillS.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.skillS[i].effectType, slots[i]) << "slot " << i;
    EXPECT_EQ(p.SkillP.size(), 2u);
    EXPECT_EQ(v->signInfo.giftTimer.size(), 7u);
    EXPECT_EQ(v->signInfo.giftIsGet.size(), 7u);
    ASSERT_GE(v->achievementInfos.size(), 1u);

    bool levelUp = false;
    // An entry of the right type with no effect set does not count.
    for (const auto& e : v->res.effectInfo) levelUp |= e.effectType == J::升级特效 && e.effect;
    EXPECT_TRUE(levelUp);

    // Of the 33 kinds from 0 to 32 these nine are exempt, so the other 24 each need at least one
    // entry with a clip.
    const int notPlayed[] = {14, 19, 25, 26, 27, 28, 30, 31, 32};
    for (int k = 0; k <= 32; ++k) {
        if (std::find(std::begin(notPlayed), std::end(notPlayed), k) != std::end(notPlayed)) continue;
        bool found = false;
        for (const auto& a : v->audioInfo) found |= a.audioType == SoundType(k) && a.audioClip;
        EXPECT_TRUE(found) << "no clip for sound kind " << k;
    }
}

TEST(ManagerVars, SiegeLevelStepsParse) {
    eng::test::TestWorld t;
    auto v = ManagerVars::GetManagerVars();
    ASSERT_GE(v->messionSysetm.size(), 3u);
    // Accepts three comma-separated floats, such as "1,0,2.5". A failed ASSERT leaves only this
    // lambda, so the remaining steps are still checked.
    auto position = [](const std::string& s) {
        auto parts = eng::Text::Split(s, ',');
        ASSERT_EQ(parts.size(), 3u) << s;
        for (auto& x : parts) EXPECT_TRUE(eng::Text::TryParseFloat(x)) << s;
    };
    for (const auto& level : v->messionSysetm) {
        ASSERT_FALSE(level.messionCode.empty());
        // A level's messionCode holds indices into the shared step list of the same name. All are
        // range-checked first, because the loop below indexes with them unchecked.
        for (int i : level.messionCode) ASSERT_TRUE(i >= 0 && i < int(v->messionCode.size())) << i;
        bool fights = false;
        for (int i : level.messionCode) {
            const auto& step = v->messionCode[i];
            switch (int(step.messionType)) {
            // These kinds carry four whole numbers, as in "3~0~2~1"; kinds without a case are not
            // checked.
            case 0: case 3: case 4: case 5: case 6: {
                fights = true;
                const auto counts = eng::Text::Split(step.code_Paramer, '~');
                EXPECT_EQ(counts.size(), 4u) << step.code_Paramer; // one a row of the enemy group
                for (auto& n : counts) EXPECT_TRUE(eng::Text::TryParseInt(n)) << step.code_Paramer;
                break;
            }
            case 1: position(step.code_Paramer); break;
            }
        }
        // Read as a position whatever the first step's kind, so a level that fights cannot open
        // with a fighting step: four counts joined by '~' do not split into three floats.
        if (fights) position(v->messionCode[level.messionCode[0]].code_Paramer); // the enemy group's place
    }
}

TEST(ManagerVars, DamagedAssetNamesFileAndPlace) {
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "/badvars";
    fs::create_directories(dir + "/resources");
    // Valid JSON with a string in GameType, so the error has to come from reading the field and
    // not from parsing the file.
    std::ofstream(dir + "/resources/MangerVars.json") << R"({"GameType": "two"})";
    eng::test::TestWorld t(dir);
    try {
        ManagerVars::GetManagerVars();
        FAIL() << "expected an error";
    } catch (const eng::GameError& e) {
        EXPECT_TRUE(eng::Text::Contains(e.what(), "MangerVars.json")) << e.what();
        EXPECT_TRUE(eng::Text::Contains(e.what(), "/GameType")) << e.what();
    }
}
