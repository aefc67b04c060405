/*
 * Walks the active objects of a live screen and turns its labels, pictures and buttons into
 * upright boxes in canvas units, which are then compared pair by pair. DrawOrder lists the
 * objects, PiecesOf keeps their enabled images and readable labels with their place in that order,
 * and LinesOf, BoxOf and InnerBox supply the boxes. Layer compares the pieces of one tree, Covers
 * those of two trees, and ButtonsOutsideCanvas needs just the objects. The checks change nothing
 * on the screen; they read its state at the time of the call, so the layout must be settled
 * before.
 */
#include "LayoutCheck.h"

#include "engine/assets/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace engine;

namespace {

// Half a canvas unit of give, for rounding in the font's metrics and the corners.
constexpr float kSlack = 1.0f;

// The edges belong to the box, and a default box is a point at the origin. Slack always favours
// the screen: Holds lets the inner box stick out by that much, while Overlaps asks for a shared
// area wider and higher than it. With slack 1, x ranges 0..10 and 9..20 share 1 unit and do not
// overlap; 0..10 and 8..20 share 2 and do, if the y ranges also share more than 1.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool Holds(const Box& b, float slack) const {
        return b.x0 >= x0 - slack && b.x1 <= x1 + slack && b.y0 >= y0 - slack && b.y1 <= y1 + slack;
    }
    bool Overlaps(const Box& b, float slack) const {
        return std::min(x1, b.x1) - std::max(x0, b.x0) > slack && std::min(y1, b.y1) - std::max(y0, b.y0) > slack;
    }
};

// A local rectangle of an object as an upright box in canvas units (world pixels over the scale).
Box WorldBox(const Transform* t, Rect local) {
    Matrix4x4 m = t->localToWorldMatrix();
    float s = Canvas::ScaleFactor();
    // Starts inside out, so that the first corner sets all four edges. All four corners are needed
    // because a rotated or mirrored object can have its extremes at any of them.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 p :
         {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y}, Vector2{local.x, local.y + local.height},
          Vector2{local.x + local.width, local.y + local.height}}) {
        Vector3 w = m.MultiplyPoint({p.x, p.y, 0});
        b.x0 = std::min(b.x0, w.x / s);
        b.x1 = std::max(b.x1, w.x / s);
        b.y0 = std::min(b.y0, w.y / s);
        b.y1 = std::max(b.y1, w.y / s);
    }
    return b;
}

Box BoxOf(const GameObject* g) {
    // An object without a RectTransform gets the empty box, which Visible then rejects for having
    // no width.
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    return rt ? WorldBox(rt, rt->rect()) : Box{};
}

std::string Quote(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return "\"" + out + "\"";
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", double(v));
    return buf;
}

// The lines of a label as drawn: the block placed by the alignment, each line as tall as the
// font's em (the glyphs), not the line's full skip.
struct Lines {
    TextLayout::Size size;
    Box ink;
};

// Works in the label's local units with y upwards, and converts to canvas units at the end.
// Example: a rectangle at -100, -30 of 200 x 60, alignment value 4 (row 1, column 1), font size 20
// and two lines measuring 120 x 48 give top 24 and x0 -60. Each line is 24 high, so gap is 2 and
// the ink is 120 wide from y -22 to 22, before the transform.
Lines LinesOf(const Text& text) {
    Lines out;
    auto* rt = text.rectTransform();
    out.size = TextLayout::Measure(text, Canvas::ScaleFactor());
    // Without lines the ink stays an empty box at the origin, which means nothing; callers check
    // size.lines before they use it.
    if (out.size.lines == 0) return out;
    Rect r = rt->rect();
    int row = static_cast<int>(text.alignment()) / 3;
    int col = static_cast<int>(text.alignment()) % 3;
    float w = out.size.width, h = out.size.height;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height * 0.5f + h * 0.5f : r.y + h;
    float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float lineH = h / float(out.size.lines);
    // Half of what a line's skip has beyond the font size. It comes off the top and the bottom of
    // the whole block, not between lines, and is 0 when the font size is the larger.
    float gap = std::max(0.0f, (lineH - float(text.fontSize())) * 0.5f);
    out.ink = WorldBox(rt, {x0, top - h + gap, w, h - 2 * gap});
    return out;
}

// The frame lines and corner ornaments of the framed sprites, as insets from each edge in sprite
// pixels (left, bottom, right, top): a label on one of them stays inside.
struct Inset {
    float left, bottom, right, top;
};
// The table is built once and stays for the whole run, so FrameOf can hand out pointers into it.
// The keys are names as BaseName returns them; a sprite that is not listed has no frame, and its
// whole rectangle may hold text.
const std::map<std::string, Inset>& FrameInsets() {
    static const std::map<std::string, Inset> insets = {
        {"Panel", {38, 38, 38, 38}},
        {"PanelDark", {38, 38, 38, 38}},
        {"Button", {16, 22, 16, 16}},
        {"ButtonGold", {16, 22, 16, 16}},
        // the medal on the left, the seal or the arrows on the right
        {"Ach_BookItem_F", {158, 19, 112, 19}},
        {"Ach_BookItem_T", {158, 19, 112, 19}},
        {"PeopleAndEnding", {19, 19, 19, 19}},
    };
    return insets;
}

// A sprite's file name without its folder and extension ("Panel" for ".../Panel.png").
std::string BaseName(const Sprite* sprite) {
    std::string name = sprite->name();
    // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole name is
    // kept. The next line cuts at the first dot, not the last.
    name = name.substr(name.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

const Inset* FrameOf(const Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = FrameInsets().find(BaseName(sprite));
    return it == FrameInsets().end() ? nullptr : &it->second;
}

// One side's inset in canvas units: a sliced border keeps its size, the rest stretches.
float Side(float inset, float border, float otherBorder, float rectSize, float spriteSize, bool sliced) {
    if (!sliced) return inset * rectSize / spriteSize;
    if (inset <= border) return inset;
    float middle = spriteSize - border - otherBorder;
    // Beyond the border the inset lies in the stretched middle. With inset 38, borders of 20, a
    // sprite of 100 and a rectangle of 220, the middle grows from 60 to 180, so the result is 20 +
    // 18 * 3 = 74; unsliced it would be 38 * 220 / 100 = 83.6. A sprite with no middle left uses
    // the factor 1.
    return border + (inset - border) * (middle > 0 ? (rectSize - border - otherBorder) / middle : 1.0f);
}

Box InnerBox(const Image& image) {
    Box b = BoxOf(image.gameObject());
    const Inset* inset = FrameOf(image.sprite());
    if (!inset) return b;
    bool sliced = image.type() == Image::Type::Sliced;
    Image::Border br = image.border();
    float sw = float(image.sprite()->width()), sh = float(image.sprite()->height());
    float w = b.width(), h = b.height();
    // Each side passes its own border first and the opposite one second, because Side compares the
    // inset with the first and uses both to find the middle. The insets follow the axes of the
    // upright box, so they fit images that are not rotated.
    b.x0 += Side(inset->left, br.left, br.right, w, sw, sliced);
    b.x1 -= Side(inset->right, br.right, br.left, w, sw, sliced);
    b.y0 += Side(inset->bottom, br.bottom, br.top, h, sh, sliced);
    b.y1 -= Side(inset->top, br.top, br.bottom, h, sh, sliced);
    return b;
}

// Reads the fourth byte of each four-byte pixel, the alpha, and stops at the first that is not 0.
// A sprite without pixels counts as transparent. The scan can be long and Layer asks again for
// every label, so the answer is remembered per sprite.
bool Transparent(const Sprite* sprite) {
    static std::map<const Sprite*, bool> seen;
    auto it = seen.find(sprite);
    if (it != seen.end()) return it->second;
    bool clear = true;
    const auto& px = sprite->pixels();
    for (size_t i = 3; i < px.size() && clear; i += 4) clear = px[i] == 0;
    seen[sprite] = clear;
    return clear;
}

// Such an image shows nothing but its colour, so Visible asks more of its alpha: at 0.7 a drawn
// picture counts as seen, but a plain one is taken for a shade and ignored.
bool Plain(const Sprite* sprite) { return !sprite || BaseName(sprite) == "White"; }

// A picture a player sees: active, not see-through, not a translucent shade of plain colour.
bool Visible(const Image& image) {
    if (!image.gameObject()->activeInHierarchy() || !image.enabled()) return false;
    if (image.color().a < 0.5f || (Plain(image.sprite()) && image.color().a < 0.9f)) return false;
    if (image.sprite() && Transparent(image.sprite())) return false;
    Box b = BoxOf(image.gameObject());
    return b.width() > 0 && b.height() > 0;
}

// Every object under `root` in drawing order (a parent before its children).
void DrawOrder(GameObject* g, std::vector<GameObject*>& out) {
    // Leaving here drops the whole subtree, since nothing below an inactive object is active in
    // the hierarchy.
    if (!g->activeInHierarchy()) return;
    out.push_back(g);
    for (int i = 0; i < g->transform()->childCount(); ++i) DrawOrder(g->transform()->GetChild(i)->gameObject(), out);
}

// Either image or text is set, never both. The order is the index of the object in drawing order,
// so components on one object share it.
struct Piece {
    size_t order;
    Image* image = nullptr;
    Text* text = nullptr;
    Lines lines; // of a label
};

std::vector<Piece> PiecesOf(GameObject* root) {
    std::vector<GameObject*> objects;
    DrawOrder(root, objects);
    std::vector<Piece> pieces;
    for (size_t i = 0; i < objects.size(); ++i) {
        for (Image* image : objects[i]->GetComponents<Image>()) {
            if (image->enabled()) pieces.push_back({i, image, nullptr, {}});
        }
        for (Text* text : objects[i]->GetComponents<Text>()) {
            // a label faded out (a note that only flashes) is not seen
            if (text->enabled() && !text->text().empty() && text->color().a > 0.0f)
                pieces.push_back({i, nullptr, text, LinesOf(*text)});
        }
    }
    return pieces;
}

// An item of a scrolling list that lies beyond its mask is not shown (the list scrolls it in).
bool ScrolledAway(const GameObject* g, const Box& b) {
    // Starts at the parent, so a mask on the object itself does not count. One mask that fails to
    // hold the whole box is enough: an item cut by the mask's edge counts as scrolled away too.
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<RectMask>() && !BoxOf(t->gameObject()).Holds(b, kSlack)) return true;
    }
    return false;
}

} // namespace

std::string LayoutCheck::PathOf(const GameObject* object) {
    std::string path = object->name();
    for (Transform* t = object->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<std::string> LayoutCheck::Layer(GameObject* layer) {
    std::vector<std::string> faults;
    std::vector<Piece> pieces = PiecesOf(layer);
    for (const Piece& p : pieces) {
        if (!p.text) continue;
        const Text& text = *p.text;
        std::string name = PathOf(text.gameObject()) + " " + Quote(text.text());
        const Lines& lines = p.lines;
        if (lines.size.lines == 0) continue;
        Rect r = text.rectTransform()->rect();
        // Both sizes are in the label's local units, so no scale enters here. This is checked
        // apart from the backgrounds below, since lines may leave their rectangle and still lie on
        // the picture.
        if (lines.size.height > r.height + kSlack || lines.size.width > r.width + kSlack) {
            faults.push_back(name + ": " + std::to_string(lines.size.lines) + " lines of " + Num(lines.size.width) +
                             " x " + Num(lines.size.height) + " do not fit its " + Num(r.width) + " x " +
                             Num(r.height) + " rectangle");
        }
        float cx = (lines.ink.x0 + lines.ink.x1) * 0.5f, cy = (lines.ink.y0 + lines.ink.y1) * 0.5f;
        for (const Piece& q : pieces) {
            if (&q == &p) continue;
            if (q.text) {
                const Lines& other = q.lines;
                // Both labels of a pair come up as p in turn; asking for the later one as q
                // reports the pair once.
                if (q.order > p.order && other.size.lines > 0 && other.ink.Overlaps(lines.ink, kSlack)) {
                    faults.push_back(name + ": its lines overlap the label " + PathOf(q.text->gameObject()) + " " +
                                     Quote(q.text->text()));
                }
                continue;
            }
            const Image& image = *q.image;
            if (!Visible(image)) continue;
            Box box = BoxOf(image.gameObject());
            // Equal order is let in because a label can sit on the same object as its background.
            // Every picture that passes is tested, not just the nearest. A picture behind the
            // label that misses its centre goes to the overlap test: ink from x 0 to 100 has its
            // centre at 50, so a picture from 60 to 200 is an overlap, not a background.
            if (q.order <= p.order && box.Holds(cx, cy)) {
                if (!InnerBox(image).Holds(lines.ink, kSlack)) {
                    faults.push_back(name + ": its lines run over the edge or the frame of its background " +
                                     PathOf(image.gameObject()));
                }
            } else if (box.Overlaps(lines.ink, kSlack)) {
                faults.push_back(name + ": its lines overlap the picture " + PathOf(image.gameObject()));
            }
        }
    }
    return faults;
}

// Collects what the upper tree shows, then what must stay readable or clickable in the lower one,
// and compares each with each. Labels count by their ink, so their empty margins neither cover nor
// get covered; buttons count by their whole rectangle. Pictures of the lower tree are left out
// unless the caller names them, and those need only be active. Something under two covers gives
// two faults.
std::vector<std::string> LayoutCheck::Covers(GameObject* upper, GameObject* lower,
                                             const std::vector<GameObject*>& pictures) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, Box>> covers;
    for (const Piece& p : PiecesOf(upper)) {
        if (p.image && Visible(*p.image))
            covers.push_back({PathOf(p.image->gameObject()), BoxOf(p.image->gameObject())});
        if (p.text) {
            if (p.lines.size.lines > 0)
                covers.push_back({PathOf(p.text->gameObject()) + " " + Quote(p.text->text()), p.lines.ink});
        }
    }
    std::vector<std::pair<std::string, Box>> shown;
    for (const Piece& p : PiecesOf(lower)) {
        if (!p.text) continue;
        if (p.lines.size.lines > 0)
            shown.push_back({PathOf(p.text->gameObject()) + " " + Quote(p.text->text()), p.lines.ink});
    }
    std::vector<GameObject*> objects;
    DrawOrder(lower, objects);
    for (GameObject* g : objects) {
        for (Selectable* s : g->GetComponents<Selectable>()) {
            if (s->enabled()) shown.push_back({PathOf(g) + " (button)", BoxOf(g)});
        }
    }
    for (GameObject* g : pictures) {
        if (g->activeInHierarchy()) shown.push_back({PathOf(g) + " (picture)", BoxOf(g)});
    }
    for (const auto& [what, box] : shown) {
        for (const auto& [by, cover] : covers) {
            if (cover.Overlaps(box, kSlack)) faults.push_back(what + " is covered by " + by);
        }
    }
    return faults;
}

std::vector<std::string> LayoutCheck::ButtonsOutsideCanvas(GameObject* screen) {
    std::vector<std::string> faults;
    Vector2 size = Canvas::Size();
    Box canvas{0, 0, size.x, size.y};
    std::vector<GameObject*> objects;
    DrawOrder(screen, objects);
    for (GameObject* g : objects) {
        for (Selectable* s : g->GetComponents<Selectable>()) {
            if (!s->enabled()) continue;
            Box b = BoxOf(g);
            // Must come before the canvas test, because a scrolled item may well lie beyond the
            // canvas without being a fault.
            if (ScrolledAway(g, b)) continue;
            if (!canvas.Holds(b, kSlack)) {
                faults.push_back(PathOf(g) + " lies outside the canvas: " + Num(b.x0) + ".." + Num(b.x1) + " x " +
                                 Num(b.y0) + ".." + Num(b.y1) + " on " + Num(size.x) + " x " + Num(size.y));
            }
        }
    }
    return faults;
}
