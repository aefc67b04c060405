#include "engine/ui/UiComponents.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;
using R = ComponentRegistry;

template <class E, size_t N>
E ToEnum(const Json& v, const std::pair<const char*, E> (&names)[N], const char* what) {
    std::string s = R::ToString(v);
    for (const auto& [n, e] : names) {
        if (s == n) return e;
    }
    std::string all;
    for (const auto& [n, e] : names) all += std::string(all.empty() ? "" : ", ") + "\"" + n + "\"";
    throw std::invalid_argument(std::string(what) + " must be one of " + all + ", not " + v.dump());
}

const std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
const std::pair<const char*, GraphicSide> kSides[] = {
    {"Both", GraphicSide::Both}, {"Front", GraphicSide::Front}, {"Back", GraphicSide::Back}};
const std::pair<const char*, Image::Type> kImageTypes[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
const std::pair<const char*, Image::FillMethod> kFillMethods[] = {{"Horizontal", Image::FillMethod::Horizontal},
                                                                  {"Vertical", Image::FillMethod::Vertical},
                                                                  {"Radial360", Image::FillMethod::Radial360}};

template <class T>
void Enabled(std::map<std::string, R::Property<T>>& props) {
    props["enabled"] = [](T& c, const Json& v) { c.SetEnabled(R::ToBool(v)); };
}

template <class T>
void GraphicProps(std::map<std::string, R::Property<T>>& props) {
    Enabled(props);
    props["color"] = [](T& c, const Json& v) { c.SetColor(R::ToColor(v)); };
    props["raycastTarget"] = [](T& c, const Json& v) { c.SetRaycastTarget(R::ToBool(v)); };
    props["side"] = [](T& c, const Json& v) { c.SetSide(ToEnum(v, kSides, "side")); };
}

template <class T>
void TextProps(std::map<std::string, R::Property<T>>& props) {
    GraphicProps(props);
    props["text"] = [](T& c, const Json& v) { c.SetText(R::ToString(v)); };
    props["fontSize"] = [](T& c, const Json& v) {
        int n = R::ToInt(v);
        if (n < 1) throw std::invalid_argument("fontSize must be at least 1, not " + v.dump());
        c.SetFontSize(n);
    };
    props["alignment"] = [](T& c, const Json& v) { c.SetAlignment(ToEnum(v, kAnchors, "alignment")); };
    props["bold"] = [](T& c, const Json& v) { c.SetBold(R::ToBool(v)); };
    props["lineSpacing"] = [](T& c, const Json& v) { c.SetLineSpacing(R::ToFloat(v)); };
    props["wrap"] = [](T& c, const Json& v) { c.SetWrap(R::ToBool(v)); };
    props["richText"] = [](T& c, const Json& v) { c.SetRichText(R::ToBool(v)); };
}

} // namespace

void UiComponents::Register() {
    {
        std::map<std::string, R::Property<Canvas>> p;
        Enabled(p);
        p["sortingOrder"] = [](Canvas& c, const Json& v) { c.SetSortingOrder(R::ToInt(v)); };
        R::Register<Canvas>("Canvas", p);
    }
    {
        std::map<std::string, R::Property<CanvasGroup>> p;
        Enabled(p);
        p["alpha"] = [](CanvasGroup& c, const Json& v) { c.SetAlpha(R::ToFloat(v)); };
        p["blocksRaycasts"] = [](CanvasGroup& c, const Json& v) { c.SetBlocksRaycasts(R::ToBool(v)); };
        p["interactable"] = [](CanvasGroup& c, const Json& v) { c.SetInteractable(R::ToBool(v)); };
        p["ignoreParentGroups"] = [](CanvasGroup& c, const Json& v) { c.SetIgnoreParentGroups(R::ToBool(v)); };
        R::Register<CanvasGroup>("CanvasGroup", p);
    }
    {
        std::map<std::string, R::Property<Image>> p;
        GraphicProps(p);
        p["sprite"] = [](Image& c, const Json& v) {
            std::string address = R::ToString(v);
            if (address.empty()) {
                c.SetSprite(nullptr);
                return;
            }
            // A picture that is missing or refused costs that picture only: an error line, and
            // the image stays empty, as a sprite set by address does.
            Sprite* s = nullptr;
            std::string why = "no such picture";
            try {
                s = AssetLoader::LoadNow<Sprite>(address);
            } catch (const AssetError& e) {
                why = e.what();
            }
            c.SetSprite(s);
            if (!s) throw R::Unavailable("the sprite \"" + address + "\" cannot be loaded: " + why);
        };
        p["imageType"] = [](Image& c, const Json& v) { c.SetType(ToEnum(v, kImageTypes, "imageType")); };
        p["fillMethod"] = [](Image& c, const Json& v) { c.SetFillMethod(ToEnum(v, kFillMethods, "fillMethod")); };
        p["fillAmount"] = [](Image& c, const Json& v) { c.SetFillAmount(R::ToFloat(v)); };
        p["fillOrigin"] = [](Image& c, const Json& v) {
            int n = R::ToInt(v);
            if (n < 0 || n > 3) throw std::invalid_argument("fillOrigin must be 0 to 3, not " + v.dump());
            c.SetFillOrigin(n);
        };
        p["fillClockwise"] = [](Image& c, const Json& v) { c.SetFillClockwise(R::ToBool(v)); };
        p["preserveAspect"] = [](Image& c, const Json& v) { c.SetPreserveAspect(R::ToBool(v)); };
        p["cover"] = [](Image& c, const Json& v) { c.SetCover(R::ToBool(v)); };
        p["border"] = [](Image& c, const Json& v) {
            if (v.is_number()) {
                float b = R::ToFloat(v);
                c.SetBorder({b, b, b, b});
                return;
            }
            if (!v.is_array() || v.size() != 4) {
                throw std::invalid_argument("border must be [left, bottom, right, top] or a number, not " + v.dump());
            }
            Image::Border b{R::ToFloat(v[0]), R::ToFloat(v[1]), R::ToFloat(v[2]), R::ToFloat(v[3])};
            if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
                throw std::invalid_argument("border values cannot be negative: " + v.dump());
            }
            c.SetBorder(b);
        };
        R::Register<Image>("Image", p);
    }
    {
        std::map<std::string, R::Property<Text>> p;
        TextProps(p);
        R::Register<Text>("Text", p);
    }
    {
        std::map<std::string, R::Property<RichText>> p;
        TextProps(p);
        R::Register<RichText>("RichText", p);
    }
    {
        std::map<std::string, R::Property<Button>> p;
        Enabled(p);
        p["interactable"] = [](Button& c, const Json& v) { c.SetInteractable(R::ToBool(v)); };
        R::Register<Button>("Button", p);
    }
    {
        std::map<std::string, R::Property<Toggle>> p;
        Enabled(p);
        p["interactable"] = [](Toggle& c, const Json& v) { c.SetInteractable(R::ToBool(v)); };
        p["isOn"] = [](Toggle& c, const Json& v) { c.SetIsOnWithoutNotify(R::ToBool(v)); };
        p["group"] = [](Toggle& c, const Json& v) { c.SetGroupPath(R::ToString(v)); };
        p["graphic"] = [](Toggle& c, const Json& v) { c.SetGraphicPath(R::ToString(v)); };
        R::Register<Toggle>("Toggle", p);
    }
    {
        std::map<std::string, R::Property<ToggleGroup>> p;
        Enabled(p);
        p["allowSwitchOff"] = [](ToggleGroup& c, const Json& v) { c.SetAllowSwitchOff(R::ToBool(v)); };
        R::Register<ToggleGroup>("ToggleGroup", p);
    }
    {
        std::map<std::string, R::Property<Animation>> p;
        Enabled(p);
        p["clips"] = [](Animation& c, const Json& v) {
            if (!v.is_array()) throw std::invalid_argument("clips must be a list of clips");
            for (const Json& clip : v) c.AddClip(AnimationClip::FromJson(clip));
        };
        p["defaultClip"] = [](Animation& c, const Json& v) { c.SetDefaultClip(R::ToString(v)); };
        p["playAutomatically"] = [](Animation& c, const Json& v) { c.SetPlayAutomatically(R::ToBool(v)); };
        R::Register<Animation>("Animation", p);
    }
    {
        std::map<std::string, R::Property<ListView>> p;
        Enabled(p);
        p["spacing"] = [](ListView& c, const Json& v) { c.SetSpacing(R::ToFloat(v)); };
        p["paddingTop"] = [](ListView& c, const Json& v) { c.SetPadding(R::ToFloat(v), c.paddingBottom()); };
        p["paddingBottom"] = [](ListView& c, const Json& v) { c.SetPadding(c.paddingTop(), R::ToFloat(v)); };
        p["decelerationRate"] = [](ListView& c, const Json& v) { c.SetDecelerationRate(R::ToFloat(v)); };
        R::Register<ListView>("ListView", p);
    }
    {
        std::map<std::string, R::Property<RectMask>> p;
        Enabled(p);
        R::Register<RectMask>("RectMask", p);
    }
}

} // namespace engine
