// The UI components as templates name them: every type and property reaches the component,
// and bad values are refused with the place named.

#include "UiFixture.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateReader.h"
#include "engine/scene/Debug.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace engine;

namespace {

// Extends the canvas fixture with what reading a template needs: the UI component types
// registered, and a private asset folder on disk that holds one picture. The asset root is static
// state shared by the whole process, so SetUp points it at that folder and TearDown must point it
// back.
class UiTemplates : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiComponents::Register();
        UiComponents::Register(); // twice is harmless
        // Each test of this fixture runs in its own process, in parallel with the others:
        // one folder each, or one test reads the picture while another is writing it.
        root = std::filesystem::path(QM_BINARY_DIR) / ("ui-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Assets");
        // A 4 x 2 picture for the sprite property.
        WritePng(root / "Assets" / "Dot.png");
        // From here on, addresses such as "Assets/Dot.png" resolve below the private folder. It
        // must be set before a test reads a template that names a picture.
        AssetAddress::SetRoot(root);
    }
    // The root is put back on the source directory before the folder is deleted, so it never names
    // a folder that is already gone.
    void TearDown() override {
        UiFixture::TearDown();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        // The overload taking an error_code reports a failure in its argument instead of throwing,
        // so a folder that cannot be removed does not turn a passed test into a failed one.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Fills a small surface with one opaque colour and saves it; 180, 55, 43 is B4372B in hex.
    // Width and height differ, so a test that reads a width of 4 cannot have been handed the
    // height.
    static void WritePng(const std::filesystem::path& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 180, 55, 43, 255));
        IMG_SavePNG(s, path.string().c_str());
        // SDL gives the surface to the caller, so it is freed here once the file is written.
        SDL_FreeSurface(s);
    }
    std::filesystem::path root;
};

// Works in two stages. The template object is checked first, property by property, and then an
// instance of it is checked for what needs a live hierarchy: references given as paths, and a clip
// that starts by itself.
TEST_F(UiTemplates, EveryComponentAndPropertyReachesItsComponent) {
    const char* json = R"({
      "name": "Panel",
      "components": [
        {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false, "interactable": false, "ignoreParentGroups": true},
        {"type": "Image", "sprite": "Assets/Dot.png", "color": "#B4372B", "imageType": "Filled", "fillMethod": "Vertical",
         "fillAmount": 0.25, "fillOrigin": 1, "fillClockwise": false, "border": [1, 2, 3, 4], "raycastTarget": false,
         "preserveAspect": true, "side": "Back"}
      ],
      "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "加载中", "fontSize": 56, "color": "#2A2522",
          "alignment": "MiddleCenter", "bold": true, "lineSpacing": 1.2, "wrap": false, "richText": true}]},
        {"name": "Count", "components": [{"type": "RichText", "text": "<b>1</b>"}]},
        {"name": "Ok", "components": [{"type": "Button", "interactable": false}]},
        {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
         "children": [{"name": "T", "components": [{"type": "Toggle", "isOn": true, "group": "..", "graphic": "Mark"}],
                       "children": [{"name": "Mark", "components": [{"type": "Image"}]}]}]},
        {"name": "Anim", "components": [{"type": "Animation", "defaultClip": "B", "playAutomatically": true,
          "clips": [{"name": "A", "curves": [{"property": "alpha", "keys": [[0, 1]]}]}, {"name": "B", "length": 2}]}]},
        {"name": "List", "components": [{"type": "ListView", "spacing": 8, "paddingTop": 4, "paddingBottom": 6}]},
        {"name": "Mask", "components": [{"type": "RectMask", "enabled": false}, {"type": "Canvas", "sortingOrder": 3}]}
      ]
    })";
    // The JSON comes from the string. The path is the name that read errors carry, as the fault
    // tests below show; no file of that name is written.
    GameObject* t = TemplateReader::ReadTemplate(json, "Assets/Test.prefab");
    auto* group = t->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(group->ignoreParentGroups());
    auto* image = t->GetComponent<Image>();
    // An ASSERT, because the next line dereferences the sprite.
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->width(), 4);
    EXPECT_EQ(image->color(), Color::FromHex(0xB4372B));
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FALSE(image->fillClockwise());
    // Four different numbers, so two sides swapped on the way would show.
    EXPECT_EQ(image->border(), (Image::Border{1, 2, 3, 4}));
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_TRUE(image->preserveAspect());
    EXPECT_EQ(image->side(), GraphicSide::Back);

    auto* label = t->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "加载中");
    EXPECT_EQ(label->fontSize(), 56);
    EXPECT_EQ(label->color(), Color::FromHex(0x2A2522));
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->bold());
    EXPECT_FLOAT_EQ(label->lineSpacing(), 1.2f);
    EXPECT_FALSE(label->wrap());
    EXPECT_TRUE(label->richText());
    // The template says nothing about rich text for this component, so a RichText must have it on
    // by itself; the Text above was given it explicitly.
    EXPECT_TRUE(t->transform()->Find("Count")->gameObject()->GetComponent<RichText>()->richText());
    EXPECT_FALSE(t->transform()->Find("Ok")->gameObject()->GetComponent<Button>()->interactable());
    EXPECT_TRUE(t->transform()->Find("Group")->gameObject()->GetComponent<ToggleGroup>()->allowSwitchOff());
    auto* anim = t->transform()->Find("Anim")->gameObject()->GetComponent<Animation>();
    // Clip "B" has a length but no curves and still counts as a clip. It is the second in the
    // list, so the default clip below must have been read by name and not taken as the first one.
    EXPECT_EQ(anim->clipCount(), 2u);
    EXPECT_EQ(anim->defaultClip(), "B");
    EXPECT_FLOAT_EQ(anim->GetClip("B")->length, 2.0f);
    EXPECT_TRUE(anim->playAutomatically());
    auto* list = t->transform()->Find("List")->gameObject()->GetComponent<ListView>();
    EXPECT_FLOAT_EQ(list->spacing(), 8.0f);
    EXPECT_FLOAT_EQ(list->paddingTop(), 4.0f);
    EXPECT_FLOAT_EQ(list->paddingBottom(), 6.0f);
    // One object carries two components here, and each must receive its own property.
    GameObject* mask = t->transform()->Find("Mask")->gameObject();
    EXPECT_FALSE(mask->GetComponent<RectMask>()->enabled());
    EXPECT_EQ(mask->GetComponent<Canvas>()->sortingOrder(), 3);

    // Made into a scene object, the toggle finds its group and check mark by path.
    GameObject* made = GameObject::Instantiate(t, canvasObject->transform());
    // Both paths start at the toggle's own object: ".." leads up to "Group" and "Mark" down to its
    // child.
    auto* toggle = made->transform()->Find("Group/T")->gameObject()->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // Compared with the group under `made`: a toggle still tied to the template's group would fail
    // here.
    EXPECT_EQ(toggle->group(), made->transform()->Find("Group")->gameObject()->GetComponent<ToggleGroup>());
    ASSERT_NE(toggle->graphic(), nullptr);
    EXPECT_TRUE(toggle->graphic()->enabled());
    // No frame is stepped after Instantiate, so the default clip must be playing as soon as the
    // instance exists.
    EXPECT_TRUE(made->transform()->Find("Anim")->gameObject()->GetComponent<Animation>()->IsPlaying("B"));
}

// A picture that cannot be loaded is logged as an error and leaves a null sprite, while the
// template is still returned. This differs from the bad values further down, which throw.
TEST_F(UiTemplates, AMissingPictureCostsOnlyItsImage) {
    Debug::SetCapture(true);
    Debug::SetEcho(false);
    // The captured lines are static, so they are emptied before the read; the count of two below
    // then belongs to this template alone.
    Debug::ClearLines();
    GameObject* t = TemplateReader::ReadTemplate(
        R"({"name": "X", "children": [{"name": "A", "components": [{"type": "Image", "sprite": "Assets/Missing.png"}]},
           {"name": "B", "components": [{"type": "Image", "sprite": "../outside.png", "color": "#FF0000"}]}]})",
        "Assets/Pictures.prefab");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transform()->Find("A")->gameObject()->GetComponent<Image>()->sprite(), nullptr);
    auto* b = t->transform()->Find("B")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(b->sprite(), nullptr);
    EXPECT_EQ(b->color(), (Color{1, 0, 0, 1})) << "the properties after the picture are read all the same";
    // An ASSERT, because the lines are indexed right after.
    ASSERT_EQ(Debug::Lines().size(), 2u);
    EXPECT_EQ(Debug::Lines()[0],
              "ERROR Assets/Pictures.prefab: at /children/0/components/0/sprite: the sprite "
              "\"Assets/Missing.png\" cannot be loaded: no such picture");
    // rfind with position 0 can match only at the start, which makes this a prefix test. The place
    // is pinned down, and the reason after it is left open.
    EXPECT_EQ(Debug::Lines()[1].rfind("ERROR Assets/Pictures.prefab: at /children/1/components/0/sprite: ", 0), 0u)
        << Debug::Lines()[1];
    Debug::SetCapture(false);
}

// `component` is the JSON of one component, and `where` is text the error message must contain:
// mostly the path of the property, but for an unknown property the message wording itself.
struct BadProperty {
    const char* component;
    const char* where;
};

// Takes its parameter through WithParamInterface because UiTemplates already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class UiTemplateFaults : public UiTemplates, public testing::WithParamInterface<BadProperty> {};

TEST_P(UiTemplateFaults, NameTheFileAndTheProperty) {
    // The component is the only one in its template, so the expected paths start with
    // /components/0.
    std::string json = std::string(R"({"name": "X", "components": [)") + GetParam().component + "]}";
    try {
        TemplateReader::ReadTemplate(json, "Assets/Bad.prefab");
        // Reached only when the read did not throw. An exception of another type is not caught
        // below, and GoogleTest reports it as a failure of its own.
        FAIL() << "accepted " << json;
    } catch (const AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Assets/Bad.prefab"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().where), std::string::npos) << what;
    }
}

// The cases cover an unknown enum name, numbers out of range, an array of the wrong length and a
// misspelt property. A fault inside a clip is reported at the "clips" property as a whole, not at
// the key within it.
INSTANTIATE_TEST_SUITE_P(
    Values, UiTemplateFaults,
    testing::Values(BadProperty{R"({"type": "Image", "imageType": "Tiled"})", "/components/0/imageType"},
                    BadProperty{R"({"type": "Image", "fillOrigin": 7})", "/components/0/fillOrigin"},
                    BadProperty{R"({"type": "Image", "border": [1, 2]})", "/components/0/border"},
                    BadProperty{R"({"type": "Text", "alignment": "Centre"})", "/components/0/alignment"},
                    BadProperty{R"({"type": "Text", "fontSize": 0})", "/components/0/fontSize"},
                    BadProperty{R"({"type": "Text", "colour": "#000000"})", "unknown property \"colour\""},
                    BadProperty{R"({"type": "Animation", "clips": [{"name": "A", "keys": 1}]})",
                                "/components/0/clips"}));

} // namespace
