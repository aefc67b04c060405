// Faults of the template reader that the template fuzzer (fuzz/TemplateFuzz.cpp) or a review of
// its value readers found: what a failed read leaves behind, files nested deep enough to exhaust
// the stack, and numbers and colours that were silently taken as other values.

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

using namespace engine;
using Json = nlohmann::json;

namespace {

class Probe : public Component {
public:
    int count = 0;
    float weight = 0.0f;
    Vector2 offset{};
    Color tint{};
};

class TemplateReaderFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        ComponentRegistry::Register<Probe>(
            "Probe", {
                         {"count", [](Probe& p, const Json& v) { p.count = ComponentRegistry::ToInt(v); }},
                         {"weight", [](Probe& p, const Json& v) { p.weight = ComponentRegistry::ToFloat(v); }},
                         {"offset", [](Probe& p, const Json& v) { p.offset = ComponentRegistry::ToVector2(v); }},
                         {"tint", [](Probe& p, const Json& v) { p.tint = ComponentRegistry::ToColor(v); }},
                     });
    }
    void TearDown() override { Scene::Get().Reset(); }

    // The message of the AssetError that reading `json` as a template throws, or "" if none.
    static std::string TemplateError(const std::string& json) {
        try {
            TemplateReader::ReadTemplate(json, "Assets/T.prefab");
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    // A template whose one Probe takes `property` = `value`.
    static std::string ProbeTemplate(const std::string& property, const std::string& value) {
        return R"({"name": "P", "components": [{"type": "Probe", ")" + property + R"(": )" + value + "}]}";
    }
    static Probe* ReadProbe(const std::string& json) {
        GameObject* object = TemplateReader::ReadTemplate(json, "Assets/T.prefab");
        return object->GetComponent<Probe>();
    }
    // Frees the destroyed objects, as the end of a frame does, and counts those left.
    static size_t ObjectsAfterFrame() {
        Scene::Get().Step(0.0);
        return Scene::Get().objectCount();
    }
};

TEST_F(TemplateReaderFaultTest, FailedReadLeavesNoHalfBuiltObjectsBehind) {
    struct Case {
        const char* what;
        bool scene;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"bad value on the root", false, R"({"name": "A", "components": [{"type": "Probe", "count": "x"}]})"},
        {"unknown key in a child after a good one", false,
         R"({"name": "A", "children": [{"name": "B"}, {"name": "C", "colour": 1}]})"},
        {"bad value in a grandchild", false,
         R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "size": [1]}]}]})"},
        {"second top-level object of a scene", true,
         R"({"objects": [{"name": "A", "children": [{"name": "B"}]}, {"name": "C", "active": 1}]})"},
        {"child of the first top-level object", true,
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "plain": 2}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ObjectsAfterFrame(), 0u);
        if (c.scene) {
            EXPECT_THROW(TemplateReader::ReadScene(c.json, "Assets/T.scene"), AssetError);
        } else {
            EXPECT_THROW(TemplateReader::ReadTemplate(c.json, "Assets/T.prefab"), AssetError);
        }
        EXPECT_EQ(ObjectsAfterFrame(), 0u);
        EXPECT_TRUE(Scene::Get().roots().empty());
    }
}

TEST_F(TemplateReaderFaultTest, DeeplyNestedFileIsRefusedInsteadOfOverflowingTheStack) {
    // Far deeper than any stack holds frames for: each of these crashed the reader.
    const int deep = 100000;
    std::string children;
    for (int i = 0; i < deep; ++i) children += R"({"name": "a", "children": [)";
    children += R"({"name": "z"})";
    for (int i = 0; i < deep; ++i) children += "]}";
    std::string value = std::string(deep, '[') + std::string(deep, ']');

    std::string error = TemplateError(children);
    EXPECT_NE(error.find("nested more than 128 deep"), std::string::npos) << error;
    // The place is the bracket that goes past the limit, on the first line.
    EXPECT_EQ(error.rfind("Assets/T.prefab:1:", 0), 0u) << error;
    error = TemplateError(ProbeTemplate("count", value));
    EXPECT_NE(error.find("nested more than 128 deep"), std::string::npos) << error;
    std::string sceneError;
    try {
        TemplateReader::ReadScene(R"({"objects": [)" + children + "]}", "Assets/T.scene");
    } catch (const AssetError& e) {
        sceneError = e.what();
    }
    EXPECT_NE(sceneError.find("Assets/T.scene:1:"), std::string::npos) << sceneError;
    EXPECT_EQ(ObjectsAfterFrame(), 0u);

    // A tree of 60 levels, each object with a component, stays within the limit.
    std::string fits;
    for (int i = 0; i < 59; ++i) fits += R"({"name": "a", "components": [{"type": "Probe"}], "children": [)";
    fits += R"({"name": "z", "components": [{"type": "Probe", "count": 60}]})";
    for (int i = 0; i < 59; ++i) fits += "]}";
    GameObject* root = TemplateReader::ReadTemplate(fits, "Assets/T.prefab");
    int levels = 1;
    for (GameObject* g = root; g->transform()->childCount() > 0; g = g->transform()->GetChild(0)->gameObject())
        ++levels;
    EXPECT_EQ(levels, 60);
}

TEST_F(TemplateReaderFaultTest, NumbersOutsideTheirTypeAreRefusedNotWrapped) {
    // Each of these used to be taken as another value: 4294967297 as 1, 1e39 as infinity.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"count", "2147483648"}, {"count", "4294967297"}, {"count", "-2147483649"}, {"count", "18446744073709551615"},
        {"weight", "1e39"},      {"weight", "-3.5e38"},   {"offset", "[0, 1e39]"},  {"tint", "[1e39, 0, 0, 1]"},
    };
    for (const auto& [property, value] : refused) {
        SCOPED_TRACE(property + " = " + value);
        std::string error = TemplateError(ProbeTemplate(property, value));
        EXPECT_EQ(error.rfind("Assets/T.prefab: at /components/0/" + property + ": ", 0), 0u) << error;
        EXPECT_EQ(ObjectsAfterFrame(), 0u);
    }

    Probe* edge = ReadProbe(R"({"name": "P", "components": [{"type": "Probe", "count": -2147483648,
                                                             "weight": 3.4e38, "offset": [-3.4e38, 0.5]}]})");
    EXPECT_EQ(edge->count, INT_MIN);
    EXPECT_FLOAT_EQ(edge->weight, 3.4e38f);
    EXPECT_FLOAT_EQ(edge->offset.x, -3.4e38f);
    EXPECT_EQ(ReadProbe(ProbeTemplate("count", "2147483647"))->count, INT_MAX);
}

TEST_F(TemplateReaderFaultTest, ColourTextIsExactlySixOrEightHexDigits) {
    // A number parse lets a sign, spaces and "0x" through: "#0x1234" was taken as #001234.
    for (const char* text :
         {"#0x1234", "#-00001", "# 12345", "#+12345", "#12345G", "#0X12345678", "#FFFFF", "FFFFFFF"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ComponentRegistry::ToColor(Json(text)), std::invalid_argument);
    }
    EXPECT_EQ(ComponentRegistry::ToColor(Json("#FF8000")), Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(ComponentRegistry::ToColor(Json("#abcdef80")), Color::FromHex(0xABCDEF, 128 / 255.0f));
    EXPECT_EQ(ReadProbe(ProbeTemplate("tint", R"("#00000000")"))->tint, Color(0, 0, 0, 0));
}

} // namespace
