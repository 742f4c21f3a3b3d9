// The content loader: the first byte picks what the rest is read as (a scene, a template, a clip set or
// an animator controller); any refusal must be a ContentError, never a crash.
#include "Fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Error.h"

namespace eng {
void RegisterClipLoader(); // Clip.cpp
}

namespace {
// A component with a field of each kind the codec reads.
class FuzzThing : public eng::Component {
    HC_COMPONENT(FuzzThing)
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    glm::vec3 offset{0};
    std::vector<int> values;
    eng::Ref<eng::GameObject> target;
    static void Describe(eng::TypeBuilder<FuzzThing>& t) {
        t.field("count", &FuzzThing::count).field("speed", &FuzzThing::speed).field("on", &FuzzThing::on);
        t.field("label", &FuzzThing::label).field("offset", &FuzzThing::offset).field("values", &FuzzThing::values);
        t.field("target", &FuzzThing::target);
    }
};

// Templates the inputs may name: "Loop" names itself, "Pair" and "Other" name each other.
const std::string& ContentDir() {
    static std::string dir = [] {
        std::string d = std::filesystem::temp_directory_path().string() + "/herocity-fuzz-content";
        std::filesystem::create_directories(d + "/templates");
        // The shipped clip sets, for the controllers to name.
        std::filesystem::copy(std::string(HEROCITY_CONTENT_DIR) + "/clips", d + "/clips",
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        std::ofstream(d + "/templates/Thing.json")
            << R"({"name": "Thing", "components": [{"type": "FuzzThing", "fields": {"count": 2, "target": "Arm"}}],
                  "children": [{"name": "Arm", "position": [0, 1, 0]}]})";
        std::ofstream(d + "/templates/Loop.json") << R"({"name": "Loop", "children": [{"template": "Loop"}]})";
        std::ofstream(d + "/templates/Pair.json") << R"({"name": "Pair", "children": [{"template": "Other"}]})";
        std::ofstream(d + "/templates/Other.json") << R"({"name": "Other", "children": [{"template": "Pair"}]})";
        return d;
    }();
    return dir;
}
} // namespace

HC_REGISTER(FuzzThing, eng::Component)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static bool registered = (eng::Register<FuzzThing>(), eng::RegisterClipLoader(), true);
    (void)registered;
    if (size == 0) return 0;
    eng::Resources::SetContentDir(ContentDir());
    std::string text = fuzz::Text(data + 1, size - 1);
    try {
        switch (data[0] % 4) {
        case 0: {
            eng::World world;
            world.LoadSceneFromJson("fuzz.json", text, "Fuzz");
            world.Step();
            break;
        }
        case 1: {
            eng::Resources::ClearCache();
            std::string file = ContentDir() + "/templates/Fuzzed.json";
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
            std::string error;
            if (auto tpl = eng::Resources::Load<eng::Template>("Fuzzed", error)) {
                eng::World world;
                world.Instantiate(*tpl);
                world.Step();
            }
            eng::Resources::ClearCache();
            break;
        }
        case 2: (void)eng::ParseClipSet("fuzz.json", text, "fuzz"); break;
        default: (void)eng::ParseController("fuzz.json", text, "fuzz"); break;
        }
    } catch (const eng::ContentError& e) {
        if (std::getenv("FUZZ_VERBOSE")) std::fprintf(stderr, "refused: %s\n", e.what());
    }
    return 0;
}
