#include "game/shop/window/ShopWindowTemplate.h"

#include "framework/ui/ScaleWindowFader.h"
#include "framework/utils/SettingsBinding.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "game/shop/buttons/CurrenciesViewSettings.h"
#include "game/shop/buttons/PriceLabels.h"
#include "game/shop/buttons/ShopButtons.h"
#include "game/shop/model/IShop.h"
#include "game/shop/window/ShopFactories.h"
#include "game/shop/window/ShopSettings.h"
#include "game/shop/window/ShopViews.h"
#include "platform/art/ProceduralArt.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleRenderer.h"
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
constexpr Vector2 CellSize{320, 360};
constexpr Vector2 TabSize{340, 150};

Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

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

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                bool sliced = false, float radiusScale = 1.0f) {
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
    if (sliced) image.SetPixelsPerUnitMultiplier(radiusScale);
    if (!sliced) image.SetPreserveAspect(true);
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

void Gradient(RectTransform& rt, Color bottom, Color top) {
    auto& gradient = rt.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(bottom);
    gradient.SetColor2(top);
    gradient.SetAngle(90);
}

void Shadow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& shadow = Place("Shadow", parent, anchor, position + Vector2{0, -16}, size + Vector2{80, 80});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.7f}, true, 1.6f);
}

// A rounded gradient button with a darker lip under it; the label fills its face.
Button& ActionButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                     Vector2 size, Color bottom, Color top, const std::string& caption, Text** labelOut,
                     const char* icon = nullptr, Image** iconOut = nullptr) {
    RectTransform& root = Place(name, parent, {0.5f, 0}, position, size + Vector2{0, 14});
    Shadow(&root, sprites, {0.5f, 0.5f}, {0, -7}, size);
    AddImage(Centered("Lip", &root, {0, -7}, size), sprites, "rounded_rect_large",
             Color(bottom.r * 0.6f, bottom.g * 0.6f, bottom.b * 0.6f, 1), true, 0.7f);
    RectTransform& face = Centered("Face", &root, {0, 7}, size);
    Image& faceImage = AddImage(face, sprites, "rounded_rect_large", Color::white(), true, 0.7f);
    faceImage.SetRaycastTarget(true);
    Gradient(face, bottom, top);
    AddImage(Place("Shine", &face, {0.5f, 1}, {0, -size.y * 0.26f}, {size.x - 40, size.y * 0.36f}), sprites,
             "rounded_rect", Color(1, 1, 1, 0.14f), true, 1.2f);
    float shift = 0;
    if (icon) {
        const float iconSize = size.y * 0.5f;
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
    button.SetTargetGraphic(&faceImage);
    button.disabledColor = Color(0.55f, 0.56f, 0.64f, 1.0f);
    return button;
}

Engine::GameObject& BuildTab(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Tab", parent);
    root.SetSizeDelta(TabSize);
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

Engine::GameObject& BuildDummyTab(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("DummyTab", parent);
    root.SetSizeDelta(TabSize);
    RectTransform& image = Centered("Image", &root, {0, -10}, TabSize - Vector2{0, 20});
    AddImage(image, sprites, "rounded_rect_large", Hex(0x2B3170, 0.4f), true, 0.8f);
    AddImage(Centered("Lock", &image, {0, 0}, {60, 60}), sprites, "lock", Color(1, 1, 1, 0.3f));
    return root.gameObject();
}

Engine::GameObject& BuildGroup(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Group", parent);
    root.Stretch();
    auto& view = root.gameObject().AddComponent<GroupView>();
    RectTransform& content = CreateRect("Content", &root);
    content.Stretch();
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = CellSize;
    grid.spacing = {36, 36};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.padding = {54, 54, 54, 54};
    view.parent = static_cast<Engine::Transform*>(&content);
    (void)sprites;
    return root.gameObject();
}

Engine::GameObject& BuildItem(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("Item", parent);
    root.SetSizeDelta(CellSize);
    auto& cell = root.gameObject().AddComponent<ShopItemView>();
    Image& outline = AddImage(Centered("Outline", &root, {0, 0}, CellSize + Vector2{22, 22}), sprites, "rounded_rect_large",
                              Hex(0xFFD54F), true, 0.9f);
    RectTransform& card = Centered("Card", &root, {0, 0}, CellSize);
    Image& cardImage = AddImage(card, sprites, "rounded_rect_large", Color::white(), true, 0.9f);
    cardImage.SetRaycastTarget(true);
    Gradient(card, Hex(0x262B63), Hex(0x3A4190));
    Image& dim = AddImage(Centered("NotBought", &root, {0, 28}, {240, 240}), sprites, "rounded_rect", Hex(0x8C90B0));
    Image& full = AddImage(Centered("Bought", &root, {0, 28}, {240, 240}), sprites, "rounded_rect", Color::white());
    RectTransform& chosen = Centered("Chosen", &root, {118, 138}, {84, 84});
    Image& chosenImage = AddImage(chosen, sprites, "circle", Hex(0x2ECC71));
    AddImage(Centered("Check", &chosen, {0, 0}, {50, 50}), sprites, "check", Color::white());
    RectTransform& price = Centered("PriceParent", &root, {0, -136}, {270, 72});
    RectTransform& badge = Centered("New", &root, {-104, 146}, {110, 52});
    AddImage(badge, sprites, "rounded_rect", Hex(0xFF5E62), true, 1.6f);
    AddText(Centered("Label", &badge, {0, 0}, {100, 46}), "NEW", 32, Color::white());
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

template <class TLabel>
Engine::GameObject& BuildPriceLabel(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                    Color fill) {
    RectTransform& root = CreateRect(name, parent);
    root.SetSizeDelta({270, 72});
    auto& label = root.gameObject().AddComponent<TLabel>();
    RectTransform& holder = Centered("Holder", &root, {0, 0}, {270, 72});
    AddImage(holder, sprites, "rounded_rect_large", fill, true, 0.5f);
    label.label = &AddText(Centered("Label", &holder, {0, 0}, {250, 64}), "", 44, Color::white());
    label.holder = &holder.gameObject();
    return root.gameObject();
}

}  // namespace

Engine::GameObject& BuildShopWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("ShopWindow", parent);
    root.Stretch();
    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    RectTransform& back = CreateRect("Background", &root);
    back.Stretch();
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
    closer.shopWindow = &window;

    // Tabs and grids.
    RectTransform& tabs = Place("Tabs", &root, {0.5f, 1}, {0, -370}, {1140, TabSize.y});
    auto& row = tabs.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = TextAnchor::MiddleCenter;
    window.tabParent = static_cast<Engine::Transform*>(&tabs);

    Shadow(&root, sprites, {0.5f, 1}, {0, -1130}, {1140, 1300});
    RectTransform& panel = Place("GridPanel", &root, {0.5f, 1}, {0, -1130}, {1140, 1300});
    AddImage(panel, sprites, "rounded_rect_large", Hex(0x171B48, 0.94f), true, 1.0f);
    RectTransform& groups = CreateRect("Groups", &panel);
    groups.Stretch();
    window.groupParent = static_cast<Engine::Transform*>(&groups);

    // Actions of the selected item.
    Text* label = nullptr;
    Image* icon = nullptr;
    Button& money = ActionButton("MoneyBuyButton", &root, sprites, {0, 700}, {760, 190}, Hex(0x1E9E55), Hex(0x5BE38E),
                                 "", &label);
    auto& moneyBuy = money.gameObject().AddComponent<MoneyBuyButton>();
    moneyBuy.button = &money;
    moneyBuy.label = label;

    Button& ads = ActionButton("AdsBuyButton", &root, sprites, {0, 700}, {760, 190}, Hex(0x1F6FE0), Hex(0x56CCF2), "",
                               &label);
    auto& adsBuy = ads.gameObject().AddComponent<AdsBuyButton>();
    adsBuy.button = &ads;
    adsBuy.adsLabel = label;

    Button& use = ActionButton("UseItemButton", &root, sprites, {0, 700}, {760, 190}, Hex(0x7B3FE4), Hex(0xB084FF), "Use",
                               &label);
    use.gameObject().AddComponent<UseItemButton>().button = &use;

    Button& coin = ActionButton("CoinButton", &root, sprites, {0, 480}, {620, 150}, Hex(0xE8820C), Hex(0xFFC83D),
                                "+{0} <sprite=\"coin\" index=0>", &label, "ad", &icon);
    auto& adButton = coin.gameObject().AddComponent<AdButton>();
    adButton.button = &coin;
    adButton.SetPlacement("Shop");
    adButton.additionalIcons.push_back({icon, Color(1, 1, 1, 0.45f)});
    auto& coinButton = coin.gameObject().AddComponent<CoinButton>();
    coinButton.label = label;
    coinButton.adButton = &adButton;
    return root.gameObject();
}

void RegisterShopTemplates(const Engine::SpriteRegistry* sprites) {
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
    Engine::Templates::Register(paths.moneyLabel, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPriceLabel<MoneyPriceLabel>("MoneyLabel", parent, sprites, Hex(0x0B0E2A, 0.85f));
    });
    Engine::Templates::Register(paths.adsLabel, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPriceLabel<AdsPriceLabel>("AdsLabel", parent, sprites, Hex(0x1F4FA8, 0.9f));
    });
}

Orvane::Ui::WindowTemplate ShopWindowTemplate() { return Orvane::Ui::WindowTemplate::Of<ShopWindow>(ShopWindowPath); }

void AddSwatchSprite(Engine::SpriteRegistry& sprites, const std::string& name, Color top, Color bottom) {
    constexpr int Size = 192;
    Engine::Image shape = Engine::ProceduralArt::RoundedRect(Size, Size, 40);
    const Engine::Image fill = Engine::ProceduralArt::LinearGradient(Size, Size, bottom, top, 90);
    for (std::size_t i = 0; i < shape.pixels.size(); ++i) {
        Engine::Color32& p = shape.pixels[i];
        const Engine::Color32& f = fill.pixels[i];
        p = Engine::Color32(f.r, f.g, f.b, static_cast<std::uint8_t>(p.a * f.a / 255));
    }
    sprites.Add(name, std::move(shape));
}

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
