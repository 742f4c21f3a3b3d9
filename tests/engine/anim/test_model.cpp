// Character models: primitive parts on the humanoid's bones.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/render/Renderer.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {

// Two parts cover both naming cases: the first sets a name, primitive, offset and colour, the
// second leaves out its name and colour. Their order in the JSON is the order of the returned
// list, which the indexes below rely on.
TEST(Model, PartsSitOnTheirBonesSizedInMetresAndFollowThePose) {
    test::TestWorld t;
    auto model = Model::Parse("m.json", R"({"parts": [
        {"bone": "Head", "name": "Face", "primitive": "sphere", "size": [0.2, 0.3, 0.2], "offset": [0, 0.1, 0],
         "color": [1, 0.5, 0, 1]},
        {"bone": "LeftLowerArm", "primitive": "capsule", "size": [0.1, 0.3, 0.1], "offset": [0, -0.15, 0]}]})", "m");
    GameObject* hero = t.Make("Hero");
    auto parts = DressCharacter(*hero, *model);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->transform().parent()->gameObject()->name(), "Head");
    // The second entry gives no name, so the object gets one made of the bone and the number 1,
    // which matches the entry's index counted from zero.
    EXPECT_EQ(parts[1]->name(), "LeftLowerArm_1");
    auto* face = parts[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->mesh, "sphere");
    EXPECT_FLOAT_EQ(face->material().color.y, 0.5f);
    Bounds b = face->worldBounds();
    EXPECT_NEAR(b.max.y - b.min.y, 0.3f, 1e-3f) << "size is the part's extent";
    // The scale is the wanted height over the height of the unscaled mesh: 0.3 / 2 = 0.15.
    EXPECT_NEAR(parts[1]->transform().localScale().y, 0.15f, 1e-4f) << "a capsule is 2 high";

    // Rigid skinning: turning the bone carries the part.
    Transform* arm = parts[1]->transform().parent();
    // The part hangs 0.15 below the bone's pivot, so a quarter turn about z swings it along an arc
    // whose chord is 0.15 * sqrt(2), about 0.212.
    glm::vec3 before = parts[1]->transform().position();
    arm->SetLocalEulerAngles({0, 0, 90});
    glm::vec3 after = parts[1]->transform().position();
    EXPECT_NEAR(glm::distance(before, after), 0.15f * 1.41421f, 1e-3f);

    // Dressing again (a copy of a dressed character) sets the parts rather than doubling them.
    EXPECT_EQ(DressCharacter(*hero, *model)[0], parts[0]);
    EXPECT_EQ(hero->GetComponentsInChildren<MeshRenderer>().size(), 2u);
}

TEST(Model, BadFilesNameTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The expected text is only searched for within the message, so a case may leave out the file
    // name. "[1]" is valid JSON of the wrong kind, while the last case cannot be parsed at all.
    for (Case c : {Case{"[1]", "m.json: /: expected an object"},
                   Case{R"({"parts": [{"primitive": "box"}]})", "m.json: /parts/0/bone: expected the bone"},
                   Case{R"({"parts": [{"bone": "Hed"}]})", "m.json: /parts/0/bone: unknown bone \"Hed\""},
                   Case{R"({"parts": [{"bone": "Head", "primitive": "teapot"}]})", "/parts/0/primitive: unknown primitive"},
                   Case{R"({"parts": [{"bone": "Head", "size": [1, 2]}]})", "/parts/0/size: expected an array of 3"},
                   Case{R"({"parts": [{"bone": "Head", "name": "Chest"}]})", "/parts/0/name: expected a part name"},
                   Case{R"({"parts": [], "skin": 1})", "m.json: /skin: unknown key"},
                   Case{R"({"parts": [{"bone": "Head", "skin": 1}]})", "m.json: /parts/0/skin: expected true or false"},
                   Case{"{\"parts\": [", "m.json: /: malformed JSON"}}) {
        try {
            Model::Parse("m.json", c.text, "m");
            // Reached only if Parse returned without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
    std::string err;
    // Unlike Parse, a failed Load is reported by a null result and the text in err.
    EXPECT_EQ(Model::Load("NoSuchModel", err), nullptr);
    EXPECT_NE(err.find("models/NoSuchModel.json"), std::string::npos) << err;
}

TEST(Model, TheHeroModelDressesACharacterFromContent) {
    test::TestWorld t;
    GameObject* hero = t.Make("Hero");
    auto* cm = hero->AddComponent<CharacterModel>();
    std::string err;
    cm->model = {"Hero", Model::Load("Hero", err)};
    ASSERT_TRUE(cm->model) << err;
    // Awake is called by hand after the model is assigned, so the checks below need no frame to
    // run.
    cm->Awake();
    EXPECT_EQ(hero->GetComponentsInChildren<MeshRenderer>().size(), cm->model->parts.size());
    EXPECT_NE(hero->transform().Find("Hips/Spine/Chest/Neck/Head/Face"), nullptr);
}

} // namespace
