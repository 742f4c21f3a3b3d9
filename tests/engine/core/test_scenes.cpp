/*
 * Loads fixture scenes, templates and record assets into a World and checks the objects, the order
 * of their creation routines, the errors and the state dump. Probe components note their life
 * events in a journal that outlives a single test, so SetUp clears it, as do tests that judge only
 * a later part. LoadSceneNow swaps the scene at once and throws on bad content, while LoadScene
 * and LoadSceneAsync take effect in a Step and report failures through the log or the returned
 * operation. Assets loaded by name are cached and shared between callers.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Authored.h"
#include "engine/core/Resources.h"
#include "engine/core/StateDump.h"
#include "engine/core/base/Log.h"

using namespace eng;
using probe::Journal;
using probe::JournalText;
using probe::Probe;

// The world is a member, so each test gets a new one. The content folder and the journal are
// shared by the process, so SetUp sets them and TearDown puts the folder back.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetContentDir(std::string(HEROCITY_TEST_DIR) + "/fixtures");
        Journal().clear();
        // A scene's place in this list is its build index: Demo is 0, Second is 1. LoadSceneNow
        // also takes scenes that are not listed, such as LookAhead.
        world.SetBuildList({"Demo", "Second"});
    }
    void TearDown() override { Resources::SetContentDir(HEROCITY_CONTENT_DIR); }
    World world;
};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndTemplateInstances) {
    world.LoadSceneNow("Demo");
    EXPECT_EQ(world.activeScene().name, "Demo");
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    GameObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3);
    auto* pp = player->GetComponent<Probe>();
    EXPECT_EQ(pp->hp, 25);
    EXPECT_EQ(pp->values, (std::vector<int>{1, 2, 3}));

    auto* holder = world.Find("Manager")->GetComponent<probe::Holder>();
    EXPECT_EQ(holder->probe.get(), pp);
    ASSERT_EQ(holder->slots.size(), 2u);
    EXPECT_EQ(holder->slots[0].where.get(), player->transform().Find("Hand")->gameObject());
    EXPECT_FALSE(holder->slots[1].where);
    auto* mgr = world.Find("Manager")->GetComponent<Probe>();
    EXPECT_FALSE(mgr->enabled());

    GameObject* soldier = world.Find("Soldier A");
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->tag(), "Enemy");
    auto* sp = soldier->GetComponent<Probe>();
    EXPECT_EQ(sp->hp, 99);        // override
    EXPECT_EQ(sp->id, "soldier"); // from the template
    EXPECT_EQ(sp->target.get(), soldier->transform().Find("Gun")->gameObject()); // moved to the instance
    EXPECT_FALSE(soldier->transform().Find("Gun")->gameObject()->activeSelf());
}

// The exact string fixes both who is noted and in what order: a Probe's awake is followed by its
// own enable before the next Probe is woken.
TEST_F(Scenes, CreationRunsOnlyAfterEveryObjectExistsAndDisabledOnesAreCreatedToo) {
    world.LoadSceneNow("Demo");
    // hand is hidden: not created; mgr is disabled: created, not shown.
    EXPECT_EQ(JournalText(), "player.awake,player.enable,mgr.awake,soldier.awake,soldier.enable");
}

TEST_F(Scenes, TheFirstCreationRoutineSeesTheWholeNewSceneAndRoutinesRunInFileOrder) {
    world.LoadSceneNow("LookAhead");
    // The four lookups are noted before the first awake, so what they found had been built but not
    // yet woken.
    EXPECT_EQ(JournalText(),
              "root:found,child:found,path:found,type:later,"
              "looker.awake,looker.enable,child.awake,child.enable,later.awake,later.enable,"
              "later child.awake,later child.enable");
}

TEST_F(Scenes, BadContentNamesFileJsonPathAndProblemAndLeavesTheSceneAlone) {
    struct Case {
        const char* scene;
        const char* path;
        const char* problem;
    };
    // Paths are JSON Pointers with indices from 0: /objects/0/components/0/fields/values/1 is the
    // second number of the field. Text that cannot be parsed has no such place and reports "/". A
    // fault inside a template is reported at the scene's template entry, with the template's own
    // file and place in the problem text.
    const Case cases[] = {
        {"BadJson", "/", "malformed JSON at line 2 column"},
        {"BadType", "/objects/0/components/0/type", "unknown type \"NoSuchThing\""},
        // One spelling: the full registered name.
        {"ShortTypeName", "/objects/0/components/1/type", "\"Probe\" must be named by its full registered name \"probe.Probe\""},
        {"ColonTypeName", "/objects/0/components/0/type", "must be named by its full registered name \"probe.Probe\""},
        // Described but left out of every registration function.
        {"UnlistedType", "/objects/0/children/0/components/0/type", "unknown type \"probe.Unlisted\": no type of that full name is registered"},
        {"BadField", "/objects/0/components/0/fields/hpp", "unknown field \"hpp\" of probe.Probe"},
        {"BadValue", "/objects/0/components/0/fields/values/1", "expected an integer"},
        {"Dangling", "/objects/0/components/0/fields/target", "dangling reference: no object at \"/A/Missing\""},
        {"WrongRefType", "/objects/1/components/0/fields/probe", "object /A has no probe.Probe"},
        {"BadTemplate", "/objects/0/template", "missing file"},
        {"SelfTemplate", "/objects/0/template", "template \"Ouroboros\" contains itself (\"Ouroboros\" -> \"Ouroboros\")"},
        {"TemplateLoop", "/objects/0/children/0/template",
         "template \"LoopA\" contains itself (\"LoopA\" -> \"LoopB\" -> \"LoopA\")"},
        {"HugeNumber", "/", "number overflow parsing '1e400'"},
        {"HugeInTemplate", "/objects/0/template", "HugeTemplate.json: /: not usable JSON: number overflow parsing '-1e400'"},
        {"FloatOverflow", "/objects/0/components/0/fields/speed", "number out of range"},
        {"Subnormal", "/objects/0/position/2", "number too close to zero"},
        {"IntOverflow", "/objects/0/components/0/fields/values/1", "integer out of range"},
    };
    // One world serves every case, so anything a failed load left behind would still be there for
    // the next. Second must stay the active scene throughout.
    world.LoadSceneNow("Second");
    for (const auto& c : cases) {
        try {
            world.LoadSceneNow(c.scene);
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(std::string(c.scene) + ".json: " + c.path + ": "), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
            // The JSON library opens its parse messages with its own "parse error at line"; the
            // engine gives the place itself, so that part must be cut.
            EXPECT_EQ(what.find("parse error at line"), std::string::npos) << "the place is told twice: " << what;
        }
        EXPECT_EQ(world.activeScene().name, "Second");
        EXPECT_NE(world.Find("Other"), nullptr);
    }
}

TEST_F(Scenes, LoadsTakeEffectAfterTheFrameUnloadingTheOldSceneFirst) {
    world.LoadSceneNow("Second");
    auto* keeper = world.CreateObject("Keeper");
    keeper->AddComponent<Probe>()->id = "keep";
    world.DontDestroyOnLoad(keeper);
    world.Step();
    // Drops the entries made while Second and Keeper came up, leaving those of the swap.
    Journal().clear();
    struct Loader : Component {
        void Update() override {
            // The request returns at once and the rest of Update still runs in the old scene,
            // which the note after it records.
            world().LoadScene("Demo");
            probe::Note("after-request");
        }
    };
    world.Find("Other")->AddComponent<Loader>();
    world.Step(); // Loader starts
    world.Step();
    EXPECT_EQ(world.activeScene().name, "Demo");
    std::string j = JournalText();
    // Positions in the journal text stand for order in time: the requesting Update finishes, the
    // old scene is disabled, then destroyed, and only then does the new one wake.
    EXPECT_LT(j.find("after-request"), j.find("other.disable"));
    EXPECT_LT(j.find("other.disable"), j.find("other.destroy"));
    EXPECT_LT(j.find("other.destroy"), j.find("player.awake"));
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_TRUE(world.Find("Keeper")->isPersistent());
}

TEST_F(Scenes, EveryRootOfTheOldSceneGoesOnALoad) {
    world.LoadSceneNow("Demo"); // three roots
    // A Ref can still be asked whether its object is alive after the object is gone, which a plain
    // pointer cannot.
    std::vector<Ref<GameObject>> old;
    for (GameObject* r : world.Roots()) old.emplace_back(r);
    ASSERT_EQ(old.size(), 3u);
    auto op = world.LoadSceneAsync("Second");
    world.Step();
    ASSERT_TRUE(op->isDone());
    for (auto& r : old) EXPECT_FALSE(r.alive());
    EXPECT_EQ(world.AllObjects().size(), 1u); // only "Other"
}

TEST_F(Scenes, UnknownSceneNamesAndIndicesFailSafely) {
    world.LoadSceneNow("Second");
    LogCapture log;
    // A name with no scene and an index past the two listed ones: neither call throws, each logs
    // one error, and the Step shows that no load was left waiting.
    world.LoadScene("MainScence");
    world.LoadScene(7);
    world.Step();
    EXPECT_EQ(world.activeScene().name, "Second");
    EXPECT_EQ(log.count("[error] cannot load scene"), 2);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.LoadSceneNow("Second");
    auto op = world.LoadSceneAsync("Demo");
    // This must be cleared before the next Step, as a load left free to activate can be done after
    // a single one.
    op->allowSceneActivation = false;
    world.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeScene().name, "Second");
    EXPECT_EQ(world.Find("Player"), nullptr); // staged objects are not in play
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(world.activeScene().name, "Demo");
}

TEST_F(Scenes, AFailedAsyncLoadSaysWhyWithTheFileAndPlaceAndLeavesTheSceneAlone) {
    world.LoadSceneNow("Second");
    struct Case { const char* scene; const char* says; };
    for (const Case& c : {Case{"BadType", "BadType.json: /objects/0/components/0/type: unknown type"},
                          Case{"NoSuchScene", "cannot load scene \"NoSuchScene\": there is no"}}) {
        LogCapture log;
        // Content is checked during the request, so the operation is failed and done before any
        // Step. isDone alone therefore does not mean that the scene was loaded.
        auto op = world.LoadSceneAsync(c.scene);
        EXPECT_TRUE(op->failed()) << c.scene;
        EXPECT_TRUE(op->isDone()) << c.scene;
        EXPECT_NE(op->error().find(c.says), std::string::npos) << op->error();
        EXPECT_TRUE(log.contains(op->error())) << c.scene;
        world.Step();
        EXPECT_EQ(world.activeScene().name, "Second");
        EXPECT_NE(world.Find("Other"), nullptr);
    }
}

TEST_F(Scenes, CopiesOfLiveObjectsAndTemplates) {
    world.LoadSceneNow("Demo");
    GameObject* player = world.Find("Player");
    auto* pp = player->GetComponent<Probe>();
    pp->hp = 3; // current values are copied
    pp->target = player->transform().Find("Hand")->gameObject();
    Journal().clear();
    // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
    GameObject* copy = world.Instantiate(*player, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name(), "Player(Clone)");
    EXPECT_EQ(JournalText(), "player.awake,player.enable"); // created at once; the hidden hand waits
    auto* cp = copy->GetComponent<Probe>();
    EXPECT_EQ(cp->hp, 3);
    GameObject* copyHand = copy->transform().Find("Hand")->gameObject();
    EXPECT_EQ(cp->target.get(), copyHand); // inside the copy: moved to the copy
    EXPECT_FALSE(copyHand->activeSelf());  // a hidden child stays hidden until shown
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));

    auto* holder = world.Find("Manager")->GetComponent<probe::Holder>();
    GameObject* mgrCopy = world.Instantiate(*world.Find("Manager"));
    EXPECT_EQ(mgrCopy->GetComponent<probe::Holder>()->probe.get(), holder->probe.get()); // outside: kept

    auto t = Resources::Load<Template>("Soldier");
    ASSERT_TRUE(t);
    EXPECT_EQ(t.get(), Resources::Load<Template>("Soldier").get()); // one shared instance
    GameObject* s = world.Instantiate(*t, player);
    EXPECT_EQ(s->name(), "Soldier(Clone)");
    EXPECT_EQ(s->transform().parent(), &player->transform());
    // This is the template's own value: the 99 on Demo's soldier is an override in that scene and
    // does not reach the shared template.
    EXPECT_EQ(s->GetComponent<Probe>()->hp, 30);
}

TEST_F(Scenes, StateDumpListsObjectsComponentsAndFields) {
    world.LoadSceneNow("Demo");
    world.DontDestroyOnLoad(world.CreateObject("Survivor"));
    world.Step(3);
    auto j = DumpState(world);
    EXPECT_EQ(j["scene"], "Demo");
    EXPECT_EQ(j["frame"], 3);
    // The checks on Manager sit inside the loop and would be skipped if it were not listed, so
    // these flags prove that the entries were met.
    bool sawHolder = false, sawSurvivor = false;
    for (auto& o : j["objects"]) {
        if (o["path"] == "/Survivor") sawSurvivor = true;
        if (o["path"] != "/Manager") continue;
        for (auto& c : o["components"])
            if (c["type"] == "probe.Holder") {
                sawHolder = true;
                // A reference is dumped as the path of its object, even when the field points at a
                // component: here it is the Probe on Player.
                EXPECT_EQ(c["fields"]["probe"], "/Player");
                EXPECT_EQ(c["fields"]["slots"][0]["where"], "/Player/Hand");
                EXPECT_EQ(c["fields"]["slots"][0]["count"], 2);
            }
    }
    EXPECT_TRUE(sawHolder);
    EXPECT_TRUE(sawSurvivor);
}

namespace {
struct Tuning {
    HC_RECORD(Tuning)
    int coins = 0;
    std::vector<probe::Slot> slots;
    // vector<bool> hands out proxies rather than bool references, unlike other vectors, so this
    // field covers a case of its own.
    std::vector<bool> got;
    // The names given here are the JSON keys in the asset file, the field names in a dump and
    // parts of the path in an error.
    static void Describe(eng::TypeBuilder<Tuning>& t) {
        t.field("coins", &Tuning::coins).field("slots", &Tuning::slots).field("got", &Tuning::got);
    }
};
} // namespace
HC_REGISTER_RECORD(Tuning)

TEST_F(Scenes, RecordAssetsLoadOncePerProcessAndReportBadFields) {
    Resources::RegisterJsonAsset<Tuning>();
    auto a = Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->coins, 150);
    EXPECT_EQ(a->slots.at(1).label, "b");
    EXPECT_EQ(a->got, (std::vector<bool>{true, false}));
    a->coins = 7; // a change made through one reference is seen by every later caller
    EXPECT_EQ(Resources::Load<Tuning>("Tuning")->coins, 7);
    EXPECT_EQ(DumpState(world)["assets"]["Tuning"]["fields"]["coins"], 7); // dumps show run-time values
    std::string err;
    EXPECT_FALSE(Resources::Load<Tuning>("BadTuning", err));
    EXPECT_NE(err.find("BadTuning.json: /slots/0/count: expected an integer"), std::string::npos) << err;
    // A name that climbs out of its folder with ".." gives null, as a bad file does.
    EXPECT_FALSE(Resources::Load<Tuning>("../scenes/Demo", err));
}

namespace {
struct Unloadable {};
} // namespace

TEST_F(Scenes, AnAssetThatFailedToLoadIsReadOnceAndKeepsItsError) {
    int reads = 0;
    // The loader reports failure by returning null and filling error. Counting its calls tells a
    // remembered failure from a new read.
    Resources::RegisterLoader<Unloadable>([&reads](const std::string& name, std::string& error) {
        ++reads;
        error = "content/resources/" + name + ".json: /: expected an object";
        return std::shared_ptr<Unloadable>();
    });
    for (int frame = 0; frame < 150; ++frame) { // asked for every frame, as a HUD does
        std::string err;
        EXPECT_FALSE(Resources::Load<Unloadable>("Broken", err));
        EXPECT_EQ(err, "content/resources/Broken.json: /: expected an object");
    }
    EXPECT_EQ(reads, 1);
    std::string err;
    // Failures are kept per name, so a second name costs a read of its own; ClearCache forgets
    // them, and "Broken" is read again.
    Resources::Load<Unloadable>("Other", err);
    EXPECT_EQ(reads, 2);
    Resources::ClearCache(); // a new content folder, a test's fresh start
    Resources::Load<Unloadable>("Broken", err);
    EXPECT_EQ(reads, 3);
}

TEST_F(Scenes, AChosenVariantIsReadInsteadUnderTheScenesOwnName) {
    world.SetSceneVariant("Demo", "night");
    EXPECT_EQ(world.SceneFile("Demo"), Resources::ContentDir() + "/scenes/Demo.night.json");
    world.LoadSceneNow("Demo");
    EXPECT_EQ(world.activeScene().name, "Demo");
    // Moon without Player shows that the variant's file is read in place of the plain one, not on
    // top of it.
    EXPECT_TRUE(world.Find("Moon"));
    EXPECT_FALSE(world.Find("Player"));
    world.SetSceneVariant("Demo", ""); // back to the plain file
    world.LoadSceneNow("Demo");
    EXPECT_TRUE(world.Find("Player"));
    // The variant becomes part of a file name, so one with a path in it is refused when set. A
    // plain word with no file behind it is accepted and shows up only later: HasScene is false and
    // the load throws.
    EXPECT_THROW(world.SetSceneVariant("Demo", "../x"), GameError);
    world.SetSceneVariant("Demo", "missing");
    EXPECT_FALSE(world.HasScene("Demo"));
    EXPECT_THROW(world.LoadSceneNow("Demo"), ContentError);
}

// Content read as written: the trees of a scene or a template, with nothing woken and each component's
// entry in its file.
TEST_F(Scenes, AuthoredContentIsBuiltOffStageWithEveryComponentsEntry) {
    auto scene = AuthoredContent::Scene(std::string(HEROCITY_TEST_DIR) + "/fixtures/scenes/Demo.json");
    EXPECT_EQ(JournalText(), ""); // no creation routine ran
    EXPECT_TRUE(world.Roots().empty());
    ASSERT_EQ(scene->roots().size(), 3u);
    EXPECT_EQ(scene->Objects().size(), 5u); // Player, Hand, Manager, Soldier A, Gun
    GameObject* hand = scene->Find("/Player/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(scene->Find("/Player/Foot"), nullptr);
    // Find takes the full path with its leading slash here; the bare name that World::Find accepts
    // gives null.
    EXPECT_EQ(scene->Find("Player"), nullptr);
    EXPECT_EQ(scene->EntryOf(hand->GetComponent<Probe>()), "/objects/0/children/0/components/0");
    auto mgr = scene->Find("/Manager")->GetComponents<Probe>();
    ASSERT_EQ(mgr.size(), 1u);
    // The index counts every component of the entry, so Manager's only Probe is at 1, not 0.
    EXPECT_EQ(scene->EntryOf(mgr[0]), "/objects/1/components/1");
    // On a template instance: the override that edited it.
    GameObject* soldier = scene->Find("/Soldier A");
    auto* sp = soldier->GetComponent<Probe>();
    EXPECT_EQ(sp->hp, 99);
    EXPECT_EQ(sp->target.get(), scene->Find("/Soldier A/Gun"));
    // Two slashes in a row mean an empty key in a JSON Pointer; under overrides that key stands
    // for the root of the instance.
    EXPECT_EQ(scene->EntryOf(sp), "/objects/2/overrides//components/0");

    auto tpl = AuthoredContent::Template("Soldier");
    EXPECT_EQ(tpl->file(), std::string(HEROCITY_TEST_DIR) + "/fixtures/templates/Soldier.json");
    ASSERT_NE(tpl->Find("/Soldier/Gun"), nullptr);
    // A template file is itself the root object, so its paths start without /objects.
    EXPECT_EQ(tpl->EntryOf(tpl->roots()[0]->GetComponent<Probe>()), "/components/0");
    EXPECT_EQ(JournalText(), "");

    // References are resolved in this build too, so a bad one throws although nothing enters a
    // world.
    try {
        AuthoredContent::Scene(std::string(HEROCITY_TEST_DIR) + "/fixtures/scenes/Dangling.json");
        FAIL() << "a dangling reference is refused as a load refuses it";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Dangling.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("dangling reference"), std::string::npos) << e.what();
    }
}
