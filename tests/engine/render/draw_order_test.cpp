/*
 * Builds small scenes of sprites, canvases and custom draw sources and checks the back-to-front
 * list that BuildDrawList makes of them. Items go by sorting order, and equal orders follow the
 * hierarchy, so the order in which a test creates its objects is part of its input. The fixture's
 * helpers give a picture the name of its object, and Pictures reduces a list to those names for
 * comparison. Canvas contents stay together as one block unless a nested canvas sorts on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/log/log.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

// Text items get a "text:" prefix, so a label cannot be mistaken for a picture of the same name.
std::vector<std::string> Pictures(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list.items())
        out.push_back(item.kind == DrawItem::Kind::Text ? "text:" + item.text : item.picture);
    return out;
}

class DrawOrderTest : public ::testing::Test {
  protected:
    SpriteRenderer& SpriteAt(const std::string& name, int order, SceneObject* parent = nullptr) {
        auto& sprite = world.CreateObject(name, parent).AddComponent<SpriteRenderer>(Sprite{name});
        sprite.SetSortingOrder(order);
        return sprite;
    }
    SceneObject& CanvasAt(const std::string& name, int order, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.AddComponent<Canvas>().SetSortingOrder(order);
        return object;
    }
    SceneObject& ImageIn(SceneObject& parent, const std::string& name) {
        SceneObject& object = world.CreateObject(name, &parent);
        object.AddComponent<UIImage>(Sprite{name});
        return object;
    }
    // Builds the list anew at each call, so later changes to the world show up and a repeated call
    // is a second build.
    std::vector<std::string> Drawn() { return Pictures(BuildDrawList(world)); }

    World world;
    // Declared after world because it is created from it, and members are initialised in the order
    // of their declaration.
    Scene& scene = world.CreateScene("Test");
};

TEST_F(DrawOrderTest, SpritesAndCanvasesInterleaveBySortingOrder) {
    SpriteAt("front sprite", 3);
    SceneObject& hud = CanvasAt("Hud", 2);
    ImageIn(hud, "hud a");
    ImageIn(hud, "hud b");
    SpriteAt("back sprite", -1);
    SceneObject& backdrop = CanvasAt("Backdrop", 0);
    ImageIn(backdrop, "backdrop");
    SpriteAt("middle sprite", 2);  // same order as the hud, later in the hierarchy

    // The orders run -1, 0, 2, 2, 3. At the tie of 2 the hud's whole block goes first because Hud
    // was created before the sprite.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back sprite", "backdrop", "hud a", "hud b",
                                                 "middle sprite", "front sprite"}));
    for (const DrawItem& item : BuildDrawList(world).items()) {
        if (item.picture.starts_with("hud")) {
            // An image carries the sorting order of its canvas into the list.
            EXPECT_EQ(item.sortingOrder, 2);
        }
    }
}

TEST_F(DrawOrderTest, EqualOrdersKeepHierarchyOrderAcrossParents) {
    SceneObject& group = world.CreateObject("Group");
    SpriteAt("first", 0, &group);
    SceneObject& canvas = CanvasAt("Canvas", 0, &group);
    ImageIn(canvas, "canvas image");
    SpriteAt("inside canvas", 0, &canvas);  // a world sprite below a canvas sorts after its block
    ImageIn(canvas, "later canvas image");
    // Created before Second but drawn after its child: Second lies under Group, and all of Group
    // comes before this root object.
    SpriteAt("last", 0);
    SceneObject& second = world.CreateObject("Second", &group);
    SpriteAt("second child", 0, &second);

    EXPECT_EQ(Drawn(), (std::vector<std::string>{"first", "canvas image", "later canvas image",
                                                 "inside canvas", "second child", "last"}));
}

// Starts from a string of one character and appends the digits: 's' and 7 give "s7".
std::string Numbered(char prefix, int number) {
    std::string name(1, prefix);
    name += std::to_string(number);
    return name;
}

// Many distinct orders take another road through the sort; the order is the same.
TEST_F(DrawOrderTest, ManySortingOrdersStillSortBackToFront) {
    std::vector<std::string> expected;
    // The test comes before the decrement, so the body sees 39 down to 0. The sprites are thus
    // created front to back, the reverse of the expected result.
    for (int order = 40; order-- > 0;) {
        SpriteAt(Numbered('s', order), order);
        // Shares its order with the 's' sprite, so the tie between them must still be settled by
        // creation order.
        SpriteAt(Numbered('t', order), order);
    }
    SceneObject& canvas = CanvasAt("Canvas", 7);
    ImageIn(canvas, "canvas image");
    for (int order = 0; order < 40; ++order) {
        expected.push_back(Numbered('s', order));
        expected.push_back(Numbered('t', order));
        // The canvas was created last, so within order 7 its image comes after both sprites.
        if (order == 7) expected.push_back("canvas image");
    }
    EXPECT_EQ(Drawn(), expected);
}

// The expected pictures for one setting of the nested canvas's override switch.
struct NestedCase {
    const char* name;
    bool overrideSorting;
    std::vector<std::string> expected;
};

class NestedCanvasOrder : public DrawOrderTest, public ::testing::WithParamInterface<NestedCase> {};

// Root canvas at 0 with "a", a nested canvas at 5 with "n", then "b"; a sprite at 3.
TEST_P(NestedCanvasOrder, OverridingCanvasSortsOnItsOwn) {
    SceneObject& root = CanvasAt("Root", 0);
    ImageIn(root, "a");
    SceneObject& nested = CanvasAt("Nested", 5, &root);
    // With the switch on, "n" sorts at 5 and lands in front of the sprite at 3. With it off, the 5
    // has no effect and "n" stays inside Root's block, between "a" and "b".
    nested.GetComponent<Canvas>()->SetOverrideSorting(GetParam().overrideSorting);
    ImageIn(nested, "n");
    ImageIn(root, "b");
    SpriteAt("sprite", 3);
    EXPECT_EQ(Drawn(), GetParam().expected);
}

// The case name becomes part of the test's name, where only letters, digits and underscores may
// stand.
INSTANTIATE_TEST_SUITE_P(Nesting, NestedCanvasOrder,
                         ::testing::Values(NestedCase{"Override", true, {"a", "b", "sprite", "n"}},
                                           NestedCase{"Inherit", false, {"a", "n", "b", "sprite"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrderTest, HiddenInterfaceIsLeftOut) {
    LogCapture capture;
    SceneObject& canvas = CanvasAt("Canvas", 0);
    ImageIn(canvas, "shown");
    ImageIn(canvas, "inactive").SetActive(false);
    ImageIn(canvas, "clear").GetComponent<UIImage>()->SetColor(Color::Black().WithAlpha(0));
    SceneObject& off = CanvasAt("Off", 4, &canvas);
    off.GetComponent<Canvas>()->SetOverrideSorting(true);
    ImageIn(off, "under disabled canvas");
    // Only the Canvas component goes off while its object stays active. The image below is left
    // out and does not fall back to the outer canvas.
    off.GetComponent<Canvas>()->SetEnabled(false);
    world.CreateObject("Loose").AddComponent<UIImage>(Sprite{"outside any canvas"});
    world.CreateObject("Label", &canvas).AddComponent<TextLabel>("hello");
    world.CreateObject("Empty label", &canvas).AddComponent<TextLabel>();

    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown", "text:hello"}));
    // A second build, to show that the warning about Loose is not repeated with each frame drawn.
    Drawn();
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              (std::vector<std::string>{"Interface element 'Loose' is not under a canvas and is "
                                        "not drawn"}));
}

TEST_F(DrawOrderTest, ImageWithoutPictureIsAPlainRectangle) {
    SceneObject& canvas = CanvasAt("Canvas", 0);
    auto& image = world.CreateObject("Overlay", &canvas).AddComponent<UIImage>();
    image.SetColor(Color::Black().WithAlpha(0.5f));
    const DrawList& list = BuildDrawList(world);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].picture.empty());
    EXPECT_EQ(list[0].color, Color::Black().WithAlpha(0.5f));
    // No rectangle: it fills the canvas.
    EXPECT_NEAR(list[0].size.x, 1920, 1e-3f);
    EXPECT_NEAR(list[0].size.y, 1080, 1e-3f);
}

// Other components add their own items through DrawSource.
class Sparks : public Component, public DrawSource {
  public:
    int drawSortingOrder() const override { return 1; }
    void AppendDrawItems(const DrawView&, DrawList& list) const override {
        list.AddWorldPicture("spark", {1, 0}, {0.5f, 0.5f}, 0, Color::White());
        // The negative width asks for a mirrored picture, which arrives in the list as flipX.
        list.AddWorldPicture("spark", {-1, 0}, {-0.5f, 0.5f}, 45, Color::White());
    }
};

TEST_F(DrawOrderTest, DrawSourcesTakeTheirPlace) {
    SpriteAt("back", 0);
    world.CreateObject("Sparks").AddComponent<Sparks>();
    SpriteAt("front", 2);
    const DrawList& list = BuildDrawList(world);
    EXPECT_EQ(Pictures(list), (std::vector<std::string>{"back", "spark", "spark", "front"}));
    // At 100 pixels a unit from the display's centre (960, 540), x = 1 gives 1060, and the size of
    // 0.5 units gives 50 pixels.
    EXPECT_EQ(list[1].centre, Vec2(1060, 540));
    EXPECT_EQ(list[1].size, Vec2(50, 50));
    EXPECT_EQ(list[1].sortingOrder, 1);
    EXPECT_TRUE(list[2].flipX);
    EXPECT_EQ(list[2].rotation, 45);
}

}  // namespace
}  // namespace engine
