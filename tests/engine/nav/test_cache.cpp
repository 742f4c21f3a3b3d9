/*
 * Checks that a navmesh bake is saved to disk and used again when the same geometry and settings
 * come back. Each test builds a small world, bakes it through nav() and asks whether the mesh was
 * built or came from the cache. Changed input must lead to another file, and a damaged file must
 * be reported, built again and replaced. A global environment points the data folder at a
 * temporary one before the first test runs, so the tests start with no cache.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Paths.h"
#include "kit/TestWorld.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Every nav test keeps its bakes in a folder of its own, never in the user's data folder.
struct TempDataDir : ::testing::Environment {
    std::string dir;
    void SetUp() override {
        // A writable array and not a literal, because mkdtemp fills in the X's in place.
        char tmpl[] = "/tmp/hc-navtest-XXXXXX";
        dir = mkdtemp(tmpl);
        Paths::SetDataDir(dir);
    }
    void TearDown() override {
        Paths::SetDataDir("");
        // With an error code, remove_all reports a failure here instead of throwing during
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
// Registered while statics are initialised, before the tests run. GoogleTest takes ownership of
// the object and deletes it.
const auto* kEnv = ::testing::AddGlobalTestEnvironment(new TempDataDir);

// A floor with a wall; the wall's x and the agent radius vary the bake.
struct Baked {
    test::TestWorld t;
    explicit Baked(float wallX = 0, float radius = 0.5f) {
        box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        box("Wall", {wallX, 1, 0}, {10, 2, 1});
        t.Make("Nav")->AddComponent<NavMeshSurface>()->agentRadius = radius;
    }
    void box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
        auto* o = t.Make(name);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->SetSize(size);
    }
    // Every call bakes again, so lastSource() tells about this call. Call it before path(), which
    // needs a mesh.
    NavWorld& nav() {
        NavWorld& nw = NavWorld::Of(t.world());
        EXPECT_TRUE(nw.Bake());
        return nw;
    }
    // The two ends lie on opposite sides of the wall, so a correct path has to bend round it and
    // has more than two points.
    std::vector<glm::vec3> path() {
        std::vector<glm::vec3> p;
        EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, p));
        return p;
    }
};

void Damage(const std::string& file, const std::string& how) {
    auto size = fs::file_size(file);
    if (how == "truncated") fs::resize_file(file, size / 2);
    else if (how == "empty") fs::resize_file(file, 0);
    else {
        // Opening for both in and out keeps the contents, where out alone would empty the file.
        // The file's length stays the same and just two bytes change: the first two, or two that
        // start 7 bytes from the end.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(how == "signature" ? 0 : std::streamoff(size - 7));
        f.put('\x5a').put('\x5b');
    }
}
} // namespace

TEST(NavCache, SecondBakeOfTheSameGeometryLoadsTheCacheWithTheSameResult) {
    std::string file;
    std::vector<glm::vec3> first;
    {
        // This world is gone before the next one bakes, so the second result can come from nowhere
        // but the disk.
        Baked s;
        NavWorld& nw = s.nav();
        EXPECT_EQ(nw.lastSource(), NavWorld::Source::Built);
        file = nw.cacheFile();
        EXPECT_EQ(fs::path(file).parent_path(), fs::path(Paths::DataDir() + "/cache/navmesh"));
        EXPECT_TRUE(fs::exists(file));
        first = s.path();
    }
    Baked again;
    NavWorld& nw = again.nav();
    EXPECT_EQ(nw.lastSource(), NavWorld::Source::Cache);
    EXPECT_EQ(nw.cacheFile(), file);
    auto second = again.path();
    ASSERT_EQ(second.size(), first.size());
    // Compared exactly, without a tolerance: a cached mesh has to give the very same path.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]);
}

TEST(NavCache, OtherGeometryOrSettingsMissTheCache) {
    // The temporary world lasts to the end of this statement, and the string keeps the file name
    // after it.
    std::string base = Baked().nav().cacheFile();
    struct Case {
        const char* what;
        float wallX, radius;
    } cases[] = {{"wall moved", 2, 0.5f}, {"agent radius", 0, 0.3f}};
    for (auto& c : cases) {
        Baked s(c.wallX, c.radius);
        NavWorld& nw = s.nav();
        EXPECT_EQ(nw.lastSource(), NavWorld::Source::Built) << c.what;
        EXPECT_NE(nw.cacheFile(), base) << c.what;
    }
}

TEST(NavCache, DamagedFileIsLoggedBakedAgainAndReplaced) {
    std::string file = Baked().nav().cacheFile();
    // Each kind of damage starts from a whole file, because the pass before it ended with a good
    // replacement.
    for (const char* how : {"truncated", "empty", "signature", "data byte"}) {
        Damage(file, how);
        {
            Baked s;
            EXPECT_EQ(s.nav().lastSource(), NavWorld::Source::Built) << how;
            EXPECT_TRUE(s.t.log.contains(file)) << how << ": the warning names the file";
            EXPECT_GT(s.path().size(), 2u) << how;
        }
        Baked next;
        EXPECT_EQ(next.nav().lastSource(), NavWorld::Source::Cache) << how << ": the file was replaced whole";
    }
    // An empty folder would let the loop below pass without checking anything.
    EXPECT_TRUE(fs::directory_iterator(fs::path(file).parent_path()) != fs::directory_iterator());
    for (auto& e : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(e.path().extension(), ".bin") << "no temporary file left behind: " << e.path();
}
