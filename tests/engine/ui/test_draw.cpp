// The draw list: placement in screen pixels (y down), fills, alpha, batching, clipping and text.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <cmath>

#include "UiTest.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/ui/Picture.h"

using namespace eng::ui;
using uitest::UiTest;

namespace {
// Area covered by a batch's triangles, in square pixels.
float Area(const eng::UiBatch& b) {
    // Half the cross product of two edges for each triangle, made positive so that winding does
    // not matter. A 100 by 40 quad gives 2000 + 2000. Overlapping triangles count twice, which the
    // mask test relies on.
    float a = 0;
    for (size_t i = 0; i + 2 < b.triangles.size(); i += 3) {
        glm::vec2 p = b.triangles[i].pos, q = b.triangles[i + 1].pos, r = b.triangles[i + 2].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
// Returns left, top, right and bottom in x, y, z and w. A batch without triangles gives back the
// inverted starting box.
glm::vec4 Bounds(const eng::UiBatch& b) {
    glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (auto& v : b.triangles)
        box = {std::min(box.x, v.pos.x), std::min(box.y, v.pos.y), std::max(box.z, v.pos.x), std::max(box.w, v.pos.y)};
    return box;
}
} // namespace

TEST_F(UiTest, ImageIsAQuadInScreenPixelsFromTheTopLeft) {
    auto* o = Box("E", {0, 300}, {100, 40}); // near the top of the screen
    o->GetComponent<Image>()->color = {1, 0, 0, 1};
    t.Frames(1); // the frame builds the list after LateUpdate
    auto& list = t->Extension<eng::UiFrame>().list;
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].image, nullptr);
    EXPECT_EQ(list.batches[0].triangles.size(), 6u);
    // The canvas centre is at (640, 360) and UI y points up, so the box's centre lands at y 360 -
    // 300 = 60. Half its size, 50 by 20, on each side gives these edges.
    EXPECT_EQ(Bounds(list.batches[0]), glm::vec4(590, 40, 690, 80));
    EXPECT_FLOAT_EQ(Area(list.batches[0]), 4000);
    EXPECT_EQ(list.batches[0].triangles[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiTest, FillAmountCutsTheImage) {
    struct Case {
        int method, origin;
        float amount;
        glm::vec4 bounds; // screen pixels, y down
    } cases[] = {
        {Image::Horizontal, 0, 0.25f, {590, 310, 615, 410}}, {Image::Horizontal, 1, 0.25f, {665, 310, 690, 410}},
        {Image::Vertical, 0, 0.5f, {590, 360, 690, 410}},    {Image::Vertical, 1, 0.5f, {590, 310, 690, 360}},
        {Image::Radial360, 2, 0.5f, {590, 310, 640, 410}},  // from the top, clockwise: the right half
        {Image::Radial360, 2, 1.0f, {590, 310, 690, 410}},
    };
    auto* o = Box("E", {0, 0}, {100, 100});
    auto* img = o->GetComponent<Image>();
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        // Builds the list directly, without running a frame, so each case sees just the fields set
        // above.
        ui.BuildDrawList();
        auto& b = ui.drawList().batches;
        ASSERT_EQ(b.size(), 1u);
        // The area catches a cut of the wrong size even where the bounds agree, as they can for a
        // radial fill, whose edge is slanted.
        EXPECT_NEAR(Area(b[0]), 10000 * c.amount, 1e-2) << c.method << "/" << c.origin;
        glm::vec4 got = Bounds(b[0]);
        if (c.method == Image::Radial360 && c.amount < 1) { // the right half (x 640..690)
            EXPECT_NEAR(got.x, 640, 1e-3);
            EXPECT_NEAR(got.z, 690, 1e-3);
        } else {
            EXPECT_EQ(got, c.bounds) << c.method << "/" << c.origin;
        }
    }
    img->fillAmount = 0.125f; // an eighth from the top, clockwise: the triangle up to the corner
    ui.BuildDrawList();
    // 45 degrees from the top reaches exactly the corner: a triangle with two sides of 50, so 50 *
    // 50 / 2 = 1250, an eighth of 10000.
    EXPECT_NEAR(Area(ui.drawList().batches[0]), 1250, 1e-2);
    img->fillAmount = 0;
    ui.BuildDrawList();
    // An empty fill leaves no batch behind, not even one without triangles.
    EXPECT_TRUE(ui.drawList().batches.empty());
}

TEST_F(UiTest, GroupAlphaMultipliesDownAndBatchesFollowImages) {
    std::string err;
    auto white = Sprite::Find("white", err);
    ASSERT_TRUE(white) << err;
    auto* panel = Box("Panel", {0, 0}, {400, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Inner has a group but no Image, so it passes its alpha down and adds no triangles of its
    // own.
    auto* inner = t.Make("Inner", panel);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* a = Box("A", {0, 0}, {10, 10}, inner);
    auto* b = Box("B", {20, 0}, {10, 10}, inner);
    auto* c = Box("C", {40, 0}, {10, 10}, inner);
    a->GetComponent<Image>()->SetSprite(white);
    b->GetComponent<Image>()->SetSprite(white);
    c->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    ui.BuildDrawList();
    auto& batches = ui.drawList().batches;
    // Panel (plain) | A + B (white, one batch) | C (plain)
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].image, white->image);
    // A and B follow each other with the same image, so their two quads of 6 vertices share a
    // batch. Panel and C are both plain, but A and B are drawn between them, so they cannot be
    // joined without changing the order.
    EXPECT_EQ(batches[1].triangles.size(), 12u);
    EXPECT_FLOAT_EQ(batches[0].triangles[0].color.w, 0.5f);
    // C's own 0.8 times the two groups' 0.5 each: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(batches[2].triangles[0].color.w, 0.2f);
}

TEST_F(UiTest, MaskClipsDrawingAndInput) {
    auto* view = Box("View", {0, 0}, {100, 100});
    view->AddComponent<RectMask>();
    auto* big = Box("Big", {50, 0}, {100, 100}, view); // half outside on the right
    ui.BuildDrawList();
    auto& batches = ui.drawList().batches;
    ASSERT_EQ(batches.size(), 1u);
    // View covers x 590 to 690 and Big 640 to 740, so 50 by 100 of Big is left. Both are plain and
    // land in one batch, where the overlap counts twice: 10000 + 5000.
    EXPECT_NEAR(Area(batches[0]), 10000 + 5000, 1e-2);
    EXPECT_EQ(Bounds(batches[0]).z, 690);
    EXPECT_EQ(ui.Raycast(At(45, 0)), big);
    // 60 right of the centre is inside Big's own rect but past View's edge at 50, so the clipped
    // part takes no input either.
    EXPECT_EQ(ui.Raycast(At(60, 0)), nullptr);
}

namespace {
// Kept outside the test because the reader is handed over as a plain function, which has no object
// to store the name in.
std::string pictureAsked;
// Succeeds without opening the file. Width and height differ so that swapping them would show in
// the sprite's size.
bool FakePicture(const std::string& file, eng::Image& out, std::string&) {
    pictureAsked = file;
    out.width = 2;
    out.height = 3;
    out.rgba.assign(2 * 3 * 4, 255);
    return true;
}
} // namespace

TEST_F(UiTest, ASpriteThatSpritesJsonDoesNotListIsThePictureOfThatNameInTextures) {
    std::string err;
    EXPECT_FALSE(Sprite::Find("HudIcon_Heal", err)); // nobody reads pictures yet: refused, naming the file
    EXPECT_NE(err.find("textures/HudIcon_Heal.png"), std::string::npos) << err;
    eng::ui::SetPictureReader(&FakePicture);
    auto s = Sprite::Find("HudButton", err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(pictureAsked, eng::Resources::ContentDir() + "/textures/HudButton.png");
    EXPECT_EQ(s->size(), glm::vec2(2, 3));
    // Cleared so that the name left by HudButton cannot be taken for a new request.
    pictureAsked.clear();
    EXPECT_FALSE(Sprite::Find("no-such-picture", err));
    EXPECT_TRUE(pictureAsked.empty()); // no file, nothing read
    EXPECT_NE(err.find("ui/sprites.json"), std::string::npos) << err;
    EXPECT_NE(err.find("textures/no-such-picture.png"), std::string::npos) << err;
    // The reader is set through a free function and not on the fixture, so it is taken out again
    // before other tests run.
    eng::ui::SetPictureReader(nullptr);
}

TEST_F(UiTest, SpritesComeFromContentAndNameTheirFileWhenMissing) {
    std::string err;
    auto s = Sprite::Find("circle", err);
    ASSERT_TRUE(s) << err;
    EXPECT_GT(s->image->width, 0);
    // Corners of a disc are clear, the centre opaque.
    EXPECT_EQ(s->image->rgba[3], 0);
    // Pixels are four bytes each, row by row: in a 64 by 64 picture the middle one starts at (32 *
    // 64 + 32) * 4 = 8320, with its alpha 3 bytes further on.
    size_t mid = (size_t(s->image->height / 2) * s->image->width + s->image->width / 2) * 4;
    EXPECT_EQ(s->image->rgba[mid + 3], 255);
    EXPECT_FALSE(Sprite::Find("no-such-sprite", err));
    EXPECT_NE(err.find("ui/sprites.json"), std::string::npos);
    EXPECT_NE(err.find("no-such-sprite"), std::string::npos);

    auto* o = Box("E", {0, 0}, {10, 10});
    auto* img = o->GetComponent<Image>();
    img->SetSprite("circle");
    // Replaces the box's 10 by 10 with the picture's own size.
    img->SetNativeSize();
    EXPECT_EQ(RectOf(o).sizeDelta, s->size());
}

TEST_F(UiTest, GlyphSpritesCarryTheirDigit) {
    if (!Text::FontAvailable()) GTEST_SKIP() << "no UI font on this machine";
    std::string err;
    // Counts the pixels more than half opaque and returns the first pixel's alpha with the count.
    // EXPECT_TRUE does not stop the test, so a missing sprite has to be handled here: it gives a
    // count of 0, which the check for more than 50 then fails.
    auto inked = [&](const char* name) {
        auto s = Sprite::Find(name, err);
        EXPECT_TRUE(s) << err;
        int n = 0;
        for (size_t p = 3; s && p < s->image->rgba.size(); p += 4) n += s->image->rgba[p] > 127;
        return s ? std::make_pair(n, int(s->image->rgba[3])) : std::make_pair(0, 0);
    };
    auto [one, oneCorner] = inked("Digit_1");
    auto [eight, eightCorner] = inked("Digit_8");
    EXPECT_GT(one, 50);
    EXPECT_GT(eight, one); // a different glyph, not a filled box
    EXPECT_EQ(oneCorner, 0);
    EXPECT_EQ(eightCorner, 0);
}

TEST_F(UiTest, LayeredSpritesDrawTheirShapesInOrderEachInItsPlace) {
    // The shop's dodge picture: a blue disc, a white ring over it and a pale ball in the middle.
    std::string err;
    auto s = Sprite::Find("ShopIcon_Dodge", err);
    ASSERT_TRUE(s) << err;
    const auto& img = *s->image;
    // Stops here on another width, because the points sampled below are pixel positions in a 96
    // wide picture.
    ASSERT_EQ(img.width, 96);
    auto at = [&](int x, int y) { return &img.rgba[(size_t(y) * img.width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0) << "outside the disc";
    const uint8_t* ring = at(48, 22); // on the ring, over the disc
    EXPECT_GT(ring[0], 230);
    EXPECT_GT(ring[2], 230);
    const uint8_t* ball = at(48, 48); // the last layer on top
    EXPECT_GT(ball[0], 230);
    // Low blue tells the ball from the white ring, whose red is just as high.
    EXPECT_LT(ball[2], 200);
    const uint8_t* disc = at(48, 8); // only the disc here
    EXPECT_LT(disc[0], 120);
    EXPECT_GT(disc[2], 180);
    EXPECT_EQ(disc[3], 255);
}

TEST(UiText, SizeTagsSplitTheText) {
    struct Case {
        const char* in;
        std::vector<Text::Run> out;
    } cases[] = {
        {"plain", {{"plain", 20}}},
        {"<Size=43>Defuse the Bomb</Size>", {{"Defuse the Bomb", 43}}},
        {"a<size=10>b<SIZE=30>c</size>d</Size>e", {{"a", 20}, {"b", 10}, {"c", 30}, {"d", 10}, {"e", 20}}},
        {"<Size=x>odd</Size> 1<2", {{"<Size=x>odd</Size> 1<2", 20}}}, // not a tag, and a stray close
    };
    for (auto& c : cases) {
        // The 20 is the size outside the tags. In the nested case a closing tag goes back to the
        // size around it: c is 30, d returns to 10 and e to 20.
        auto runs = Text::ParseRich(c.in, 20);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(runs.size(), c.out.size()) << c.in;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.out[i].text) << c.in;
            EXPECT_EQ(runs[i].size, c.out[i].size) << c.in;
        }
    }
}

TEST_F(UiTest, TextDrawsChineseAndGrowsWithTheSizeTag) {
    ASSERT_TRUE(Text::FontAvailable());
    auto* o = t.Make("Label", canvasObj);
    RectOf(o).sizeDelta = {600, 200};
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "任务：拆除炸弹";
    ui.BuildDrawList();
    ASSERT_EQ(ui.drawList().batches.size(), 1u);
    auto img = ui.drawList().batches[0].image;
    ASSERT_TRUE(img);
    int inked = 0;
    for (size_t i = 3; i < img->rgba.size(); i += 4) inked += img->rgba[i] > 128;
    EXPECT_GT(inked, 200); // real glyphs, not empty boxes of nothing
    glm::vec2 small = text->renderedSize();
    // Seven characters at size 20, each expected to take more than 15 across.
    EXPECT_GT(small.x, 7 * 15.f);

    text->text = "<Size=43>任务：拆除炸弹</Size>";
    ui.BuildDrawList();
    // 43 / 20 is 2.15 times the size; asking for 1.8 leaves room for differences between fonts.
    EXPECT_GT(text->renderedSize().y, small.y * 1.8f);

    // Narrow rect: the Chinese line wraps between characters.
    RectOf(o).sizeDelta = {50, 200};
    text->text = "任务：拆除炸弹";
    ui.BuildDrawList();
    EXPECT_LE(text->renderedSize().x, 50.5f);
    // At size 20 about two characters fit in 50, so seven need around four lines; more than 2.5
    // times the height of one line proves the wrap.
    EXPECT_GT(text->renderedSize().y, small.y * 2.5f);
}

// A button's label too big for its button is drawn smaller until it fits, clear of its sides, breaking
// lines where the rect has room for them, never under its floor; a text that is no button's label, or one told to overflow,
// keeps its size.
TEST_F(UiTest, AButtonsLabelShrinksToFitItsRectDownToItsFloor) {
    ASSERT_TRUE(Text::FontAvailable());
    struct Case {
        const char* text;
        glm::vec2 rect;
        bool onButton;
        int fit;
        bool wrap;
        int minSize;
        bool fits;   // drawn inside the rect
        int lines;   // drawn lines (1 or more)
        bool shrunk; // drawn smaller than its 26
    } cases[] = {
        {"Locked", {200, 40}, true, Text::FitAuto, true, 10, true, 1, false},         // fits as it is
        {"Locked", {40, 40}, true, Text::FitAuto, true, 10, true, 1, true},           // one word: smaller
        {"Watch video: claim 1000", {180, 90}, true, Text::FitAuto, true, 10, true, 2, false}, // two lines
        {"Watch video: claim 1000", {120, 50}, true, Text::FitAuto, true, 10, true, 2, true},  // two, smaller
        {"Watch video: claim 1000", {160, 40}, true, Text::FitAuto, false, 10, true, 1, true}, // one line
        {"Locked", {8, 8}, true, Text::FitAuto, true, 12, false, 1, true},            // the floor holds
        {"Locked", {40, 40}, false, Text::FitAuto, true, 10, false, 1, false},        // not a button's label
        {"Locked", {40, 40}, false, Text::FitShrink, true, 10, true, 1, true},        // told to fit
        {"Locked", {40, 40}, true, Text::FitOverflow, true, 10, false, 1, false},     // told to overflow
    };
    // A label in a rect with room to spare gives the height of one line at size 26, the measure
    // for counting lines below.
    auto* single = t.Make("Single", canvasObj);
    single->AddComponent<Text>()->fontSize = 26;
    single->GetComponent<Text>()->text = "Locked";
    RectOf(single).sizeDelta = {600, 100};
    ui.BuildDrawList();
    const float lineHeight = single->GetComponent<Text>()->inkedHeight();
    for (const auto& c : cases) {
        auto* holder = Box("Holder", {0, 0}, c.rect);
        if (c.onButton) holder->AddComponent<eng::ui::Button>();
        auto* o = t.Make("Label", holder);
        // The label fills its holder, so the case's rect is the one the text has to fit.
        RectOf(o).Stretch();
        auto* text = o->AddComponent<Text>();
        text->text = c.text;
        text->fontSize = 26;
        text->alignment = eng::ui::MiddleCenter;
        text->fit = c.fit;
        text->wrap = c.wrap;
        text->minFontSize = c.minSize;
        ui.BuildDrawList();
        std::string what = std::string(c.text) + " in " + std::to_string(int(c.rect.x)) + "x" + std::to_string(int(c.rect.y));
        glm::vec2 drawn{text->renderedSize().x, text->inkedHeight()};
        // Compared with the expected answer both ways: a label that must keep its size or stop at
        // its floor has to stick out of its rect. Half a pixel is allowed for rounding.
        EXPECT_EQ(drawn.x <= c.rect.x + 0.5f && drawn.y <= c.rect.y + 0.5f, c.fits) << what << ": " << drawn.x << "x" << drawn.y;
        // Asked of shrunk labels alone; one that fits at its full 26 is not held to this margin.
        if (c.fits && text->shownFontSize() < 26) EXPECT_LE(drawn.x, c.rect.x - 4) << what << ": clear of the sides";
        EXPECT_EQ(text->shownFontSize() < 26, c.shrunk) << what << ": size " << text->shownFontSize();
        EXPECT_GE(text->shownFontSize(), std::min(26, c.minSize)) << what;
        // The height of a line shrinks with the font. If a line were 20 high at size 26, a text
        // drawn at 13 and 20 high would count as 20 / (20 * 13 / 26) = 2 lines.
        int lines = int(std::lround(drawn.y / (lineHeight * text->shownFontSize() / 26.f)));
        // The inked height of a single line may fall short of the measured one and round to 0, so
        // 1 is the least.
        EXPECT_EQ(std::max(1, lines), c.lines) << what;
        t->Destroy(holder);
        t.Frames(1);
    }
}

TEST_F(UiTest, ARunawayTextCostsABoundedLayoutOnceAndIsCutWhereShown) {
    ASSERT_TRUE(Text::FontAvailable());
    // A string-table value of 200,000 characters behind a short label, in a scratch content folder.
    std::string dir = testing::TempDir() + "/long_text_content";
    std::filesystem::create_directories(dir + "/strings");
    std::string words, chinese;
    // 40000 times five characters is 200,000 with spaces to break at; the Chinese text is as long
    // but has none. It takes three bytes a character in UTF-8, so a limit counted in bytes would
    // cut it at a different place.
    for (int i = 0; i < 40000; ++i) words += "word ";
    for (int i = 0; i < 200000 / 2; ++i) chinese += "长字";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // strings are looked up.
    std::ofstream(dir + "/strings/zh.json") << nlohmann::json{{"Long", words}, {"Chinese", chinese}}.dump();
    std::string before = eng::Resources::ContentDir();
    eng::Resources::SetContentDir(dir);
    eng::Strings::SetLanguage("zh");
    auto* o = t.Make("Label", canvasObj);
    RectOf(o).sizeDelta = {600, 400};
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    for (const char* label : {"Long", "Chinese"}) {
        // The label is just the key; the long value comes from the string table when the text is
        // drawn.
        text->text = label;
        // Emptied for each label, or the warning about the first would satisfy the check for the
        // second.
        t.log.clear();
        // The counter runs on across texts, so the work is taken as a difference. Laying out again
        // in each of the five builds would come to about 20,000 characters and break the limit
        // below.
        uint64_t start = Text::LaidOutCharacters();
        for (int frame = 0; frame < 5; ++frame) ui.BuildDrawList();
        uint64_t work = Text::LaidOutCharacters() - start;
        // A lower bound as well, so that a text which was never laid out cannot pass.
        EXPECT_GT(work, 1000u) << label;
        EXPECT_LE(work, 4001u) << label << ": laid out once, at most 4000 characters and the mark";
        EXPECT_TRUE(t.log.contains("/Label is longer than 4000 characters")) << label;
        ASSERT_EQ(ui.drawList().batches.size(), 1u);
        auto img = ui.drawList().batches[0].image;
        ASSERT_TRUE(img);
        EXPECT_LE(img->width, 601) << label << ": wrapped in its rect";
        EXPECT_LT(size_t(img->width) * img->height, size_t(600) * 20000) << label;
    }
    // The content folder is shared by the whole process, and the scratch one holds nothing but
    // strings, so later tests need the old one back.
    eng::Resources::SetContentDir(before);
}
