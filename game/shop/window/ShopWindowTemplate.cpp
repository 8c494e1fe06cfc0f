/*
 * Builds the shop's interface in code: the window, the tabs, grids, cells and price labels that go
 * into it, and the icon pictures of the skins. RegisterShopTemplates stores the builders under
 * template paths for later use. A builder makes its object tree through Place, Centered, AddImage
 * and AddText, then gives pointers to the finished parts to the view components it adds, and those
 * components do the work at run time. The icons are drawn pixel by pixel and put into the sprite
 * registry, from which the builders fetch sprites by name while they build.
 */
#include "game/shop/window/ShopWindowTemplate.h"

#include <algorithm>

#include "framework/ui/ScaleWindowFader.h"
#include "framework/utils/SettingsBinding.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "game/shop/buttons/CurrenciesViewSettings.h"
#include "game/shop/buttons/PriceLabels.h"
#include "game/shop/buttons/ShopButtons.h"
#include "game/shop/model/IShop.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/skins/SkinSettings.h"
#include "game/shop/views/BackPreviews.h"
#include "game/shop/views/FieldSkinViews.h"
#include "game/shop/views/SandSkinView.h"
#include "game/shop/window/ShopFactories.h"
#include "game/shop/window/ShopSettings.h"
#include "game/shop/window/ShopViews.h"
#include "platform/art/ProceduralArt.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;

namespace {

constexpr const char* ShopSettingsFolder = "Settings/Shop";
// The cell, gap, padding and panel sizes depend on each other. Three columns of 320, two gaps of
// 30 and a padding of 45 per side take 1110 of the panel's 1140. Three rows of 280, two gaps and
// 40 at either end take 980, exactly GridHeight. After changing one, work out the others again, or
// cells will leave the panel.
constexpr Vector2 CellSize{320, 280};
// Three tabs with gaps of 24 take 1068 of the 1140 wide bar; a fourth would need 1432.
constexpr Vector2 TabSize{340, 150};
// Vertical places (top-anchored centres, bottom-anchored for the actions), in canvas units.
constexpr float PreviewY = -720, PreviewHeight = 520;
// Since these are centres, the preview spans -460 to -980 and the grid -1025 to -2005, a gap of
// 45. The tab bar, centred at -360 and 150 high, ends at -435.
constexpr float GridY = -1515, GridHeight = 980;
// Counted up from the bottom edge. With its 14 of lip the 180 high button spans 323 to 517 and the
// 140 high coin button 138 to 292, so the two rows stay apart.
constexpr float ActionY = 420, CoinActionY = 215;

// Takes 0xRRGGBB and keeps alpha apart, so 0xFFD54F becomes about (1.0, 0.84, 0.31) with the given
// alpha.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Both anchors fall on one point, so the rect does not stretch with its parent and the size delta
// is its real size. The position counts from that point with y up, which is why things hung from
// the top edge have a negative y.
RectTransform& Place(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

RectTransform& Centered(const char* name, Engine::Transform* parent, Vector2 position, Vector2 size) {
    return Place(name, parent, {0.5f, 0.5f}, position, size);
}

// A null registry or a null sprite name gives an image without a sprite, so the window can be
// built with no art loaded. Sliced images keep their corners at any size; the others keep the
// sprite's proportions instead.
Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                bool sliced = false, float radiusScale = 1.0f) {
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
    // A larger multiplier makes the sliced border, and so the rounded corner, smaller.
    if (sliced) image.SetPixelsPerUnitMultiplier(radiusScale);
    if (!sliced) image.SetPreserveAspect(true);
    // Decoration must not catch taps meant for what lies beneath it. Callers turn this back on for
    // the one image that acts as a button's face or as a backdrop.
    image.SetRaycastTarget(false);
    return image;
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, bool bold = true) {
    auto& text = rt.gameObject().AddComponent<Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetBold(bold);
    text.SetRaycastTarget(false);
    return text;
}

// At 90 degrees the first colour is at the bottom and the second at the top, hence the parameter
// order. The preview gradients use the same angle but get no colours here.
void Gradient(RectTransform& rt, Color bottom, Color top) {
    auto& gradient = rt.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(bottom);
    gradient.SetColor2(top);
    gradient.SetAngle(90);
}

// Has to be called before the card it belongs to is created, because later siblings draw over
// earlier ones. The shadow is 80 larger than the card in both directions and sits 16 lower, so it
// shows 56 below and 24 above.
void Shadow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& shadow = Place("Shadow", parent, anchor, position + Vector2{0, -16}, size + Vector2{80, 80});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.7f}, true, 1.6f);
}

// A rounded gradient button with a darker lip under it; the label fills its face.
Button& ActionButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                     Vector2 size, Color bottom, Color top, const std::string& caption, Text** labelOut,
                     const char* icon = nullptr, Image** iconOut = nullptr) {
    // The extra 14 of height makes room for the lip: the face moves up 7 and the lip down 7, so a
    // strip of 14 shows under the face.
    RectTransform& root = Place(name, parent, {0.5f, 0}, position, size + Vector2{0, 14});
    Shadow(&root, sprites, {0.5f, 0.5f}, {0, -7}, size);
    AddImage(Centered("Lip", &root, {0, -7}, size), sprites, "rounded_rect_large",
             Color(bottom.r * 0.6f, bottom.g * 0.6f, bottom.b * 0.6f, 1), true, 0.7f);
    RectTransform& face = Centered("Face", &root, {0, 7}, size);
    Image& faceImage = AddImage(face, sprites, "rounded_rect_large", Color::white(), true, 0.7f);
    // The face alone receives taps, and the event rises to the Button on the root.
    faceImage.SetRaycastTarget(true);
    Gradient(face, bottom, top);
    // The highlight covers the face from 8% to 44% of its height. On a 180 high button that is
    // from about 14 to 79 below the top edge.
    AddImage(Place("Shine", &face, {0.5f, 1}, {0, -size.y * 0.26f}, {size.x - 40, size.y * 0.36f}), sprites,
             "rounded_rect", Color(1, 1, 1, 0.14f), true, 1.2f);
    float shift = 0;
    if (icon) {
        const float iconSize = size.y * 0.5f;
        // The label moves right to balance the icon and gets narrower by twice the shift. On the
        // 620 by 140 coin button the icon is 70 wide, the shift is 28 and the label 504 wide.
        shift = iconSize * 0.4f;
        Image& image = AddImage(Centered("Icon", &face, {-size.x * 0.5f + iconSize * 0.9f, 0}, {iconSize, iconSize}),
                                sprites, icon, Color::white());
        if (iconOut) *iconOut = &image;
    }
    Text& label = AddText(Centered("Label", &face, {shift, 0}, size - Vector2{60 + shift * 2, 20}), caption,
                          size.y * 0.36f, Color::white());
    if (labelOut) *labelOut = &label;
    // The button sits on the root so that hiding it hides the lip and shadow too.
    auto& button = root.gameObject().AddComponent<Button>();
    // Tinting touches only the face, so the lip and shadow keep their colours when the button is
    // disabled.
    button.SetTargetGraphic(&faceImage);
    button.disabledColor = Color(0.55f, 0.56f, 0.64f, 1.0f);
    return button;
}

// The label starts empty and the tab gets pointers to its button, pill and label, so whoever
// creates a tab fills it through GroupTab without searching the tree.
Engine::GameObject& BuildTab(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Tab", parent);
    root.SetSizeDelta(TabSize);
    // The pill is 20 shorter than the tab and sits 10 lower, so its lower edge meets the tab's and
    // all of the free space is at the top. BuildDummyTab repeats these numbers to line up in the
    // same row.
    RectTransform& image = Centered("Image", &root, {0, -10}, TabSize - Vector2{0, 20});
    Image& pill = AddImage(image, sprites, "rounded_rect_large", Hex(0x2B3170), true, 0.8f);
    pill.SetRaycastTarget(true);
    Text& label = AddText(Centered("Label", &image, {0, 0}, TabSize - Vector2{30, 30}), "", 46, Color::white());
    auto& button = root.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&pill);
    auto& tab = root.gameObject().AddComponent<GroupTab>();
    tab.button = &button;
    tab.activeImage = &pill;
    tab.activeLabel = &label;
    return root.gameObject();
}

// A placeholder with the size of a real tab. It has no Button and no raycast target, so it does
// not react to taps.
Engine::GameObject& BuildDummyTab(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("DummyTab", parent);
    root.SetSizeDelta(TabSize);
    RectTransform& image = Centered("Image", &root, {0, -10}, TabSize - Vector2{0, 20});
    AddImage(image, sprites, "rounded_rect_large", Hex(0x2B3170, 0.4f), true, 0.8f);
    AddImage(Centered("Lock", &image, {0, 0}, {60, 60}), sprites, "lock", Color(1, 1, 1, 0.3f));
    return root.gameObject();
}

// Makes an empty grid that fills its parent; view.parent points at the content object, whose
// layout group arranges the cells put there. The sprites go unused, but the parameter must stay so
// that the signature fits the helper in RegisterShopTemplates.
Engine::GameObject& BuildGroup(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Group", parent);
    root.Stretch();
    auto& view = root.gameObject().AddComponent<GroupView>();
    RectTransform& content = CreateRect("Content", &root);
    content.Stretch();
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = CellSize;
    grid.spacing = {30, 30};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.padding = {45, 45, 40, 40};
    view.parent = static_cast<Engine::Transform*>(&content);
    (void)sprites;
    return root.gameObject();
}

// Creation order is drawing order here: outline, card, the two icons, then the chosen mark, price
// and badge on top. The component is added early because the icon lambda fills its backPreviews,
// and its remaining pointers are set once the parts exist.
Engine::GameObject& BuildItem(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Item", parent);
    root.SetSizeDelta(CellSize);
    auto& cell = root.gameObject().AddComponent<ShopItemView>();
    // It is 22 larger than the card and lies behind it, so just a rim of 11 shows on each side.
    Image& outline = AddImage(Centered("Outline", &root, {0, 0}, CellSize + Vector2{22, 22}), sprites, "rounded_rect_large",
                              Hex(0xFFD54F), true, 0.9f);
    RectTransform& card = Centered("Card", &root, {0, 0}, CellSize);
    Image& cardImage = AddImage(card, sprites, "rounded_rect_large", Color::white(), true, 0.9f);
    cardImage.SetRaycastTarget(true);
    Gradient(card, Hex(0x262B63), Hex(0x3A4190));
    // A background skin's cell shows its own gradient on either icon.
    auto iconWithGradient = [&](const char* name, Color tint) -> Image& {
        // Both icons share this one place and size, so they cover each other exactly.
        RectTransform& rt = Centered(name, &root, {0, 28}, {190, 190});
        Image& image = AddImage(rt, sprites, "rounded_rect", tint);
        rt.gameObject().AddComponent<UiGradient>().SetAngle(90);
        // Each icon adds its own entry, so the list holds the dim icon first and the full one
        // second.
        cell.backPreviews.emplace_back(&rt.gameObject().AddComponent<ShopItemBackPreview>());
        return image;
    };
    Image& dim = iconWithGradient("NotBought", Hex(0x9A9EC0));
    Image& full = iconWithGradient("Bought", Color::white());
    RectTransform& chosen = Centered("Chosen", &root, {122, 102}, {72, 72});
    Image& chosenImage = AddImage(chosen, sprites, "circle", Hex(0x2ECC71));
    AddImage(Centered("Check", &chosen, {0, 0}, {44, 44}), sprites, "check", Color::white());
    // The same 270 by 64 that BuildPriceLabel gives its labels, so a label fits this slot without
    // scaling.
    RectTransform& price = Centered("PriceParent", &root, {0, -100}, {270, 64});
    RectTransform& badge = Centered("New", &root, {-104, 106}, {110, 52});
    AddImage(badge, sprites, "rounded_rect", Hex(0xFF5E62), true, 1.6f);
    AddText(Centered("Label", &badge, {0, 0}, {100, 46}), "NEW", 32, Color::white());
    // The badge starts hidden and is reached later through cell.newHolder.
    badge.gameObject().SetActive(false);
    auto& button = root.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&cardImage);
    cell.button = &button;
    cell.outline = &outline;
    cell.notBoughtIcon = &dim;
    cell.boughtIcon = &full;
    cell.chosenIcon = &chosenImage;
    cell.priceLabelParent = static_cast<Engine::Transform*>(&price);
    cell.newHolder = &badge.gameObject();
    return root.gameObject();
}

Engine::GameObject& BuildDummyItem(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("DummyItem", parent);
    root.SetSizeDelta(CellSize);
    AddImage(Centered("Card", &root, {0, 0}, CellSize), sprites, "rounded_rect_large", Hex(0x2E3475, 0.35f), true, 0.9f);
    AddImage(Centered("Lock", &root, {0, 10}, {90, 90}), sprites, "lock", Color(1, 1, 1, 0.18f));
    return root.gameObject();
}

// TLabel must be a component with a label and a holder field. It sits on the root while the
// visible parts hang under the holder, so switching the holder off hides the price and leaves the
// component's own object active.
template <class TLabel>
Engine::GameObject& BuildPriceLabel(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                    Color fill) {
    RectTransform& root = CreateRect(name, parent);
    root.SetSizeDelta({270, 64});
    auto& label = root.gameObject().AddComponent<TLabel>();
    RectTransform& holder = Centered("Holder", &root, {0, 0}, {270, 64});
    AddImage(holder, sprites, "rounded_rect_large", fill, true, 0.5f);
    label.label = &AddText(Centered("Label", &holder, {0, 0}, {250, 58}), "", 42, Color::white());
    label.holder = &holder.gameObject();
    return root.gameObject();
}

// The selected item's preview: the live sand field, the field frame or the background
// gradient (each shows for its own group, so all three start awake), beside the item's name
// and state.
void BuildPreviewCard(Engine::Transform* root, const Engine::SpriteRegistry* sprites, Vector2 position, Vector2 size) {
    // Comes before the card so that it ends up behind it.
    Shadow(root, sprites, {0.5f, 1}, position, size);
    RectTransform& card = Place("PreviewCard", root, {0.5f, 1}, position, size);
    AddImage(card, sprites, "rounded_rect_large", Hex(0x171B48, 0.94f), true, 1.0f);

    RectTransform& backdrop = Centered("BackPreview", &card, {0, 0}, size - Vector2{16, 16});
    AddImage(backdrop, sprites, "rounded_rect_large", Color::white(), true, 1.0f);
    // Sets only the direction; the colours are left to the ShopBackPreview on the same object.
    backdrop.gameObject().AddComponent<UiGradient>().SetAngle(90);
    backdrop.gameObject().AddComponent<ShopBackPreview>();

    const FieldParameters field = ShopPreviewFieldParameters();
    const float height = size.y - 70;
    // The width follows from the field's proportions, so cells stay square. The card is 520 high,
    // which leaves 450 for the field; a field two thirds as wide as high would be 300 wide.
    const Vector2 fieldSize{height * static_cast<float>(field.widthX) / static_cast<float>(field.heightY), height};
    // Puts the field's left edge 90 in from the card's. With a 300 wide field on the 1140 wide
    // card the centre is at -570 + 90 + 150 = -330.
    const Vector2 fieldAt{-size.x * 0.5f + 90 + fieldSize.x * 0.5f, 0};

    RectTransform& frame = Centered("FieldPreview", &card, fieldAt, fieldSize + Vector2{36, 36});
    auto& framePreview = frame.gameObject().AddComponent<ShopFieldSkinPreview>();
    Image& glow = AddImage(Centered("Glow", &frame, {0, 0}, fieldSize + Vector2{90, 90}), sprites, "shadow",
                           Color::white(), true, 1.2f);
    // The rim is 36 larger than the field and the well 8 larger, so a band of 14 stays visible on
    // each side. The glow, made first, reaches 27 beyond the rim.
    RectTransform& rimRect = Centered("Rim", &frame, {0, 0}, fieldSize + Vector2{36, 36});
    AddImage(rimRect, sprites, "rounded_rect", Color::white(), true, 0.6f);
    auto& rim = rimRect.gameObject().AddComponent<UiGradient>();
    rim.SetAngle(90);
    RectTransform& well = Centered("Well", &frame, {0, 0}, fieldSize + Vector2{8, 8});
    AddImage(well, sprites, "rounded_rect", Color::white(), true, 0.5f);
    auto& wellGradient = well.gameObject().AddComponent<UiGradient>();
    wellGradient.SetAngle(90);
    // The order matters: rim gradient, well gradient, glow. The first two have the same type, so
    // swapping them would still compile.
    framePreview.look = {&rim, &wellGradient, &glow};

    // The live sand in a plain well; the group shows and hides with the sand preview.
    RectTransform& sand = Centered("SandPreview", &card, fieldAt, fieldSize + Vector2{20, 20});
    AddImage(sand, sprites, "rounded_rect", Hex(0x0B0D26), true, 0.5f);
    RectTransform& sandField = Centered("Field", &sand, {0, 0}, fieldSize);
    auto& picture = sandField.gameObject().AddComponent<RawImage>();
    picture.SetRaycastTarget(false);
    auto& sandView = sand.gameObject().AddComponent<SandSkinView>();
    sandView.picture = &picture;

    // The caption takes what is left to the right of the field, 60 from the field and 50 from the
    // card's edge. With the 300 wide field textX is -120 and the width 570 + 120 - 50 = 640. A
    // wider field therefore narrows the text.
    const float textX = fieldAt.x + fieldSize.x * 0.5f + 60;
    const float textWidth = size.x * 0.5f - textX - 50;
    RectTransform& caption = Place("Caption", &card, {0.5f, 0.5f}, {textX + textWidth * 0.5f, 0}, {textWidth, 300});
    Text& name = AddText(Place("Name", &caption, {0.5f, 0.5f}, {0, 50}, {textWidth, 120}), "", 84, Color::white());
    Text& state = AddText(Place("State", &caption, {0.5f, 0.5f}, {0, -60}, {textWidth, 80}), "", 50, Hex(0xB9C0F0), false);
    auto& selection = caption.gameObject().AddComponent<ShopSelectionCaption>();
    selection.nameLabel = &name;
    selection.stateLabel = &state;
}

}  // namespace

// Builds top to bottom in drawing order, with the backdrop first. The ShopWindow component is
// added before the header and the panels because the close button, coin display, tab row and grid
// panel are all linked to it as they are made.
Engine::GameObject& BuildShopWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("ShopWindow", parent);
    root.Stretch();
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    RectTransform& back = CreateRect("Background", &root);
    back.Stretch();
    // Has no sprite, so it is a plain rectangle coloured by the gradient. As a raycast target it
    // stops taps from reaching what lies behind the window.
    AddImage(back, sprites, nullptr, Color::white()).SetRaycastTarget(true);
    Gradient(back, Hex(0x0B0E2A), Hex(0x2B2F72));
    AddImage(Place("Glow", &root, {0.5f, 1}, {0, -300}, {1500, 1100}), sprites, "glow", Hex(0x7B61FF, 0.28f));
    auto& window = root.gameObject().AddComponent<ShopWindow>();

    // Header: balance, title, close.
    RectTransform& pill = Place("Coins", &root, {0, 1}, {220, -170}, {340, 116});
    AddImage(pill, sprites, "rounded_rect", Hex(0x05071C, 0.55f), true, 1.6f);
    AddImage(Place("Glow", &pill, {0, 0.5f}, {30, 0}, {170, 170}), sprites, "glow", Hex(0xFFC83D, 0.35f));
    AddImage(Place("Icon", &pill, {0, 0.5f}, {30, 0}, {110, 110}), sprites, "coin", Color::white());
    Text& counter = AddText(Centered("Counter", &pill, {30, 0}, {220, 100}), "0", 60, Color::white());
    auto& coins = pill.gameObject().AddComponent<Orvane::Wallet::CurrencyIndicatorAnimated>();
    coins.currency = "Coin";
    // The indicator writes into this text; the "0" it was created with is just the starting value.
    coins.counter = &counter;
    window.coinsDisplay = &coins;

    AddImage(Place("TitleIcon", &root, {0.5f, 1}, {-150, -170}, {110, 110}), sprites, "shop_bag", Hex(0xFFD54F));
    AddText(Place("Title", &root, {0.5f, 1}, {50, -170}, {360, 130}), "Shop", 104, Color::white());

    RectTransform& close = Place("CloseButton", &root, {1, 1}, {-110, -170}, {116, 116});
    Image& closeImage = AddImage(close, sprites, "circle", Color(1, 1, 1, 0.16f));
    closeImage.SetRaycastTarget(true);
    AddImage(Centered("Icon", &close, {0, 0}, {56, 56}), sprites, "close", Color::white());
    auto& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.SetTargetGraphic(&closeImage);
    auto& closer = close.gameObject().AddComponent<CloseButton>();
    closer.button = &closeButton;
    // This component gets both the button and the window it belongs to, so it need not search the
    // tree for either.
    closer.shopWindow = &window;

    // Tabs, the preview of the selected item, the grids.
    RectTransform& tabs = Place("Tabs", &root, {0.5f, 1}, {0, -360}, {1140, TabSize.y});
    auto& row = tabs.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = TextAnchor::MiddleCenter;
    // The row is left empty here; the layout group centres whatever tabs are put under this
    // transform.
    window.tabParent = static_cast<Engine::Transform*>(&tabs);

    BuildPreviewCard(&root, sprites, {0, PreviewY}, {1140, PreviewHeight});

    Shadow(&root, sprites, {0.5f, 1}, {0, GridY}, {1140, GridHeight});
    RectTransform& panel = Place("GridPanel", &root, {0.5f, 1}, {0, GridY}, {1140, GridHeight});
    AddImage(panel, sprites, "rounded_rect_large", Hex(0x171B48, 0.94f), true, 1.0f);
    RectTransform& groups = CreateRect("Groups", &panel);
    groups.Stretch();
    window.groupParent = static_cast<Engine::Transform*>(&groups);

    // Actions of the selected item.
    Text* label = nullptr;
    // The two out-pointers are shared by the calls below. Each ActionButton call overwrites label,
    // so a component must take its label before the next button is built.
    Image* icon = nullptr;
    // The money, ads and use buttons have the same place and size, so they would cover each other
    // if shown together. All three start active here, and hiding one takes its lip and shadow with
    // it.
    Button& money = ActionButton("MoneyBuyButton", &root, sprites, {0, ActionY}, {760, 180}, Hex(0x1E9E55), Hex(0x5BE38E),
                                 "", &label);
    auto& moneyBuy = money.gameObject().AddComponent<MoneyBuyButton>();
    moneyBuy.button = &money;
    moneyBuy.label = label;

    Button& ads = ActionButton("AdsBuyButton", &root, sprites, {0, ActionY}, {760, 180}, Hex(0x1F6FE0), Hex(0x56CCF2), "",
                               &label);
    auto& adsBuy = ads.gameObject().AddComponent<AdsBuyButton>();
    adsBuy.button = &ads;
    adsBuy.adsLabel = label;

    Button& use = ActionButton("UseItemButton", &root, sprites, {0, ActionY}, {760, 180}, Hex(0x7B3FE4), Hex(0xB084FF), "Use",
                               &label);
    use.gameObject().AddComponent<UseItemButton>().button = &use;

    // The caption is a pattern with a {0} slot and an inline coin sprite, not finished text. This
    // is also the one button with an icon, whose image comes back through the last argument.
    Button& coin = ActionButton("CoinButton", &root, sprites, {0, CoinActionY}, {620, 140}, Hex(0xE8820C), Hex(0xFFC83D),
                                "+{0} <sprite=\"coin\" index=0>", &label, "ad", &icon);
    auto& adButton = coin.gameObject().AddComponent<AdButton>();
    adButton.button = &coin;
    adButton.SetPlacement("Shop");
    // The icon is not the button's target graphic, so the button's tint does not reach it and it
    // is listed here with a colour of its own.
    adButton.additionalIcons.push_back({icon, Color(1, 1, 1, 0.45f)});
    auto& coinButton = coin.gameObject().AddComponent<CoinButton>();
    coinButton.label = label;
    coinButton.adButton = &adButton;
    return root.gameObject();
}

// The lambdas keep the raw registry pointer, so the registry must live as long as the templates
// can be built. Null is allowed and gives images without sprites.
void RegisterShopTemplates(const Engine::SpriteRegistry* sprites) {
    // A default-constructed object, not the one BindShopWindow reads from the settings. If the
    // settings name another path, a template must be registered there too.
    const ShopPrefabSettings paths;
    auto add = [sprites](const std::string& path, Engine::GameObject& (*build)(Engine::Transform*, const Engine::SpriteRegistry*)) {
        Engine::Templates::Register(path, [sprites, build](Engine::Transform* parent) -> Engine::GameObject& {
            return build(parent, sprites);
        });
    };
    add(ShopWindowPath, &BuildShopWindow);
    add(paths.tab, &BuildTab);
    add(paths.dummyTab, &BuildDummyTab);
    add(paths.group, &BuildGroup);
    add(paths.item, &BuildItem);
    add(paths.dummyItem, &BuildDummyItem);
    // The price labels need a type and a fill colour besides the usual two arguments, so they
    // cannot go through add and get lambdas of their own.
    Engine::Templates::Register(paths.moneyLabel, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPriceLabel<MoneyPriceLabel>("MoneyLabel", parent, sprites, Hex(0x0B0E2A, 0.85f));
    });
    Engine::Templates::Register(paths.adsLabel, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPriceLabel<AdsPriceLabel>("AdsLabel", parent, sprites, Hex(0x1F4FA8, 0.9f));
    });
}

// Ties the window type to the path that RegisterShopTemplates fills, so the two must go on using
// the same constant.
Orvane::Ui::WindowTemplate ShopWindowTemplate() { return Orvane::Ui::WindowTemplate::Of<ShopWindow>(ShopWindowPath); }

// The rounded shape supplies the alpha and the gradient the colour. Both pictures have the same
// size, so one index addresses the same pixel in each.
void AddSwatchSprite(Engine::SpriteRegistry& sprites, const std::string& name, Color top, Color bottom) {
    constexpr int Size = 192;
    Engine::Image shape = Engine::ProceduralArt::RoundedRect(Size, Size, 40);
    const Engine::Image fill = Engine::ProceduralArt::LinearGradient(Size, Size, bottom, top, 90);
    for (std::size_t i = 0; i < shape.pixels.size(); ++i) {
        Engine::Color32& p = shape.pixels[i];
        const Engine::Color32& f = fill.pixels[i];
        // Multiplies the two alphas on a 0 to 255 scale: 128 under an opaque fill stays 128, under
        // a fill of 128 it becomes 64. The product is formed as int, so it does not overflow a
        // byte.
        p = Engine::Color32(f.r, f.g, f.b, static_cast<std::uint8_t>(p.a * f.a / 255));
    }
    sprites.Add(name, std::move(shape));
}

namespace {

// Covers the rounded tile's shape with the given picture.
Engine::Image Masked(Engine::Image picture, float radius) {
    // Made at the picture's own size so that the pixels match one to one. Colours stay as they are
    // and just the alpha is multiplied.
    const Engine::Image shape = Engine::ProceduralArt::RoundedRect(picture.width, picture.height, radius);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i].a = static_cast<std::uint8_t>(picture.pixels[i].a * shape.pixels[i].a / 255);
    return picture;
}

// Always returns an opaque colour. Channels are capped at 255 and the fraction is dropped, so (40,
// 36, 50) at 0.75 gives (30, 27, 37). A negative k has no valid result.
Engine::Color32 Scaled(Engine::Color32 c, float k) {
    auto ch = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0f, v * k)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// A pile of round grains in the skin's colours over its wall colour.
Engine::Image SandIcon(const CellColoringSet& skin) {
    constexpr int Size = 192, Grain = 24, Columns = Size / Grain;
    // Set 0 is the wall and the sets after it are the grain colours. The fixed dark colour stands
    // in when the wall has no shade.
    const Engine::Color32 wall = skin.sets.empty() || skin.sets[0].colors.empty() ? Engine::Color32(40, 36, 50, 255)
                                                                                 : skin.sets[0].colors[0];
    Engine::Image image(Size, Size, Scaled(wall, 0.75f));
    // Leaves the wall set out of the count. With one set the result is still 1, which keeps the
    // modulo below valid, and the clamp then leads id 1 back to set 0.
    const int colours = std::max(1, static_cast<int>(skin.sets.size()) - 1);
    // Grains per column from left to right. There must be one entry for each of the 192 / 24 = 8
    // columns.
    constexpr int heights[Columns] = {3, 4, 5, 6, 6, 5, 5, 4};
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < heights[column]; ++row) {
            // Makes colour patches two rows high and three columns wide, shifted from one block to
            // the next. With four grain colours, column 4 and row 5 give 1 + (2 + 1) % 4 = 4.
            const int id = 1 + (row / 2 + column / 3) % colours;
            const auto& shades = skin.sets[std::min<std::size_t>(id, skin.sets.size() - 1)].colors;
            if (shades.empty()) continue;
            // Varies the shade from grain to grain without a random source, so an icon comes out
            // the same each time. Column 2, row 4 gives 26, which picks shade 2 of 4.
            const Engine::Color32 c = shades[static_cast<std::size_t>(column * 7 + row * 3) % shades.size()];
            // Image rows run downwards, so row 0 lands at the bottom with cy = 192 - 12 - 8 = 172.
            // The 8 lifts the pile and leaves a strip of wall beneath it.
            const float cx = column * Grain + Grain * 0.5f, cy = Size - (row * Grain + Grain * 0.5f) - 8;
            for (int y = static_cast<int>(cy) - Grain / 2; y < static_cast<int>(cy) + Grain / 2; ++y)
                for (int x = static_cast<int>(cx) - Grain / 2; x < static_cast<int>(cx) + Grain / 2; ++x) {
                    if (x < 0 || y < 0 || x >= Size || y >= Size) continue;
                    const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                    // A radius of 11 in a square of 24 leaves 2 pixels of wall between
                    // neighbouring grains.
                    if (dx * dx + dy * dy <= 11.0f * 11.0f) image.At(x, y) = c;
                }
        }
    }
    return Masked(std::move(image), 40);
}

Engine::Color32 Lerp32(Engine::Color a, Engine::Color b, float t) { return Engine::Color32::From(Color::Lerp(a, b, t)); }

// The rim's gradient around the well's, both bottom to top.
Engine::Image FieldIcon(const FieldSkin& skin) {
    constexpr int Size = 192, Rim = 22;
    Engine::Image image(Size, Size);
    for (int y = 0; y < Size; ++y) {
        // Is 1 in the top row and 0 in the bottom one, so the first colour of each pair lies at
        // the bottom, as in the window's own gradients.
        const float up = 1.0f - static_cast<float>(y) / (Size - 1);
        for (int x = 0; x < Size; ++x) {
            // The rim takes 22 pixels on each side, which leaves a well of 148 by 148.
            const bool inside = x >= Rim && x < Size - Rim && y >= Rim && y < Size - Rim;
            image.At(x, y) = inside ? Lerp32(skin.wellColor1, skin.wellColor2, up) : Lerp32(skin.rimColor1, skin.rimColor2, up);
        }
    }
    return Masked(std::move(image), 34);
}

}  // namespace

// The pictures are drawn once, from the settings as they are at this call; later colour changes
// need another call. The item's id is part of the sprite name, so renaming an item renames its
// icon as well.
void AddShopIconSprites(Engine::SpriteRegistry& sprites) {
    const auto sand = Engine::LoadSettings<SandSkinSettings>(ShopSettingsFolder);
    for (const auto& data : sand.itemDatas) sprites.Add("shop_sand_" + data.id, SandIcon(data.item));
    const auto field = Engine::LoadSettings<FieldSkinSettings>(ShopSettingsFolder);
    for (const auto& data : field.itemDatas) sprites.Add("shop_field_" + data.id, FieldIcon(data.item));
}

// The three settings types come from the same folder as the skins above, and each factory is bound
// as a single shared instance.
void BindShopWindow(Engine::Di::Container& container) {
    Orvane::Utils::FromResourceSettings(container.Bind<ShopIconSettings>(), ShopSettingsFolder);
    Orvane::Utils::FromResourceSettings(container.Bind<ShopPrefabSettings>(), ShopSettingsFolder);
    Orvane::Utils::FromResourceSettings(container.Bind<CurrenciesViewSettings>(), ShopSettingsFolder);
    container.BindSingle<PriceLabelFactory>();
    container.BindSingle<ShopItemFactory>();
    container.BindSingle<ShopGroupFactory>();
    container.BindSingle<ShopTabFactory>();
}

}  // namespace Veltro::Granulo
